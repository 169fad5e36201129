#pragma once
// Binds a name/expression grid to a list of process variables (name =
// variable name, value = assignment expression): a header row, one row per
// variable holding its item, and an empty row at the end for the next one.
// Typing stores at once: a name is made unique against the other rows'
// names (ignoring case) by appending "1" while the cell keeps the typed
// text; clearing both cells removes the variable. The grid and the list are
// borrowed; edits are ignored while the helper fills the grid. Main thread.

#include <QtCore/QString>

#include <functional>

class TExpressView;
class TOrviNameValueItem;
class TOrviNameValueItemManager;
class TVornDataGrid;

class TOrviVariableConfigHelper
{
public:
    // Gives the expression editor to use, or false when there is none.
    using TOrviGetExpressViewProc = std::function<bool(TExpressView *&AExpressView)>;

    static constexpr int NameCol = 1;
    static constexpr int ExpressionCol = 2;

    TOrviVariableConfigHelper() = default;
    TOrviVariableConfigHelper(const TOrviVariableConfigHelper &) = delete;
    TOrviVariableConfigHelper &operator=(const TOrviVariableConfigHelper &) = delete;

    // Titles the grid's columns "流程变量名" and "赋值表达式" (an ellipsis
    // button), hooks its cell events and fills it.
    void Init(TVornDataGrid &AGrid, TOrviNameValueItemManager &AVariableManager,
              TOrviGetExpressViewProc AGetExpressViewProc);
    // An empty row at the end, made current.
    void Add();
    // Asks "确定删除所选的变量吗?", then removes the variables of the
    // selected rows with their rows.
    void Delete();

    std::function<void()> OnChanged;

private:
    void FillGrid();
    void CellChanged(int ACol, int ARow);
    void StoreRow(int ACol, int ARow);
    void EditExpression(int ARow);
    TOrviNameValueItem *RowVariable(int ARow) const;
    QString UniqueName(const QString &AName, int ARow) const;

    TVornDataGrid *FGrid = nullptr;
    TOrviNameValueItemManager *FVariableManager = nullptr;
    TOrviGetExpressViewProc FDoGetExpressViewProc;
    bool FUpdating = false;
};
