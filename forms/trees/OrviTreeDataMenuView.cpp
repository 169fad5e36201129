#include "OrviTreeDataMenuView.h"

#include "GxFixedCellStyle.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviVornGridNaviTreeView.h"

#include <Screen.h>
#include <VclKeys.h>

#include <QtGui/QKeyEvent>
#include <QtWidgets/QVBoxLayout>

namespace {

// Hot-track RGB(20, 62, 14); parent nodes and the current row RGB(36, 104, 27).
constexpr TColor TreeDataMenuHotTrackColor = 933396;
constexpr TColor TreeDataMenuActiveRowColor = 1796132;

} // namespace

TOrviTreeDataMenuView::TOrviTreeDataMenuView(QWidget *AOwner, const TOrviOnTreeViewEvent &AInitTreeView)
    : TOrviPopupMenuView(AOwner)
{
    InitTree(AInitTreeView);
}

TOrviTreeDataMenuView::~TOrviTreeDataMenuView()
{
    FTreeNodeActionHelper.reset();
}

void TOrviTreeDataMenuView::InitTree(const TOrviOnTreeViewEvent &AInitTreeView)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 1);
    FTreeDataGrid = new TOrviVornGridNaviTreeView(this);
    layout->addWidget(FTreeDataGrid);
    TOrviVornGridNaviTreeView &tree = *FTreeDataGrid;
    tree.SetFixedColCount(0);
    tree.SetFixedRowCount(0);
    tree.SetDefaultFixedRowHeight(0);
    tree.SetDefaultFixedColWidth(0);
    tree.SetFixedRowFirstNo(-1);
    tree.SetRowCount(1);
    tree.SetColCount(2);
    tree.setVisible(true);
    tree.SetVisualStyle(vsExcel2010);
    tree.SetShowTreeLine(false);
    tree.SetBgColor(plat::SystemColor(plat::COLOR_BTNFACE));
    tree.ActiveRowStyle().SetUseGradientBg(false);
    tree.ActiveRowStyle().SetIsShowGripColor(false);
    tree.SetHotTrackColor(TreeDataMenuHotTrackColor);
    tree.SetParentNodeColor(TreeDataMenuActiveRowColor);
    tree.ActiveRowStyle().SetBgColor(TreeDataMenuActiveRowColor);
    tree.SetDefaultRowHeight(DefaultRowHeight);
    if (AInitTreeView)
        AInitTreeView(this, FTreeDataGrid);
    FTreeNodeActionHelper = std::make_unique<TOrviTreeNodeActionHelper>();
    FTreeNodeActionHelper->Init(
        tree, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) { CloseAndSelect(ANode); }, false, false, false);
}

void TOrviTreeDataMenuView::UpdateData()
{
    if (OnLoadData)
        OnLoadData(this, FTreeDataGrid);
}

void TOrviTreeDataMenuView::UpdateData2(const TOrviOnTreeViewProc &AProc)
{
    if (AProc)
        AProc(this, FTreeDataGrid);
}

int TOrviTreeDataMenuView::GetContentHeight() const
{
    int height = 0;
    for (int row = 1; row < FTreeDataGrid->RowCount(); ++row)
        height += FTreeDataGrid->GetRowHeights(row);
    return height + 1;
}

bool TOrviTreeDataMenuView::CanHide()
{
    return !FIsOnSelecting && TOrviPopupMenuView::CanHide();
}

bool TOrviTreeDataMenuView::DoHandleKeyDown(const QKeyEvent &AEvent)
{
    if (AEvent.modifiers().testFlag(Qt::AltModifier)) {
        CloseUp();
        return false;
    }
    if (AEvent.key() == Qt::Key_Shift || !isVisible())
        return false;
    switch (plat::VirtualKey(AEvent.key())) {
    case plat::VK_RETURN:
        if (TGxTreeNode *node = FTreeDataGrid->RowCount() > 1 ? FTreeDataGrid->CurNode() : nullptr)
            CloseAndSelect(node);
        return true;
    case plat::VK_UP:
        MoveCurrentRow(-1);
        return true;
    case plat::VK_DOWN:
        MoveCurrentRow(1);
        return true;
    default:
        return false;
    }
}

// Within rows 1 to the last; fewer than two rows move nothing.
void TOrviTreeDataMenuView::MoveCurrentRow(int AStep)
{
    TOrviVornGridNaviTreeView &tree = *FTreeDataGrid;
    tree.SetCurCol(1);
    const int target = tree.CurRow() + AStep;
    if (tree.RowCount() < 2 || target < 1 || target >= tree.RowCount())
        return;
    tree.SetCurRow(target);
    tree.update();
}

void TOrviTreeDataMenuView::CloseAndSelect(TGxTreeNode *ANode)
{
    CloseUp();
    SelectNode(ANode);
}

void TOrviTreeDataMenuView::SelectNode(TGxTreeNode *ANode)
{
    if (!OnSelect)
        return;
    struct TSelecting
    {
        bool &Flag;
        explicit TSelecting(bool &AFlag) : Flag(AFlag) { Flag = true; }
        ~TSelecting() { Flag = false; }
    } selecting(FIsOnSelecting);
    OnSelect(this, ANode);
}
