/*
 * Lays a pivot table out in a grid and fills it from a data table. Refresh groups the source rows
 * into a row tree and a column tree, writes the headers and titles from them, then aggregates the
 * values; Relayout repeats the last two steps on the existing trees when a tree reports a change.
 * The link between layout and values is GridPos: a column node holds its first grid column, a row
 * node its grid row, so both layouts must run before ComputeValues. FPivotRange, with inclusive
 * edges, remembers the cells taken, and each layout uses it to clear what the previous one left
 * over.
 */
#include "OrviPivotTableControler.h"

#include "CellClassManager.h"
#include "GxCell.h"
#include "GxCellRange.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxPivotLabelCell.h"
#include "OrviDataTreeBuilder.h"
#include "OrviException.h"
#include "OrviPivotDataTable.h"
#include "OrviPivotTableConfig.h"
#include "OrviPivotTreeNode.h"
#include "OrviPropDefine.h"

#include <algorithm>
#include <limits>

namespace OrviPivotLayout {

// The first component sits in the low byte: 219, 229 and 241 give 0xF1E5DB.
constexpr TColor HeaderFill = 219 | (229 << 8) | (241 << 16);
constexpr TColor HeaderBorder = 149 | (179 << 8) | (215 << 16);

// The edges are inclusive, so a single cell has right equal to left, and right equal to left - 1
// stands for an empty range.
bool IsValid(const QRect &ARange)
{
    return ARange.right() >= ARange.left() && ARange.bottom() >= ARange.top();
}

void SetBold(TGxCell &ACell, bool ABold)
{
    TFontStyles style = ACell.GetStyle().FontStyle();
    // The style is written back only on a real change; the other font style flags are carried
    // over.
    if (style.Contains(fsBold) == ABold)
        return;
    if (ABold)
        style += TFontStyles{fsBold};
    else
        style -= TFontStyles{fsBold};
    ACell.GetStyle().SetFontStyle(style);
}

} // namespace OrviPivotLayout

// The match is exact and case-sensitive. An empty word raises as well, so a value label must have
// its aggregation chosen before it gets here.
TPivotStatType PivotStatTypeOf(const QString &AAggFunc)
{
    if (AAggFunc == u"sum")
        return pstSum;
    if (AAggFunc == u"count")
        return pstCount;
    if (AAggFunc == u"average")
        return pstAverage;
    if (AAggFunc == u"max")
        return pstMax;
    if (AAggFunc == u"min")
        return pstMin;
    throw EOrviException(QStringLiteral("暂时不支持数值计算方式:%1").arg(AAggFunc));
}

// The running aggregates of the value area: one entry per cell from the
// first value column and the first value row on.
class TOrviPivotTableControler::TValueArea
{
public:
    struct TEntry
    {
        // Sum, maximum, minimum or running mean, depending on the column's type; a count leaves it
        // at 0.
        double Value = 0;
        // Source rows added so far. Zero marks an untouched entry, which tells an empty cell from
        // a real result of 0.
        std::int64_t Count = 0;
    };

    // Both ends are inclusive: columns 3 to 7 and rows 2 to 5 give 5 x 4 = 20 entries. FWidth must
    // stay declared before FEntries, whose size is computed from it. An inverted range gives no
    // entries.
    TValueArea(int ALeft, int ATop, int ARight, int ABottom)
        : FLeft(ALeft), FTop(ATop), FWidth(std::max(0, ARight - ALeft + 1)),
          FEntries(std::size_t(FWidth) * std::size_t(std::max(0, ABottom - ATop + 1)))
    {
    }

    // The column and row must lie inside the area; no check is made here.
    void Add(int ACol, int ARow, TPivotStatType AType, double AValue)
    {
        // Entries are stored row by row. With left 3, top 2 and width 5, column 5 of row 4 is
        // entry (4 - 2) * 5 + (5 - 3) = 12.
        TEntry &entry = FEntries[std::size_t(ARow - FTop) * std::size_t(FWidth) + std::size_t(ACol - FLeft)];
        switch (AType) {
        case pstSum:
            entry.Value += AValue;
            break;
        // The increment after the switch does all the work of a count.
        case pstCount:
            break;
        case pstMax:
            // The first value replaces the initial 0; otherwise a column of negative numbers would
            // report 0 as its maximum. The minimum does the same for positive numbers.
            entry.Value = entry.Count == 0 ? AValue : std::max(entry.Value, AValue);
            break;
        case pstMin:
            entry.Value = entry.Count == 0 ? AValue : std::min(entry.Value, AValue);
            break;
        case pstAverage:
            // The mean is updated without keeping the sum: a mean of 4 over 2 rows and a new 10
            // give (10 + 4 * 2) / 3 = 6.
            entry.Value = (AValue + entry.Value * double(entry.Count)) / double(entry.Count + 1);
            break;
        }
        // This must follow the switch, since maximum, minimum and average need the count before
        // this value.
        ++entry.Count;
    }

