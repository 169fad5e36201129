/*
 * Shows a template's tables as a two-level tree and answers the business class of the one chosen.
 * InitView puts the class into each node's data, AcceptSelected takes it from the current node and
 * CancelSelect clears it; both then close the dialog with their result. Execute runs these steps
 * in order for a caller that wants one answer from one dialog.
 */
#include "OrviTemplateTableSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "ResourceManager.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

TOrviTemplateTableSelectView::TOrviTemplateTableSelectView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("选择数据表"));
    resize(375, 238);
    CreateControls();
}

TOrviTemplateTableSelectView::~TOrviTemplateTableSelectView() = default;

void TOrviTemplateTableSelectView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    treeViewTable = new TVornTreeView(this);
    treeViewTable->setObjectName(QStringLiteral("treeViewTable"));
    treeViewTable->SetExpandRowCount(0);
    treeViewTable->SetOptions(treeViewTable->Options() + TGridOptions{goRowSelect});
    treeViewTable->SetTreeOptions(treeViewTable->TreeOptions() + TGxTreeGridOptions{gtoHideRootExpandBox});
    if (TResourceManager *resources = TResourceManager::Instance())
        treeViewTable->SetImageList(&resources->imgListTable);
    treeViewTable->SetShowNodeIcon(true);
    treeViewTable->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int,
                                        int) {
        // A double click arrives as a mouse press with ssDouble set and does the same as OK.
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            AcceptSelected();
    };
    layout->addWidget(treeViewTable, 1);
    dlgBtns1 = new TOrviDlgButtonPanel(this, QStringLiteral("dlgBtns1"));
    btnOK = dlgBtns1->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = dlgBtns1->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(dlgBtns1);
    connect(btnOK, &QPushButton::clicked, this, [this] { AcceptSelected(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelSelect(); });
}

void TOrviTemplateTableSelectView::InitView(IOrviBizTemplate *ATemplate)
{
    TGxTree &tree = treeViewTable->Tree();
    // Emptied before the null test, so a null template leaves an empty tree and not the previous
    // nodes.
    tree.Clear();
    if (!ATemplate)
        return;
    TGxTreeNode *root = tree.AddNode(nullptr);
    root->SetCaption(QStringLiteral("基本信息"));
    // Node data is an untyped pointer that AcceptSelected casts back, so store nothing but an
    // IOrviBizClass pointer here and below.
    root->SetData(ATemplate->GetMasterBizClass());
    root->SetImageIndex(0);
    for (int i = 0; i < ATemplate->GetObjPropDefineCount(); ++i) {
        const TOrviObjectField *table = ATemplate->GetObjPropDefine(i);
        // A definition without a class would have no answer to give when chosen.
        if (!table || !table->BizClass())
            continue;
        TGxTreeNode *node = tree.AddNode(root);
        node->SetCaption(table->Caption());
        node->SetData(table->BizClass());
        // The fill direction's number serves as the picture index, so the image list must keep the
        // enumeration's order: a value of 2 shows picture 2.
        node->SetImageIndex(int(table->BizClass()->GetFillDirection()));
    }
    root->Expand();
    treeViewTable->SetCurRow(treeViewTable->TreeRow());
}

bool TOrviTemplateTableSelectView::GetSelect(IOrviBizClass *&ATable) const
{
    ATable = FSelectTableMap;
    return ATable != nullptr;
}

void TOrviTemplateTableSelectView::AcceptSelected()
{
    const TGxTreeNode *node = treeViewTable->CurNode();
    // With no current node the dialog still closes with OK; GetSelect then answers false and
    // Execute reports no choice.
    FSelectTableMap = node ? static_cast<IOrviBizClass *>(node->Data()) : nullptr;
    done(mrOk);
}

void TOrviTemplateTableSelectView::CancelSelect()
{
    FSelectTableMap = nullptr;
    done(mrCancel);
}

bool TOrviTemplateTableSelectView::Execute(IOrviBizTemplate *ATemplate, IOrviBizClass *&ATable)
{
    if (!ATemplate)
        return false;
    TOrviTemplateTableSelectView view;
    view.InitView(ATemplate);
    IOrviBizClass *table = nullptr;
    if (!view.ShowDlg() || !view.GetSelect(table))
        return false;
    // Written on success only; a cancelled dialog leaves the caller's value as it was.
    ATable = table;
    return true;
}
