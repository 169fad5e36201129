// The field grid of the table map editor: writing its rows from the
// working copy, and the edits and toolbar actions that change the copy.

#include "TableMapView.h"

#include "FieldPositionConfigView.h"
#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"
#include "GxEditor.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "GxRefName.h"
#include "OrviDataSpecHelper.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeHelper.h"
#include "OrviFormGridManager.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviTemplateHelper.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "TableIndexPage.h"
#include "TableMapFieldPages.h"
#include "TableMapView_p.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QToolButton>

using namespace TableMapViewP;

namespace {

// Goes through the check box view of the cell, so it only suits the check box columns. It opens no
// update bracket itself; a caller that corrects a cell from inside a handler opens one first.
void SetCheck(TGxCustomDataGrid &AGrid, int ACol, int ARow, bool AChecked)
{
    AGrid.GetCheckBoxCells(ACol, ARow).SetChecked(AChecked);
}

bool IsChecked(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    return AGrid.GetCheckBoxCells(ACol, ARow).Checked();
}

// Outer blanks are cut, so a cell holding only blanks reads as empty. An edit that must keep them
// reads GetAsString itself, as the default value does.
QString CellText(TGxCustomDataGrid &AGrid, int ACol, int ARow)
{
    return AGrid.GetCells(ACol, ARow).GetAsString().trimmed();
}

// The rows of a vertical or horizontal range stand for one position each.
QString RowNumberText(int ARow)
{
    // -1 stands for no position and shows as an empty cell. PositionEdited turns an emptied cell
    // of a horizontal table back into -1, so the two stay in step.
    return ARow == -1 ? QString() : QString::number(ARow);
}

QRect RangeRect(const plat::TRect &ARange)
{
    // QRect built from two points takes both corners as inside the rectangle, just as the range
    // does: Left 2 and Right 4 give right() 4 and a width of 3. Building it from a position and a
    // size would need that extra one added.
    return QRect(QPoint(ARange.Left, ARange.Top), QPoint(ARange.Right, ARange.Bottom));
}

} // namespace

// Rebuilds all rows from the copy. No update bracket is opened here, so a caller that does not
// want the cell writes taken for edits has to hold one.
void TTableMapView::FillFieldGrid()
{
    TVornDataGrid &grid = *gridTableDesign;
    // Cutting back to the header first drops the old rows together with the field pointers they
    // carry.
    grid.SetRowCount(1);
    // Sized for every field, state fields included, because the number of data fields is only
    // known after the loop. With 5 fields, 2 of them state fields, the grid gets 6 rows here and
    // is cut to 4 below.
    grid.SetRowCount(FOperateTableMap->Count() + 1);
    QStringList types;
    TOrviFieldTypeHelper::GetFieldTypeDisplayList(types);
    grid.Columns(FTypeCol).CellItems() = types;
    int row = 0;
    for (const auto &field : *FOperateTableMap)
        if (field->GetFieldKind() == lfkData)
            WriteFieldRow(++row, *field);
    grid.SetRowCount(row + 1);
    if (row > 0)
        grid.ChangeCurrent(QPoint(FFieldCaptionCol, 1), false, true);
}

