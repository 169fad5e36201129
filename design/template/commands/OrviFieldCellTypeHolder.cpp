/*
 * Works out the kind and format each bound field's cell should take and pairs them with what the
 * cell has at that moment. The constructors choose the fields, and each chosen field goes through
 * AddFieldCell, which adds one info to the execute list and one to the undo list, so the two lists
 * stay in step. Building a holder only reads the grids; they change when Execute or UnExecute
 * replays a list. Infos hold a grid name and coordinates instead of cell pointers, so the grid is
 * looked up again at each replay.
 */
#include "OrviFieldCellTypeHolder.h"

#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <optional>

namespace {

// Kinds a text field's cell keeps: they show the text their own way.
bool KeepsTextFieldKind(TGxCellType AType)
{
    // Asked for string fields only: a memo field turns even a combo box cell into a wrapping text
    // box.
    switch (AType) {
    case cellComboBox:
    case cellEllipsisBtn:
    case cellDropDownList:
    case cellButton:
    case cellHyperlink:
        return true;
    default:
        return false;
    }
}

// Format points at a string literal, which lives as long as the program, so the struct can be
// returned by value.
struct TFieldTypeKind
{
    TGxCellType CellType;
    const char16_t *Format;
};

// The kind of a field type's cell other than the text kinds; none for types
// that leave their cells alone.
std::optional<TFieldTypeKind> FieldTypeKind(TOrviFieldType AType)
{
    // String and memo fields are dealt with in FieldTypeCellInfo before this is asked; here they
    // would fall to the default and leave the cell alone.
    switch (AType) {
    case lftInteger:
    case lftBigInt:
        return TFieldTypeKind{cellTextBox, u""};
    case lftFloat:
    case lftDouble:
        return TFieldTypeKind{cellTextBox, u"0.00"};
    case lftBoolean:
        return TFieldTypeKind{cellCheckBox, u""};
    case lftDate:
        return TFieldTypeKind{cellCalendar, u"yyyy-MM-dd"};
    case lftTime:
        return TFieldTypeKind{cellCalendarTime, u"HH:mm:ss"};
    case lftTimestamp:
        return TFieldTypeKind{cellCalendarTime, u"yyyy-MM-dd HH:mm:ss"};
    case lftImage:
        return TFieldTypeKind{cellImageBox, u"@"};
    case lftFile:
        // Same kind and format as a text field, but as a plain info, so the cell's wrap setting is
        // not touched.
        return TFieldTypeKind{cellTextBox, u"@"};
    default:
        return std::nullopt;
    }
}

// The cell that shows a field, by the table's fill direction.
QPoint FieldCellCoord(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    // A filling table shows its field in the first line of its range. With GridRange.Top 5, a
    // field at column 3, row 7 of a lfdVect table gives cell (3, 5); with GridRange.Left 2 in a
    // lfdHorz table it gives (2, 7).
    switch (ATable.FillDirection) {
    case lfdNone:
    case lfdCross:
        return {AField.Col, AField.Row};
    case lfdVect:
        return {AField.Col, ATable.GridRange.Top};
    case lfdHorz:
        return {ATable.GridRange.Left, AField.Row};
    }
    // Reached only by a value outside the four cases, as each of them returns.
    throw EOrviException(QStringLiteral(
        "数据表FillDirection有未处理的类型，位置:NewTableTypeHolder.AddFieldCell, 请联系开发人员检查!"));
}

std::unique_ptr<TOrviFieldTypeCellInfo> PresentCellInfo(TGxCell &ACell)
{
    const auto kind = TGxCellType(ACell.GetCellType());
    std::unique_ptr<TOrviFieldTypeCellInfo> info;
    // Depends on the order of the enum: a kind that sorts after cellTextBox is recorded as a plain
    // info, the others as a text info. A kind added to the enum takes its branch by its position.
    if (kind > cellTextBox)
        info = std::make_unique<TOrviFieldTypeCellInfo>(kind, QString());
    else
        info = std::make_unique<TOrviTextFieldTypeCellInfo>(ACell.GetStyle().WrapText());
    // A plain text cell gets back its own kind, the default one included.
    info->CellType = kind;
    // Replaces the "@" that the text info's constructor sets, so that undo writes the cell's own
    // format.
    info->FormatString = ACell.GetStyle().FormatString();
    return info;
}

// Null when the field type leaves the cell as it is.
std::unique_ptr<TOrviFieldTypeCellInfo> FieldTypeCellInfo(TGxCell &ACell, TOrviFieldType AType)
{
    // A string field keeps the wrap setting the cell has now, while a memo field below turns
    // wrapping on whatever the cell had.
    if (AType == lftString) {
        if (KeepsTextFieldKind(TGxCellType(ACell.GetCellType())))
            return nullptr;
        return std::make_unique<TOrviTextFieldTypeCellInfo>(ACell.GetStyle().WrapText());
    }
    if (AType == lftMemo)
        return std::make_unique<TOrviTextFieldTypeCellInfo>(true);
    const std::optional<TFieldTypeKind> kind = FieldTypeKind(AType);
    if (!kind)
        return nullptr;
    return std::make_unique<TOrviFieldTypeCellInfo>(kind->CellType, QString::fromUtf16(kind->Format));
}

// An info starts at column and row -1, so it has to be placed before it is executed. Both infos of
// a pair get the same place.
void PlaceCellInfo(TOrviFieldTypeCellInfo &AInfo, const QString &AGridName, const QPoint &ACoord)
{
    AInfo.GridName = AGridName;
    AInfo.Col = ACoord.x();
    AInfo.Row = ACoord.y();
}

bool FieldCellChanged(const TOrviTableMap &ASource, const TOrviFieldMap &AChanged)
{
    // Matched by InnerID, so a field that only got a new caption is not a change, while one moved
    // from column 2 to column 3 is.
    const TOrviFieldMap *old = ASource.FindFieldByInnerID(AChanged.InnerID);
    if (!old)
        return true;
    if (old->FieldType() != AChanged.FieldType() || old->Col != AChanged.Col || old->Row != AChanged.Row)
        return true;
    return ASource.IsSingleData() && old->GridName() != AChanged.GridName();
}

} // namespace

