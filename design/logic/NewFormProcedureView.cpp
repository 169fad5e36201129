/*
 * Edits the procedure that opens a new form or a form list, by loading its settings into the
 * controls and writing them back in Save. FParamBindHelper shows the procedure's own binding list
 * in the grid, so the grid must be bound again whenever that list is cleared. A system binding id
 * is expanded into a normal binding before the grid is filled and folded back into the id on Save,
 * with the tree fields of SrcTemplate as the measure in both directions.
 */
#include "NewFormProcedureView.h"

#include "GxCustomDataGrid.h"
#include "OrviBizClass.h"
#include "OrviNewFormProcedure.h"
#include "OrviParamBindGrid_p.h"
#include "OrviParamBindHelper.h"
#include "OrviPropDefine.h"
#include "OrviTemplateChooser.h"
#include "WidgetKit.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace NewFormProcedureViewP {

// Expanding and collapsing both build the value from this prefix, so a stored binding compares
// equal to the one generated here.
const QString &FormRoot()
{
    static const QString root = QStringLiteral("本表单.");
    return root;
}

} // namespace NewFormProcedureViewP

TNewFormProcedureView::TNewFormProcedureView(QWidget *AOwner)
    : TOrviFormDataSrcProcedureView(AOwner), FParamBindHelper(std::make_unique<TOrviBizClasInitValueParamBindHelper>())
{
    setWindowTitle(QStringLiteral("新建表单"));
    CreateTemplateRows(QStringLiteral("请选择一个要新建的表单模板"));
    CreateTargetRow();
    QTabWidget &pages = CreateConfigPages();
    tsParamBind = WidgetKit::Named<QWidget>(pages, "tsParamBind");
    const OrviParamBindGrid::TRowButtons buttons = OrviParamBindGrid::CreateRowButtons(*tsParamBind);
    gridParamBind = OrviParamBindGrid::Create(*tsParamBind, "gridParamBind");
    auto *layout = new QVBoxLayout(tsParamBind);
    layout->addWidget(buttons.Bar);
    layout->addWidget(gridParamBind, 1);
    pages.addTab(tsParamBind, QStringLiteral("填充初始值"));
    CreateResultPage();
    OrviParamBindGrid::InitHelper(*FParamBindHelper, *gridParamBind, *this);
    connect(buttons.Delete, &QToolButton::clicked, this, [this] { FParamBindHelper->DelSelectRow(); });
    connect(buttons.Up, &QAction::triggered, this, [this] { FParamBindHelper->MoveUpSelectRow(); });
    connect(buttons.Down, &QAction::triggered, this, [this] { FParamBindHelper->MoveDownSelectRow(); });
}

TNewFormProcedureView::~TNewFormProcedureView() = default;

void TNewFormProcedureView::InitProcedure(TOrviClientProcedure &AProcedure)
{
    // A procedure of another kind makes this reference cast throw std::bad_cast.
    FOperateProcedure = &dynamic_cast<TOrviNewFormProcedure &>(AProcedure);
    if (!dynamic_cast<TOrviOpenFormListProcedure *>(FOperateProcedure))
        return;
    setWindowTitle(QStringLiteral("打开总表"));
    pgcConfig->setTabText(pgcConfig->indexOf(tsParamBind), QStringLiteral("过滤项"));
}

void TNewFormProcedureView::InnerInitView()
{
    // Must come before BindGrid, which shows whatever the binding list then holds.
    ExpandSysParamBind();
    ShowCommonSettings(*FOperateProcedure);
    const QString &name = FOperateProcedure->TemplateName();
    if (TOrviTemplateChooser::IsOwnTemplateName(name)) {
        FOpenTemplate = SrcTemplate();
        FTemplateChooser->ShowTemplate(name, FOpenTemplate != nullptr);
    } else if (!LoadOpenTemplate(name)) {
        // If the template does not load, the grid and the result view stay unbound.
        return;
    }
    BindGrid();
    UpdateResultView(*FOperateProcedure);
}

void TNewFormProcedureView::BindGrid()
{
    FParamBindHelper->InitParamBindGrid(FOpenTemplate);
    FParamBindHelper->UpdateParamBindGrid(&FOperateProcedure->ParamBindManager());
}

bool TNewFormProcedureView::ChangeTemplate()
{
    if (!PickOpenTemplate(*FOperateProcedure))
        return false;
    // The old bindings refer to fields of the template just replaced.
    FOperateProcedure->ParamBindManager().Clear();
    BindGrid();
    return OpenTemplateChanged();
}

void TNewFormProcedureView::ExpandSysParamBind()
{
    QString &id = FOperateProcedure->NewFormCmd().SystemParamBindID;
    if (id != u"childForm" && id != u"siblingForm")
        return;
    TOrviParamBindManager &binds = FOperateProcedure->ParamBindManager();
    binds.Clear();
    const IOrviBizTemplate *own = SrcTemplate();
    if (!own || !own->GetIsTreeStruct())
        return;
    const TOrviField *parentLink = own->GetTreeParentKeyField();
    // The new form's parent link takes the current form's key for a child, or the current form's
    // own parent link for a sibling. With a key field captioned K, "childForm" yields the value
    // "本表单.K".
    const TOrviField *value = id == u"childForm" ? own->GetTreeKeyField() : parentLink;
    binds.AddParamBind(parentLink->Name(), NewFormProcedureViewP::FormRoot() + value->Caption(), false);
}

void TNewFormProcedureView::CollapseSysParamBind()
{
    TOrviParamBindManager &binds = FOperateProcedure->ParamBindManager();
    if (binds.Count() == 0)
        return;
    QString &id = FOperateProcedure->NewFormCmd().SystemParamBindID;
    // Explicit bindings take the place of an id, so it is cleared first and set again only if the
    // single binding matches one of the two system forms.
    id.clear();
    const IOrviBizTemplate *own = SrcTemplate();
    if (binds.Count() != 1 || !own || !own->GetIsTreeStruct() || own->GetTemplateType() != u"form")
        return;
    const TOrviParamBind &bind = *binds.Items(0);
    const TOrviField *parentLink = own->GetTreeParentKeyField();
    // The parameter may be stored by field name or by caption; expansion writes the name.
    if (bind.Param != parentLink->Name() && bind.Param != parentLink->Caption())
        return;
    if (bind.Value == NewFormProcedureViewP::FormRoot() + own->GetTreeKeyField()->Caption())
        id = QStringLiteral("childForm");
    else if (bind.Value == NewFormProcedureViewP::FormRoot() + parentLink->Caption())
        id = QStringLiteral("siblingForm");
    if (id.isEmpty())
        return;
    binds.Clear();
    // The rows held the bindings just freed.
    BindGrid();
}

QObject *TNewFormProcedureView::Save()
{
    SaveCommonSettings(*FOperateProcedure);
    CollapseSysParamBind();
    DoChanged();
    return nullptr;
}
