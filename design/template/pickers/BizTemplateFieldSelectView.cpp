/*
 * Picks fields from a tree of all the template's tables, either several by tick or one by the
 * current row. Each Execute builds a local view, calls InitTree to set the mode and fill the tree,
 * marks the starting choice where it has one, runs the dialog and writes its results only after
 * OK. FIsSelectSingleField decides what counts as a choice, and ConfirmSelect keeps the dialog
 * open until there is one, so the code after ShowDlg can rely on it.
 */
#include "BizTemplateFieldSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "ResourceManager.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TBizTemplateFieldSelectView::TBizTemplateFieldSelectView(QWidget *AOwner) : TOrviDropDownBaseView(AOwner)
{
    // Shown modally with a dialog border: leaving the application must not
    // hide it while its modal loop runs.
    setWindowFlags(Qt::Dialog);
    SetAutoHide(false);
    setWindowTitle(QStringLiteral("数据项选择"));
    resize(331, 428);
    CreateControls();
}

TBizTemplateFieldSelectView::~TBizTemplateFieldSelectView() = default;

void TBizTemplateFieldSelectView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvTableProp = new TVornTreeView(this);
    tvTableProp->setObjectName(QStringLiteral("tvTableProp"));
    tvTableProp->SetExpandRowCount(0);
    tvTableProp->SetOptions(tvTableProp->Options() + TGridOptions{goRowSelect});
    tvTableProp->SetShowNodeIcon(true);
    if (TResourceManager *resources = TResourceManager::Instance())
        tvTableProp->SetImageList(&resources->imgListTable);
    // A double click confirms in single mode only; with several fields to tick it would close the
    // dialog too early. It goes through ConfirmSelect, so a double click on a table row leaves the
    // dialog open.
    tvTableProp->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int,
                                      int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble) && FIsSelectSingleField)
            ConfirmSelect();
    };
    tvTableProp->OnTreeNodeCheckChanged = [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { DoCheckChanged(ANode); };
    layout->addWidget(tvTableProp, 1);
    auto *btnToolBar = new TOrviDlgButtonPanel(this, QStringLiteral("btnToolBar"));
    btnOK = btnToolBar->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = btnToolBar->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(btnToolBar);
    connect(btnOK, &QPushButton::clicked, this, [this] { ConfirmSelect(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TBizTemplateFieldSelectView::InitTree(IOrviBizTemplate *ATemplate, bool IsShowStateField, bool AIsMultiple)
{
    // The mode must be known before the tree is built, since check changes raised from then on are
    // judged by it. FFieldTypeRestrict is read here too, so a caller must set it beforehand. The
    // builder is kept in a member and lives as long as the view.
    FIsSelectSingleField = !AIsMultiple;
    FTemplateFieldTreeBuilder = std::make_unique<TOrviBizTemplateTreeBuilder>();
    FTemplateFieldTreeBuilder->BuildTemplateFieldTree(ATemplate, *tvTableProp, FFieldTypeRestrict, AIsMultiple,
                                                      AIsMultiple, IsShowStateField, true);
    // StartOn counts on this: with every node expanded, each node has a row of its own.
    tvTableProp->ExpandAll();
}

void TBizTemplateFieldSelectView::StartOn(const TOrviField *AField)
{
    // A null field ends the loop before its first pass and leaves the current row alone. If the
    // field occurs more than once, its first node is taken.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; AField && i < tree.Count(); ++i)
        if (TOrviBizTemplateTreeBuilder::GetField(tree.Items(i)) == AField) {
            // Node i stands i rows below the first tree row: with TreeRow() at 1, node 4 is row 5.
            // This holds only while no node is collapsed.
            tvTableProp->SetCurRow(tvTableProp->TreeRow() + i);
            return;
        }
}

void TBizTemplateFieldSelectView::TickFields(const std::vector<TOrviField *> &AFields)
{
    // Used in the list form, where DoCheckChanged returns at once, so several ticks can stand side
    // by side. Listed fields that the tree doesn't contain are passed over and will be missing
    // from the result.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const TOrviField *field = TOrviBizTemplateTreeBuilder::GetField(tree.Items(i));
        if (field && std::find(AFields.begin(), AFields.end(), field) != AFields.end())
            tree.Items(i)->SetChecked(true);
    }
}

std::vector<TGxTreeNode *> TBizTemplateFieldSelectView::TickedFieldNodes() const
{
    // Table nodes can be ticked as well, so IsFieldNode filters them out. The nodes belong to the
    // tree and are valid only as long as the view.
    std::vector<TGxTreeNode *> nodes;
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (TOrviBizTemplateTreeBuilder::IsFieldNode(tree.Items(i)) && tree.Items(i)->Checked())
            nodes.push_back(tree.Items(i));
    return nodes;
}

// One field at a time in the single forms: a new mark clears the others.
void TBizTemplateFieldSelectView::DoCheckChanged(TGxTreeNode *ANode)
{
    // Clearing a mark also ends here, because the node is then no longer checked; having no mark
    // at all is therefore allowed. FIsChange stops the handler from entering itself while it
    // clears the other marks below.
    if (!FIsSelectSingleField || FIsChange || !ANode || !ANode->Checked())
        return;
    FIsChange = true;
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.Items(i) != ANode && tree.Items(i)->Checked())
            tree.Items(i)->SetCheckState(csUnChecked);
    FIsChange = false;
}

void TBizTemplateFieldSelectView::ConfirmSelect()
{
    // Single mode looks at the current row and ignores check marks; multiple mode needs one ticked
    // field node, so a ticked table without ticked fields isn't enough.
    const bool ready = FIsSelectSingleField ? TOrviBizTemplateTreeBuilder::IsFieldNode(tvTableProp->CurNode())
                                            : !TickedFieldNodes().empty();
    if (ready)
        done(mrOk);
}

bool TBizTemplateFieldSelectView::Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField,
                                          QString &ASelectPropNameList)
{
    if (!ATemplate)
        return false;
    // This form starts with nothing ticked: the text passed in is not read, only replaced after
    // OK. A path is taken from the node and not from the field, since it depends on the place in
    // the tree.
    TBizTemplateFieldSelectView view;
    view.InitTree(ATemplate, IsShowStateField, true);
    if (!view.ShowDlg())
        return false;
    QStringList paths;
    for (const TGxTreeNode *node : view.TickedFieldNodes())
        paths << TOrviBizTemplateTreeBuilder::GetNodeExpress(node);
    ASelectPropNameList = paths.join(u',');
    return true;
}

bool TBizTemplateFieldSelectView::Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField,
                                          std::vector<TOrviField *> &ASelectPropList)
{
    if (!ATemplate)
        return false;
    TBizTemplateFieldSelectView view;
    view.InitTree(ATemplate, IsShowStateField, true);
    view.TickFields(ASelectPropList);
    if (!view.ShowDlg())
        return false;
    // Cleared only now, so a cancelled dialog leaves the caller's list whole.
    ASelectPropList.clear();
    for (const TGxTreeNode *node : view.TickedFieldNodes())
        ASelectPropList.push_back(TOrviBizTemplateTreeBuilder::GetField(node));
    return true;
}

