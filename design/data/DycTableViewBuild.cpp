// The wizard's check of the selection, the tables it builds from the
// selected cells, and the choice of the table they go to.

#include "DycTableView.h"

#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxValue.h"
#include "OrviFieldMap.h"
#include "OrviFieldTypeDictionary.h"
#include "OrviFieldTypeHelper.h"
#include "OrviGridHelper.h"
#include "OrviMessageLayer.h"
#include "OrviNameHelper.h"
#include "OrviTableMap.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "Unions.h"

#include <QtCore/QSet>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

namespace DycTableViewBuildP {

// QRect built from two points counts both corners as inside, which matches how the build methods
// below store GridRange. Left 2 and Right 4 give a width of 3, and column 4 still belongs to the
// range.
QRect RangeOf(const plat::TRect &ARange)
{
    return QRect(QPoint(ARange.Left, ARange.Top), QPoint(ARange.Right, ARange.Bottom));
}

// No cell there, or one that is not covered by another's merged region.
bool IsOwnMainCell(const TGxCustomGrid &AGrid, int ACol, int ARow)
{
    // SeekCell failing counts as an own cell, so blank positions are counted too. In a merged
    // region only the main cell answers true, so a loop over the region meets it once.
    TGxCell *cell = nullptr;
    return !AGrid.SeekCell(ACol, ARow, cell) || !cell->Union() || &cell->Union()->MainCell() == cell;
}

// The constant false lets a check show its hint and fail in one return statement. CheckTableClash
// negates it, because there true means that a clash was found.
bool FailWithHint(const QString &AText)
{
    ShowHintMsg(AText, QStringLiteral("提示"));
    return false;
}

// The text of the first cell of the column, from ATop to ABottom, that has one.
QString FirstColumnText(const TGxCustomGrid &AGrid, int ACol, int ATop, int ABottom)
{
    TGxCell *cell = nullptr;
    for (int row = ATop; row <= ABottom; ++row)
        if (AGrid.SeekCell(ACol, row, cell) && !cell->GetAsString().isEmpty())
            return cell->GetAsString();
    return QString();
}

} // namespace DycTableViewBuildP

using namespace DycTableViewBuildP;

// The working table's captions, case-folded; with the master as its
// source, the other tables' captions are taken as well.
class TDycTableView::TCaptionSet
{
public:
    // AOtherTables is borrowed and may be null; then only the working table's captions count as
    // taken. AWorkingTable may be null as well, which leaves the set empty. The working captions
    // are copied here, so fields added to the table later must be reported through Add.
    TCaptionSet(const TOrviTableMap *AWorkingTable, const TOrviUserTemplate *AOtherTables)
        : FOtherTables(AOtherTables)
    {
        if (AWorkingTable)
            for (const auto &field : *AWorkingTable)
                Add(field->Caption());
    }

    void Add(const QString &ACaption) { FCaptions.insert(ACaption.toCaseFolded()); }

    // The first free candidate wins, and the number is appended to the base, not to the previous
    // candidate. With "Price" and "price1" taken, and FixedName leaving "Price" as it is, the
    // result is "Price2". The set is not changed, so a caller that wants the result reserved has
    // to Add it.
    QString Unique(const QString &ATitle) const
    {
        const QString base = TOrviNameHelper::FixedName(ATitle);
        int n = 1;
        QString candidate = base;
        // This one title is numbered from the start: the first candidate ends in 1 and n is
        // already 2 when the loop begins.
        if (ATitle.compare(u"本表单", Qt::CaseInsensitive) == 0)
            candidate = base + QString::number(n++);
        while (IsTaken(candidate))
            candidate = base + QString::number(n++);
        return candidate;
    }

private:
    bool IsTaken(const QString &ACandidate) const
    {
        if (FCaptions.contains(ACandidate.toCaseFolded()))
            return true;
        if (!FOtherTables)
            return false;
        // The master itself is excluded, so a field may carry the caption of its own table but not
        // that of another one.
        const TOrviTableMap *table = FOtherTables->FindTableMapByCaption(ACandidate);
        return table && table != FOtherTables->GetMasterTableMap();
    }