// Shows the field in the row and binds the row to it, so the same method serves for filling,
// appending and swapping. It only writes cells; the field is not changed.
void TTableMapView::WriteFieldRow(int ARow, TOrviFieldMap &AField)
{
    TVornDataGrid &grid = *gridTableDesign;
    // The pointer is not owned: the copy owns the field. A row must therefore go when its field is
    // removed, and be written anew when its field changes place.
    grid.GetRowObject(ARow).Data = &AField;
    // Only a single data table lets each field name its own grid. A name that matches no grid, or
    // a missing grid list, leaves the cell blank.
    if (FOperateTableMap->IsSingleData()) {
        TOrviGridCaptions captions;
        TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, captions);
        const int index = TOrviGridSheetHelper::GetGridIndex(captions, FGridList ? FGridList->FindGrid(AField.GridName()) : nullptr);
        grid.GetCells(FGridMapCol, ARow).SetAsString(index < 0 ? QString() : captions[std::size_t(index)].Caption);
    }
    WritePositionCell(ARow, AField);
    grid.GetCells(FFieldCaptionCol, ARow).SetAsString(AField.Caption());
    grid.GetCells(FFriendlyNameCol, ARow).SetAsString(AField.FriendlyName());
    grid.GetCells(FTypeCol, ARow).SetAsString(TOrviFieldTypeHelper::GetFieldTypeCaption(AField.FieldType()));
    // The cell type's number is used as its place in the caption list. EditFieldCell turns the
    // caption back the same way, so the list must keep the order of the enum.
    grid.GetCells(FExCellTypeCol, ARow).SetAsString(ExCellTypeCaptions().value(AField.ExCellType()));
    // One field with an extended cell type is enough to bring up the tab. Nothing here hides it
    // again for the rows that follow.
    if (AField.ExCellType() != ctNone)
        FFieldPages->ShowExTypeTab(true);
    SetCheck(grid, FIsFilledCol, ARow, AField.MustFill);
    grid.GetCells(FDefValueCol, ARow).SetAsString(AField.DefValue);
    SetCheck(grid, FIsPrimaryKeyCol, ARow, AField.IsPrimaryKey);
    grid.GetCells(FWidthCol, ARow).SetAsString(QString::number(AField.Width));
    SetCheck(grid, FReadOnlyCol, ARow, AField.ReadOnly);
    SetCheck(grid, FIsTempCol, ARow, AField.IsTemp);
    // The column says hidden while the field stores visible, so the value is turned round here and
    // again when the cell is edited.
    SetCheck(grid, FHideCol, ARow, !AField.Visible);
    SetCheck(grid, FMergeSameValueCol, ARow, AField.IsMergeSameValue);
    WriteRegulateCell(ARow, AField);
    // The lock is set or cleared on each write, so when two rows swap their fields the lock goes
    // along with the name.
    TGxCell &name = grid.GetCells(FFieldNameCol, ARow);
    name.SetAsString(AField.Name());
    // A field the server knows keeps its internal name.
    name.GetStyle().SetLocked(!AField.Name().isEmpty());
}

void TTableMapView::WriteRegulateCell(int ARow, TOrviFieldMap &AField)
{
    // A catalogue that does not load goes to the owner; a spec it lacks only marks its cell.
    const QString caption =
        FDataSpecHelper ? TOrviTemplateFuncHelper::FieldSpecCaption(FTemplate, FDataSpecHelper->GetSpecCatalogManager(), AField)
                        : QString();
    gridTableDesign->GetCells(FRegulateCol, ARow).SetAsString(caption);
}

// What a position is depends on the fill direction: a full cell reference for single cells, only a
// column for a vertical table, only a row number for a horizontal one, and two cells for a cross
// table. PositionEdited reads the same forms back.
void TTableMapView::WritePositionCell(int ARow, TOrviFieldMap &AField)
{
    const TOrviTableMap &table = *FOperateTableMap;
    QString text;
    switch (table.FillDirection) {
    case lfdNone:
        text = TOrviTableMapSetHelper::GetCellRefName(table, AField, FGridList);
        break;
    case lfdVect:
        text = TOrviTableMapSetHelper::GetColRefName(TableGrid(), AField.Col);
        break;
    case lfdHorz:
        text = RowNumberText(AField.Row);
        break;
    case lfdCross:
        WriteCrossPositionCells(ARow, AField);
        // The cross table has written its own cells. Going on would put the still empty text over
        // the position cell.
        return;
    }
    gridTableDesign->GetCells(FPositionCol, ARow).SetAsString(text);
}

// A data field shows the two corners of the table range: top left in the title cell, bottom right
// in the position cell. A row or column title shows a fixed mark there and its one free coordinate
// beside it.
void TTableMapView::WriteCrossPositionCells(int ARow, TOrviFieldMap &AField)
{
    const TOrviTableMap &table = *FOperateTableMap;
    const plat::TRect &range = table.GridRange;
    TGxCell &title = gridTableDesign->GetCells(FPositionTitleCol, ARow);
    TGxCell &position = gridTableDesign->GetCells(FPositionCol, ARow);
    const TOrviFieldFillType fillType = TOrviTableMapHelper::GetFieldFillType(table, AField);
    if (fillType == cftData) {
        title.SetAsString(TOrviTableMapSetHelper::GetCellRefName(table, AField, FGridList, range.Top, range.Left));
        position.SetAsString(TOrviTableMapSetHelper::GetCellRefName(table, AField, FGridList, range.Bottom, range.Right));
    } else if (fillType == cftRow) {
        title.SetAsString(RowTitleMark);
        position.SetAsString(RowNumberText(AField.Row));
    } else {
        title.SetAsString(ColTitleMark);
        position.SetAsString(TOrviTableMapSetHelper::GetColRefName(TableGrid(), AField.Col));
    }
    // Only a data field's title cell holds a reference that can be typed. The marks of title
    // fields are locked and greyed, and both settings are written each time because a row can
    // change from one kind to the other.
    title.GetStyle().SetLocked(fillType != cftData);
    title.GetStyle().SetBgColor(fillType == cftData ? WhiteColor : ButtonFaceColor);
}