bool TBizTemplateFieldSelectView::Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField,
                                          TOrviField *&ASelectProp)
{
    // Forwards to the longer form with an empty set of field types and drops the table it answers.
    TOrviObjectField *table = nullptr;
    return Execute(ATemplate, {}, IsShowStateField, table, ASelectProp);
}

bool TBizTemplateFieldSelectView::Execute(IOrviBizTemplate *ATemplate, TOrviFieldTypes AFieldTypeRestric,
                                          bool IsShowStateField, TOrviObjectField *&ABizClass,
                                          TOrviField *&ASelectProp)
{
    if (!ATemplate)
        return false;
    TBizTemplateFieldSelectView view;
    // The order matters: the type restriction goes into building the tree, and StartOn needs the
    // finished, expanded tree.
    view.FFieldTypeRestrict = AFieldTypeRestric;
    view.InitTree(ATemplate, IsShowStateField, false);
    view.StartOn(ASelectProp);
    if (!view.ShowDlg())
        return false;
    // ConfirmSelect let the dialog close with OK only on a field row, so the current node has a
    // field here. Both answers are taken from it before the view and its tree are destroyed.
    const TGxTreeNode *node = view.tvTableProp->CurNode();
    ASelectProp = TOrviBizTemplateTreeBuilder::GetField(node);
    ABizClass = TOrviBizTemplateTreeBuilder::GetFieldTableMapClassObj(node);
    return true;
}
