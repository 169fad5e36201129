// The facade's sheet row and column operations and the table adjustments
// around them. Rows and columns share each routine through the axis; every
// change of a table or field is a designer command of the open step.

#include "OrviUserTemplateCommandHelper.h"

#include "OrviChangeTableCmd.h"
#include "OrviCopyGridRangeCmd.h"
#include "OrviRowColAxis_p.h"
#include "OrviTemplateCmd.h"

#include "OrviReporter.h"
#include "OrviTableMapHelper.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"

#include <algorithm>
#include <vector>

namespace {

bool AskRowColQuestion(const QString &AText)
{
    return OrviReporter().AskYesNo(AText) == TOrviAnswer::Yes;
}

// The tables from the last to the first, without the system tables; a
// snapshot, since the commands run on the way delete tables.
std::vector<TOrviTableMap *> DesignTablesFromLast(const TOrviUserTemplate &ATemplate)
{
    std::vector<TOrviTableMap *> tables;
    for (TOrviTableMap *table : ATemplate.TableMaps())
        if (!TOrviUserTemplateDesignHelper::IsSysTable(ATemplate, table))
            tables.insert(tables.begin(), table);
    return tables;
}

std::vector<TOrviFieldMap *> TableFields(const TOrviTableMap &ATable)
{
    std::vector<TOrviFieldMap *> fields;
    for (const auto &field : ATable)
        fields.push_back(field.get());
    return fields;
}

bool IsOnGrid(const TOrviTableMap &ATable, const TGxCustomDataGrid &AGrid)
{
    return TOrviTableMapSetHelper::IsMatchGrid(ATable, AGrid.objectName());
}

bool IsFieldOnGrid(const TOrviTableMap &ATable, const TOrviFieldMap &AField, const TGxCustomDataGrid &AGrid)
{
    return TOrviTableMapSetHelper::IsMatchGrid(ATable, AField, AGrid.objectName());
}

// The first field of that cross-table title kind in the line.
TOrviFieldMap *TitleFieldInLine(const TOrviTableMap &ATable, const TOrviRowColAxis &AAxis, std::int32_t ALine)
{
    for (const auto &field : ATable)
        if (AAxis.Pos(*field) == ALine && TOrviTableMapHelper::GetFieldFillType(ATable, *field) == AAxis.LineTitle())
            return field.get();
    return nullptr;
}

TOrviFieldMap *FieldInLine(const TOrviTableMap &ATable, const TOrviRowColAxis &AAxis, std::int32_t ALine)
{
    for (const auto &field : ATable)
        if (AAxis.Pos(*field) == ALine)
            return field.get();
    return nullptr;
}

std::unique_ptr<TGxGridCommand> CopyLineCmd(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                            const plat::TRect &AOver, std::int32_t ASrc, std::int32_t ADest)
{
    if (AAxis.IsCol())
        return std::make_unique<TOrviCopyGridColRangeCmd>(&AGrid, AOver, ASrc, ADest);
    return std::make_unique<TOrviCopyGridRowRangeCmd>(&AGrid, AOver, ASrc, ADest);
}

} // namespace

void TOrviUserTemplateCommandHelper::InsertRow(TGxCustomDataGrid *AGrid, bool IsInsertUp)
{
    RunStep(IsInsertUp ? QStringLiteral("向上插入行") : QStringLiteral("向下插入行"), TUpdateView::No,
            [&](TOrviUpdateTemplateViewCmd &) { InsertLine(*AGrid, RowAxis, !IsInsertUp); });
}

void TOrviUserTemplateCommandHelper::InsertCol(TGxCustomDataGrid *AGrid, bool IsInsertRight)
{
    RunStep(IsInsertRight ? QStringLiteral("向右插入列") : QStringLiteral("向左插入列"), TUpdateView::No,
            [&](TOrviUpdateTemplateViewCmd &) { InsertLine(*AGrid, ColAxis, IsInsertRight); });
}

// After the last line (the current cell reaching it) the grid only grows:
// nothing moves, so nothing is adjusted.
void TOrviUserTemplateCommandHelper::InsertLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis, bool IsAfter)
{
    std::int32_t line = AAxis.Current(AGrid);
    const int count = AAxis.Count(AGrid);
    if (IsAfter && (count == 1 || AAxis.Hi(AGrid.GetCellBounds(AGrid.CurCell())) + 1 == count)) {
        line = count;
        AAxis.SetCount(AGrid, count + 1);
    } else {
        if (IsAfter)
            ++line;
        AAxis.Insert(AGrid, line);
        AdjustWhenInsertLine(AGrid, AAxis, line);
    }
    ExtendTablesToLine(AGrid, AAxis, line);
}

