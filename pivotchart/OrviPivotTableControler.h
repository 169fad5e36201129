#pragma once
// Lays a pivot of a tabular source into a data grid: the source rows are
// grouped into a row tree and a column tree by the texts of the row and
// column fields; the column headers, the row titles (one column per row
// field, or one indented tree column when compact) with subtotal rows and
// the final "汇总" row are written from L, T (the pivot's left column and
// top row); the value fields are aggregated where a row group meets a
// column group. Expanding or collapsing a compact row node lays the pivot
// out again without regrouping.
//
// With H header rows and W title columns, values start at column L + W and
// row T + H. Aggregates run in a dense table of the value area (running
// value and count per cell) and are written into the cells at the end. The
// grid and the source are borrowed; the trees are owned and rebuilt on
// every Refresh. Main thread only.

#include "GxTree.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtCore/QStringList>

#include <memory>
#include <utility>
#include <vector>

class IOrviDataTable;
class TGxCustomDataGrid;
class TOrviPivotTableConfig;
class TOrviPivotTreeNode;

enum TPivotStatType { pstSum, pstCount, pstMax, pstMin, pstAverage };

// The aggregation of a word, exactly: "sum", "count", "average", "max",
// "min"; any other raises "暂时不支持数值计算方式:<word>".
TPivotStatType PivotStatTypeOf(const QString &AAggFunc);

// Value fields of one placement: a field caption with its aggregation each.
class TDataFieldList
{
public:
    void Add(const QString &AFieldName, TPivotStatType AStatType) { FItems.emplace_back(AFieldName, AStatType); }
    void Clear() { FItems.clear(); }
    int Count() const { return int(FItems.size()); }
    const QString &Names(int AIndex) const { return FItems[std::size_t(AIndex)].first; }
    TPivotStatType StatTypes(int AIndex) const { return FItems[std::size_t(AIndex)].second; }

private:
    std::vector<std::pair<QString, TPivotStatType>> FItems;
};

class TOrviPivotTableControler : public IGxTreeListener
{
public:
    TOrviPivotTableControler(TGxCustomDataGrid &AGrid, IOrviDataTable &ADataTable);
    ~TOrviPivotTableControler() override;
    TOrviPivotTableControler(const TOrviPivotTableControler &) = delete;
    TOrviPivotTableControler &operator=(const TOrviPivotTableControler &) = delete;

    // Row and column fields from the labels (sum labels skipped), value
    // fields by their placement; the labels' field captions are used.
    void UpdateFieldSet(const TOrviPivotTableConfig &APivotTableConfig);
    void UpdateFieldSet(const QStringList &ARowFields, const QStringList &AColFields, const TDataFieldList &ADataFields,
                        const TDataFieldList &AFrontRowDataFields, const TDataFieldList &ABackRowDataFields);
    // Clears the old area first; nothing when the position is unchanged.
    void UpdatePosition(int AStartCol, int AStartRow);
    // Regroups and lays out. A field caption that names no column raises
    // "透视表字段[<caption>]在数据中不存在" before the grid is touched.
    void Refresh();
    // Left, top, right and bottom of the area the last layout used.
    QRect GetPivotRange() const { return FPivotRange; }

    bool IsShowSubtotal() const { return FIsShowSubtotal; }
    bool IsCompactRowTitle() const { return FIsCompactRowTitle; }
    void SetIsCompactRowTitle(bool AValue) { FIsCompactRowTitle = AValue; }
    bool IsShowRowSubtotal() const { return FIsShowRowSubtotal; }
    // Compact row titles always show subtotals: set the compact flag first.
    void SetIsShowRowSubtotal(bool AValue) { FIsShowRowSubtotal = FIsCompactRowTitle || AValue; }
    bool IsMergeRowTitleCells() const { return FIsMergeRowTitleCells; }
    void SetIsMergeRowTitleCells(bool AValue) { FIsMergeRowTitleCells = AValue; }

    TGxTree *RowTree() const { return FRowTree.get(); }
    TGxTree *ColTree() const { return FColTree.get(); }

    // Expanding or collapsing a node lays the pivot out again.
    void TreeNotify(TGxTree *ATree, int AKind, int AFlag, int ACount, int AIndex) override;

private:
    class TValueArea;

    bool ShowsRowSubtotal() const { return FIsCompactRowTitle || FIsShowRowSubtotal; }
    int TitleWidth() const;
    int HeaderRows() const;
    int ValueFieldCount() const;
    void UpdateFieldIndexs();
    void CheckFieldIndexs() const;
    std::unique_ptr<TGxTree> NewTree(TGxTreeTraversingOrder AOrder);
    enum class TKindReset { No, Now, AfterLayout };
    void ClearRange(const QRect &ARange, TKindReset AResetKinds);
    void UnbindLabelCell(int ACol, int ARow);
    void ResetUnboundLabels();
    void Relayout();
    void LayoutColumnHeaders();
    int LayoutColumnGroups(TOrviPivotTreeNode &AParent, int ARow, int ACol);
    void LayoutRowTitles();
    int HeaderColumnCount() const;
    void ClearOldHeaders(int ARight, int AOldRight, int AOldTitleBottom, int AOldBottom);
    void LayoutRowTitle(TOrviPivotTreeNode &ANode, int ARow);
    void LayoutTitleAncestors(TOrviPivotTreeNode &ANode, int ATitleCol, int ARow);
    // The source rows' groups, when Refresh has just listed them; else
    // each row's groups are looked up by its texts.
    struct TRowGroups
    {
        std::vector<TOrviPivotTreeNode *> Rows;
        std::vector<TOrviPivotTreeNode *> Cols;
    };
    void ComputeValues(const TRowGroups *AGroups = nullptr);
    void AggregateRow(TValueArea &AArea, int ARowIndex, TOrviPivotTreeNode *ANode, int AColumn, std::vector<int> &ATargets);
    // Headings are centred, and bold outside the fixed rows.
    enum class TCaptionStyle { Plain, Heading };
    void WriteCaption(int ACol, int ARow, const QString &ACaption, TCaptionStyle AStyle);
    void ResetLabelCell(int ACol, int ARow);

    QPointer<TGxCustomDataGrid> FGrid;
    IOrviDataTable &FDataTable;
    std::unique_ptr<TGxTree> FRowTree;
    std::unique_ptr<TGxTree> FColTree;
    QStringList FRowFields;
    QStringList FColFields;
    TDataFieldList FFrontRowDataFields;
    TDataFieldList FBackRowDataFields;
    TDataFieldList FDataFields;
    std::vector<int> FRowFieldIndexs;
    std::vector<int> FColFieldIndexs;
    std::vector<int> FFrontRowDataFieldIndexs;
    std::vector<int> FBackRowDataFieldIndexs;
    std::vector<int> FDataFieldIndexs;
    QRect FPivotRange;
    std::vector<std::pair<int, int>> FUnboundLabels;
    int FColTitleBottom = 0;
    bool FIsShowSubtotal = false;
    bool FIsShowRowSubtotal = true;
    bool FIsCompactRowTitle = true;
    bool FIsMergeRowTitleCells = false;
};