// Uses Col and Row as they are; the check for negative values is made when AddFieldCell collects
// the info.
void TOrviFieldTypeCellInfo::Execute(TGxCustomDataGrid &AGrid) const
{
    AGrid.SetCellTypes(Col, Row, CellType);
    AGrid.GetCells(Col, Row).GetStyle().SetFormatString(FormatString);
}

plat::JsonPtr TOrviFieldTypeCellInfo::ToJson() const
{
    plat::JsonPtr jo = plat::TJsonNode::Object();
    jo->SetString(QStringLiteral("GridName"), GridName);
    jo->SetInteger(QStringLiteral("Col"), Col);
    jo->SetInteger(QStringLiteral("Row"), Row);
    jo->SetInteger(QStringLiteral("CellType"), int(CellType));
    jo->SetString(QStringLiteral("FormatString"), FormatString);
    return jo;
}

void TOrviTextFieldTypeCellInfo::Execute(TGxCustomDataGrid &AGrid) const
{
    // The base sets kind and format; only text infos go on to set the wrap flag.
    TOrviFieldTypeCellInfo::Execute(AGrid);
    AGrid.GetCells(Col, Row).GetStyle().SetWrapText(IsWrapText);
}

plat::JsonPtr TOrviTextFieldTypeCellInfo::ToJson() const
{
    // Extends the object the base built, so the common members keep one definition.
    plat::JsonPtr jo = TOrviFieldTypeCellInfo::ToJson();
    jo->SetBoolean(QStringLiteral("IsWrapText"), IsWrapText);
    return jo;
}

void TOrviFieldCellTypeInfoList::Execute(const TOrviSheetInfoList *ASheetInfoList) const
{
    // The grid is looked up for each info, so one list can span several grids, and a grid that is
    // not found costs only its own infos.
    for (const auto &info : FItems)
        if (TGxCustomDataGrid *grid = TOrviGridSheetHelper::FindGrid(ASheetInfoList, info->GridName))
            info->Execute(*grid);
}

plat::JsonPtr TOrviFieldCellTypeInfoList::ToJson() const
{
    plat::JsonPtr ja = plat::TJsonNode::Array();
    for (const auto &info : FItems)
        ja->Append(info->ToJson());
    return ja;
}

