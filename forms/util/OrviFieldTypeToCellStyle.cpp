/*
 * Chooses cell kinds and number formats by field type, for one cell or for a whole data-grid
 * column. CellKindOf and ColumnKindOf pick the kind, and GetDateTimeFormatStr supplies the formats
 * for both. TableMapToGridColumn sends the fields of a template table through ConvertColumn, which
 * calls FieldTypeToColumn; form lists reach the same ConvertColumn through the callback set in
 * RegisterFormListColumns.
 */
#include "OrviFieldTypeToCellStyle.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "OrviColumnFieldMap.h"
#include "OrviGridBindFieldHelper.h"
#include "OrviGridUpdateBracket.h"
#include "OrviTableMap.h"
#include "OrviUserFormListHabit.h"

#include <optional>

namespace OrviFieldTypeToCellStyleP {

const QString UnboundTag = QStringLiteral("0");
const QString BoundTag = QStringLiteral("1");

bool IsMoment(TOrviFieldType AFieldType)
{
    return AFieldType == lftDate || AFieldType == lftTime || AFieldType == lftTimestamp;
}

// The cell kind ConvertCell gives; none for the types it leaves alone.
std::optional<TGxCellType> CellKindOf(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftString:
    case lftInteger:
    case lftBigInt:
        return cellTextBox;
    case lftFloat:
    case lftDouble:
        return cellDefault;
    case lftBoolean:
        return cellCheckBox;
    case lftDate:
    case lftTime:
    case lftTimestamp:
        return cellCalendar;
    default:
        return std::nullopt;
    }
}

// The column kind FieldTypeToColumn gives; none where it stays.
std::optional<TGxCellType> ColumnKindOf(TOrviFieldType AFieldType)
{
    if (AFieldType == lftBoolean)
        return cellCheckBox;
    // The comparison relies on the order of TOrviFieldType: a type placed after lftTimestamp in
    // the enum keeps the column as it is.
    if (IsMoment(AFieldType) || AFieldType > lftTimestamp)
        return std::nullopt;
    return cellDefault;
}

QString ColumnDefaultFormat(TOrviFieldType AFieldType)
{
    // The type is tested first because GetDateTimeFormatStr answers "@" for every type that is no
    // date or time; without the test an integer column would become a text column.
    return AFieldType == lftString || IsMoment(AFieldType) ? TOrviFieldTypeToCellStyle::GetDateTimeFormatStr(AFieldType)
                                                           : QString();
}

} // namespace OrviFieldTypeToCellStyleP

QString TOrviFieldTypeToCellStyle::GetDateTimeFormatStr(TOrviFieldType AFieldType)
{
    switch (AFieldType) {
    case lftDate:
        return QStringLiteral("yyyy-MM-dd");
    case lftTime:
        return QStringLiteral("HH:mm:ss");
    case lftTimestamp:
        return QStringLiteral("yyyy-MM-dd HH:mm:ss");
    default:
        return QStringLiteral("@");
    }
}

TGxCell &TOrviFieldTypeToCellStyle::ConvertCell(TOrviFieldType AFieldType, TGxCustomDataGrid &ACellGrid,
                                                TGxCell &ACell)
{
    const std::optional<TGxCellType> kind = OrviFieldTypeToCellStyleP::CellKindOf(AFieldType);
    if (!kind)
        return ACell;
    // The position is copied before the kind changes, since SetCellTypes may replace the cell
    // object and leave ACell referring to the old one. From there on only the cell fetched again
    // is used, and callers must likewise go on with the returned reference.
    const QPoint coord = ACell.Coord();
    ACellGrid.SetCellTypes(coord.x(), coord.y(), *kind);
    TGxCell &cell = ACellGrid.GetCells(coord.x(), coord.y());
    const bool formatted = AFieldType == lftString || OrviFieldTypeToCellStyleP::IsMoment(AFieldType);
    cell.GetStyle().SetFormatString(formatted ? GetDateTimeFormatStr(AFieldType) : QString());
    return cell;
}

void TOrviFieldTypeToCellStyle::FieldTypeToColumn(TOrviFieldType AFieldType, const QString &AFieldFormatStr,
                                                  TGxDataGridColumn &AColumn)
{
    using namespace OrviFieldTypeToCellStyleP;
    if (AFieldType > lftTimestamp)
        return;
    if (const std::optional<TGxCellType> kind = ColumnKindOf(AFieldType))
        AColumn.SetCellType(*kind);
    // A format already in the column's own style wins over the field's format and the default. The
    // kind has been set by then, so only the format is kept.
    if (AColumn.HasOwnStyle() && !AColumn.Style().FormatString().isEmpty())
        return;
    // For a lftDate field with the format "yyyy/MM" the column gets "yyyy/MM"; with an empty field
    // format it gets "yyyy-MM-dd". A lftInteger field without a format leaves the column's format
    // untouched.
    const QString format = AFieldFormatStr.isEmpty() ? ColumnDefaultFormat(AFieldType) : AFieldFormatStr;
    if (!format.isEmpty())
        AColumn.Style().SetFormatString(format);
}

void TOrviFieldTypeToCellStyle::ConvertColumn(TOrviFieldMap &AField, TGxDataGridColumn &AColumn,
                                              TOrviColumnCellType ACellType)
{
    TOrviGridBindFieldHelper::InitColumnTitle(AColumn, AField);
    TGxCustomGrid &grid = AColumn.Grid();
    grid.SetColWidths(AColumn.ColIndex(), AField.Width);
    grid.SetColVisible(AColumn.ColIndex(), AField.Visible);
    SetOrviColumnFieldMap(AColumn, &AField);
    if (ACellType == TOrviColumnCellType::Convert)
        FieldTypeToColumn(AField.FieldType(), AField.FormatStr, AColumn);
}

void TOrviFieldTypeToCellStyle::TableMapToGridColumn(const TOrviTableMap &ATableMap, TGxCustomDataGrid &AGrid)
{
    using namespace OrviFieldTypeToCellStyleP;
    const TOrviGridUpdateBracket bracket(AGrid);
    // Marking comes before the resize, so only columns that already existed carry "0". Columns
    // added by SetColCount are not marked and survive the deletion below even when no field uses
    // them.
    for (int col = AGrid.FixedColCount(); col < AGrid.ColCount(); ++col)
        AGrid.Columns(col).Tag = UnboundTag;
    AGrid.SetColCount(ATableMap.GridRange.Right + 1);
    for (const auto &field : ATableMap) {
        // A field placed outside the grid, or with a negative column, is skipped and gets no
        // column.
        if (field->Col < 0 || field->Col >= AGrid.ColCount())
            continue;
        TGxDataGridColumn &column = AGrid.Columns(field->Col);
        ConvertColumn(*field, column, TOrviColumnCellType::Convert);
        column.Tag = BoundTag;
    }
    // Runs from right to left, because deleting a column shifts those to its right and would make
    // a rising index miss some.
    for (int col = AGrid.ColCount() - 1; col >= AGrid.FixedColCount(); --col)
        if (AGrid.Columns(col).Tag == UnboundTag)
            AGrid.DeleteCol(col, 1);
}

void TOrviFieldTypeToCellStyle::RegisterFormListColumns()
{
    TOrviUserFormListHabit::InitConvertColumn([](TOrviFieldMap &AField, TGxDataGridColumn &AColumn) {
        ConvertColumn(AField, AColumn, TOrviColumnCellType::Convert);
    });
}
