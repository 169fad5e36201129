/*
 * Runs the drop-down of one list column: the user sorts, opens the custom dialog or ticks distinct
 * values, and a filter choice is written to the filter item and passed on through SaveFilterItem.
 * UpdateFilterItem starts an opening: it sets up the menus, then UpdateFilerTree takes a snapshot
 * of the cells and hands it to a background builder, whose answer ShowValues turns into nodes.
 * FTreeState decides what the nodes mean, since Root() gives null until the values are in. Hiding
 * the view bars a running builder from calling back.
 */
#include "OrviExcelFilterView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizField.h"
#include "OrviException.h"
#include "OrviExcelFilter.h"
#include "OrviGridUpdateBracket.h"
#include "OrviMultiBizObjectSet.h"
#include "OrviPropDefine.h"
#include "OrviThread.h"
#include "ScreenCursor.h"
#include "VornTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

#include <exception>

namespace OrviExcelFilterViewP {

// The Data of the "(空白)" node points here.
const char EmptyValueMarker = 0;

QString EmptyValueCaption()
{
    return QStringLiteral("(空白)");
}

TGxTreeNode *AddValueNode(TGxTree &ATree, TGxTreeNode *ARoot, const QString &ACaption, bool AChecked)
{
    TGxTreeNode *node = ATree.AddNode(ARoot);
    node->SetCaption(ACaption);
    node->SetCheckState(AChecked ? csChecked : csUnChecked);
    return node;
}

// With 5 values, 5 checked gives a checked root, 2 a partly checked one and 0 an unchecked one.
// ShowValues calls it with at least one child, so 0 of 0 does not arise.
TGxTreeCheckState RootState(int AChecked, int ACount)
{
    if (AChecked == ACount)
        return csChecked;
    return AChecked > 0 ? csPartiallyChecked : csUnChecked;
}

} // namespace OrviExcelFilterViewP

TExcelFilterView::TExcelFilterView(QWidget *AOwner) : TOrviBaseFilerView(AOwner)
{
    SetCaption(QStringLiteral("排序"));
    CreateControls();
    // The dialog has no owner widget and is held by FFilterView, so it can stay open after this
    // drop-down hides. Its handlers capture this view, which owns it and so outlives it.
    FFilterView = TFilterView::BuildFilterView(
        nullptr,
        [this](TOrviFilterItem *AFilterItem, bool IsDel) {
            // The flag is set before the save so that the handler sees which kind of filter the
            // item now carries; DoOK sets it back to false for a value list.
            if (auto *item = dynamic_cast<TOrviExcelFilterItem *>(AFilterItem))
                item->UseCustomFilter = true;
            SaveFilterItem(AFilterItem, IsDel);
        },
        // The owner's values when it offers some, else the list table's.
        [this](TOrviFilterItem *AFilterItem, QStringList &AValueList) {
            if (OnGetFilerValues)
                OnGetFilerValues(AFilterItem, AValueList);
            else if (FListTable && AFilterItem)
                AValueList = OrviDistinctFieldTexts(*FListTable, AFilterItem->FieldName());
        },
        true);
    FFilterView->SetAllowFuzzyFilter(true);
    UpdateSortBtnsVisible(false);
}

// The builder's callback captures this view, so it has to be barred before the members go.
TExcelFilterView::~TExcelFilterView()
{
    CancelBuilder();
}