    QSet<QString> FCaptions;
    const TOrviUserTemplate *FOtherTables;
};

// Answers false after showing one hint. Without a fill direction the selection becomes single data
// items and may consist of several ranges; with one it describes a table, which takes a single
// range. After that each range is held against each table that is not a system table, stopping at
// the first clash.
bool TDycTableView::CheckSelection(const TOrviUserTemplate &ATemplate, TOrviFillDirection AFillDirection,
                                   TGxCustomGrid &AGrid, const std::vector<QRect> &ARanges)
{
    if (AFillDirection == lfdNone) {
        for (std::size_t i = 1; i < ARanges.size(); ++i)
            if (ARanges[i - 1].intersects(ARanges[i]))
                return FailWithHint(QStringLiteral("选择的多个区域存在交叉,请检查!"));
    } else if (ARanges.size() > 1) {
        return FailWithHint(QStringLiteral("定义明细数据项不允许有多个选择区域!"));
    }
    for (const TOrviTableMap *table : ATemplate.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(ATemplate, table))
            continue;
        for (const QRect &range : ARanges)
            if (CheckTableClash(*table, AGrid, range))
                return false;
    }
    return true;
}

// True means a clash that has already been reported, with the offending cells made current or
// selected in the grid. What counts as a clash depends on the kind of table: single cells, title
// strips, the whole range, or just the columns that hold fields.
bool TDycTableView::CheckTableClash(const TOrviTableMap &ATable, TGxCustomGrid &AGrid, const QRect &ARange)
{
    const QString grid = AGrid.objectName();
    if (ATable.IsSingleData()) {
        for (const auto &field : ATable) {
            // Single data fields name their grid themselves, as AddTitledField sets it, so grid
            // and position are compared field by field instead of through a table range.
            if (field->GridName() != grid || !ARange.contains(field->Col, field->Row))
                continue;
            AGrid.ChangeCurrent(QPoint(field->Col, field->Row), true, true);
            return !FailWithHint(QStringLiteral("区域%1已存在基本数据项定义[%2!]")
                             .arg(AGrid.GetCells(field->Col, field->Row).RefName(), field->Caption()));
        }
        return false;
    }
    const QRect tableRange = RangeOf(ATable.GridRange);
    if (ATable.GridName != grid)
        return false;
    // The title fields of a cross table lie outside GridRange, which covers just the data area
    // (see BuildCrossTable). Testing GridRange alone would miss a selection that touches only a
    // title strip, so the area of each field is tested.
    if (ATable.FillDirection == lfdCross) {
        for (const auto &field : ATable) {
            const QRect strip = RangeOf(TOrviTableMapHelper::GetFieldArea(ATable, *field));
            if (strip.intersects(ARange)) {
                AGrid.SelectRange(strip);
                return !FailWithHint(QStringLiteral("选中区域已存在交叉表定义项!"));
            }
        }
        return false;
    }
    if (!tableRange.intersects(ARange))
        return false;
    if (ATable.FillDirection == lfdHorz) {
        AGrid.SelectRange(tableRange);
        return !FailWithHint(QStringLiteral("选中区域已存在数据列表定义项!"));
    }
    // Overlap alone is not a clash here; a field's column must fall within the selected columns.
    // For a table over columns 2 to 6 with fields in 2 and 4, selecting columns 5 to 6 passes,
    // while 4 to 5 is refused.
    const bool hasFieldInside = std::any_of(ATable.begin(), ATable.end(), [&](const auto &AField) {
        return AField->Col >= ARange.left() && AField->Col <= ARange.right();
    });
    if (!hasFieldInside)
        return false;
    AGrid.SelectRange(tableRange);
    return !FailWithHint(QStringLiteral("选中区域已存在明细数据定义项!"));
}

// Counts merged regions as one cell and gives up at the second, so a large selection is not walked
// to its end. A selection holding only covered cells of a merged region counts 0 and answers
// false.
bool TDycTableView::IsOneMainCell() const
{
    int count = 0;
    for (const QRect &range : FSelectRangeList)
        for (int row = range.top(); row <= range.bottom(); ++row)
            for (int col = range.left(); col <= range.right(); ++col)
                if (IsOwnMainCell(*FTableMapedGrid, col, row) && ++count > 1)
                    return false;
    return count == 1;
}