    // Counts as integers, the others as numbers; untouched cells stay empty.
    void WriteTo(TGxCustomDataGrid &AGrid, const std::vector<TPivotStatType> &ATypes) const
    {
        for (std::size_t i = 0; i < FEntries.size(); ++i) {
            const TEntry &entry = FEntries[i];
            if (entry.Count == 0)
                continue;
            // The reverse of the index in Add: with left 3, top 2 and width 5, entry 12 returns to
            // column 5, row 4. A width of 0 has no entries, so the division is not reached.
            const int col = FLeft + int(i % std::size_t(FWidth)), row = FTop + int(i / std::size_t(FWidth));
            TGxCell &cell = AGrid.GetCells(col, row);
            // ATypes is indexed by the offset from the first value column. A count is capped at
            // the largest 32-bit integer before it is narrowed.
            if (ATypes[std::size_t(col - FLeft)] == pstCount)
                cell.SetAsInteger(std::int32_t(std::min<std::int64_t>(entry.Count, std::numeric_limits<std::int32_t>::max())));
            else
                cell.SetAsFloat(entry.Value);
        }
    }

private:
    int FLeft;
    int FTop;
    int FWidth;
    std::vector<TEntry> FEntries;
};

TOrviPivotTableControler::TOrviPivotTableControler(TGxCustomDataGrid &AGrid, IOrviDataTable &ADataTable)
    : FGrid(&AGrid), FDataTable(ADataTable), FRowTree(NewTree(ztoPreOrder)), FColTree(NewTree(ztoPreOrder))
{
    // The range starts empty at the first cell past the fixed columns and rows. With one fixed
    // column, left is 1 and right is 0, so nothing is cleared before the first layout.
    FPivotRange.setLeft(AGrid.FixedColCount());
    FPivotRange.setTop(AGrid.FixedRowCount());
    FPivotRange.setRight(FPivotRange.left() - 1);
    FPivotRange.setBottom(FPivotRange.top() - 1);
}

// The label cells point into the row tree, which goes now.
TOrviPivotTableControler::~TOrviPivotTableControler()
{
    // There is nothing to unbind when the grid is gone or going, or when nothing was laid out.
    if (!FGrid || FGrid->IsDestroying() || !OrviPivotLayout::IsValid(FPivotRange))
        return;
    for (int row = FPivotRange.top(); row <= FPivotRange.bottom(); ++row) {
        TGxCell *cell = nullptr;
        // Label cells are made in the left column only, so walking that column reaches them.
        if (FGrid->SeekCell(FPivotRange.left(), row, cell))
            if (auto *label = dynamic_cast<TGxPivotLabelCell *>(cell))
                label->SetTreeNode(nullptr);
    }
}

std::unique_ptr<TGxTree> TOrviPivotTableControler::NewTree(TGxTreeTraversingOrder AOrder)
{
    // The factory makes every node a TOrviPivotTreeNode; the static casts from tree nodes in this
    // class rest on that.
    auto tree = std::make_unique<TGxTree>([](TGxTree *AOwner) { return std::make_unique<TOrviPivotTreeNode>(AOwner); },
                                          AOrder);
    // Registering here is what brings the tree's events to TreeNotify, for each tree Refresh
    // makes.
    tree->Listeners().Add(this);
    return tree;
}

// Field sets --------------------------------------------------------------------------------

void TOrviPivotTableControler::UpdateFieldSet(const TOrviPivotTableConfig &APivotTableConfig)
{
    // Label order becomes nesting order, the first label being the outermost group. The sum label
    // is skipped, so its position has no effect on the layout.
    QStringList rowFields, colFields;
    for (const auto &label : APivotTableConfig.RowLabelList())
        if (!label->IsSumLabel && label->Field)
            rowFields << label->Field->Caption();
    for (const auto &label : APivotTableConfig.ColLabelList())
        if (!label->IsSumLabel && label->Field)
            colFields << label->Field->Caption();
    TDataFieldList front, data, back;
    for (const auto &label : APivotTableConfig.DataLabelList()) {
        if (!label->Field)
            continue;
        // The type is resolved before the placement is looked at, so a label placed dstComm also
        // raises on an unsupported word. At this point just local lists have been filled, and the
        // previous field set stays whole.
        const TPivotStatType type = PivotStatTypeOf(label->SubtotalConfig.AggFunc);
        switch (label->SubtotalConfig.SubtotalType) {
        case dstFrontRowData:
            front.Add(label->Field->Caption(), type);
            break;
        case dstRowColData:
            data.Add(label->Field->Caption(), type);
            break;
        case dstBackRowData:
            back.Add(label->Field->Caption(), type);
            break;
        // A label without a placement takes no part in the table.
        case dstComm:
            break;
        }
    }
    UpdateFieldSet(rowFields, colFields, data, front, back);
}

