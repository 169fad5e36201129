#pragma once
// Fills a list grid (a data grid, or a tree grid by tree key and parent
// key) straight from a data table, without business records: the detail
// tables of a selected form, batch lists, list-select dialogs, the tree
// lists of administration pages. Every filled grid row holds in its Data
// word a binding of the filler's own binding center: the record id (the
// object id), order 1.0, and the keys "<lock field>" (boolean), "<form view
// class id field>" (text) and "<version field>" (integer); tree rows also
// "<tree key field>" and "<tree parent key field>" (texts).
//
// The columns of the table map's fields are found by the field map their
// grid column holds; before each fill the field maps take those columns,
// so a user's moved columns keep their values. Main thread only.

#include "OrviGridFiller.h"

#include <functional>
#include <memory>

class IOrviSessionInfo;
class TGxCustomTreeGrid;
class TGxTreeNode;
class TOrviBindInfoCenter;
class TOrviBindRecInfo;

class TOrviFormListFiller : public TOrviGridFiller
{
public:
    using TOrviUpdatedRowEvent = std::function<void(TGxCustomGrid &ALoadGrid, std::int32_t AGridRow)>;

    TOrviFormListFiller();
    ~TOrviFormListFiller() override;

    void InitFiller(bool AIsAdjuestRowHeight) { FIsAdjuestRowHeight = AIsAdjuestRowHeight; }
    bool IsAdjustRowHeight() const { return FIsAdjuestRowHeight; }

    // Replaces the grid's rows: the columns from the user's list habit of
    // the template (a grid with one fixed row) or from the table map, the
    // picture and file columns hidden, then the rows from the table map's
    // grid range top (at least 1); the current cell stays where it was.
    // Without a data table only the columns are built.
    virtual void RenderData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName, TOrviTableMap &ATableMap,
                            TOrviDataTable *ADataTable, TGxCustomDataGrid &ALoadGrid);
    // The table's rows into the grid rows from AStartRow on (negative: the
    // first row below the fixed rows); the row count follows. Nothing for
    // a table without rows. Raises the missing-column error when the table
    // has no object-id column.
    void AppendRenderData(std::int32_t AStartRow, TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable,
                          TGxCustomDataGrid &ALoadGrid);
    // A tree table map builds the grid's tree by key and parent key; a row
    // whose key is its parent key is left out, and once per fill the hint
    // "构建树中,出现父节点[<parent key>]与关键节点[<key>]值相同记录，请联系设计
    // 人员检查！" says so. Any other table map fills the grid flat. Either
    // way a Boolean tree column shows check states, without text.
    virtual void RenderTreeData(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName, TOrviTableMap &ATableMap,
                                TOrviDataTable &ADataTable, TGxCustomTreeGrid &ALoadTreeGrid);

    // The row from the server's answer after its form was saved (a form's
    // JSON with AJsonIsLoadForm, else a commit answer), with the answer's
    // version. Nothing for an empty text, a row without binding or an
    // answer without rows.
    void UpdateRowData(TOrviTableMap &ATableMap, TGxCustomDataGrid &AUpdateGrid, std::int32_t AUpdateRow,
                       const QString &AMasterFormJson, bool AJsonIsLoadForm);
    // The row from one data row; nothing for a row without binding.
    void UpdateRowData(TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable, int ADataRowIndex,
                       TGxCustomDataGrid &AUpdateGrid, std::int32_t AUpdateRow);

    // The first non-fixed column showing the field; -1 without one.
    static std::int32_t FindColByBindField(TGxCustomDataGrid &AUpdateGrid, const TOrviFieldMap *AField);
    // None for a row without binding (or outside the grid).
    static TOrviBindRecInfo *GetBindInfo(TGxCustomGrid &AUpdateGrid, std::int32_t ARowIndex);
    static QString GetBindRecID(TGxCustomGrid &AUpdateGrid, std::int32_t ARowIndex);

    TOrviBindInfoCenter &BindRecInfoCenter() const { return *FBindRecInfoCenter; }

    TOrviUpdatedRowEvent OnUpdatedGridRow;

protected:
    void AfterFillRow(TGxCustomGrid &AGrid, std::int32_t AGridRow) override;

private:
    // The field maps take their grid columns; the data columns are looked up.
    void PrepareColumns(TOrviTableMap &ATableMap, const TOrviDataTable &ADataTable, TGxCustomDataGrid &AGrid);
    void BuildColumns(IOrviSessionInfo &ASessionInfo, const QString &ATemplateName, TOrviTableMap &ATableMap,
                      TGxCustomDataGrid &AGrid);
    TOrviBindRecInfo &BindRow(TGxCustomGrid &AGrid, std::int32_t AGridRow, const TOrviDataRow &ADataRow);
    void LoadTreeNode(TGxCustomTreeGrid &AGrid, TGxTreeNode &ANode, const TOrviDataRow &ADataRow);
    // A Boolean tree column turns its values into the nodes' check states.
    void ApplyCheckTreeColumn(TOrviTableMap &ATableMap, TGxCustomTreeGrid &AGrid,
                              const std::vector<std::pair<TGxTreeNode *, const TOrviDataRow *>> &ANodes);

    std::unique_ptr<TOrviBindInfoCenter> FBindRecInfoCenter;
    TOrviFieldColumnMap FStatFieldList;
    int FLockFieldIndex = -1;
    int FRecIDFieldIndex = -1;
    int FVersionFieldIndex = -1;
    int FFormViewClassIdFieldIndex = -1;
    int FTreeParentKeyFieldIndex = -1;
    int FTreeKeyFieldIndex = -1;
    TOrviTableMap *FCurTableMap = nullptr;
    bool FIsAdjuestRowHeight = false;
};