TOrviFieldMap *TTableMapView::RowField(int ARow) const
{
    // The header and rows outside the grid answer null, so callers may pass a neighbouring row or
    // the current row unchecked. Moving the first field up, for example, asks for row 0 and gets
    // null.
    if (ARow < 1 || ARow >= gridTableDesign->RowCount())
        return nullptr;
    // The row data is an untyped pointer, so the cast holds only as long as WriteFieldRow stores
    // exactly this type.
    return static_cast<TOrviFieldMap *>(gridTableDesign->GetRowObject(ARow).Data);
}

// Searches the rows from the top. A field without a row, such as a state field, gives -1, which
// callers have to test before they touch a cell.
int TTableMapView::RowOf(const TOrviFieldMap *AField) const
{
    for (int row = 1; row < gridTableDesign->RowCount(); ++row)
        if (RowField(row) == AField)
            return row;
    return -1;
}

void TTableMapView::FieldCellChanged(int ACol, int ARow)
{
    TOrviFieldMap *field = RowField(ARow);
    if (!field)
        return;
    // The table counts as changed after any edit event of a field row, even when the edit itself
    // found nothing to do, such as the same type picked again.
    EditFieldCell(ACol, ARow, *field);
    SetIsChagned(true);
}

// Carries one cell into the field, chosen by its column; a column outside this chain, such as the
// spec column, changes nothing. A width that is no number becomes 0, and the default value is
// taken with its blanks.
void TTableMapView::EditFieldCell(int ACol, int ARow, TOrviFieldMap &AField)
{
    TVornDataGrid &grid = *gridTableDesign;
    if (ACol == FFieldCaptionCol)
        CaptionEdited(ARow, AField);
    else if (ACol == FFriendlyNameCol)
        AField.SetFriendlyName(CellText(grid, ACol, ARow));
    else if (ACol == FFieldNameCol)
        AField.SetName(CellText(grid, ACol, ARow));
    else if (ACol == FTypeCol)
        TypeChosen(ARow, AField);
    else if (ACol == FIsFilledCol || ACol == FReadOnlyCol)
        MustFillEdited(ARow, AField, ACol == FReadOnlyCol);
    else if (ACol == FDefValueCol)
        AField.DefValue = grid.GetCells(ACol, ARow).GetAsString();
    else if (ACol == FWidthCol)
        AField.Width = CellText(grid, ACol, ARow).toInt();
    else if (ACol == FIsPrimaryKeyCol)
        AField.IsPrimaryKey = IsChecked(grid, ACol, ARow);
    else if (ACol == FIsTempCol)
        AField.IsTemp = IsChecked(grid, ACol, ARow);
    else if (ACol == FMergeSameValueCol)
        AField.IsMergeSameValue = IsChecked(grid, ACol, ARow);
    else if (ACol == FHideCol)
        AField.Visible = !IsChecked(grid, ACol, ARow);
    else if (ACol == FPositionCol || ACol == FPositionTitleCol)
        PositionEdited(ACol, ARow, AField);
    else if (ACol == FExCellTypeCol) {
        // A text that is not in the caption list gives index -1, which is raised to 0, the first
        // cell type, so no negative value is ever cast to the enum.
        AField.SetExCellType(TOrviCellTypeEx(std::max<qsizetype>(0, ExCellTypeCaptions().indexOf(CellText(grid, ACol, ARow)))));
        FFieldPages->ExCellTypeChanged(AField);
    }
    else if (ACol == FGridMapCol)
        FieldGridChosen(ARow, AField);
}

