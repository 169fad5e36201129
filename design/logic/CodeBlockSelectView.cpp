#include "CodeBlockSelectView.h"

#include "CodeBlockPickers_p.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviAssignValueProcedure.h"
#include "OrviClientFormula.h"
#include "OrviDlgButtonPanel.h"
#include "OrviGraphCodeBlock.h"
#include "OrviMessageLayer.h"
#include "OrviNewFormProcedure.h"
#include "OrviProcedureRegister.h"
#include "OrviUpdateScope.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CodeBlockSelectViewP {

const QString AllKey = QStringLiteral("_all");

struct TProcedureGroup
{
    const char16_t *Caption;
    const char16_t *Key;
    // Offered for form blocks only.
    bool FormOnly;
};

constexpr TProcedureGroup ProcedureGroups[] = {
    {u"打开表单", u"openForm", false},
    {u"表单编辑", u"editForm", true},
    {u"VoIP", u"voip", false},
    {u"其他", u"other", false},
};

bool IsListed(const TOrviProcedureRegisterItem &AItem, TOrviScope ABlockScope, const QString &AGroupKey)
{
    return AItem.Visible && !AItem.ProcedureCaption.isEmpty() &&
           CodeBlockPickers::IsOfferedIn(AItem.ProcedureClass.Scopes, ABlockScope) &&
           (AGroupKey == AllKey || AItem.GroupName.contains(AGroupKey));
}

TGxTreeNode *AddGroupNode(TGxTree &ATree, TGxTreeNode *AParent, const QString &ACaption, const QString &AKey)
{
    TGxTreeNode *node = ATree.AddNode(AParent);
    node->SetCaption(ACaption);
    node->SetNote(AKey);
    return node;
}

// New-form kinds open their form in a dialog from a form or a template
// function; the form-list kind keeps its own target.
void AdjustTarget(TOrviClientProcedure &AProcedure, TOrviScope ABlockScope)
{
    auto *newForm = dynamic_cast<TOrviNewFormProcedure *>(&AProcedure);
    if (newForm && !dynamic_cast<TOrviOpenFormListProcedure *>(newForm) &&
        (ABlockScope == lsForm || ABlockScope == lsTempateFunc))
        newForm->SetTarget(QStringLiteral("dlg"));
}

// An assignment goes into a condition block, any other kind into a graph block.
std::unique_ptr<TOrviClientCodeBlock> NewBlockFor(const TOrviClientProcedure &AProcedure)
{
    if (dynamic_cast<const TOrviAssignValueProcedure *>(&AProcedure))
        return std::make_unique<TOrviConditionCodeBlock>();
    return std::make_unique<TOrviGraphCodeBlock>();
}

} // namespace CodeBlockSelectViewP

TCodeBlockSelectView::TCodeBlockSelectView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("请选择操作"));
    resize(420, 460);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("FProcedurePanelView"));
    auto *panes = new QHBoxLayout(panel);
    panes->setContentsMargins(0, 0, 0, 0);
    panes->setSpacing(0);
    FGroupView = TOrviVornGridNaviTreeView::CreateDef(*panel);
    FGroupView->setObjectName(QStringLiteral("FGroupView"));
    FGroupView->setFixedWidth(0);
    auto *content = new QWidget(panel);
    content->setObjectName(QStringLiteral("FContentPnl"));
    panes->addWidget(content, 1);
    FProcedureListGrid = &CodeBlockPickers::CreateCodeBlockList(*content, "FProcedureListGrid", 21, {3, 1, 0, 0},
                                                                [this] { ConfirmSelect(); });
    layout->addWidget(panel, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("btnToolBar"));
    connect(buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定")), &QPushButton::clicked, this,
            [this] { ConfirmSelect(); });
    connect(buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this,
            [this] { done(mrCancel); });
    layout->addWidget(buttons);
    FProcedureTypeClickHelper.Init(
        *FGroupView,
        [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
            if (ANode && !FUpdateCtrl.IsUpdating())
                RefreshProcedureList(ANode->Note());
        },
        false, false, true);
}

TCodeBlockSelectView::~TCodeBlockSelectView() = default;

void TCodeBlockSelectView::InitParam(TOrviClientFormula &AFormula, TOrviScope ABlockScope)
{
    FClientFormula = &AFormula;
    FBlockScope = ABlockScope;
    {
        const TOrviUpdateScope update(FUpdateCtrl);
        FillGroups();
    }
    RefreshProcedureList(CodeBlockSelectViewP::AllKey);
}

void TCodeBlockSelectView::FillGroups()
{
    const TOrviUpdateScope update(*FGroupView);
    TGxTree &tree = FGroupView->Tree();
    tree.Clear();
    using namespace CodeBlockSelectViewP;
    TGxTreeNode *all = AddGroupNode(tree, nullptr, QStringLiteral("全部"), AllKey);
    for (const TProcedureGroup &group : ProcedureGroups)
        if (!group.FormOnly || FBlockScope == lsForm)
            AddGroupNode(tree, all, QString::fromUtf16(group.Caption), QString::fromUtf16(group.Key));
    all->Expand();
    FGroupView->SetCurRow(FGroupView->TreeRow());
}

void TCodeBlockSelectView::RefreshProcedureList(const QString &AGroupKey)
{
    const TOrviUpdateScope update(*FProcedureListGrid);
    TGxTree &tree = FProcedureListGrid->Tree();
    tree.Clear();
    const TOrviProcedureRegister &procedures = TOrviProcedureRegister::Instance();
    for (int i = 0; i < procedures.Count(); ++i) {
        const TOrviProcedureRegisterItem &item = procedures.Items(i);
        if (CodeBlockSelectViewP::IsListed(item, FBlockScope, AGroupKey))
            CodeBlockSelectViewP::AddGroupNode(tree, nullptr, item.ProcedureCaption, item.ProcedureName);
    }
    FProcedureListGrid->SetCurRow(FProcedureListGrid->TreeRow());
}

void TCodeBlockSelectView::ConfirmSelect()
{
    if (!FProcedureListGrid->CurNode()) {
        ShowWarnMsg(QStringLiteral("请选择一个操作"), QStringLiteral("警告"));
        return;
    }
    done(mrOk);
}

TOrviClientCodeBlock *TCodeBlockSelectView::AddCodeBlock() const
{
    const TGxTreeNode &row = *FProcedureListGrid->CurNode();
    std::unique_ptr<TOrviClientProcedure> procedure = TOrviProcedureRegister::Instance().CreateProcedure(row.Note());
    procedure->InitBizTemplate(FClientFormula->BizTemplate());
    TOrviClientCodeBlock *block = FClientFormula->AddCodeBlock(CodeBlockSelectViewP::NewBlockFor(*procedure));
    if (auto *graph = dynamic_cast<TOrviGraphCodeBlock *>(block)) {
        CodeBlockSelectViewP::AdjustTarget(*procedure, FBlockScope);
        graph->AddDefalut(std::move(procedure));
    } else {
        static_cast<TOrviConditionCodeBlock *>(block)->AddProcedure(std::move(procedure));
    }
    block->Caption = FClientFormula->GetNewBlockCaption(row.Caption());
    block->Scopes = ScopesOf({FBlockScope});
    return block;
}

bool TCodeBlockSelectView::Execute(TOrviClientFormula &AFormula, TOrviScope ABlockScope,
                                   TOrviClientCodeBlock *&ACodeBlock)
{
    TCodeBlockSelectView view;
    view.InitParam(AFormula, ABlockScope);
    if (!view.ShowDlg())
        return false;
    ACodeBlock = view.AddCodeBlock();
    return true;
}
