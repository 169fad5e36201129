/*
 * Lets the user tick fields of one table at a time in a modal dialog. Execute builds the view,
 * InitView fills the table combo and picks the starting table, and cbbTableChange rebuilds the
 * tree for it; after OK the ticked nodes are read back as field pointers. The tree itself is the
 * one store of the ticks, so each rebuild starts from nothing ticked. The field pointers sit in
 * the nodes' data and are compared by address.
 */
#include "BizClassFieldSelectView.h"

#include "GxFixedCellStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviBizClassViewHelper.h"
#include "OrviDlgButtonPanel.h"
#include "OrviGridUpdateBracket.h"
#include "OrviImageComboBox.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"
#include "ResourceManager.h"
#include "VornTreeView.h"
#include "WidgetKit.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace BizClassFieldSelectViewP {

// The caption is wrapped in an anchor because QLabel emits linkActivated only for links; the "#"
// target is never opened. The caption goes in as HTML, so markup characters in it would be
// interpreted.
QLabel *AddLinkLabel(QWidget &AParent, QHBoxLayout &ALayout, const QString &AName, const QString &ACaption)
{
    return WidgetKit::Laid(ALayout,
                           WidgetKit::Captioned<QLabel>(AParent, AName, QStringLiteral("<a href=\"#\">%1</a>").arg(ACaption)));
}

} // namespace BizClassFieldSelectViewP

TBizClassFieldSelectView::TBizClassFieldSelectView(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("数据项选择"));
    resize(291, 384);
    CreateControls();
}

TBizClassFieldSelectView::~TBizClassFieldSelectView() = default;