void TTableMapView::CaptionEdited(int ARow, TOrviFieldMap &AField)
{
    TGxCell &cell = gridTableDesign->GetCells(FFieldCaptionCol, ARow);
    const QString typed = cell.GetAsString();
    // A repeated caption is kept here and refused by CheckValidate.
    AField.BareSetCaption(TOrviNameHelper::FixedName(typed.trimmed()));
    // Compared with the raw text, so outer blanks are enough to have the cell rewritten with the
    // caption that was really stored.
    if (AField.Caption() != typed) {
        // Handlers run through Guarded stay quiet while the bracket is open, so this correction
        // does not come back as another caption edit.
        const TOrviUpdateScope update(*this);
        cell.SetAsString(AField.Caption());
    }
    FieldListChanged();
    tsTableIndex->FieldCaptionChanged(AField);
}

void TTableMapView::TypeChosen(int ARow, TOrviFieldMap &AField)
{
    const TOrviFieldType type = TOrviFieldTypeHelper::GetFieldType(CellText(*gridTableDesign, FTypeCol, ARow));
    // Picking the current type again must not go further, because the lines below would clear the
    // field's validation rules.
    if (type == AField.FieldType())
        return;
    AField.SetFieldType(type);
    // The rules were set for the old type. They are cleared before the field pages and the index
    // page hear of the change, so neither finds a new type with old rules.
    AField.InputValidateSet().Clear();
    FFieldPages->FieldTypeChanged(AField);
    tsTableIndex->FieldTypeChanged(AField);
}

// Serves both check box columns. Ticking one clears the other in the field and in the grid;
// clearing one leaves the other alone, so both may be off. Ticking read only on a must-fill field
// gives ReadOnly true and MustFill false.
void TTableMapView::MustFillEdited(int ARow, TOrviFieldMap &AField, bool IsReadOnly)
{
    const bool checked = IsChecked(*gridTableDesign, IsReadOnly ? FReadOnlyCol : FIsFilledCol, ARow);
    (IsReadOnly ? AField.ReadOnly : AField.MustFill) = checked;
    if (!checked)
        return;
    // A field is either filled in or read only.
    (IsReadOnly ? AField.MustFill : AField.ReadOnly) = false;
    const TOrviUpdateScope update(*this);
    SetCheck(*gridTableDesign, IsReadOnly ? FIsFilledCol : FReadOnlyCol, ARow, false);
}

// Reads the cell in the form WritePositionCell gave it. The coordinate that the direction fixes is
// taken from the range when a position is typed; isRead becomes false for a text to be refused,
// and the cell is then rewritten from the field.
void TTableMapView::PositionEdited(int ACol, int ARow, TOrviFieldMap &AField)
{
    TOrviTableMap &table = *FOperateTableMap;
    const QString text = CellText(*gridTableDesign, ACol, ARow);
    bool isRead = true;
    switch (table.FillDirection) {
    case lfdNone:
        // An empty text and an unreadable one both clear the position, and both coordinates are
        // reset together so that no half-read reference stays behind. Only the unreadable text has
        // its cell rewritten.
        if (text.isEmpty() || !RefNameToColRow(text, AField.Col, AField.Row)) {
            AField.Col = -1;
            AField.Row = -1;
            isRead = text.isEmpty();
        }
        break;
    case lfdVect:
        // Only the column is free in a vertical table; the row is the top of the range. Emptying
        // the cell clears the column and keeps the row.
        AField.Col = text.isEmpty() ? -1 : TOrviTableMapSetHelper::GetRefNameCol(TableGrid(), text);
        AField.Row = text.isEmpty() ? AField.Row : table.GridRange.Top;
        break;
    case lfdHorz: {
        const int row = text.toInt(&isRead);
        // toInt reports an empty text as a failure, so it is let through by its own test. "12"
        // gives row 12 and the range's left column, an empty text gives row -1 with the column
        // kept, and "abc" changes nothing and is written over.
        if (isRead || text.isEmpty()) {
            AField.Row = text.isEmpty() ? -1 : row;
            AField.Col = text.isEmpty() ? AField.Col : table.GridRange.Left;
            isRead = true;
        }
        break;
    }
    case lfdCross:
        CrossPositionEdited(ACol, ARow, AField);
        // CrossPositionEdited restores its cells and selects the area itself, so the common end is
        // skipped.
        return;
    }
    if (!isRead) {
        const TOrviUpdateScope update(*this);
        WritePositionCell(ARow, AField);
    }
    SelectFieldArea(AField);
}