void TOrviPivotTableControler::UpdateFieldSet(const QStringList &ARowFields, const QStringList &AColFields,
                                              const TDataFieldList &ADataFields,
                                              const TDataFieldList &AFrontRowDataFields,
                                              const TDataFieldList &ABackRowDataFields)
{
    FRowFields = ARowFields;
    FColFields = AColFields;
    FDataFields = ADataFields;
    FFrontRowDataFields = AFrontRowDataFields;
    FBackRowDataFields = ABackRowDataFields;
    // Each index list runs parallel to its name list, so the two must change together. A name
    // without a column is accepted here and reported by the next Refresh.
    UpdateFieldIndexs();
}

void TOrviPivotTableControler::UpdateFieldIndexs()
{
    // The name getter is passed in because a string list and a data field list are read
    // differently. Names that are not found keep their place in the result, so positions still
    // match.
    const auto indexes = [this](const auto &ANames, int ACount, auto AName) {
        std::vector<int> result;
        for (int i = 0; i < ACount; ++i)
            result.push_back(FDataTable.IndexOfColumn(AName(ANames, i)));
        return result;
    };
    const auto listName = [](const QStringList &AList, int AIndex) { return AList[AIndex]; };
    const auto fieldName = [](const TDataFieldList &AList, int AIndex) { return AList.Names(AIndex); };
    FRowFieldIndexs = indexes(FRowFields, int(FRowFields.size()), listName);
    FColFieldIndexs = indexes(FColFields, int(FColFields.size()), listName);
    FFrontRowDataFieldIndexs = indexes(FFrontRowDataFields, FFrontRowDataFields.Count(), fieldName);
    FBackRowDataFieldIndexs = indexes(FBackRowDataFields, FBackRowDataFields.Count(), fieldName);
    FDataFieldIndexs = indexes(FDataFields, FDataFields.Count(), fieldName);
}

void TOrviPivotTableControler::CheckFieldIndexs() const
{
    // Stops at the first missing field and names it in the error.
    const auto check = [](const std::vector<int> &AIndexs, auto AName) {
        for (std::size_t i = 0; i < AIndexs.size(); ++i)
            if (AIndexs[i] < 0)
                throw EOrviException(QStringLiteral("透视表字段[%1]在数据中不存在").arg(AName(int(i))));
    };
    check(FRowFieldIndexs, [this](int AIndex) { return FRowFields[AIndex]; });
    check(FColFieldIndexs, [this](int AIndex) { return FColFields[AIndex]; });
    check(FFrontRowDataFieldIndexs, [this](int AIndex) { return FFrontRowDataFields.Names(AIndex); });
    check(FDataFieldIndexs, [this](int AIndex) { return FDataFields.Names(AIndex); });
    check(FBackRowDataFieldIndexs, [this](int AIndex) { return FBackRowDataFields.Names(AIndex); });
}

// Geometry ------------------------------------------------------------------------------------

int TOrviPivotTableControler::TitleWidth() const
{
    // Compact titles share one column for all levels; otherwise each row field has its own, and no
    // row fields means no title column.
    return FIsCompactRowTitle ? 1 : int(FRowFields.size());
}

int TOrviPivotTableControler::ValueFieldCount() const
{
    // Counts just the fields repeated under each column group; front and back fields have columns
    // of their own.
    return FDataFields.Count();
}

int TOrviPivotTableControler::HeaderRows() const
{
    const int colFields = int(FColFields.size());
    // Without compact titles one row is kept even here, because the row field captions are written
    // on the last header row.
    if (colFields == 0 && ValueFieldCount() == 0 && FIsCompactRowTitle)
        return 0;
    // One row per column field, plus a row for value names when they are needed: 2 column fields
    // with 1 value field take 2 rows, with 3 value fields 3 rows, and no column fields take 1 row.
    return colFields + (ValueFieldCount() >= 2 || colFields == 0 ? 1 : 0);
}

void TOrviPivotTableControler::UnbindLabelCell(int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    if (FGrid->SeekCell(ACol, ARow, cell))
        if (auto *label = dynamic_cast<TGxPivotLabelCell *>(cell)) {
            // The node is about to be destroyed with its tree, so the pointer is cut at once. The
            // cell keeps its class and its place is noted, so that ResetUnboundLabels can decide
            // after the layout.
            label->SetTreeNode(nullptr);
            FUnboundLabels.emplace_back(ACol, ARow);
        }
}

// Label cells the new layout did not bind again become plain cells.
void TOrviPivotTableControler::ResetUnboundLabels()
{
    for (const auto &[col, row] : FUnboundLabels) {
        TGxCell *cell = nullptr;
        // A cell that has a node again was reused by LayoutRowTitle and keeps its class. Cells now
        // within the fixed rows are left alone.
        if (row >= FGrid->FixedRowCount() && FGrid->SeekCell(col, row, cell))
            if (auto *label = dynamic_cast<TGxPivotLabelCell *>(cell); label && !label->TreeNode())
                FGrid->CellClass().Clear(col, row);
    }
    FUnboundLabels.clear();
}