void TOrviUserTemplateCommandHelper::ExtendTablesToLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                        std::int32_t ALine)
{
    for (TOrviTableMap *table : FTemplate->TableMaps()) {
        const bool extends = table->FillDirection == AAxis.ExtendDirection() || table->FillDirection == lfdCross;
        if (TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table) || !extends || !IsOnGrid(*table, AGrid))
            continue;
        const plat::TRect range = table->GridRange;
        if (ALine == AAxis.Hi(range) + 1 || ALine + 1 == AAxis.Lo(range)) {
            if (AskRowColQuestion((AAxis.IsCol() ? QStringLiteral("是否将插入的列扩展到表[%1]的填报区域中")
                                                 : QStringLiteral("是否将插入的行扩展到表[%1]的填报区域中"))
                                      .arg(table->Caption())))
                ExtendTableToLine(AGrid, AAxis, *table, ALine, ALine == AAxis.Hi(range) + 1 ? ALine - 1 : ALine + 1);
        }
    }
}

// The new line takes its neighbour's cells over the table's range and
// becomes the range's edge on that side.
void TOrviUserTemplateCommandHelper::ExtendTableToLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                       TOrviTableMap &ATable, std::int32_t ALine,
                                                       std::int32_t ASrcLine)
{
    const auto copyLine = [&](const plat::TRect &AOver) {
        Execute(CopyLineCmd(AGrid, AAxis, AOver, ASrcLine, ALine));
    };
    const bool atHigh = ASrcLine < ALine;
    copyLine(ATable.GridRange);
    SetTableRange(ATable, atHigh ? AAxis.WithHi(ATable.GridRange, ALine) : AAxis.WithLo(ATable.GridRange, ALine));
    if (ATable.FillDirection != lfdCross)
        return;
    ShiftFields(AGrid, AAxis, ATable, ALine, atHigh ? 1 : -1);
    for (TOrviFieldMap *field : TableFields(ATable))
        if (TOrviTableMapHelper::GetFieldFillType(ATable, *field) == AAxis.CrossTitle())
            copyLine(plat::TRect{field->Col, field->Row, field->Col, field->Row});
}

void TOrviUserTemplateCommandHelper::AdjustTableMapWhenInsertRow(TGxCustomDataGrid *AGrid, std::int32_t AUpInsertRow)
{
    AdjustWhenInsertLine(*AGrid, RowAxis, AUpInsertRow);
}

void TOrviUserTemplateCommandHelper::AdjustTableMapWhenInsertCol(TGxCustomDataGrid *AGrid, std::int32_t AUpInsertCol)
{
    AdjustWhenInsertLine(*AGrid, ColAxis, AUpInsertCol);
}

void TOrviUserTemplateCommandHelper::AdjustWhenInsertLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                          std::int32_t ALine)
{
    for (TOrviTableMap *table : DesignTablesFromLast(*FTemplate)) {
        if (table->IsSingleData()) {
            for (TOrviFieldMap *field : TableFields(*table))
                if (IsFieldOnGrid(*table, *field, AGrid) && AAxis.Pos(*field) >= ALine)
                    MoveField(AAxis, *table, *field, 1);
            continue;
        }
        if (!IsOnGrid(*table, AGrid))
            continue;
        const plat::TRect range = table->GridRange;
        if (AAxis.Lo(range) >= ALine) {
            SetTableRange(*table, AAxis.Shifted(range, 1));
        } else if (ALine <= AAxis.Hi(range)) {
            SetTableRange(*table, AAxis.WithHi(range, AAxis.Hi(range) + 1));
            // The old line ALine is now ALine + 1: the new one inside the range takes its cells.
            Execute(CopyLineCmd(AGrid, AAxis, table->GridRange, ALine + 1, ALine));
        }
        ShiftFields(AGrid, AAxis, *table, ALine, 1);
    }
}