// A title field moves only its own row or column. The data field has no position of its own to
// edit: its two cells are corners of the table range, so an edit there resizes the whole table.
void TTableMapView::CrossPositionEdited(int ACol, int ARow, TOrviFieldMap &AField)
{
    TOrviTableMap &table = *FOperateTableMap;
    const QString text = CellText(*gridTableDesign, ACol, ARow);
    const TOrviFieldFillType fillType = TOrviTableMapHelper::GetFieldFillType(table, AField);
    if (fillType == cftRow) {
        AField.Row = text.toInt();
    } else if (fillType == cftCol) {
        AField.Col = TOrviTableMapSetHelper::GetRefNameCol(TableGrid(), text);
    } else {
        int col = -1;
        int row = -1;
        // A text that is no cell reference leaves the range as it was, and both cells are written
        // again from it.
        if (!RefNameToColRow(text, col, row)) {
            const TOrviUpdateScope update(*this);
            WriteCrossPositionCells(ARow, AField);
            return;
        }
        QRect range = RangeRect(table.GridRange);
        // Only the edited corner moves and the opposite one stays. With columns 2 to 6 and rows 2
        // to 5, a title cell naming column 3, row 3 gives columns 3 to 6 and rows 3 to 5.
        if (ACol == FPositionTitleCol)
            range.setTopLeft(QPoint(col, row));
        else
            range.setBottomRight(QPoint(col, row));
        // Not forced: the edited cell already shows the new corner, so the cells need rewriting
        // only when the corners had to be put in order.
        UpdateRange(range, false);
    }
    SelectFieldArea(AField);
}

void TTableMapView::FieldGridChosen(int ARow, TOrviFieldMap &AField)
{
    TOrviGridCaptions captions;
    TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, captions);
    // The place of the text in GridCaptions is used as an index into the captions fetched above,
    // so both must list the grids in the same order. Where no grid is found, the field gets an
    // empty grid name.
    const int index = GridCaptions().indexOf(CellText(*gridTableDesign, FGridMapCol, ARow));
    const TGxCustomDataGrid *grid = TOrviGridSheetHelper::GetGrid(captions, index);
    AField.SetGridName(grid ? grid->objectName() : QString());
    SelectFieldArea(AField);
}

void TTableMapView::CurrentFieldChanged(int ARow)
{
    // The pages are refreshed for a row without a field too, so they do not stay on the field left
    // behind. Only a real field goes on to the selection and the column.
    RefreshFieldPages(ARow);
    if (const TOrviFieldMap *field = RowField(ARow)) {
        SelectFieldArea(*field);
        FFieldPages->ColumnEntered(gridTableDesign->CurCol(), *field);
    }
}

void TTableMapView::SelectFieldArea(const TOrviFieldMap &AField) const
{
    TOrviTableMapSetHelper::SelectFieldArea(*FOperateTableMap, AField, FGridList);
}

// Offers a list only where the position is a single row or column. Single cells and the data field
// of a cross table need both coordinates, so the list is left as it came in.
void TTableMapView::FieldComboItems(int ACol, int ARow, QStringList &AItems) const
{
    const TOrviFieldMap *field = RowField(ARow);
    const TGxCustomDataGrid *grid = TableGrid();
    if (ACol != FPositionCol || !field || !grid)
        return;
    const TOrviTableMap &table = *FOperateTableMap;
    bool isRows = table.FillDirection == lfdHorz;
    if (table.FillDirection == lfdCross) {
        const TOrviFieldFillType fillType = TOrviTableMapHelper::GetFieldFillType(table, *field);
        if (fillType == cftData)
            return;
        isRows = fillType == cftRow;
    } else if (table.FillDirection == lfdNone) {
        return;
    }
    AItems.clear();
    // Index 0 is left out, so a grid with 5 columns offers columns 1 to 4.
    for (int index = 1; index < (isRows ? grid->RowCount() : grid->ColCount()); ++index)
        AItems << (isRows ? QString::number(index) : TOrviTableMapSetHelper::GetColRefName(grid, index));
}