void TOrviPivotTableControler::ResetLabelCell(int ACol, int ARow)
{
    TGxCell *cell = nullptr;
    if (FGrid->SeekCell(ACol, ARow, cell) && dynamic_cast<TGxPivotLabelCell *>(cell)) {
        static_cast<TGxPivotLabelCell *>(cell)->SetTreeNode(nullptr);
        FGrid->CellClass().Clear(ACol, ARow);
    }
}

// Existing cells lose value and style; with AResetKinds the label cells at
// or below the fixed rows become plain cells.
void TOrviPivotTableControler::ClearRange(const QRect &ARange, TKindReset AResetKinds)
{
    if (!OrviPivotLayout::IsValid(ARange))
        return;
    // Merges are undone first, so that each cell of the range is cleared on its own.
    FGrid->Split(ARange);
    for (int row = ARange.top(); row <= ARange.bottom(); ++row) {
        // Label cells are looked for in the left column of ARange alone. To reach them, the range
        // passed in must begin at the pivot's own left column.
        if (AResetKinds == TKindReset::Now && row >= FGrid->FixedRowCount())
            ResetLabelCell(ARange.left(), row);
        else if (AResetKinds == TKindReset::AfterLayout)
            UnbindLabelCell(ARange.left(), row);
        for (int col = ARange.left(); col <= ARange.right(); ++col) {
            TGxCell *cell = nullptr;
            if (FGrid->SeekCell(col, row, cell))
                cell->Clear(false, true);
        }
    }
}

void TOrviPivotTableControler::UpdatePosition(int AStartCol, int AStartRow)
{
    if (AStartCol == FPivotRange.left() && AStartRow == FPivotRange.top())
        return;
    // This must run while FPivotRange still names the old cells.
    ClearRange(FPivotRange, TKindReset::Now);
    // Only the top left corner moves; right and bottom stay until the next layout sets them.
    // Columns 2 to 6 moved to column 4 become 4 to 6, and nothing is drawn here.
    const int right = FPivotRange.right(), bottom = FPivotRange.bottom();
    FPivotRange.setLeft(AStartCol);
    FPivotRange.setTop(AStartRow);
    FPivotRange.setRight(right);
    FPivotRange.setBottom(bottom);
}

// Refresh and relayout ------------------------------------------------------------------------

void TOrviPivotTableControler::Refresh()
{
    // Checked before the grid is touched, so a missing field leaves the previous table in place.
    CheckFieldIndexs();
    FGrid->BeginUpdate();
    // The destructor ends the update on every way out, including an exception from the layout.
    struct TEndUpdate
    {
        TGxCustomDataGrid &Grid;
        ~TEndUpdate() { Grid.EndUpdate(); }
    } endUpdate{*FGrid};
    // Compact titles usually land on cells that are label cells already:
    // only those left unbound after the layout change their kind.
    ClearRange(FPivotRange, TKindReset::AfterLayout);
    // Assigning destroys the old tree and its nodes, which is why the label cells were unbound
    // just before.
    FColTree = NewTree(ztoPreOrder);
    // Subtotal rows stand below their group, so children must come before their parent. Compact
    // titles, or a table without subtotals, need the parent first.
    FRowTree = NewTree(!FIsCompactRowTitle && ShowsRowSubtotal() ? ztoPostOrder : ztoPreOrder);
    // Building the trees records the node of each source row here, which saves ComputeValues a
    // search per row. The nodes belong to the trees, so the record serves this run only.
    TRowGroups groups;
    TOrviDataTreeBuilder::Execute(FDataTable, *FRowTree, FRowFields, &groups.Rows);
    TOrviDataTreeBuilder::Execute(FDataTable, *FColTree, FColFields, &groups.Cols);
    // The headers come first because they set the right edge of the range, which the row titles
    // use for bold cells and for clearing.
    LayoutColumnHeaders();
    LayoutRowTitles();
    ComputeValues(&groups);
    // This must come last: it tells reused label cells from leftover ones by whether the layout
    // gave them a node.
    ResetUnboundLabels();
}

void TOrviPivotTableControler::TreeNotify(TGxTree *ATree, int AKind, int, int, int)
{
    // A tree still being updated is not laid out.
    if (!ATree->IsUpdating() && (AKind == 9 || AKind == 11))
        Relayout();
}

void TOrviPivotTableControler::Relayout()
{
    FGrid->BeginUpdate();
    struct TEndUpdate
    {
        TGxCustomDataGrid &Grid;
        ~TEndUpdate() { Grid.EndUpdate(); }
    } endUpdate{*FGrid};
    FGrid->FlushClipboard();
    // The trees and their nodes survive, so bound label cells stay valid and need no unbinding
    // first, unlike in Refresh.
    LayoutRowTitles();
    LayoutColumnHeaders();
    // The row groups recorded by Refresh are gone by now, so the nodes are searched for again by
    // field values.
    ComputeValues();
}

