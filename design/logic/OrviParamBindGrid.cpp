/*
 * Builds the binding grid, its tool bar of row commands and the links between helper and view.
 * Create must come before InitHelper, because the helper looks its columns up in the finished
 * grid.
 */
#include "OrviParamBindGrid_p.h"

#include "GxCustomDataGrid.h"
#include "OrviClientProcedureView.h"
#include "OrviParamBindHelper.h"
#include "WidgetKit.h"

#include <QtWidgets/QToolBar>

namespace OrviParamBindGrid {

TVornDataGrid *Create(QWidget &AParent, const char *AName)
{
    // The helper finds columns by these names: "name", "express" and "mustFill" must exist, while
    // "operator" may be missing.
    return WidgetKit::ColumnGrid(AParent, AName,
                                            {{"name", u"数据项", cellDefault, 120},
                                             {"operator", u"操作", cellDefault, 40},
                                             {"express", u"绑定表达式", cellEllipsisBtn, 200},
                                             {"mustFill", u"必填", cellCheckBox, 40}},
                                            {"name", "operator"});
}

TRowButtons CreateRowButtons(QWidget &AParent)
{
    using namespace WidgetKit;
    auto *bar = Named<QToolBar>(AParent, "tbrParamBind");
    TRowButtons result{bar, Captioned<QToolButton>(*bar, "btnDelete", QStringLiteral("删除")), nullptr, nullptr};
    bar->addWidget(result.Delete);
    // A widget on a QToolBar is shown or hidden through the action addWidget returns, so the
    // actions are kept, not the buttons.
    result.Up = bar->addWidget(Captioned<QToolButton>(*bar, "btnMoveUp", QStringLiteral("上移")));
    result.Down = bar->addWidget(Captioned<QToolButton>(*bar, "btnMoveDown", QStringLiteral("下移")));
    return result;
}

void InitHelper(TOrviParamBindHelper &AHelper, TVornDataGrid &AGrid, TParamProcedureView &AView)
{
    AHelper.Init(AGrid);
    // Both callbacks hold AView by reference, so the view must outlive their use by the helper.
    AHelper.OnGetParamExpressionView = [&AView] { return AView.GetParamExpressView(); };
    AHelper.OnChanged = [&AView](TOrviParamBindManager &) { AView.HelperChanged(); };
}

} // namespace OrviParamBindGrid