// Reads FOperateTableMap as it is now, so a build method has to set that table up first. The
// template is passed along only when the master is the source, which makes captions of the other
// tables count as taken too.
TDycTableView::TCaptionSet TDycTableView::WorkingCaptions() const
{
    const bool isMasterSource = FSrcTableMap && FSrcTableMap == FTemplate->GetMasterTableMap();
    return TCaptionSet(FOperateTableMap.get(), isMasterSource ? FTemplate : nullptr);
}

// ACol and ARow locate the value cell, not the title. The title supplies the caption and, through
// the dictionary, the field type; a title without text gives a string field, and a null title
// gives a numbered caption. The caption is returned because ACaptions is not updated here.
QString TDycTableView::AddTitledField(TOrviTableMap &ATable, const TCaptionSet &ACaptions, const TGxCell *ATitle,
                                      int ACol, int ARow) const
{
    const QString text = ATitle ? ATitle->GetAsString() : QString();
    std::unique_ptr<TOrviFieldMap> field = ATable.CreateDataField();
    const TOrviFieldType type = text.isEmpty() ? lftString : TOrviFieldTypeDictionary::GetFieldType(text);
    const QString caption = ATitle ? ACaptions.Unique(text)
                                   : TOrviTableMapHelper::BuildFieldIndexCaption(ATable, QStringLiteral("数据项"), 1);
    field->SetCaption(caption);
    field->SetFieldType(type);
    field->Width = TOrviFieldTypeHelper::GetFieldDefWidth(type);
    field->Col = ACol;
    field->Row = ARow;
    if (ATable.IsSingleData())
        field->SetGridName(FTableMapedGrid->objectName());
    // The table takes ownership, so the field must be complete before this and cannot be used
    // after it.
    ATable.Add(std::move(field));
    return caption;
}

// Needs FSrcTableMap to be set. The new fields go into a clone, so the source table stays
// unchanged while the wizard runs. Each selected cell is treated as a title, and MasterValueCell
// decides where its value lives.
void TDycTableView::BuildMasterTable()
{
    FOperateTableMap = FSrcTableMap->Clone();
    TOrviTableMapSetHelper::FixedupTableMapGrid(*FOperateTableMap, FGridList);
    FOperateTableMap->FillDirection = lfdNone;
    // Has to follow the cloning, since the set is filled from FOperateTableMap.
    TCaptionSet captions = WorkingCaptions();
    // With manual naming the selected cells are the value cells themselves, so the text filter is
    // switched off; it would drop the blank cells the user picked.
    const bool onlyText = chkOnlyTextCell->isChecked() && !rbManualName->isChecked();
    TGxCustomGrid &grid = *FTableMapedGrid;
    for (const QRect &range : FSelectRangeList)
        for (int row = range.top(); row <= range.bottom(); ++row)
            for (int col = range.left(); col <= range.right(); ++col) {
                TGxCell *title = nullptr;
                if (onlyText && (!grid.SeekCell(col, row, title) || title->IsEmpty() || !TGxValue::IsStringValue(*title)))
                    continue;
                if (!IsOwnMainCell(grid, col, row))
                    continue;
                // Fetched again because the text filter may have been skipped, in which case title
                // is still null.
                title = &grid.GetCells(col, row);
                // A title without a value cell yields no field. Adding each caption at once keeps
                // the next ones distinct: two titles "Name" become "Name" and "Name1", if
                // FixedName leaves the text alone.
                if (const TGxCell *value = MasterValueCell(*title))
                    captions.Add(AddTitledField(*FOperateTableMap, captions, title, value->GetCol(), value->GetRow()));
            }
}