void TOrviPivotTableControler::WriteCaption(int ACol, int ARow, const QString &ACaption, TCaptionStyle AStyle)
{
    TGxCell &cell = FGrid->GetCells(ACol, ARow);
    cell.SetAsString(ACaption);
    if (AStyle == TCaptionStyle::Plain)
        return;
    cell.GetStyle().SetHorzAlign(haCenter);
    // Headings inside the fixed rows are centred but not made bold.
    if (!cell.IsFixedRowCell())
        OrviPivotLayout::SetBold(cell, true);
}

// Column headers ------------------------------------------------------------------------------

// The groups under AParent on ARow from ACol on; answers the next free column.
int TOrviPivotTableControler::LayoutColumnGroups(TOrviPivotTreeNode &AParent, int ARow, int ACol)
{
    // Each call fills one header level and recurses for the next. With two value fields, a group
    // at column 3 with two leaves puts them at 3 to 4 and 5 to 6, is merged over 3 to 6, and 7 is
    // returned.
    int c = ACol;
    for (int i = 0; i < AParent.ChildCount(); ++i) {
        auto &node = static_cast<TOrviPivotTreeNode &>(*AParent.Items(i));
        const int first = c;
        WriteCaption(c, ARow, node.Caption(), TCaptionStyle::Heading);
        // The first column of the group; AggregateRow adds the value field's position to it.
        node.GridPos = c;
        if (node.HasChildren()) {
            c = LayoutColumnGroups(node, ARow + 1, c);
        } else if (ValueFieldCount() < 2) {
            // With fewer than two value fields the leaf caption heads the column itself, and no
            // row of value names is written.
            ++c;
        } else {
            for (int j = 0; j < ValueFieldCount(); ++j)
                WriteCaption(c++, ARow + 1, FDataFields.Names(j), TCaptionStyle::Heading);
        }
        // A group one column wide needs no merge.
        if (c - 1 > first)
            FGrid->Merge(QRect(QPoint(first, ARow), QPoint(c - 1, ARow)));
    }
    return c;
}

void TOrviPivotTableControler::LayoutColumnHeaders()
{
    const int L = FPivotRange.left(), T = FPivotRange.top(), H = HeaderRows(), W = TitleWidth();
    // The old extents are saved now because FPivotRange and FColTitleBottom are overwritten below,
    // while ClearOldHeaders still needs them.
    const int oldRight = FPivotRange.right(), oldTitleBottom = FColTitleBottom, oldBottom = FPivotRange.bottom();
    if (oldRight >= L && oldTitleBottom >= T)
        FGrid->Split(QRect(QPoint(L, T), QPoint(oldRight, oldTitleBottom)));
    // A header that starts inside the fixed rows makes them end with it: top 0 and 2 header rows
    // give 2 fixed rows. A header below them leaves one fixed row.
    FGrid->SetFixedRowCount(T < FGrid->FixedRowCount() ? T + H : 1);
    // The grid is grown where needed and not shrunk, with at least one row left below the header.
    if (FGrid->RowCount() <= T + H)
        FGrid->SetRowCount(T + H + 1);
    if (FGrid->ColCount() <= L + W + HeaderColumnCount())
        FGrid->SetColCount(L + W + HeaderColumnCount() + 1);

    int c = L + W;
    // Front and back fields have a single column each, merged down over the full header height.
    const auto spanned = [&](const QString &ACaption) {
        WriteCaption(c, T, ACaption, TCaptionStyle::Plain);
        if (H > 1)
            FGrid->Merge(QRect(QPoint(c, T), QPoint(c, T + H - 1)));
        ++c;
    };
    for (int j = 0; j < FFrontRowDataFields.Count(); ++j)
        spanned(FFrontRowDataFields.Names(j));
    // Without column fields the value names stand directly on the top row. If there are column
    // fields but the tree is empty, no value columns are written at all.
    if (FColTree->Count() > 0)
        c = LayoutColumnGroups(static_cast<TOrviPivotTreeNode &>(*FColTree->VirtualRoot()), T, c);
    else if (FColFields.isEmpty())
        for (int j = 0; j < ValueFieldCount(); ++j)
            WriteCaption(c++, T, FDataFields.Names(j), TCaptionStyle::Heading);
    for (int j = 0; j < FBackRowDataFields.Count(); ++j)
        spanned(FBackRowDataFields.Names(j));
    const int right = c - 1;

    // This needs the old extents and must run before the range takes its new right edge.
    ClearOldHeaders(right, oldRight, oldTitleBottom, oldBottom);
    FColTitleBottom = T + H - 1;
    FPivotRange.setRight(right);
    // Border and fill are set only for a header below the fixed rows, tested against the count set
    // above.
    if (T >= FGrid->FixedRowCount() && H > 0 && right >= L) {
        IGxCellRangePtr header = FGrid->GetRange(L, T, right, T + H - 1);
        header->SetBorder({gbLeft, gbTop, gbRight, gbBottom}, gbsThin, OrviPivotLayout::HeaderBorder, true, true);
        header->SetBgColor(OrviPivotLayout::HeaderFill);
    }
}