plat::JsonPtr TOrviFieldCellTypeHolder::ToJson() const
{
    // Entry n of both arrays describes the same cell: what it is to become and what it was.
    plat::JsonPtr jo = plat::TJsonNode::Object();
    jo->Set(QStringLiteral("ExecuteCellTypeHolder"), FExecuteCellTypeHolder.ToJson());
    jo->Set(QStringLiteral("UnExecuteCellTypeHolder"), FUnExecuteCellTypeHolder.ToJson());
    return jo;
}

void TOrviFieldCellTypeHolder::AddFieldCell(const TOrviTableMap &ATable, const TOrviFieldMap &AField)
{
    const QPoint coord = FieldCellCoord(ATable, AField);
    const QString gridName = TOrviTableMapSetHelper::FindFieldGridName(ATable, AField);
    TGxCustomDataGrid *grid = TOrviGridSheetHelper::FindGrid(FSheetInfoList, gridName);
    // The coordinates are tested before GetCells, so a field with a negative column or row never
    // reaches the grid.
    if (!grid || coord.x() < 0 || coord.y() < 0)
        return;
    TGxCell &cell = grid->GetCells(coord.x(), coord.y());
    std::unique_ptr<TOrviFieldTypeCellInfo> execute = FieldTypeCellInfo(cell, AField.FieldType());
    // Leaving before the undo info is made keeps the lists paired: a cell that Execute will not
    // touch gets no undo entry either.
    if (!execute)
        return;
    // Read while nothing has been applied yet. If two fields share a cell, both undo entries
    // therefore hold its original state, and their replay order does not matter.
    std::unique_ptr<TOrviFieldTypeCellInfo> undo = PresentCellInfo(cell);
    PlaceCellInfo(*execute, gridName, coord);
    PlaceCellInfo(*undo, gridName, coord);
    FExecuteCellTypeHolder.Add(std::move(execute));
    FUnExecuteCellTypeHolder.Add(std::move(undo));
}

void TOrviFieldCellTypeHolder::AddChangedFields(const TOrviTableMap &AChanged, const TOrviTableMap &ASource)
{
    // The cell comes from the changed table, so for a moved field the entry is for its new place;
    // the cell it left gets none.
    for (const auto &field : AChanged)
        if (FieldCellChanged(ASource, *field))
            AddFieldCell(AChanged, *field);
}

void TOrviFieldCellTypeHolder::AddAllFields(const TOrviTableMap &ATable)
{
    for (const auto &field : ATable)
        AddFieldCell(ATable, *field);
}

TOrviNewTableCellTypeHolder::TOrviNewTableCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList,
                                                         const TOrviTableMap &ATable)
    : TOrviFieldCellTypeHolder(ASheetInfoList)
{
    // Collected here once: the grids must already be in the sheet list, and fields added to the
    // table later are not seen.
    AddAllFields(ATable);
}

TOrviEditTableCellTypeHolder::TOrviEditTableCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList,
                                                           const TOrviTableMap &AChangedTable,
                                                           const TOrviTableMap &ASrcTable)
    : TOrviFieldCellTypeHolder(ASheetInfoList)
{
    // The source table must still be in its old state at this point, since the comparison is made
    // now and not at Execute.
    AddChangedFields(AChangedTable, ASrcTable);
}

TOrviEditTemplateCellTypeHolder::TOrviEditTemplateCellTypeHolder(const TOrviSheetInfoList *ASheetInfoList,
                                                                 const TOrviUserTemplate &AChangedTemplate,
                                                                 const TOrviUserTemplate &ASrcTemplate)
    : TOrviFieldCellTypeHolder(ASheetInfoList)
{
    const TOrviTableMap *changedMaster = AChangedTemplate.GetMasterTableMap();
    // The masters are paired by role, so a renamed master is still compared field by field. Both
    // templates must have one, as the pointers are dereferenced at once.
    AddChangedFields(*changedMaster, *ASrcTemplate.GetMasterTableMap());
    for (const TOrviTableMap *table : AChangedTemplate.TableMaps()) {
        // The master was handled above; taking it again here would record its fields twice.
        if (table == changedMaster || TOrviUserTemplateDesignHelper::IsSysTable(AChangedTemplate, table))
            continue;
        // Other tables are paired by name, so a renamed one counts as new and all its fields are
        // recorded.
        if (const TOrviTableMap *source = ASrcTemplate.FindTableMapByName(table->Name()))
            AddChangedFields(*table, *source);
        else
            AddAllFields(*table);
    }
}
