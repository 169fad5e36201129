#include "TemplateObjFieldSelectView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviBizTemplateTreeBuilder.h"
#include "OrviDlgButtonPanel.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "OrviTemplate.h"
#include "VornTreeView.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

TTemplateObjFieldSelectView::TTemplateObjFieldSelectView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("对象数据项选择"));
    setFixedSize(376, 457);
    CreateControls();
}

TTemplateObjFieldSelectView::~TTemplateObjFieldSelectView() = default;

void TTemplateObjFieldSelectView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvField = new TVornTreeView(this);
    tvField->setObjectName(QStringLiteral("tvField"));
    tvField->SetExpandRowCount(0);
    tvField->SetShowTreeLine(true);
    tvField->SetAlwaysShowTreeCheckBox(true);
    tvField->SetCascadeChecks(true);
    tvField->SetShowNodeIcon(false);
    layout->addWidget(tvField, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("pnlButtons"));
    btnClear = buttons->AddButton(QStringLiteral("btnClear"), QStringLiteral("清空"));
    btnOK = buttons->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(btnClear, &QPushButton::clicked, this, [this] { ClearTicks(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TTemplateObjFieldSelectView::InitView(const TOrviBizClassList &AObjList, IOrviBizClass *AMainObj,
                                           const TOrviFieldList &ASelectField)
{
    const TOrviGridUpdateBracket bracket(*tvField);
    TGxTree &tree = tvField->Tree();
    tree.Clear();
    if (!AMainObj)
        return;
    TGxTreeNode *root = tree.AddNode(nullptr);
    root->SetCaption(QStringLiteral("本表单"));
    root->SetNote(TOrviBizTemplateTreeBuilder::TableNote);
    AddTable(root, *AMainObj, ASelectField);
    for (IOrviBizClass *table : AObjList) {
        if (!table || table->IsSame(AMainObj))
            continue;
        TGxTreeNode *node = tree.AddNode(root);
        node->SetCaption(table->GetCaption());
        node->SetNote(TOrviBizTemplateTreeBuilder::TableNote);
        AddTable(node, *table, ASelectField);
    }
}

void TTemplateObjFieldSelectView::AddTable(TGxTreeNode *ANode, const IOrviBizClass &ATable,
                                           const TOrviFieldList &ASelectField)
{
    for (int i = 0; i < ATable.GetBasePropDefineCount(); ++i) {
        TOrviField *field = ATable.GetBasePropDefine(i);
        if (!field)
            continue;
        TGxTreeNode *node = ANode->AddChild();
        node->SetCaption(field->Caption());
        node->SetNote(TOrviBizTemplateTreeBuilder::FieldNote);
        node->SetData(field);
        if (std::find(ASelectField.begin(), ASelectField.end(), field) != ASelectField.end())
            node->SetChecked(true);
    }
}

// Unticking the root alone would leave a partial mark on it.
void TTemplateObjFieldSelectView::ClearTicks()
{
    const TGxTree &tree = tvField->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        tree.Items(i)->SetCheckState(csUnChecked);
}

void TTemplateObjFieldSelectView::GetSelectField(TOrviFieldList &ASelectField) const
{
    ASelectField.clear();
    const TGxTree &tree = tvField->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (TOrviField *field = TOrviBizTemplateTreeBuilder::GetField(tree.Items(i)); field && tree.Items(i)->Checked())
            ASelectField.push_back(field);
}

bool TTemplateObjFieldSelectView::Execute(const TOrviBizClassList &AObjList, IOrviBizClass *AMainObj,
                                          TOrviFieldList &ASelectField)
{
    TTemplateObjFieldSelectView view;
    view.InitView(AObjList, AMainObj, ASelectField);
    if (!view.ShowDlg())
        return false;
    view.GetSelectField(ASelectField);
    return true;
}

bool TTemplateObjFieldSelectView::ExecuteForTemplate(const TOrviTemplate &ATemplate, TOrviFieldList &ASelectField)
{
    TOrviTableMap *master = ATemplate.GetMasterTableMap();
    TOrviBizClassList tables{master};
    for (TOrviTableMap *table : ATemplate.TableMaps())
        if (table != master)
            tables.push_back(table);
    return Execute(tables, master, ASelectField);
}
