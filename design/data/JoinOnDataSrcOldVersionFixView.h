#pragma once
// The repair of an old-format (version 1 or 2) join-on data source, and
// its conversion to the current format. Build converts silently and makes
// the view only when that fails; the view shows the old definition's tables
// as a tree (one root per listed path) and its field pairs as rows, lets
// the designer delete, replace or reload tables and choose the pairs'
// tables and fields again, and writes the repaired old definition back.
//
// The view works on its own copy of the old definition. Table rows are
// bound to the tree's items and pair rows to conditions of the view's own;
// a deleted table or pair keeps its row, unbound, reading "已删除", and is
// left out of the output. Main thread only.

#include "OrviBizClassDlg.h"
#include "OrviBizClassSelector.h"
#include "OrviList.h"

#include <cstdint>
#include <memory>
#include <vector>

class TJoinOnFieldAssociated;
class TOrviJoinOn;
class TOrviJoinOnDataSrcDefine;
class TOrviJoinOnDataTableBuilder;
class TOrviJoinOnDataTableItem;
class TOrviOldJoinOnDataSrcDefineV1_2;
class TOrviTemplateTableLoader;
class TVornDataGrid;
enum TJoinOnLoadState : std::uint8_t;

class TJoinOnDataSrcOldVersionFixView : public TOrviBizClassDlg
{
    Q_OBJECT
public:
    explicit TJoinOnDataSrcOldVersionFixView(QWidget *AOwner = nullptr);
    ~TJoinOnDataSrcOldVersionFixView() override;

    // Converts the definition's old part into its table joins. Null when
    // that succeeded; otherwise a view over the old part, shown borderless
    // inside AOwner, which owns it. Raises "加载旧数据源视图时出错:<reason>"
    // when the view cannot take the old part.
    static TJoinOnDataSrcOldVersionFixView *Build(QWidget &AOwner, IOrviBizTemplate *ALocalTemplate,
                                                  TOrviJoinOnDataSrcDefine &AJoinOnDataSrcDefine,
                                                  TOrviTemplateTableLoader &ALoader, bool AFullTablePath);

    // The loader is borrowed.
    void InitBizLoader(TOrviTemplateTableLoader *ABizClassLoader);
    // Takes a copy of the old definition; nothing loads before the view shows.
    void Init(IOrviBizTemplate *ALocalTemplate, const TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersionJoinOnDataSrc);
    // The repaired tables and pairs as a version 2 definition. Raises
    // "\"<name>\" 没有加载完毕。" for a table that does not load, and
    // "关联数据缺少 \"<path>\" 业务对象。" or "关联数据 \"<path>\" 缺少字段
    // \"<field>\"。" for a pair side without table or field.
    void OutputFixedJoinOnSrcDefine(TOrviOldJoinOnDataSrcDefineV1_2 &AOutputJoinOnDataSrcDefine) const;
    void ConvertToNewVersion(bool AFullTablePath, TOrviOldJoinOnDataSrcDefineV1_2 &AOldVersion,
                             TOrviJoinOnDataSrcDefine &ANewVersion) const;

    // The table list's commands on its current row.
    void DeleteTableItem();
    void ReplaceTableItem(const TOrviPopupObject &APopupAt);
    void ReloadTableItem();
    // The pair grid's ellipsis buttons (columns 1 and 3) and its deletion.
    void JoinOnTableButtonClick(int ACol, int ARow);
    void DeleteJoinOn();

    TVornDataGrid &TableList() const { return *gridTableList; }
    TVornDataGrid &JoinOnList() const { return *gridJoinOnList; }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    enum class TLoading { Without, With };

    void CreateControls();
    void CreateJoinOnColumns();
    void FillTableList();
    void FillJoinOnList();
    void RefreshTableRows(int AFromRow, TLoading ALoading);
    void RefreshTableRow(int ARow, TLoading ALoading);
    void RefreshJoinOnRows();
    void RefreshJoinOnRow(int ARow);
    void WriteJoinOnTexts(int ARow, const TOrviJoinOn &AJoinOn);
    TJoinOnLoadState BindSide(TJoinOnFieldAssociated &ASide);
    TOrviJoinOnDataTableItem *FindSideItem(const TJoinOnFieldAssociated &ASide) const;
    void ReplaceChildItem(TOrviJoinOnDataTableItem &AItem, int ARow, const TOrviPopupObject &APopupAt);
    void ReplaceRootItem(TOrviJoinOnDataTableItem &AItem, int ARow, const TOrviPopupObject &APopupAt);
    void RepointSides(const QString &AOldPath, const QString &APath, IOrviBizTemplate *ATemplate,
                      IOrviBizClass *ABizClass);
    void JoinOnFieldChanged(int ACol, int ARow);

    TOrviJoinOnDataTableItem *RowItem(int ARow) const;
    TOrviJoinOn *RowJoinOn(int ARow) const;
    TJoinOnFieldAssociated *CellSide(int ACol, int ARow) const;
    bool AllItemsLoaded() const;
    QString ItemText(const TOrviJoinOnDataTableItem &AItem) const;

    TOrviTemplateTableLoader *FBizClassLoader = nullptr;
    std::unique_ptr<TOrviOldJoinOnDataSrcDefineV1_2> FJoinOnDataSrcDefine;
    std::unique_ptr<TOrviJoinOnDataTableBuilder> FJoinOnDataTableBuilder;
    // One condition per old pair, in pair order.
    TOrviList<TOrviJoinOn> FJoinOnFieldAssociatedLinkList;
    // The tree's items in row order (row r shows item r - 1), and those the
    // designer deleted, whose rows stay unbound.
    std::vector<TOrviJoinOnDataTableItem *> FTableRows;
    std::vector<const TOrviJoinOnDataTableItem *> FDeletedItems;

    TVornDataGrid *gridTableList = nullptr;
    TVornDataGrid *gridJoinOnList = nullptr;
};
