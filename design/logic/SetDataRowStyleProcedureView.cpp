/*
 * Edits one style for the chosen rows, adding an embedded style editor to the shared row controls.
 * InitProcedure must come before InnerInitView, which hands the procedure's own style to the
 * editor. Save therefore writes just the row choice values.
 */
#include "SetDataRowStyleProcedureView.h"

#include "CellStyleDefineView.h"
#include "OrviStyleProcedures.h"
#include "WidgetKit.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

TSetDataRowStyleProcedureView::TSetDataRowStyleProcedureView(QWidget *AOwner)
    : TSetDataRowStyleBaseView(AOwner, QStringLiteral("设置数据行样式"))
{
    auto *bar = WidgetKit::Named<QToolBar>(*this, "tbrRowStyle");
    bar->addWidget(WidgetKit::Label(*bar, QStringLiteral("行样式设置:")));
    InnerLayout().addWidget(bar);
    InnerLayout().addWidget(ConditionPanel());
}

void TSetDataRowStyleProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    FOperateProcedure = &dynamic_cast<TOrviSetDataRowStyleProcedure &>(AProcedure);
    InitRowStyleProcedure(*FOperateProcedure);
}

void TSetDataRowStyleProcedureView::InnerInitView()
{
    TSetDataRowStyleBaseView::InnerInitView();
    // Created once; a later fill reuses the editor and points it at the current style.
    if (!FStyleDefineView) {
        FStyleDefineView = new TCellStyleDefineView(this);
        FStyleDefineView->setObjectName(QStringLiteral("frmCellStyleDefine"));
        // Drops the dialog's window flags so that it sits in the layout as a plain child.
        FStyleDefineView->setWindowFlags(Qt::Widget);
        FStyleDefineView->OnChanged = [this](TOrviBaseDlg *) { DoChanged(); };
        InnerLayout().addWidget(FStyleDefineView, 1);
    }
    FStyleDefineView->InitView(&FOperateProcedure->Style());
    FStyleDefineView->show();
}

QObject *TSetDataRowStyleProcedureView::Save()
{
    SaveRowChoice();
    DoChanged();
    return nullptr;
}