void TOrviUserTemplateCommandHelper::ShiftFields(const TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                 TOrviTableMap &ATable, std::int32_t ALine, int ADelta)
{
    const bool crossAtLine = ATable.FillDirection == lfdCross && AAxis.Lo(ATable.GridRange) == ALine;
    for (TOrviFieldMap *field : TableFields(ATable)) {
        const int pos = AAxis.Pos(*field);
        if (IsFieldOnGrid(ATable, *field, AGrid) && (crossAtLine ? pos > ALine : pos >= ALine))
            MoveField(AAxis, ATable, *field, ADelta);
    }
}

void TOrviUserTemplateCommandHelper::MoveField(const TOrviRowColAxis &AAxis, TOrviTableMap &ATable,
                                               TOrviFieldMap &AField, int ADelta)
{
    const QPoint to = AAxis.Moved(AField, ADelta);
    Execute(std::make_unique<TOrviFieldMoveGridPositionCmd>(FTemplate, &ATable, &AField, to.x(), to.y()));
}

void TOrviUserTemplateCommandHelper::SetTableRange(TOrviTableMap &ATable, const plat::TRect &ARange)
{
    if (!(ATable.GridRange == ARange))
        Execute(std::make_unique<TOrviTableRangeCmd>(FTemplate, &ATable, ARange));
}

void TOrviUserTemplateCommandHelper::DeleteField(TOrviTableMap &ATable, TOrviFieldMap &AField)
{
    Execute(std::make_unique<TOrviDelFieldCmd>(FTemplate, &ATable, &AField, FChartDefineManager, SheetInfoList()));
    FHasDelField = true;
}

void TOrviUserTemplateCommandHelper::DeleteTable(TOrviTableMap &ATable)
{
    Execute(std::make_unique<TOrviDelTableCmd>(FTemplate, &ATable, FChartDefineManager, SheetInfoList()));
    FHasDelField = true;
}

void TOrviUserTemplateCommandHelper::AdjustTableMapWhenDeleRow(TGxCustomDataGrid *AGrid, std::int32_t ADeleRow)
{
    AdjustWhenDeleLine(*AGrid, RowAxis, ADeleRow);
}

void TOrviUserTemplateCommandHelper::AdjustTableMapWhenDeleCol(TGxCustomDataGrid *AGrid, std::int32_t ADeleCol)
{
    AdjustWhenDeleLine(*AGrid, ColAxis, ADeleCol);
}

void TOrviUserTemplateCommandHelper::AdjustWhenDeleLine(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                        std::int32_t ALine)
{
    for (TOrviTableMap *table : DesignTablesFromLast(*FTemplate)) {
        if (table->IsSingleData())
            AdjustSingleTableWhenDele(AGrid, AAxis, *table, ALine);
        else if (IsOnGrid(*table, AGrid) && !DeleCrossTitleField(AGrid, AAxis, *table, ALine))
            AdjustFilledTableWhenDele(AGrid, AAxis, *table, ALine);
    }
}

void TOrviUserTemplateCommandHelper::AdjustSingleTableWhenDele(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                               TOrviTableMap &ATable, std::int32_t ALine)
{
    std::vector<TOrviFieldMap *> fields = TableFields(ATable);
    for (auto field = fields.rbegin(); field != fields.rend(); ++field) {
        if (!IsFieldOnGrid(ATable, **field, AGrid))
            continue;
        if (AAxis.Pos(**field) == ALine)
            DeleteField(ATable, **field);
        else if (AAxis.Pos(**field) > ALine)
            MoveField(AAxis, ATable, **field, -1);
    }
}

// A line inside the range of a one-line or empty table deletes the table;
// otherwise the range loses a line, and the field of the line goes too in a
// table whose fields lie one to a line along the axis.
void TOrviUserTemplateCommandHelper::AdjustFilledTableWhenDele(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                               TOrviTableMap &ATable, std::int32_t ALine)
{
    plat::TRect range = ATable.GridRange;
    if (ALine < AAxis.Lo(range)) {
        range = AAxis.Shifted(range, -1);
    } else if (ALine <= AAxis.Hi(range)) {
        if (AAxis.Lo(range) == AAxis.Hi(range) || ATable.IsEmpty())
            return DeleteTable(ATable);
        if (ATable.FillDirection == AAxis.LineFieldDirection())
            if (TOrviFieldMap *field = FieldInLine(ATable, AAxis, ALine))
                DeleteField(ATable, *field);
        range = AAxis.WithHi(range, AAxis.Hi(range) - 1);
    }
    ShiftFields(AGrid, AAxis, ATable, ALine, -1);
    SetTableRange(ATable, range);
}