// Three layouts: the cell itself, the cell below, or the right neighbour with the one underneath
// as fallback. Null means that there is no value cell.
TGxCell *TDycTableView::MasterValueCell(TGxCell &ATitle) const
{
    if (rbManualName->isChecked())
        return &ATitle;
    if (rbTopTitle->isChecked()) {
        const int below = ATitle.GetRow() + 1;
        // Rows run up to RowCount - 1. In a grid of 10 rows a title in row 9 gives below = 10,
        // which fails the test and yields null.
        return below < FTableMapedGrid->RowCount() ? &FTableMapedGrid->GetCells(ATitle.GetCol(), below) : nullptr;
    }
    TGxCell *right = ATitle.RightCell();
    return right ? right : ATitle.UndersideCell();
}

// The grid name must be set here, because CheckTableClash and EnterTableNamePage compare tables by
// it.
std::unique_ptr<TOrviTableMap> TDycTableView::NewSelectTable() const
{
    auto table = std::make_unique<TOrviTempTableMap>();
    table->GridName = FTableMapedGrid->objectName();
    return table;
}

// Uses just the first range and needs the list to be non-empty; CheckSelection refuses more than
// one range for a table.
void TDycTableView::BuildDetailTable()
{
    FSelectFieldList = NewSelectTable();
    if (rbTopCaption->isChecked())
        BuildVertTable(FSelectRangeList.front());
    else
        BuildHorzTable(FSelectRangeList.front());
}

// ARange is a copy, so it can be cut down to the data rows while the user's selection stays as it
// is.
void TDycTableView::BuildVertTable(QRect ARange)
{
    TGxCustomGrid &grid = *FTableMapedGrid;
    // The first empty row is taken as the start of the data, and the rows above it as headings.
    // With rows 3 to 10 selected and row 4 the first empty one, the data starts at 4 and titles
    // are read from row 3. Without an empty row the range keeps its top. The break matters: later
    // empty rows would push the top further down.
    for (int row = ARange.top(); row <= ARange.bottom(); ++row)
        if (TOrviGridHelper::IsEmptyDataRow(grid, row, ARange.left(), ARange.right())) {
            ARange.setTop(row);
            break;
        }
    const int dataRow = ARange.top();
    const TCaptionSet captions = WorkingCaptions();
    // The sheet's first row has no title above it.
    const bool hasTitleRow = dataRow > grid.FixedRowCount();
    for (int col = ARange.left(); col <= ARange.right(); ++col)
        if (IsOwnMainCell(grid, col, dataRow))
            AddTitledField(*FSelectFieldList, captions, hasTitleRow ? grid.GetCells(col, dataRow).UpsideCell() : nullptr,
                           col, dataRow);
    FSelectFieldList->FillDirection = lfdVect;
    FSelectFieldList->SetIsAllowExtendData(chkDetailExtend->isChecked());
    // Stored after the cut, so heading rows are not part of the table's range. Both corners are
    // inclusive, as RangeOf expects.
    FSelectFieldList->GridRange = {ARange.left(), ARange.top(), ARange.right(), ARange.bottom()};
}

// BuildVertTable turned by 90 degrees: the first empty column starts the data, and each row gives
// a field titled by its left neighbour. With columns 2 to 8 selected and column 3 the first empty
// one, fields sit in column 3 with titles from column 2.
void TDycTableView::BuildHorzTable(QRect ARange)
{
    TGxCustomGrid &grid = *FTableMapedGrid;
    for (int col = ARange.left(); col <= ARange.right(); ++col)
        if (TOrviGridHelper::IsEmptyDataCol(grid, col, ARange.top(), ARange.bottom())) {
            ARange.setLeft(col);
            break;
        }
    const int dataCol = ARange.left();
    const TCaptionSet captions = WorkingCaptions();
    // The sheet's first column has no title left of it.
    const bool hasTitleCol = dataCol > grid.FixedColCount();
    for (int row = ARange.top(); row <= ARange.bottom(); ++row)
        if (IsOwnMainCell(grid, dataCol, row))
            AddTitledField(*FSelectFieldList, captions, hasTitleCol ? grid.GetCells(dataCol, row).LeftCell() : nullptr,
                           dataCol, row);
    FSelectFieldList->FillDirection = lfdHorz;
    FSelectFieldList->SetIsAllowHoriExtendData(chkDetailHoriExtend->isChecked());
    FSelectFieldList->GridRange = {ARange.left(), ARange.top(), ARange.right(), ARange.bottom()};
}