// Used to size the grid before the headers are written. One front field, one back field, 4 leaves
// and 2 value fields give 1 + 1 + 2 * 4 = 10. Leaves and value fields count as at least one, so
// the result may exceed the columns used.
int TOrviPivotTableControler::HeaderColumnCount() const
{
    int leaves = 0;
    for (int i = 0; i < FColTree->Count(); ++i)
        leaves += FColTree->Items(i)->HasChildren() ? 0 : 1;
    return FFrontRowDataFields.Count() + FBackRowDataFields.Count() + std::max(1, ValueFieldCount()) * std::max(1, leaves);
}

// What the previous header area held beyond the new one goes; header rows
// that are new take their title column cell back as a plain cell.
void TOrviPivotTableControler::ClearOldHeaders(int ARight, int AOldRight, int AOldTitleBottom, int AOldBottom)
{
    const int L = FPivotRange.left(), T = FPivotRange.top(), H = HeaderRows();
    // Surplus columns are cleared down to the old bottom, values included, because ComputeValues
    // clears no further than the new right edge.
    if (AOldRight > ARight)
        ClearRange(QRect(QPoint(ARight + 1, T), QPoint(AOldRight, std::max(AOldBottom, AOldTitleBottom))), TKindReset::No);
    // The header became shorter: the rows it gave up are cleared over the old width before the
    // titles move into them.
    if (T + H - 1 < AOldTitleBottom) {
        ClearRange(QRect(QPoint(L, T + H), QPoint(AOldRight, AOldTitleBottom)), TKindReset::No);
        return;
    }
    // The header became taller: its new rows held row titles before, so the left cell may still be
    // a label cell. An unchanged height makes the loop run zero times.
    for (int row = std::max(AOldTitleBottom + 1, T); row <= T + H - 1; ++row) {
        ResetLabelCell(L, row);
        TGxCell *cell = nullptr;
        if (FGrid->SeekCell(L, row, cell))
            cell->Clear(false, true);
    }
}

// Row titles -------------------------------------------------------------------------------------

void TOrviPivotTableControler::LayoutRowTitles()
{
    const int L = FPivotRange.left(), T = FPivotRange.top(), H = HeaderRows(), W = TitleWidth();
    const int fixed = FGrid->FixedRowCount();
    // Without a header, titles that would start inside the fixed rows are moved below them: top 0
    // with 1 fixed row starts at 1. With 2 header rows from top 0 they start at 2.
    const int r0 = fixed > T && H == 0 ? fixed : T + H;
    const int nodes = FRowTree->Count();
    // Room for one row per node and the grand total; hidden nodes make the real need smaller.
    if (FGrid->RowCount() <= r0 + nodes)
        FGrid->SetRowCount(r0 + nodes + 1);
    if (FGrid->ColCount() <= L + W)
        FGrid->SetColCount(L + W + 1);
    FGrid->Split(QRect(QPoint(L, r0), QPoint(L + W, r0 + nodes)));
    // The row field captions share the last header row, which HeaderRows keeps for this case.
    if (!FIsCompactRowTitle)
        for (int i = 0; i < int(FRowFields.size()); ++i)
            WriteCaption(L + i, r0 - 1, FRowFields[i], TCaptionStyle::Heading);
    FRowTree->SetOrgRowIndex(r0);

    int r = r0;
    for (int i = 0; i < nodes; ++i) {
        auto &node = static_cast<TOrviPivotTreeNode &>(*FRowTree->Items(i));
        if (!node.Visible()) {
            // -1 keeps the hidden node out of the merges and out of the value targets.
            node.GridPos = -1;
            continue;
        }
        LayoutRowTitle(node, r);
        // Without subtotals a parent takes no row of its own: a parent at row 5 leaves r at 5, and
        // the next visible node gets the same row.
        if (ShowsRowSubtotal() || !node.HasChildren())
            ++r;
    }
    auto &root = static_cast<TOrviPivotTreeNode &>(*FRowTree->VirtualRoot());
    // The virtual root carries the grand total row, so AggregateRow finds it in the same way as
    // any group's row.
    root.GridPos = r;
    // When fewer rows are shown than before, the total lands on a cell that may still be a label
    // cell.
    ResetLabelCell(L, r);
    FGrid->GetCells(L, r).SetAsString(QStringLiteral("汇总"));
    for (int col = L; col <= std::max(FPivotRange.right(), L); ++col)
        OrviPivotLayout::SetBold(FGrid->GetCells(col, r), true);
    // Rows left below the new total are cleared at once; the old bottom is needed for this, so it
    // is replaced afterwards.
    if (FPivotRange.bottom() > r)
        ClearRange(QRect(QPoint(L, r + 1), QPoint(std::max(FPivotRange.right(), L + W), FPivotRange.bottom())), TKindReset::Now);
    FPivotRange.setBottom(r);
}

