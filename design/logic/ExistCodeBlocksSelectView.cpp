/*
 * Lets the user pick an existing code block, either to refer to it or to copy it. Execute runs the
 * whole dialog: InitParam fills one list with the system's blocks and one with the formula's own,
 * ConfirmSelect records which button was used and closes, and Execute then reads the current block
 * of the visible tab. The rows hold plain pointers to blocks that the lists own, so those lists
 * must not lose blocks while the dialog is open.
 */
#include "ExistCodeBlocksSelectView.h"

#include "CodeBlockPickers_p.h"
#include "GxFixedCellStyle.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientFormula.h"
#include "OrviDlgButtonPanel.h"
#include "OrviMessageLayer.h"
#include "OrviSystemCodeBlockList.h"
#include "OrviUpdateScope.h"
#include "WidgetKit.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace ExistCodeBlocksSelectViewP {

// The blocks of AList offered for AScope and not hidden by the designer,
// their rows holding them; the first current.
void FillBlockList(TOrviVornGridNaviTreeView &AGrid, const TOrviList<TOrviClientCodeBlock> &AList, TOrviScope AScope)
{
    // The old rows go first, so a second call replaces the list. If no block passes both tests,
    // the list stays empty, which CurrentBlock and ConfirmSelect allow for.
    const TOrviUpdateScope update(AGrid);
    AGrid.Tree().Clear();
    for (TOrviClientCodeBlock *block : AList)
        if (CodeBlockPickers::IsOfferedIn(block->Scopes, AScope) && TOrviSystemCodeBlockList::GetBlockVisible(block)) {
            TGxTreeNode *row = AGrid.Tree().AddNode(nullptr);
            row->SetCaption(block->Caption);
            row->SetData(block);
        }
    AGrid.SetCurRow(AGrid.TreeRow());
}

} // namespace ExistCodeBlocksSelectViewP

TExistCodeBlocksSelectView::TExistCodeBlocksSelectView(QWidget *AOwner)
    : TApiView(AOwner), FPages(new QTabWidget(this))
{
    setWindowTitle(QStringLiteral("选择要引用的公式"));
    resize(420, 460);
    FPages->setObjectName(QStringLiteral("pgcBlocks"));
    // Builds a tab with its list and returns the list, which lives on as a child of the tab.
    // Confirming from within the list counts as a reference, like "确定"; a copy is made only
    // through its own button.
    const auto addPage = [this](const char *APage, const char *AList, const QString &ACaption) {
        auto *tab = WidgetKit::Named<QWidget>(*FPages, APage);
        FPages->addTab(tab, ACaption);
        TOrviVornGridNaviTreeView &list =
            CodeBlockPickers::CreateCodeBlockList(*tab, AList, 22, {3, 1, 3, 1}, [this] { ConfirmSelect(true); });
        list.SetVisualStyle(vsExcel2010);
        return &list;
    };
    // ActiveList and InitParam know the tabs by position, system 0 and user 1, so these two calls
    // must keep their order.
    FSysBlockListGrid = addPage("tsSystem", "FSysBlockListGrid", QStringLiteral("系统内置"));
    FUserBlockListGrid = addPage("tsCustom", "FUserBlockListGrid", QStringLiteral("用户自定义"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPages, 1);
    auto *buttons = new TOrviDlgButtonPanel(this, QStringLiteral("btnToolBar"));
    connect(buttons->AddButton(QStringLiteral("btnAddRef"), QStringLiteral("确定")), &QPushButton::clicked, this,
            [this] { ConfirmSelect(true); });
    connect(buttons->AddButton(QStringLiteral("btnAddCopy"), QStringLiteral("复制为新公式")), &QPushButton::clicked,
            this, [this] { ConfirmSelect(false); });
    connect(buttons->AddButton(QStringLiteral("btnCancel"), QStringLiteral("取消")), &QPushButton::clicked, this,
            [this] { done(mrCancel); });
    layout->addWidget(buttons);
}

TExistCodeBlocksSelectView::~TExistCodeBlocksSelectView() = default;

void TExistCodeBlocksSelectView::InitParam(TOrviClientFormula &AFormula, TOrviScope ABlockScope)
{
    FClientFormula = &AFormula;
    ExistCodeBlocksSelectViewP::FillBlockList(*FSysBlockListGrid, TOrviSystemCodeBlockList::SystemCodeBlockList(),
                                              ABlockScope);
    ExistCodeBlocksSelectViewP::FillBlockList(*FUserBlockListGrid, AFormula.CodeBlockList(), ABlockScope);
    // Opens on the user's own blocks, even if that list is empty.
    FPages->setCurrentIndex(1);
    FUserBlockListGrid->setFocus();
}

TOrviVornGridNaviTreeView &TExistCodeBlocksSelectView::ActiveList() const
{
    return FPages->currentIndex() == 0 ? *FSysBlockListGrid : *FUserBlockListGrid;
}

TOrviClientCodeBlock *TExistCodeBlocksSelectView::CurrentBlock() const
{
    // The row's data is an untyped pointer. The cast back holds because FillBlockList stores
    // nothing but code blocks there.
    const TGxTreeNode *row = ActiveList().CurNode();
    return row ? static_cast<TOrviClientCodeBlock *>(row->Data()) : nullptr;
}

// Without a current block it warns and leaves the dialog open. Closing with mrOk thus means that a
// block is chosen, which Execute relies on when it clones without a check.
void TExistCodeBlocksSelectView::ConfirmSelect(bool IsAddRef)
{
    if (!CurrentBlock()) {
        ShowWarnMsg(QStringLiteral("请选择一个操作"), QStringLiteral("警告"));
        return;
    }
    FIsAddRef = IsAddRef;
    done(mrOk);
}

// On cancel it returns false and leaves both output parameters untouched. On success ACodeBlock is
// either the chosen block itself or what AddCodeBlock returns for its clone.
bool TExistCodeBlocksSelectView::Execute(TOrviClientFormula &AFormula, TOrviScope ABlockScope, bool &IsAddRef,
                                         TOrviClientCodeBlock *&ACodeBlock)
{
    TExistCodeBlocksSelectView view;
    view.InitParam(AFormula, ABlockScope);
    if (!view.ShowDlg())
        return false;
    IsAddRef = view.FIsAddRef;
    // Read while the view still exists, as the choice is kept only in its list; the block itself
    // outlives the dialog. A copy is added to AFormula whichever tab it came from, so copying one
    // of the formula's own blocks adds another beside it.
    TOrviClientCodeBlock *block = view.CurrentBlock();
    ACodeBlock = IsAddRef ? block : AFormula.AddCodeBlock(block->Clone());
    return true;
}