// The selection is the data area alone; titles are taken from the strips around it, as wide as the
// spin boxes say. AddCrossTitles writes into FSelectFieldList, so the new table has to exist
// before the first call.
void TDycTableView::BuildCrossTable()
{
    FSelectFieldList = NewSelectTable();
    const QRect data = FSelectRangeList.front();
    const TCaptionSet captions = WorkingCaptions();
    // With data starting at column 5 and two title columns, the strip runs from 3 to 4. A count of
    // 0 gives 5 to 4, an empty run that adds nothing; the other three sides behave alike.
    AddCrossTitles(data, data.left() - seLeftTitleCols->value(), data.left() - 1, true, QStringLiteral("左边标题"),
                   captions);
    AddCrossTitles(data, data.right() + 1, data.right() + seRightTitleCols->value(), true, QStringLiteral("右边标题"),
                   captions);
    AddCrossTitles(data, data.top() - seTopTitleRows->value(), data.top() - 1, false, QStringLiteral("上边标题"),
                   captions);
    AddCrossTitles(data, data.bottom() + 1, data.bottom() + seBottomTitleRows->value(), false,
                   QStringLiteral("下边标题"), captions);
    TOrviTableMap &table = *FSelectFieldList;
    table.FillDirection = lfdCross;
    table.SetIsAllowExtendData(chkCrossExtend->isChecked());
    table.SetIsAllowHoriExtendData(chkCrossHoriExtend->isChecked());
    table.GridRange = {data.left(), data.top(), data.right(), data.bottom()};
    // One field stands for the whole data area and is anchored at its top left cell.
    std::unique_ptr<TOrviFieldMap> value = table.CreateDataField();
    value->SetCaption(QStringLiteral("数值"));
    value->Col = data.left();
    value->Row = data.top();
    table.Add(std::move(value));
}

// Column titles read their caption from their column beside the data area;
// row titles, and column titles without a text there, are numbered.
void TDycTableView::AddCrossTitles(const QRect &AData, int AFrom, int ATo, bool IsCols, const QString &ABareCaption,
                                   const TCaptionSet &ACaptions)
{
    TOrviTableMap &table = *FSelectFieldList;
    for (int line = AFrom; line <= ATo; ++line) {
        std::unique_ptr<TOrviFieldMap> field = table.CreateDataField();
        // A strip is represented by one cell: its own line, combined with the first row or column
        // of the data area.
        field->Col = IsCols ? line : AData.left();
        field->Row = IsCols ? AData.top() : line;
        const QString text = IsCols ? FirstColumnText(*FTableMapedGrid, line, AData.top(), AData.bottom()) : QString();
        field->SetCaption(text.isEmpty() ? TOrviTableMapHelper::BuildFieldIndexCaption(table, ABareCaption, 1)
                                         : ACaptions.Unique(text));
        // Added before the next round, because the numbered caption is worked out against the
        // table and has to see this field.
        table.Add(std::move(field));
    }
}

// Needs FSelectFieldList to be built. Defaults are filled in only while the fresh flag is set;
// exchange clears it, so coming back to the page keeps the typed name and the chosen table.
void TDycTableView::EnterTableNamePage()
{
    if (std::exchange(FIsTableNameFresh, false)) {
        edtTableName->setText(FreeTableName(QStringLiteral("明细")));
        cbbTables->clear();
        for (const TOrviTableMap *table : FTemplate->TableMaps()) {
            // Tables on the same grid with the same direction are offered, and cross tables too.
            // When a cross table is being defined, nothing is offered.
            const bool fits = table->FillDirection == FSelectFieldList->FillDirection || table->FillDirection == lfdCross;
            if (FDefFillDirection != lfdCross && !table->IsSingleData() && fits &&
                table->GridName == FTableMapedGrid->objectName())
                cbbTables->addItem(table->Caption(), table->Name());
        }
        const bool isOffered = cbbTables->count() > 0;
        for (QWidget *offer : std::initializer_list<QWidget *>{rbNewTable, rbAppendTable, cbbTables})
            offer->setVisible(isOffered);
        cbbTables->setCurrentIndex(isOffered ? 0 : -1);
        // Also needed when the choice is hidden: DecideTargetTable reads the radio buttons, and a
        // leftover append choice would send it to an empty list.
        rbNewTable->setChecked(true);
    }
    ShowPage(TPage::TableName);
}