void TExcelFilterView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    tbFilter = new QToolBar(this);
    tbFilter->setOrientation(Qt::Vertical);
    tbFilter->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnSortAsc = tbFilter->addAction(QStringLiteral("升序"), this, [this] { DoSort(false); });
    btnSortDesc = tbFilter->addAction(QStringLiteral("降序"), this, [this] { DoSort(true); });
    btnDeleteFilter = tbFilter->addAction(QStringLiteral("清除筛选"), this, [this] { DoDeleteFilter(); });
    mnuCustomFilter = new QMenu(this);
    subItemCustomFilter = tbFilter->addAction(QStringLiteral("筛选"));
    subItemCustomFilter->setMenu(mnuCustomFilter);
    subItemCustomFilter->setCheckable(true);
    layout->addWidget(tbFilter);
    tvCheck = new TVornTreeView(this);
    tvCheck->SetExpandRowCount(0);
    tvCheck->SetShowTreeLine(true);
    tvCheck->SetAlwaysShowTreeCheckBox(true);
    tvCheck->SetCascadeChecks(true);
    // Row 0 is hidden just when the tree has a fixed row; otherwise it would be a value row.
    if (tvCheck->FixedRowCount() > 0)
        tvCheck->SetRowVisible(0, false);
    // The handler reaches btnOK, which is created further down, so no node may change its check
    // before this method ends.
    tvCheck->OnTreeNodeCheckChanged = [this](TGxCustomTreeGrid *, TGxTreeNode *) { UpdateOKEnabled(); };
    layout->addWidget(tvCheck, 1);
    auto *buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定"), this);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { DoOK(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { hide(); });
    resize(260, 420);
}

void TExcelFilterView::InitParam(TOrviMultiBizObjectSet *AListTable, TOrviExcelFilterManager *AFilterManager)
{
    FListTable = AListTable;
    FFilterManager = AFilterManager;
}

// The test reads FSortProc, not the parameter, which is empty after the move. Passing an empty
// procedure hides the buttons again.
void TExcelFilterView::InitSortProc(TOrviListTableSortProc ASortProc)
{
    FSortProc = std::move(ASortProc);
    UpdateSortBtnsVisible(bool(FSortProc));
}

void TExcelFilterView::UpdateSortBtnsVisible(bool AVisible)
{
    btnSortAsc->setVisible(AVisible);
    btnSortDesc->setVisible(AVisible);
}

// The node is known by the address in its Data, not by its caption, so a cell whose real text is
// "(空白)" still counts as an ordinary value.
bool TExcelFilterView::IsEmptyValueNode(const TGxTreeNode &ANode)
{
    return ANode.Data() == &OrviExcelFilterViewP::EmptyValueMarker;
}

// An item of another class becomes null here: the delete button and the submenu hide, and the tree
// stays at its message node.
void TExcelFilterView::UpdateFilterItem(TOrviFilterItem *AFilterItem)
{
    FFilterItem = dynamic_cast<TOrviExcelFilterItem *>(AFilterItem);
    if (FFilterItem)
        FFilterItem->InitFilterView(FFilterView.get());
    btnDeleteFilter->setVisible(FFilterItem && FFilterItem->HasFilterInfo());
    // A missing item or field counts as Boolean, so RefillCustomFilterMenu, which uses FFilterItem
    // unchecked, runs just when there is an item.
    const bool isBoolean = !FFilterItem || !FFilterItem->Field() || FFilterItem->Field()->FieldType() == lftBoolean;
    subItemCustomFilter->setVisible(!isBoolean);
    if (!isBoolean)
        RefillCustomFilterMenu();
    UpdateFilerTree();
}

void TExcelFilterView::RefillCustomFilterMenu()
{
    subItemCustomFilter->setText(FFilterItem->GetFilterMenuCaption());
    subItemCustomFilter->setChecked(FFilterItem->UseCustomFilter);
    mnuCustomFilter->clear();
    FFilterItem->GetFilterSubMenus([this](const QString &ACaption, std::function<void()> AClick, bool IsSelect) {
        // An empty caption asks for a separator.
        if (ACaption.isEmpty()) {
            mnuCustomFilter->addSeparator();
            return;
        }
        QAction *action = mnuCustomFilter->addAction(ACaption);
        action->setCheckable(IsSelect);
        action->setChecked(IsSelect);
        // The drop-down goes first, so that the dialog an entry opens does not come up beside it.
        connect(action, &QAction::triggered, this, [this, click = std::move(AClick)] {
            hide();
            click();
        });
    });
}