void TTableMapView::NameKeyPress(QChar &AKey) const
{
    // Only the caption column has its keys filtered, and the caret position is passed along with
    // the key. Other columns take the key as it is.
    if (gridTableDesign->CurCol() == FFieldCaptionCol)
        TOrviNameHelper::EditNameKeyPress(gridTableDesign->Editor().SelStart(), AKey);
}

void TTableMapView::TableCaptionEdited(const QString &AText)
{
    // The copy gets the new caption before the owner's handler runs, so the handler can read it
    // from the table it is given.
    FOperateTableMap->SetCaption(AText);
    if (OnTableCaptionChange)
        OnTableCaptionChange(*FOperateTableMap);
    SetIsChagned(true);
}

void TTableMapView::GridChosen(int AIndex)
{
    TOrviGridCaptions captions;
    TOrviGridSheetHelper::GetGridCaptions(FSheetInfoList, captions);
    const TGxCustomDataGrid *grid = TOrviGridSheetHelper::GetGrid(captions, AIndex);
    FOperateTableMap->GridName = grid ? grid->objectName() : QString();
    // The current field's area is selected again because the table now points to another grid.
    if (const TOrviFieldMap *field = RowField(gridTableDesign->CurRow()))
        SelectFieldArea(*field);
    SetIsChagned(true);
}

// One handler serves all four combos: the member pointer names the side of the range that the
// combo edits, and from it follows whether the text is a row number or a column reference.
void TTableMapView::RangeEdited(QComboBox &ACombo, int plat::TRect::*ASide)
{
    const bool isRow = ASide == &plat::TRect::Top || ASide == &plat::TRect::Bottom;
    const QString text = ACombo.currentText().trimmed();
    bool isNumber = false;
    const int value = isRow ? text.toInt(&isNumber) : TOrviTableMapSetHelper::GetRefNameCol(TableGrid(), text);
    // A copy is edited, not the table's own range: UpdateRange must still find the old range in
    // the table when it sorts out the fields.
    plat::TRect range = FOperateTableMap->GridRange;
    // The two readings fail differently: a row by the flag of toInt, a column by the value -1. The
    // side's current value then goes back into the combo.
    if (isRow ? !isNumber : value == -1) {
        ACombo.setEditText(RangeSideText(range.*ASide, isRow));
        return;
    }
    // An unchanged value ends here, so merely leaving the combo does not mark the table as
    // changed.
    if (value == range.*ASide)
        return;
    range.*ASide = value;
    // Forced, because the edit came from a combo and the data field's corner cells in the grid
    // still show the old range.
    UpdateRange(RangeRect(range), true);
    SetIsChagned(true);
}

QString TTableMapView::RangeSideText(int AValue, bool IsRow) const
{
    return IsRow ? QString::number(AValue) : TOrviTableMapSetHelper::GetColRefName(TableGrid(), AValue);
}

void TTableMapView::FormCodeChosen(int AIndex)
{
    // The combo needs one leading entry for no field, followed by the table's fields in their
    // order. Index 3 means Items(2), while 0 and -1 clear the choice.
    FOperateTableMap->FormCodeField = AIndex > 0 ? FOperateTableMap->Items(AIndex - 1) : nullptr;
    SetIsChagned(true);
}

// Stores the range with its corners in order and, for a cross table, moves the fields along. The
// combos are shown later through RangeUpdated, so on return they may still hold the old text.
void TTableMapView::UpdateRange(const QRect &ARange, bool IsForce)
{
    TOrviTableMap &table = *FOperateTableMap;
    const QRect range = ARange.normalized();
    std::vector<std::pair<TOrviFieldMap *, TOrviFieldFillType>> crossFields;
    // Each field's kind is noted before the range changes. GetFieldFillType is asked with the
    // table, and an answer taken with the new range but the old field position could differ.
    if (table.FillDirection == lfdCross)
        for (const auto &field : table)
            crossFields.emplace_back(field.get(), TOrviTableMapHelper::GetFieldFillType(table, *field));
    table.GridRange = {range.left(), range.top(), range.right(), range.bottom()};
    for (auto [field, fillType] : crossFields) {
        // Titles keep the coordinate that is their own, and the data field takes both from the
        // corner. With a new corner at column 3, row 4, a row title moves to column 3, a column
        // title to row 4, and the data field to both.
        if (fillType != cftCol)
            field->Col = range.left();
        if (fillType != cftRow)
            field->Row = range.top();
        // Rewriting is needed when the caller forces it or when ordering the corners changed what
        // was typed. A field without a row in the grid is passed over.
        if (fillType == cftData && (IsForce || range != ARange) && RowOf(field) > 0) {
            const TOrviUpdateScope update(*this);
            WriteCrossPositionCells(RowOf(field), *field);
        }
    }
    // After the control event that changed the range has finished.
    QMetaObject::invokeMethod(this, [this] { RangeUpdated(); }, Qt::QueuedConnection);
}