void TOrviPivotTableControler::LayoutRowTitle(TOrviPivotTreeNode &ANode, int ARow)
{
    const int L = FPivotRange.left(), W = TitleWidth();
    const int titleCol = L + (FIsCompactRowTitle ? 0 : ANode.Level());
    ANode.GridPos = ARow;
    if (FIsCompactRowTitle) {
        if (ARow < FGrid->FixedRowCount())
            throw EOrviException(QStringLiteral("行标不能显示在表格的固定单元格上"));
        // The class must be set before the cell is fetched, or the cast to a label cell would
        // fail.
        FGrid->CellClass().SetCellClass(L, ARow, TGxPivotTreeLabelCell::Class());
        auto &cell = dynamic_cast<TGxPivotLabelCell &>(FGrid->GetCells(L, ARow));
        cell.SetTreeNode(&ANode);
        OrviPivotLayout::SetBold(cell, true);
    } else {
        // The cell may be a label cell from an earlier compact layout.
        ResetLabelCell(L, ARow);
    }
    FGrid->GetCells(titleCol, ARow).SetAsString(ANode.Caption());
    if (ShowsRowSubtotal())
        for (int col = L + W; col <= FPivotRange.right(); ++col) {
            // A cell not made yet has the cleared style already.
            TGxCell *cell = nullptr;
            // For a parent the search is skipped and the cell fetched below, since it has to be
            // made bold. A leaf with no cell needs nothing.
            if (!ANode.HasChildren() && !FGrid->SeekCell(col, ARow, cell))
                continue;
            TGxCell &target = cell ? *cell : FGrid->GetCells(col, ARow);
            // The row may have been a subtotal in the last layout, so its old style goes first.
            target.GetStyle().Clear();
            OrviPivotLayout::SetBold(target, ANode.HasChildren());
        }
    if (!FIsCompactRowTitle)
        LayoutTitleAncestors(ANode, titleCol, ARow);
}

// "小计" of a parent, and the ancestors' captions repeated or merged.
void TOrviPivotTableControler::LayoutTitleAncestors(TOrviPivotTreeNode &ANode, int ATitleCol, int ARow)
{
    // A node with children is not on the last level, so the column to its right is still a title
    // column.
    if (ShowsRowSubtotal() && ANode.HasChildren()) {
        TGxCell &subtotal = FGrid->GetCells(ATitleCol + 1, ARow);
        subtotal.SetAsString(QStringLiteral("小计"));
        OrviPivotLayout::SetBold(subtotal, true);
    }
    if (!FIsMergeRowTitleCells) {
        // Walks outwards one column per ancestor: a title in column 4 with two ancestors fills
        // columns 3 and 2.
        int col = ATitleCol;
        for (TGxTreeNode *ancestor = ANode.Parent(); ancestor; ancestor = ancestor->Parent())
            FGrid->GetCells(--col, ARow).SetAsString(ancestor->Caption());
    } else if (ShowsRowSubtotal()) {
        if (!ANode.HasChildren())
            return;
        // Children are laid out before their parent here, so the first leaf already has its row,
        // the top of the group. With leaves at 5 and 6 and the subtotal at 7, rows 5 to 7 are
        // merged and the caption goes to row 5. A hidden leaf has -1 and prevents the merge.
        TGxTreeNode *leaf = &ANode;
        while (leaf->HasChildren())
            leaf = leaf->FirstChild();
        const int top = static_cast<TOrviPivotTreeNode *>(leaf)->GridPos;
        if (top >= 0 && top < ARow) {
            FGrid->GetCells(ATitleCol, top).SetAsString(ANode.Caption());
            FGrid->Merge(QRect(QPoint(ATitleCol, top), QPoint(ATitleCol, ARow)));
        }
    } else {
        int col = ATitleCol;
        // A group is complete once its last child is placed, so the walk goes up for as long as
        // each node is a last sibling. A parent at row 5 whose last leaf is at 7 is merged over 5
        // to 7; a single child on the parent's own row needs no merge.
        for (TGxTreeNode *node = &ANode; node->Parent() && !node->NextSibling(); node = node->Parent()) {
            auto *parent = static_cast<TOrviPivotTreeNode *>(node->Parent());
            --col;
            if (parent->GridPos >= 0 && parent->GridPos < ARow)
                FGrid->Merge(QRect(QPoint(col, parent->GridPos), QPoint(col, ARow)));
        }
    }
}

// Values -----------------------------------------------------------------------------------------