// The dialog and the drop-down are tested separately, so one can be let go while the other stays.
// Call it while the item still exists, as both hold plain pointers to it.
void TExcelFilterView::ReleaseFilterItem(const TOrviFilterItem *AFilterItem)
{
    if (!AFilterItem || FFilterView->FilterItem() == AFilterItem) {
        FFilterView->hide();
        FFilterView->UpdateFilterItem(nullptr);
    }
    if (AFilterItem && FFilterItem != AFilterItem)
        return;
    hide();
    // Hiding a view that is already hidden raises no hide event, so the builder is cancelled here
    // as well.
    CancelBuilder();
    // Its entries open the dialog on the item.
    mnuCustomFilter->clear();
    FFilterItem = nullptr;
}

// The callback is barred before the reference is dropped, because afterwards the view has no way
// to reach the builder. With no builder running this does nothing.
void TExcelFilterView::CancelBuilder()
{
    if (FTreeBuilderCaller)
        FTreeBuilderCaller->SetAllowCallBack(false);
    FTreeBuilderCaller = nullptr;
}

// The message is an ordinary node in the tree, so the state has to change with it: that is what
// keeps Root() from taking the message for the values' root.
void TExcelFilterView::InitTreeView()
{
    const TOrviGridUpdateBracket bracket(*tvCheck);
    tvCheck->Tree().Clear();
    tvCheck->Tree().AddNode(nullptr)->SetCaption(QStringLiteral("正在初始化过滤数据"));
    FTreeState = tsInitialising;
    UpdateOKEnabled();
}

// The old builder is cancelled first, or its late answer would overwrite the new column's tree.
// Without a table, an item or a matching field the tree stays initialising.
void TExcelFilterView::UpdateFilerTree()
{
    CancelBuilder();
    InitTreeView();
    if (!FListTable || !FFilterItem)
        return;
    TOrviBizField *field = FListTable->FindField(FFilterItem->FieldName());
    if (!field)
        return;
    std::vector<TOrviFitlerItemValueTreeBuilder::TCellText> snapshot;
    try {
        plat::SetScreenCursor(Qt::WaitCursor);
        // The guard puts the cursor back when the snapshot throws, too.
        const auto cursor = qScopeGuard([] { plat::SetScreenCursor(std::nullopt); });
        // The missing handler is reported by an exception that the catch below takes, so it ends
        // in an empty tree.
        if (!OnGetBeforeFilterItemList)
            throw EOrviDevMethodNoImpException(QStringLiteral("FilerView"), QStringLiteral("GetBeforeFitlerItemList"));
        std::vector<TOrviExcelFilterItem *> before;
        OnGetBeforeFilterItemList(FFilterItem, before);
        // The cell texts are gathered here, before the builder starts, and moved into it, so the
        // builder works on its own copy.
        snapshot = TOrviFitlerItemValueTreeBuilder::Snapshot(*FListTable, *field, *FFilterItem, before);
    } catch (const std::exception &) {
        // A tree that cannot be built is ready but empty, so that OK says why.
        ShowValues({});
        return;
    }
    // The reference is stored before the start, because CancelBuilder and the callback both work
    // through it.
    FTreeBuilderCaller = TspRef<TOrviCaller>(new TOrviCaller);
    TOrviFitlerItemValueTreeBuilder::Start(FTreeBuilderCaller, std::move(snapshot), this,
                                           [this](const TOrviFitlerItemValueTreeBuilder::TValues &AValues) {
                                               FTreeBuilderCaller = nullptr;
                                               ShowValues(AValues);
                                           });
}

