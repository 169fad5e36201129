/*
 * Serves the field-type picker from one static table whose row order is the picker order. Filling
 * the list, turning a position or caption into a type and turning a type back into a position or
 * caption all go through that table, so both directions rest on the same rows. Only the default
 * widths stand apart, in a switch of their own.
 */
#include "OrviFieldTypeHelper.h"

#include <algorithm>
#include <iterator>

namespace OrviFieldTypeHelperP {

struct TPickerRow
{
    const char16_t *Caption;
    TOrviFieldType Chosen;
    TOrviFieldType Shown; // a second type shown at the row; Chosen when none
};

// A row's index is the position that GetFieldType takes and GetSelectIndex returns, so inserting
// or moving a row shifts the positions of other rows.
const TPickerRow PickerRows[] = {
    {u"文本", lftString, lftString},      {u"备注", lftMemo, lftMemo},
    {u"整数", lftBigInt, lftInteger},     {u"小数", lftDouble, lftFloat},
    {u"是否型", lftBoolean, lftBoolean},  {u"日期", lftDate, lftDate},
    {u"时间", lftTime, lftTime},          {u"日期和时间", lftTimestamp, lftTimestamp},
    {u"图片", lftImage, lftImage},        {u"文件", lftFile, lftFile},
};

QString CaptionOf(const TPickerRow &ARow)
{
    return QString::fromUtf16(ARow.Caption);
}

} // namespace OrviFieldTypeHelperP

void TOrviFieldTypeHelper::GetFieldTypeDisplayList(QStringList &AList)
{
    GetFieldTypeDisplayList([&] { AList.clear(); }, [&](const QString &ACaption) { AList.append(ACaption); });
}

void TOrviFieldTypeHelper::GetFieldTypeDisplayList(const std::function<void()> &AClearProc,
                                                   const std::function<void(const QString &ACaption)> &AAddCaptionProc)
{
    // Clearing comes first so that filling a used list again does not double its captions.
    AClearProc();
    for (const auto &row : OrviFieldTypeHelperP::PickerRows)
        AAddCaptionProc(OrviFieldTypeHelperP::CaptionOf(row));
}

TOrviFieldType TOrviFieldTypeHelper::GetFieldType(int ASelectIndex)
{
    if (ASelectIndex < 0 || ASelectIndex >= int(std::size(OrviFieldTypeHelperP::PickerRows)))
        return lftString;
    return OrviFieldTypeHelperP::PickerRows[ASelectIndex].Chosen;
}

TOrviFieldType TOrviFieldTypeHelper::GetFieldType(const QString &ACaption)
{
    for (const auto &row : OrviFieldTypeHelperP::PickerRows)
        if (OrviFieldTypeHelperP::CaptionOf(row).compare(ACaption, Qt::CaseInsensitive) == 0)
            return row.Chosen;
    return lftString;
}

// Matches both types of a row: lftInteger and lftBigInt each give 2, yet GetFieldType(2) gives
// lftBigInt, so going from type to position and back can widen the type.
int TOrviFieldTypeHelper::GetSelectIndex(TOrviFieldType AFieldType)
{
    const auto &rows = OrviFieldTypeHelperP::PickerRows;
    const auto found = std::find_if(std::begin(rows), std::end(rows), [&](const auto &ARow) {
        return ARow.Chosen == AFieldType || ARow.Shown == AFieldType;
    });
    return found == std::end(rows) ? -1 : int(found - std::begin(rows));
}

QString TOrviFieldTypeHelper::GetFieldTypeCaption(TOrviFieldType AFieldType)
{
    // The -1 of an unlisted type must be caught before it indexes the table.
    const int index = GetSelectIndex(AFieldType);
    return index < 0 ? QString() : OrviFieldTypeHelperP::CaptionOf(OrviFieldTypeHelperP::PickerRows[index]);
}

int TOrviFieldTypeHelper::GetFieldDefWidth(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftTimestamp:
        return 115;
    case lftMemo:
        return 200;
    default:
        return 75;
    }
}