void TTableMapView::RangeUpdated()
{
    // Refilling the combos must not be taken for range edits, which would lead back to
    // UpdateRange.
    const TOrviUpdateScope update(*this);
    ShowRangeCombos();
    if (const TOrviFieldMap *field = RowField(gridTableDesign->CurRow()))
        SelectFieldArea(*field);
}

void TTableMapView::AddField()
{
    AppendFieldRow(FOperateTableMap->CreateDataField());
}

void TTableMapView::AddCrossTitle(bool IsRow)
{
    const plat::TRect &range = FOperateTableMap->GridRange;
    std::unique_ptr<TOrviFieldMap> field = FOperateTableMap->CreateDataField();
    // A row title sits in the left column of the range on a free title row, a column title in the
    // top row on a free title column. The free place is asked for before the new field joins the
    // table.
    field->Row = IsRow ? TOrviTableMapSetHelper::GetCrossTableFreeTitleRow(*FOperateTableMap) : range.Top;
    field->Col = IsRow ? range.Left : TOrviTableMapSetHelper::GetCrossTableFreeTitleCol(*FOperateTableMap);
    AppendFieldRow(std::move(field));
}

void TTableMapView::AppendFieldRow(std::unique_ptr<TOrviFieldMap> AField)
{
    // The reference is taken before the pointer is moved away; from then on the table owns the
    // field. The row goes to the end of the grid as the field is added to the table, which keeps
    // both in the same order.
    TOrviFieldMap &field = *AField;
    FOperateTableMap->Add(std::move(AField));
    TVornDataGrid &grid = *gridTableDesign;
    {
        const TOrviUpdateScope update(*this);
        grid.SetRowCount(grid.RowCount() + 1);
        WriteFieldRow(grid.RowCount() - 1, field);
        grid.ChangeCurrent(QPoint(FFieldCaptionCol, grid.RowCount() - 1), true, true);
    }
    FieldListChanged();
    // The current row was changed inside the bracket, where guarded handlers do not run, so the
    // pages of the new field are brought up by hand.
    RefreshFieldPages(grid.RowCount() - 1);
    SetIsChagned(true);
}

void TTableMapView::DeleteFields()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除选中数据项?"), QStringLiteral("询问")))
        return;
    TVornDataGrid &grid = *gridTableDesign;
    const int current = grid.CurRow();
    std::vector<std::int32_t> rows;
    TGridBaseImp::GetSelectRows(grid, rows);
    // Deleting from the bottom up keeps the remaining row numbers valid. With rows 2 and 4
    // selected, removing 2 first would make the old row 4 row 3.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    {
        const TOrviUpdateScope update(*this);
        for (const std::int32_t row : rows) {
            TOrviFieldMap *field = RowField(row);
            if (!field)
                continue;
            // A cross table cannot do without its data field. It is refused with a hint, and the
            // other selected rows are still deleted.
            if (FOperateTableMap->FillDirection == lfdCross &&
                TOrviTableMapHelper::GetFieldFillType(*FOperateTableMap, *field) == cftData) {
                ShowHintMsg(QStringLiteral("数值数据项不能被删除！"), QStringLiteral("提示"));
                continue;
            }
            // The row still carries the field's pointer after this call, so its row is deleted
            // next, before anything asks RowField for it.
            FOperateTableMap->Remove(field);
            grid.DeleteRow(row, 1);
        }
        // The old row number is held within what is left: with current row 4 and 4 rows remaining,
        // header included, row 3 becomes current. With only the header left there is nothing to
        // select.
        if (grid.RowCount() > 1)
            grid.ChangeCurrent(QPoint(grid.CurCol(), std::min(current, grid.RowCount() - 1)), true, true);
    }
    tsTableIndex->FieldsRemoved();
    FieldListChanged();
    SetIsChagned(true);
}