void TExcelFilterView::ShowValues(const TOrviFitlerItemValueTreeBuilder::TValues &AValues)
{
    {
        // The inner block closes both update brackets before the scroll and the OK button are
        // brought up to date.
        const TOrviGridUpdateBracket bracket(*tvCheck);
        TGxTree &tree = tvCheck->Tree();
        // Captions are read when the rows paint: no notice per node.
        tree.BeginUpdate();
        const auto treeUpdate = qScopeGuard([&tree] { tree.EndUpdate(); });
        tree.Clear();
        FTreeState = tsReady;
        if (!AValues.Values.empty() || AValues.HasEmptyValue) {
            TGxTreeNode *root = tree.AddNode(nullptr);
            root->SetCaption(QStringLiteral("全部"));
            int checked = 0;
            for (const TOrviFitlerItemValueTreeBuilder::TValue &value : AValues.Values) {
                OrviExcelFilterViewP::AddValueNode(tree, root, value.Text, value.Visible);
                checked += value.Visible ? 1 : 0;
            }
            if (AValues.HasEmptyValue) {
                TGxTreeNode *empty = OrviExcelFilterViewP::AddValueNode(
                    tree, root, OrviExcelFilterViewP::EmptyValueCaption(), AValues.CheckedEmptyValue);
                // The cast only fits the pointer to SetData; IsEmptyValueNode compares the address
                // and does not read or write through it.
                empty->SetData(const_cast<char *>(&OrviExcelFilterViewP::EmptyValueMarker));
                checked += AValues.CheckedEmptyValue ? 1 : 0;
            }
            // Three values with two visible, plus an unchecked blank node, give 2 of 4 and so a
            // partly checked root. It comes after the loop because both numbers are known only
            // then.
            root->SetCheckState(OrviExcelFilterViewP::RootState(checked, root->ChildCount()));
            root->Expand();
        }
    }
    tvCheck->SetTopRow(tvCheck->FixedRowCount());
    UpdateOKEnabled();
}

// Callers must expect null both while the tree initialises and when it is ready without values.
TGxTreeNode *TExcelFilterView::Root() const
{
    return FTreeState == tsReady ? tvCheck->Tree().VirtualRoot()->FirstChild() : nullptr;
}

// OK stays enabled while the tree initialises, and DoOK then answers a click with a hint. Once
// ready, it needs at least one checked value.
void TExcelFilterView::UpdateOKEnabled()
{
    const TGxTreeNode *root = Root();
    bool anyChecked = root && root->CheckState() != csUnChecked && root->CheckState() != csNone;
    btnOK->setEnabled(FTreeState == tsInitialising || anyChecked);
}

bool TExcelFilterView::CheckFilterCell()
{
    if (Root())
        return true;
    ShowHint(QStringLiteral("没有选择过滤数据"));
    return false;
}

// DoOK has made sure that Root() is not null. With everything checked the item is left without
// values, so no filter remains. Otherwise both sides are stored: of A, B and the blank node with B
// unticked, A and an empty text become visible values and B a filtered one.
void TExcelFilterView::SaveFitlerItemValues()
{
    FFilterItem->ClearFilterInfo();
    const TGxTreeNode *root = Root();
    if (root->CheckState() == csChecked)
        return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        const TGxTreeNode &node = *root->Items(i);
        const QString value = IsEmptyValueNode(node) ? QString() : node.Caption();
        if (node.Checked())
            FFilterItem->AddVisibleValue(value);
        else
            FFilterItem->AddFilterValue(value);
    }
}

// The item is filled and its flag set before SaveFilterItem, so the handler finds the finished
// filter.
void TExcelFilterView::DoOK()
{
    if (!FFilterItem || !CheckFilterCell())
        return;
    SaveFitlerItemValues();
    FFilterItem->UseCustomFilter = false;
    SaveFilterItem(FFilterItem, false);
    hide();
}

// The button shows just for an item with filter info, so there is one to pass on.
void TExcelFilterView::DoDeleteFilter()
{
    SaveFilterItem(FFilterItem, true);
    hide();
}

void TExcelFilterView::DoSort(bool IsDesc)
{
    if (FSortProc && FListTable && FFilterItem)
        FSortProc(FListTable->FindField(FFilterItem->FieldName()), IsDesc);
    hide();
}

// The callback is barred but the reference stays until CancelBuilder runs. A tree caught while
// initialising stays so until the next UpdateFilerTree.
void TExcelFilterView::hideEvent(QHideEvent *AEvent)
{
    if (FTreeBuilderCaller)
        FTreeBuilderCaller->SetAllowCallBack(false);
    TOrviBaseFilerView::hideEvent(AEvent);
}
