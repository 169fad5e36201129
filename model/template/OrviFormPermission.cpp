/*
 * Keeps a list of permission words and answers questions about it without regard to case. The
 * words come from JSON or delimited text, both replacing what was held; lookups scan the list and
 * don't need it sorted.
 */
#include "OrviFormPermission.h"

#include "OrviDelimitedText.h"

#include <algorithm>

namespace OrviFormPermissionP {

// Words that differ only in case count as equal, and std::sort leaves their relative order open.
void SortIgnoringCase(QStringList &ALines)
{
    std::sort(ALines.begin(), ALines.end(),
              [](const QString &A, const QString &B) { return A.compare(B, Qt::CaseInsensitive) < 0; });
}

} // namespace OrviFormPermissionP

bool TOrviFormPermissions::HasPermission(const QString &APermission) const
{
    return FLines.contains(APermission, Qt::CaseInsensitive);
}

void TOrviFormPermissions::Sort()
{
    if (FSorted)
        return;
    FSorted = true;
    OrviFormPermissionP::SortIgnoringCase(FLines);
}

bool TOrviFormPermissions::IsSame(const TOrviFormPermissions &APermissions) const
{
    // Repeats count: [a, b] and [a, a, b] differ here, [a, a, b] and [a, b, b] in the comparison
    // below.
    if (FLines.size() != APermissions.FLines.size())
        return false;
    QStringList mine = FLines;
    QStringList theirs = APermissions.FLines;
    OrviFormPermissionP::SortIgnoringCase(mine);
    OrviFormPermissionP::SortIgnoringCase(theirs);
    return mine.join(QStringLiteral("\r\n")).compare(theirs.join(QStringLiteral("\r\n")), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<TOrviFormPermissions> TOrviFormPermissions::Clone() const
{
    auto result = std::make_unique<TOrviFormPermissions>();
    result->FLines = FLines;
    // The sorted flag isn't copied, so the first Sort on the copy does sort.
    return result;
}

void TOrviFormPermissions::LoadFromDelimitedText(QChar ADelimiter, const QString &ADelimitedText)
{
    SplitDelimitedText(ADelimitedText, ADelimiter, &FLines, TOrviTrim::Trim, QChar(), TOrviClear::Clear);
}

void TOrviFormPermissionReader::ReadFromJson(TOrviFormPermissions &AFormPermissionSet,
                                             const plat::JsonPtr &APermissionsJo)
{
    if (!APermissionsJo)
        return;
    // An empty array gets this far and empties the set, unlike a null value.
    AFormPermissionSet.Clear();
    for (const plat::JsonPtr &word : APermissionsJo->Elements())
        AFormPermissionSet.Add(word->AsString());
}
