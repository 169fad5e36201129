#pragma once
// The binding grids of the views that name a template's fields (conditions,
// initial values): the columns "数据项" (name, locked), "操作" (operator,
// locked), "绑定表达式" (express) and "必填" (mustFill), a tool bar of row
// commands above them, and the helper wired to the view.

class QAction;
class QToolBar;
class QToolButton;
class QWidget;
class TOrviParamBindHelper;
class TParamProcedureView;
class TVornDataGrid;

namespace OrviParamBindGrid {

TVornDataGrid *Create(QWidget &AParent, const char *AName);

// "删除" and the up and down buttons; the latter shown through their actions.
struct TRowButtons
{
    QToolBar *Bar;
    QToolButton *Delete;
    QAction *Up;
    QAction *Down;
};
TRowButtons CreateRowButtons(QWidget &AParent);

// Initialises AHelper on AGrid with AView's expression editor and change notification.
void InitHelper(TOrviParamBindHelper &AHelper, TVornDataGrid &AGrid, TParamProcedureView &AView);

} // namespace OrviParamBindGrid
