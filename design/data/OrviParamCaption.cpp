/*
 * Splits a caption at its last "(" and remembers whether the bracket group there came from the
 * parameter list, so that a rebuild knows whether to replace it or append after it.
 */
#include "OrviParamCaption.h"

#include "OrviFieldParam.h"

namespace {

QString WithoutSpaces(QString AText)
{
    return AText.remove(u' ');
}

} // namespace

QString TOrviParamCaption::ExtractParamSuffix(const QString &AText)
{
    const qsizetype open = AText.lastIndexOf(u'(');
    // "客户(a, b)" gives "(a,b)", while "客户(a)列表" gives nothing because text follows the bracket.
    if (open < 0 || AText.lastIndexOf(u')') != AText.size() - 1)
        return {};
    return WithoutSpaces(AText.mid(open));
}

QString TOrviParamCaption::StripParamSuffix(const QString &AText)
{
    const qsizetype open = AText.lastIndexOf(u'(');
    return open < 0 ? AText : AText.left(open);
}

bool TOrviParamCaption::HoldsSavedSuffix(const QString &AText) const
{
    return FIsSameParamSuffix && ExtractParamSuffix(AText).compare(FSavedParamSuffix, Qt::CaseInsensitive) == 0;
}

QString TOrviParamCaption::BuildCaptionWithParams(const QString &AText, const TOrviFieldParamManager &AParams) const
{
    // With "(a)" remembered and the list now a and b, "客户(a)" becomes "客户(a,b)", but "客户(VIP)"
    // keeps its group and becomes "客户(VIP)(a,b)".
    const QString base = HoldsSavedSuffix(AText) ? StripParamSuffix(AText) : AText;
    return base + AParams.ToParamSuffix();
}

void TOrviParamCaption::RememberParamSuffix(const QString &AText, const TOrviFieldParamManager &AParams)
{
    // Cleared first, so that the early return leaves nothing remembered and the next rebuild only
    // appends.
    FIsSameParamSuffix = false;
    FSavedParamSuffix.clear();
    const QString suffix = ExtractParamSuffix(AText);
    if (AParams.Count() == 0 || suffix.isEmpty())
        return;
    FSavedParamSuffix = suffix;
    FIsSameParamSuffix = suffix.compare(AParams.ToParamSuffix(), Qt::CaseInsensitive) == 0;
}