// False keeps the working table as it was and leaves a hint on the page; true means
// FOperateTableMap is ready. FSrcTableMap then tells the two outcomes apart: null for a new table,
// the chosen one for appending.
bool TDycTableView::DecideTargetTable()
{
    if (rbAppendTable->isChecked())
        return AppendToChosenTable();
    const QString typed = edtTableName->text().trimmed();
    if (const QString clash = TableNameClash(typed); !clash.isEmpty()) {
        ShowNameHint(clash + u'\n' + QStringLiteral("    你可以使用表名: %1").arg(FreeTableName(typed)));
        return false;
    }
    QString error;
    if (!TOrviNameHelper::IsValidateName(typed, error)) {
        ShowNameHint(QStringLiteral("表名不合法: %1, 请检查！").arg(error));
        return false;
    }
    // Cloned rather than moved, so the user can go back and decide again from the same selected
    // fields.
    FOperateTableMap = FSelectFieldList->Clone();
    TOrviTableMapSetHelper::FixedupTableMapGrid(*FOperateTableMap, FGridList);
    FSrcTableMap = nullptr;
    FOperateTableMap->SetCaption(TOrviNameHelper::FixedName(typed));
    // FixedName may have changed the text, so the edit is set to the caption really stored.
    edtTableName->setText(FOperateTableMap->Caption());
    lblHint->hide();
    return true;
}

bool TDycTableView::AppendToChosenTable()
{
    // Looks up the shown text instead of trusting the current index; a text that matches no item
    // gives -1 and ends in the hint.
    const int index = cbbTables->findText(cbbTables->currentText());
    TOrviTableMap *chosen = index < 0 ? nullptr : FTemplate->TableMaps().FindByName(cbbTables->itemData(index).toString());
    if (!chosen) {
        ShowNameHint(QStringLiteral("请选择一个已有的明细表!"));
        return false;
    }
    FSrcTableMap = chosen;
    // The fields are appended to a copy; the template's own table is not altered at this point.
    FOperateTableMap = chosen->Clone();
    FOperateTableMap->AppendFields(*FSelectFieldList, true);
    TOrviTableMapSetHelper::FixedupTableMapGrid(*FOperateTableMap, FGridList);
    lblHint->hide();
    return true;
}

// An empty answer means the name is free. Table names share one space with the master's field
// captions, which is the counterpart of TCaptionSet keeping master fields away from other tables'
// captions.
QString TDycTableView::TableNameClash(const QString &AName) const
{
    if (TOrviUserTemplateDesignHelper::IsSysTable(AName))
        return QStringLiteral("数据表名%1为系统表名，请检查!").arg(AName);
    const TOrviTableMap *master = FTemplate->GetMasterTableMap();
    if (master && master->FindFieldMapByCaption(AName))
        return QStringLiteral("数据表名%1与基础数据项重复，请检查!").arg(AName);
    if (FTemplate->FindTableMapByCaption(AName))
        return QStringLiteral("明细表名称[%1]已经存在，请修改!").arg(AName);
    return QString();
}

// Tries the base first, then the base with 1, 2 and so on. If "明细" and "明细1" clash, the answer is
// "明细2".
QString TDycTableView::FreeTableName(const QString &ABase) const
{
    QString candidate = ABase;
    for (int n = 1; !TableNameClash(candidate).isEmpty(); ++n)
        candidate = ABase + QString::number(n);
    return candidate;
}

// The hint stays on the page until a later decision succeeds and hides the label.
void TDycTableView::ShowNameHint(const QString &AText)
{
    lblHint->setText(AText);
    lblHint->show();
}