void TBizClassFieldSelectView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tvTableProp = new TVornTreeView(this);
    tvTableProp->setObjectName(QStringLiteral("tvTableProp"));
    tvTableProp->SetExpandRowCount(0);
    // The options are added to those the tree already has, so its defaults stay in force.
    tvTableProp->SetOptions(tvTableProp->Options() + TGridOptions{goRowSelect, goRowSizing, goColSizing,
                                                                  goUnequalRowHeight, goFixedRowShowNo,
                                                                  goFixedColShowNo, goAlwaysShowSelection,
                                                                  goShowTreeLine});
    tvTableProp->SetAllowDragTreeNode(false);
    tvTableProp->SetVisualStyle(vsExcel2010);
    tvTableProp->SetGridLineColor(14539994);
    tvTableProp->SetShowNodeIcon(false);
    // Without a resource manager the tree just goes without images.
    if (TResourceManager *resources = TResourceManager::Instance())
        tvTableProp->SetImageList(&resources->imgListTable);
    layout->addWidget(tvTableProp, 1);
    layout->addWidget(CreateTablePanel());
    auto *btnToolBar = new TOrviDlgButtonPanel(this, QStringLiteral("btnToolBar"));
    btnOK = btnToolBar->AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    btnCancel = btnToolBar->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(btnToolBar);
    // OK goes through a check that may refuse to close, while Cancel closes at once.
    connect(btnOK, &QPushButton::clicked, this, [this] { btnToolBarClickOk(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

// Builds the row below the tree and returns it for the caller to place in the layout. The handlers
// are connected while the combo is still empty, so later changes of its index reach cbbTableChange
// unless signals are blocked.
QWidget *TBizClassFieldSelectView::CreateTablePanel()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    auto *lbl1 = new QLabel(QStringLiteral("数据表"), panel);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    QFont bold = lbl1->font();
    bold.setBold(true);
    lbl1->setFont(bold);
    row->addWidget(lbl1);
    cbbTable = new TOrviImageComboBox(panel);
    cbbTable->setObjectName(QStringLiteral("cbbTable"));
    cbbTable->setFixedWidth(130);
    cbbTable->setStyleSheet(QStringLiteral("color: red"));
    if (TResourceManager *resources = TResourceManager::Instance())
        cbbTable->SetImages(&resources->imgListTable);
    row->addWidget(cbbTable);
    row->addStretch();
    lblSelectAll = BizClassFieldSelectViewP::AddLinkLabel(*panel, *row, QStringLiteral("lblSelectAll"),
                                                          QStringLiteral("全选"));
    lblInvertSelect = BizClassFieldSelectViewP::AddLinkLabel(*panel, *row, QStringLiteral("lblInvertSelect"),
                                                             QStringLiteral("反选"));
    connect(cbbTable, &QComboBox::currentIndexChanged, this, [this] { cbbTableChange(); });
    connect(lblSelectAll, &QLabel::linkActivated, this, [this] { SelectAll(); });
    connect(lblInvertSelect, &QLabel::linkActivated, this, [this] { InvertSelect(); });
    return panel;
}

void TBizClassFieldSelectView::InitView(IOrviBizTemplate *ATemplate, bool IsShowStateField,
                                        const std::vector<TOrviField *> &ASelectPropList)
{
    // The flags are set before the combo is filled, since filling may change its index and so run
    // cbbTableChange, which reads them.
    FTemplate = ATemplate;
    FIsShowStateField = IsShowStateField;
    FIsShowCheckBox = true;
    TOrviBizClassViewHelper::InitBizClassCtrl(ATemplate, *cbbTable, QStringLiteral("本表单"));
    // The dialog opens on the table of the first listed field. If that table can't be found, start
    // is set back to the template, whatever the failed call left in it.
    IOrviBizClass *start = ATemplate;
    if (!ASelectPropList.empty() && !TOrviBizTemplateHelper::GetBizClass(ASelectPropList.front(), start))
        start = ATemplate;
    // Setting the index emits a signal only if the index really changes. With signals blocked and
    // one direct call below, the tree is rebuilt by that call in both cases. A table missing from
    // the combo gives a negative index and falls back to the first entry.
    const QSignalBlocker blocker(cbbTable);
    if (TOrviBizClassViewHelper::UpdateBizClassCtrlIndex(*cbbTable, start) < 0)
        cbbTable->setCurrentIndex(0);
    cbbTableChange();
    // Must follow cbbTableChange, which replaces the nodes and clears their marks.
    CheckFields(ASelectPropList);
}

void TBizClassFieldSelectView::cbbTableChange()
{
    // An entry without a table object passes a null class on, so the tree is still updated and
    // doesn't keep the fields of the table shown before.
    const TOrviObjectField *table = TOrviBizClassViewHelper::GetBizClass(*cbbTable, cbbTable->currentIndex());
    TOrviBizClassViewHelper::UpdateTableDataProps(tvTableProp->TreeVirtualRoot(), table ? table->BizClass() : nullptr,
                                                  FIsShowStateField, {}, 6, 9);
    if (!FIsShowCheckBox)
        return;
    // Each node gets an explicit unchecked state, so the other methods start from a known one.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        tree.Items(i)->SetCheckState(csUnChecked);
}

void TBizClassFieldSelectView::CheckFields(const std::vector<TOrviField *> &AFields)
{
    // Held to the end of the method, so the whole run of check marks falls inside one update of
    // the grid. Nodes not in the list are left as they are, and listed fields of another table
    // find no node and are dropped.
    const TOrviGridUpdateBracket bracket(*tvTableProp);
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i) {
        const auto *field = static_cast<TOrviField *>(tree.Items(i)->Data());
        if (std::find(AFields.begin(), AFields.end(), field) != AFields.end())
            tree.Items(i)->SetCheckState(csChecked);
    }
}

std::vector<TOrviField *> TBizClassFieldSelectView::CheckedFields() const
{
    // Walks the tree from the top, so the result has the order of the rows and not the order in
    // which they were ticked. Nodes without a field in their data are skipped.
    std::vector<TOrviField *> fields;
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (auto *field = static_cast<TOrviField *>(tree.Items(i)->Data()); field && tree.Items(i)->Checked())
            fields.push_back(field);
    return fields;
}

void TBizClassFieldSelectView::SelectAll()
{
    // Nodes already checked are left alone, so they raise no needless change.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (!tree.Items(i)->Checked())
            tree.Items(i)->SetCheckState(csChecked);
}

void TBizClassFieldSelectView::InvertSelect()
{
    // Whatever isn't checked becomes checked, so with nothing ticked this gives the same result as
    // SelectAll.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        tree.Items(i)->SetCheckState(tree.Items(i)->Checked() ? csUnChecked : csChecked);
}

// No message: OK without a check mark is ignored.
void TBizClassFieldSelectView::btnToolBarClickOk()
{
    // The first checked node is enough to close; the fields are collected afterwards by Execute.
    const TGxTree &tree = tvTableProp->Tree();
    for (int i = 0; i < tree.Count(); ++i)
        if (tree.Items(i)->Checked()) {
            done(mrOk);
            return;
        }
}

bool TBizClassFieldSelectView::Execute(IOrviBizTemplate *ATemplate, bool IsShowStateField,
                                       std::vector<TOrviField *> &ASelectPropList)
{
    // The caller's list is written only after OK, so a cancelled dialog leaves it as it was. The
    // view is a local without a parent and is gone on return; the pointers handed back are the
    // caller's own fields.
    if (!ATemplate)
        return false;
    TBizClassFieldSelectView view;
    view.InitView(ATemplate, IsShowStateField, ASelectPropList);
    if (!view.ShowDlg())
        return false;
    ASelectPropList = view.CheckedFields();
    return true;
}