void TOrviPivotTableControler::ComputeValues(const TRowGroups *AGroups)
{
    const int L = FPivotRange.left(), T = FPivotRange.top(), W = TitleWidth(), H = HeaderRows();
    const int top = T + H, left = L + W, right = FPivotRange.right(), bottom = FPivotRange.bottom();
    // Without row fields nothing is computed, and the value area would
    // overlap the "汇总" title of an empty title area.
    if (FRowFieldIndexs.empty())
        return;
    // Old values must go first, because WriteTo skips entries that received nothing.
    for (int row = top; row <= bottom; ++row)
        for (int col = left; col <= right; ++col) {
            TGxCell *cell = nullptr;
            if (FGrid->SeekCell(col, row, cell))
                cell->Clear(false, false);
        }
    if (right < left || bottom < top)
        return;
    TValueArea area(left, top, right, bottom);
    std::vector<int> targets;
    for (int i = 0; i < FDataTable.GetRowCount(); ++i) {
        if (FDataTable.IsEmptyRow(i))
            continue;
        const IOrviDataRow &row = FDataTable.GetRow(i);
        // The groups are indexed by source row, so empty rows keep their number. A row without a
        // group is left out.
        TOrviPivotTreeNode *rowNode = AGroups ? AGroups->Rows[std::size_t(i)]
                                              : TOrviDataTreeBuilder::FindNode(*FRowTree, row, FRowFieldIndexs);
        if (!rowNode)
            continue;
        int column = left + FFrontRowDataFields.Count();
        if (!FColFieldIndexs.empty()) {
            const TOrviPivotTreeNode *colNode = AGroups ? AGroups->Cols[std::size_t(i)]
                                                        : TOrviDataTreeBuilder::FindNode(*FColTree, row, FColFieldIndexs);
            // A row without a placed column group is left out altogether, of the front and back
            // columns and the grand total too.
            if (!colNode || colNode->GridPos < 0)
                continue;
            column = colNode->GridPos;
        }
        AggregateRow(area, i, rowNode, column, targets);
    }
    // One type per column, in the order of the headers. With 1 front field, 2 value fields over 4
    // columns and 1 back field, offset 0 is the front, offsets 1 to 4 alternate between the two
    // value types, and offset 5 is the back.
    std::vector<TPivotStatType> types(std::size_t(right - left + 1), pstSum);
    for (int j = 0; j < FFrontRowDataFields.Count(); ++j)
        types[std::size_t(j)] = FFrontRowDataFields.StatTypes(j);
    for (int j = 0; j < FBackRowDataFields.Count(); ++j)
        types[std::size_t(right - left - FBackRowDataFields.Count() + 1 + j)] = FBackRowDataFields.StatTypes(j);
    const int areaEnd = right - left - FBackRowDataFields.Count();
    for (int col = FFrontRowDataFields.Count(); col <= areaEnd; ++col)
        if (ValueFieldCount() > 0)
            types[std::size_t(col)] = FDataFields.StatTypes((col - FFrontRowDataFields.Count()) % ValueFieldCount());
    area.WriteTo(*FGrid, types);
}

// Every target row of the source row: its own group when shown, the shown
// ancestors when subtotals are, and the grand total.
void TOrviPivotTableControler::AggregateRow(TValueArea &AArea, int ARowIndex, TOrviPivotTreeNode *ANode, int AColumn,
                                            std::vector<int> &ATargets)
{
    const IOrviDataRow &row = FDataTable.GetRow(ARowIndex);
    TOrviPivotTreeNode *node = ANode;
    std::vector<int> &rows = ATargets;
    rows.clear();
    // A node hidden by the tree has no row, but its values still reach the shown ancestors and the
    // total.
    if (node->Visible() && node->GridPos >= 0)
        rows.push_back(node->GridPos);
    if (ShowsRowSubtotal())
        for (TGxTreeNode *ancestor = node->Parent(); ancestor; ancestor = ancestor->Parent()) {
            const auto *shown = static_cast<TOrviPivotTreeNode *>(ancestor);
            if (shown->Visible() && shown->GridPos >= 0)
                rows.push_back(shown->GridPos);
        }
    // The grand total receives the row whether or not its own group is shown.
    rows.push_back(static_cast<TOrviPivotTreeNode *>(FRowTree->VirtualRoot())->GridPos);
    const int left = FPivotRange.left() + TitleWidth();
    const auto add = [&](int ACol, TPivotStatType AType, int ASourceCol) {
        // A count does not read the field, so its values need not be numbers.
        const double value = AType == pstCount ? 0 : row.GetFloatValue(ASourceCol);
        // Every target gets the source value itself, not a group's result. Groups holding 2, 4 and
        // 9 average to 5 in the total, not to 6, the mean of 3 and 9.
        for (const int target : rows)
            AArea.Add(ACol, target, AType, value);
    };
    for (int j = 0; j < FFrontRowDataFields.Count(); ++j)
        add(left + j, FFrontRowDataFields.StatTypes(j), FFrontRowDataFieldIndexs[std::size_t(j)]);
    // The offsets match the order in which LayoutColumnGroups wrote the value names.
    for (int j = 0; j < ValueFieldCount(); ++j)
        add(AColumn + j, FDataFields.StatTypes(j), FDataFieldIndexs[std::size_t(j)]);
    // The back columns end at the right edge: with right 9 and 2 fields they are 8 and 9.
    const int backStart = FPivotRange.right() - FBackRowDataFields.Count() + 1;
    for (int j = 0; j < FBackRowDataFields.Count(); ++j)
        add(backStart + j, FBackRowDataFields.StatTypes(j), FBackRowDataFieldIndexs[std::size_t(j)]);
}