void TTableMapView::MoveField(bool IsUp)
{
    TVornDataGrid &grid = *gridTableDesign;
    const int row = grid.CurRow();
    const int other = IsUp ? row - 1 : row + 1;
    // Fewer than 3 rows means at most one field below the header. At either end the neighbour is
    // the header or lies past the last row, and RowField answers null for both.
    if (grid.RowCount() < 3 || !RowField(row) || !RowField(other))
        return;
    // The fields are named by pointer, not by index, because state fields without a row may stand
    // between two neighbours of the grid.
    FOperateTableMap->ExChangeField(RowField(row), RowField(other));
    SwapFieldRows(row, other);
    {
        const TOrviUpdateScope update(*this);
        // The selection goes to the other row, so it stays on the moved field and the action can
        // be repeated.
        grid.ChangeCurrent(QPoint(grid.CurCol(), other), true, true);
    }
    FieldListChanged();
    SetIsChagned(true);
}

void TTableMapView::SwapFieldRows(int ARow1, int ARow2)
{
    // Both fields are read before the first write, because WriteFieldRow replaces the row's
    // pointer. Read later, the second write would put the same field into both rows.
    TOrviFieldMap *first = RowField(ARow1);
    TOrviFieldMap *second = RowField(ARow2);
    const TOrviUpdateScope update(*this);
    WriteFieldRow(ARow1, *second);
    WriteFieldRow(ARow2, *first);
}

void TTableMapView::ShowFieldPositionConfig()
{
    // The view is made on first use and kept with its handlers.
    if (!FFieldPositionConfigView) {
        FFieldPositionConfigView = std::make_unique<TFieldPositionConfigView>(this);
        FFieldPositionConfigView->OnWidthChange = [this](TOrviFieldMap &AField, int AWidth) { FieldWidthSet(AField, AWidth); };
        FFieldPositionConfigView->OnVisibleChange = [this](TOrviFieldMap &AField, bool AVisible) {
            FieldVisibleSet(AField, AVisible);
        };
        // The references are captured by the inner function, so it has to run before this handler
        // returns.
        FFieldPositionConfigView->OnFieldMove = [this](TOrviFieldMap &ASrc, TOrviFieldMap &AMoveTo) {
            Guarded([this, &ASrc, &AMoveTo] { FieldMoved(ASrc, AMoveTo); });
        };
    }
    // Handed over on each opening, since UpdateTableMap may have replaced the copy since the last
    // one.
    FFieldPositionConfigView->InitView(FOperateTableMap.get());
    FFieldPositionConfigView->PopupAt(*btnFieldPosition, TOrviHornAlign::lhaLeft, TOrviVertAlign::lvaBottom);
}

void TTableMapView::FieldWidthSet(TOrviFieldMap &AField, int AWidth)
{
    // Only the cell is written, and no bracket is opened, so the grid's guarded handler is not
    // held back from this change. A field without a row is ignored.
    if (const int row = RowOf(&AField); row > 0)
        gridTableDesign->GetCells(FWidthCol, row).SetAsString(QString::number(AWidth));
}

void TTableMapView::FieldVisibleSet(TOrviFieldMap &AField, bool AVisible)
{
    if (const int row = RowOf(&AField); row > 0)
        SetCheck(*gridTableDesign, FHideCol, row, !AVisible);
}

// The two fields change places; those between them do not shift. Moving A onto C in A, B, C, D
// gives C, B, A, D.
void TTableMapView::FieldMoved(TOrviFieldMap &ASrcField, TOrviFieldMap &AMoveTo)
{
    const int first = RowOf(&ASrcField);
    const int second = RowOf(&AMoveTo);
    // Both fields need a row before anything is changed; otherwise the table and the grid would no
    // longer show the same order.
    if (first < 1 || second < 1)
        return;
    // The stored order follows the shown order.
    FOperateTableMap->ExChangeField(&ASrcField, &AMoveTo);
    SwapFieldRows(first, second);
    FieldListChanged();
    SetIsChagned(true);
}
