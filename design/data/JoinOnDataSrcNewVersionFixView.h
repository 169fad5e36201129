#pragma once
// "加载时出现异常，请修复": repairs a join-on data source whose tables or
// conditions no longer load (a template renamed, a detail table removed, a
// field deleted). The view works on a copy of the caller's definition:
// tables can be re-pointed, deleted with the conditions that use them, or
// reloaded, and the conditions' sides and fields chosen again; only
// OutputFixedJoinOnSrcDefine writes the result back.
//
// Table rows: row i is bound to the i-th table join of the copy; a deleted
// table's row stays, unbound, reading "已删除". Only bound rows take part
// in checks, pickers and the result. A table that got no answer from the
// server reads "加载失败", one the server lacks "不存在". Main thread only.

#include "OrviBizClassDlg.h"
#include "OrviBizClassSelector.h"

#include <cstdint>
#include <memory>

class QLabel;
class QTabBar;
class TGxCell;
class TJoinOnFieldAssociated;
class TOrviJoinOn;
class TOrviJoinOnDataSrcDefine;
class TOrviJoinOnDataSrcDefineErrorChecker;
class TOrviTableJoin;
class TOrviTableJoinErrorItem;
class TOrviTemplateTableLoader;
class TVornDataGrid;
template <class T>
class TOrviGridRowController;
enum TJoinOnLoadState : std::uint8_t;

class TJoinOnDataSrcNewVersionFixView : public TOrviBizClassDlg
{
    Q_OBJECT
public:
    explicit TJoinOnDataSrcNewVersionFixView(QWidget *AOwner = nullptr);
    ~TJoinOnDataSrcNewVersionFixView() override;

    // Checks the definition silently and shows the view only when something
    // does not load. True when the definition passed or the user repaired
    // it; then the definition holds the loaded copies. A definition whose
    // tables load but whose conditions name missing fields raises with the
    // first error's text, without a dialog.
    static bool CheckFix(IOrviBizTemplate *ALocalTemplate, TOrviTemplateTableLoader &ABizClassLoader,
                         TOrviJoinOnDataSrcDefine &AJoinOnDataSrc);

    // The loader is borrowed.
    void InitBizLoader(TOrviTemplateTableLoader *ABizClassLoader);
    // Takes a fresh copy of the definition, loads it and shows what fails.
    void Init(IOrviBizTemplate *ALocalTemplate, TOrviJoinOnDataSrcDefine &AJoinOnDataSrc);
    // Writes the bound tables, in row order, into the definition; raises
    // with the first error's text when the result does not check.
    void OutputFixedJoinOnSrcDefine(TOrviJoinOnDataSrcDefine &AJoinOnDataSrc);

    // The table list's commands on its current row.
    void ReplaceTableJoin(const TOrviPopupObject &APopupAt, bool IsAnnounce);
    void DeleteTableJoin();
    void ReloadTableJoin();
    // The condition grid's ellipsis buttons (columns 1 and 4).
    void JoinOnTableButtonClick(int ACol, int ARow);
    void Ok();

    TVornDataGrid &TableList() const { return *gridTableList; }
    TVornDataGrid &JoinOnList() const { return *gridJoinOnList; }
    QTabBar &JoinOnTabs() const { return *tabctlJoinOnList; }
    QLabel &JoinOnLabel() const { return *lblJoinOnList; }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void CreateControls();
    void CreateTableList(QWidget &AParent);
    void CreateJoinOnList(QWidget &AParent);
    void LoadTableJoins();
    void FillTableList();
    void Revalidate();
    void BindSide(TJoinOnFieldAssociated &ASide);
    void RebuildTabs();
    void ShowJoinOnList(TOrviTableJoin *ATableJoin);
    void FillJoinOnRow(int ARow, TOrviJoinOn &AJoinOn);
    void FillSide(int ACol, int ARow, const TJoinOnFieldAssociated &ASide);
    void Announce();
    void TableListCurrentChanged(int ACol, int ARow);
    void JoinOnFieldChanged(int ACol, int ARow);
    void DeleteJoinOn();

    TOrviTableJoin *RowTableJoin(int ARow) const;
    int RowOfTableJoin(const TOrviTableJoin *ATableJoin) const;
    bool AllBoundLoaded() const;
    // Loads a table again: loaded, missing, or failed for want of an answer.
    TJoinOnLoadState LoadTableJoin(TOrviTableJoin &ATableJoin);
    // True when the state cell's text changed.
    bool SetRowState(int ARow, TJoinOnLoadState AState);
    TJoinOnFieldAssociated *CellSide(int ACol, int ARow) const;

    TOrviTemplateTableLoader *FBizClassLoader = nullptr;
    TOrviJoinOnDataSrcDefine *FDefJoinOnDataSrc = nullptr;
    std::unique_ptr<TOrviJoinOnDataSrcDefine> FOperateJoinOnDataSrc;
    std::unique_ptr<TOrviJoinOnDataSrcDefineErrorChecker> FJoinOnDataErrorChecker;
    std::unique_ptr<TOrviGridRowController<TOrviJoinOn>> FOnListCtrlor;
    // The table join whose conditions the lower grid shows.
    TOrviTableJoin *FShownTableJoin = nullptr;

    TVornDataGrid *gridTableList = nullptr;
    QLabel *lblJoinOnList = nullptr;
    QTabBar *tabctlJoinOnList = nullptr;
    TVornDataGrid *gridJoinOnList = nullptr;
    QWidget *pnlButtons = nullptr;
};
