/*
 * Builds a procedure view from a name row, a template row and a tabbed binding grid, and keeps the
 * grid in step with the chosen template. FOpenTemplate is the shared state: ShowOpenTemplate
 * displays it, and BindGrid lays out the grid from it before filling in the bindings. Subclasses
 * supply the binding list and store the template name.
 */
#include "OrviTemplateBindView.h"

#include "GxCustomDataGrid.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviParamBindManager.h"
#include "OrviProcedureViewControls_p.h"
#include "OrviTemplateChooser.h"
#include "OrviUserTemplate.h"
#include "WidgetKit.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

TOrviTemplateBindView::TOrviTemplateBindView(QWidget *AOwner, const QString &ACaption, const QString &AHint,
                                             const QString &APageCaption,
                                             std::unique_ptr<TOrviBizClassParamBindHelper> AHelper)
    : TParamProcedureView(AOwner), FParamBindHelper(std::move(AHelper))
{
    using namespace WidgetKit;
    setWindowTitle(ACaption);
    (new QVBoxLayout(this))->setContentsMargins(0, 0, 0, 0);
    OrviProcedureViewControls::AddNamePanel(*this, edtName);
    // The chooser appends its row to the view's layout, so the layout must exist by now, and the
    // call order sets the row order.
    FTemplateChooser = std::make_unique<TOrviTemplateChooser>(*this, AHint, [this] { ChangeTemplate(); });
    auto *pages = Named<QTabWidget>(*this, "pgcParamBind");
    tsParamBind = Named<QWidget>(*pages, "tsParamBind");
    gridParamBind = OrviParamBindGrid::Create(*tsParamBind, "gridParamBind");
    (new QVBoxLayout(tsParamBind))->addWidget(gridParamBind, 1);
    pages->addTab(tsParamBind, APageCaption);
    layout()->addWidget(pages);
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs the full types.
TOrviTemplateBindView::~TOrviTemplateBindView() = default;

void TOrviTemplateBindView::BindGrid()
{
    FParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FParamBindHelper->UpdateParamBindGrid(&ParamBindList());
}

void TOrviTemplateBindView::ShowOpenTemplate()
{
    FTemplateChooser->ShowTemplate(FOpenTemplate);
    BindGrid();
}

void TOrviTemplateBindView::ChangeTemplate()
{
    TOrviUserTemplate *picked = FTemplateChooser->SelectOther(FOpenTemplate);
    if (!picked)
        return;
    FOpenTemplate = picked;
    SetTemplateName(picked->GetName());
    DoChanged();
    // The list is emptied before ShowOpenTemplate reads it; otherwise values bound to the previous
    // template's fields would be applied to the new grid.
    ParamBindList().Clear();
    ShowOpenTemplate();
    DoChanged();
}