// A cross table loses the title field that lies in the line.
bool TOrviUserTemplateCommandHelper::DeleCrossTitleField(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                         TOrviTableMap &ATable, std::int32_t ALine)
{
    TOrviFieldMap *title = ATable.FillDirection == lfdCross ? TitleFieldInLine(ATable, AAxis, ALine) : nullptr;
    if (!title)
        return false;
    DeleteField(ATable, *title);
    ShiftFields(AGrid, AAxis, ATable, ALine, -1);
    if (ALine < AAxis.Lo(ATable.GridRange))
        SetTableRange(ATable, AAxis.Shifted(ATable.GridRange, -1));
    return true;
}

void TOrviUserTemplateCommandHelper::DelRow(TGxCustomDataGrid *AGrid)
{
    DelLines(*AGrid, RowAxis, QStringLiteral("删除行"));
}

void TOrviUserTemplateCommandHelper::DelCol(TGxCustomDataGrid *AGrid)
{
    DelLines(*AGrid, ColAxis, QStringLiteral("删除列"));
}

void TOrviUserTemplateCommandHelper::DelBottomAllRow(TGxCustomDataGrid *AGrid)
{
    const QRect bounds = AGrid->GetCellBounds(AGrid->CurCell());
    if (bounds.bottom() + 1 >= AGrid->RowCount())
        return;
    AGrid->SelectRange(AGrid->CurCol(), bounds.bottom() + 1, AGrid->CurCol(), AGrid->RowCount() - 1);
    DelLines(*AGrid, RowAxis, QStringLiteral("删除下边的所有行"));
}

void TOrviUserTemplateCommandHelper::DelRightAllCol(TGxCustomDataGrid *AGrid)
{
    const QRect bounds = AGrid->GetCellBounds(AGrid->CurCell());
    if (bounds.right() + 1 >= AGrid->ColCount())
        return;
    AGrid->SelectRange(bounds.right() + 1, AGrid->CurRow(), AGrid->ColCount() - 1, AGrid->CurRow());
    DelLines(*AGrid, ColAxis, QStringLiteral("删除右边的所有列"));
}

// The question comes once, at the first selected line that touches a table;
// a declined deletion still leaves its (empty) step.
void TOrviUserTemplateCommandHelper::DelLines(TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                              const QString &ACaption)
{
    const QRect selection = AGrid.Selection().Bounds();
    RunStep(ACaption, TUpdateView::No, [&](TOrviUpdateTemplateViewCmd &AStep) {
        FCanDelRowCol = true;
        for (std::int32_t line = AAxis.Lo(selection); line <= AAxis.Hi(selection); ++line)
            if (LineTouchesTable(AGrid, AAxis, line)) {
                FCanDelRowCol = AskRowColQuestion(AAxis.IsCol() ? QStringLiteral("删除指定列，将会调整表信息,确定删除吗")
                                                                : QStringLiteral("删除指定行，将会调整表信息,确定删除吗"));
                break;
            }
        if (!FCanDelRowCol)
            return;
        FHasDelField = false;
        AGrid.BeginUpdate();
        try {
            for (std::int32_t line = AAxis.Hi(selection); line >= AAxis.Lo(selection); --line) {
                AdjustWhenDeleLine(AGrid, AAxis, line);
                AAxis.Delete(AGrid, line);
            }
        } catch (...) {
            AGrid.EndUpdate();
            throw;
        }
        AGrid.EndUpdate();
        AStep.SetIsNeedUpdateView(FHasDelField);
    });
}

bool TOrviUserTemplateCommandHelper::LineTouchesTable(const TGxCustomDataGrid &AGrid, const TOrviRowColAxis &AAxis,
                                                      std::int32_t ALine) const
{
    for (const TOrviTableMap *table : FTemplate->TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(*FTemplate, table))
            continue;
        const bool inRange = !table->IsSingleData() && IsOnGrid(*table, AGrid) &&
                             AAxis.Lo(table->GridRange) <= ALine && ALine <= AAxis.Hi(table->GridRange);
        const bool hasField = (table->IsSingleData() || table->FillDirection == lfdCross) &&
                              std::any_of(table->begin(), table->end(), [&](const auto &AField) {
                                  return IsFieldOnGrid(*table, *AField, AGrid) && AAxis.Pos(*AField) == ALine;
                              });
        if (inRange || hasField)
            return true;
    }
    return false;
}
