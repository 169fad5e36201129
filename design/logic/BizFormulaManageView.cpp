/*
 * Runs a modal dialog that lists the events of a business formula in a tree and the code blocks of
 * the chosen event in a grid. LoadEventTree takes the controller, fills the tree and shows the
 * first event; later tree selections swap the handler behind the grid through ShowEventCodeBlocks.
 * Grid rows hold raw pointers to the handler's blocks, so adding, deleting and moving change both
 * the handler and the grid, then mark the dialog changed. OK goes through Save, which has the
 * controller store the formula only when something changed.
 */
#include "BizFormulaManageView.h"

#include "ErrorView.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRange.h"
#include "GxGridRowColumn.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizEventViewController.h"
#include "OrviBizFormula.h"
#include "OrviBizViewClipboard.h"
#include "OrviDlgButtons.h"
#include "OrviMessageLayer.h"
#include "OrviUpdateScope.h"
#include "OrviUserTemplate.h"
#include "OrviVornGridNaviTreeView.h"
#include "ResourceManager.h"
#include "WidgetKit.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace BizFormulaManageViewP {

// What the block changes: the destination of its deepest first sub-process.
QString TargetObject(const TOrviBizCodeBlock &ABlock)
{
    // A block without sub-processes reports the root's own DestObject. With root -> A -> A1 and a
    // second child B of the root, the loop ends at A1 and B is not looked at.
    const TOrviObjectProcess *process = &ABlock.ObjectProcess();
    while (const TOrviObjectProcess *sub = process->FisrtSubObjProcess())
        process = sub;
    return process->DestObject;
}

} // namespace BizFormulaManageViewP

TBizFormulaManageView::TBizFormulaManageView(QWidget *AOwner) : TOrviBaseDlg(AOwner)
{
    setWindowTitle(QStringLiteral("业务公式管理"));
    resize(524, 308);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildToolBar();
    auto *panes = new QWidget(this);
    auto *panesLayout = new QHBoxLayout(panes);
    panesLayout->setContentsMargins(0, 0, 0, 0);
    auto *treeHost = new QWidget(panes);
    treeHost->setFixedWidth(160);
    tvEvent = TOrviVornGridNaviTreeView::CreateDef(*treeHost);
    tvEvent->setObjectName(QStringLiteral("tvEvent"));
    if (TResourceManager *resources = TResourceManager::Instance())
        tvEvent->SetTreeImageList(&resources->ilBizView);
    panesLayout->addWidget(treeHost);
    gridBizCode = WidgetKit::ColumnGrid(*panes, "gridBizCode",
                                                   {{"Caption", u"业务公式名", cellDefault, 150},
                                                    {"Target", u"修改对象", cellDefault, 150},
                                                    {"Disabled", u"禁用", cellCheckBox, 40}},
                                                   {"Caption", "Target"});
    panesLayout->addWidget(gridBizCode, 1);
    layout->addWidget(panes, 1);
    auto *buttons = new QWidget(this);
    auto *buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->addStretch(1);
    QPushButton *ok = OrviAddPushButton(*buttons, QStringLiteral("btnOk"), QStringLiteral("确定"));
    QPushButton *cancel = OrviAddPushButton(*buttons, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    layout->addWidget(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        // done(mrOk) is reached only when Save returned true, so a refused save leaves the dialog
        // open with the edits still shown.
        ShowingException([this] {
            if (Save())
                done(mrOk);
        });
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    FTreeNodeActionHelper.Init(
        *tvEvent,
        [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
            if (FEventViewController)
                ShowEventCodeBlocks(FEventViewController->GetFixedNodeEvent(ANode));
        },
        false, false, true);
    gridBizCode->OnMouseDown = [this](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            ShowingException([this] { OpenCurBlock(); });
    };
    gridBizCode->OnCellValueChanged2 = [this](TGxCustomGrid *, std::int32_t ACol, std::int32_t ARow) {
        if (ACol == bcDisabled)
            DisabledChanged(ARow);
    };
}

TBizFormulaManageView::~TBizFormulaManageView() = default;

void TBizFormulaManageView::BuildToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbBizCode"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [this, bar](const char *AName, const QString &ACaption, auto AAction) {
        connect(OrviAddToolButton(*bar, QString::fromLatin1(AName), ACaption), &QToolButton::clicked, this,
                [AAction] { ShowingException(AAction); });
    };
    add("btnAdd", QStringLiteral("添加公式"), [this] { AddCodeBlock(); });
    add("btnOpen", QStringLiteral("打开"), [this] { OpenCurBlock(); });
    add("btnDelete", QStringLiteral("删除"), [this] { DeleteSelectedBlocks(); });
    bar->addSeparator();
    add("btnUp", QStringLiteral("上移"), [this] { MoveCurBlock(true); });
    add("btnDown", QStringLiteral("下移"), [this] { MoveCurBlock(false); });
    bar->addSeparator();
    add("btnCopy", QStringLiteral("复制"), [this] { CopyCurBlock(); });
    add("btnPaste", QStringLiteral("粘贴"), [this] { PasteBlock(); });
    static_cast<QVBoxLayout *>(layout())->addWidget(bar);
}

bool TBizFormulaManageView::Execute(TOrviBizEventViewController &AController)
{
    TBizFormulaManageView view(QApplication::activeWindow());
    view.LoadEventTree(AController);
    return view.ShowDlg();
}

bool TBizFormulaManageView::ExecuteForTemplate(TOrviUserTemplate &ATemplate,
                                               TOrviUserTemplateCommandHelper *ACmdHelper,
                                               const TOrviBizPageService &APageService,
                                               TOrviDataSpecHelper *ADataSpecHelper)
{
    // The view keeps just a pointer to the controller, which lives in this frame until the modal
    // run ends. InitParam comes before Execute because LoadEventTree asks for the event tree at
    // once.
    TOrviUserTemplateBizEventViewController controller(ATemplate.BizFormula(), ACmdHelper);
    controller.InitParam(&ATemplate, APageService, ADataSpecHelper, nullptr);
    return Execute(controller);
}

void TBizFormulaManageView::LoadEventTree(TOrviBizEventViewController &AController)
{
    FEventViewController = &AController;
    TGxTree &tree = tvEvent->Tree();
    tree.BeginUpdate();
    tree.Clear();
    AController.UpdateEventTree(*tvEvent);
    tree.EndUpdate();
    tvEvent->update();
    TGxTreeNode *first = tree.RootItemCount() > 0 ? tree.RootItems(0) : nullptr;
    // Fills the grid directly, then moves the tree's current row to the same node. The two have to
    // agree: UpdateCurEventNodeCaption finds its node by the tree's current row, while edits go to
    // FCurHandler.
    ShowEventCodeBlocks(AController.GetFixedNodeEvent(first));
    if (first)
        tvEvent->ChangeCurrent(QPoint(tvEvent->TreeColumn(), first->RowIndex()), true, false);
}

void TBizFormulaManageView::ShowEventCodeBlocks(TOrviBizEventHandler *AHandler)
{
    FCurHandler = AHandler;
    gridBizCode->BeginUpdate();
    // Row 0 is the header, so a count of 1 drops the previous event's rows and block i lands in
    // row i + 1. A handler with 3 blocks ends with a row count of 4; a null handler leaves just
    // the header.
    gridBizCode->SetRowCount(1);
    for (int i = 0; AHandler && i < AHandler->Count(); ++i) {
        gridBizCode->SetRowCount(i + 2);
        FillRow(i + 1, *AHandler->GetCodeBlock(i));
    }
    gridBizCode->EndUpdate();
}

void TBizFormulaManageView::FillRow(int ARow, TOrviBizCodeBlock &ABlock)
{
    // Keeps the SetChecked below from counting as a user's edit, since DisabledChanged returns
    // while the dialog is updating. Otherwise merely showing an event could mark the dialog
    // changed.
    const TOrviUpdateScope<TOrviBaseDlg> update(*this);
    gridBizCode->GetRowObject(ARow).Data = &ABlock;
    gridBizCode->GetCells(bcCaption, ARow).SetText(ABlock.Caption);
    gridBizCode->GetCells(bcTarget, ARow).SetText(BizFormulaManageViewP::TargetObject(ABlock));
    gridBizCode->GetCheckBoxCells(bcDisabled, ARow).SetChecked(!ABlock.Enabled);
}

TOrviBizCodeBlock *TBizFormulaManageView::RowBlock(int ARow) const
{
    // Null for the header and for rows past the end, which lets callers pass an unchecked index
    // such as a neighbour's row.
    if (ARow < 1 || ARow >= gridBizCode->RowCount())
        return nullptr;
    return static_cast<TOrviBizCodeBlock *>(gridBizCode->GetRowObject(ARow).Data);
}

void TBizFormulaManageView::UpdateCurEventNodeCaption()
{
    if (TGxTreeNode *node = tvEvent->GetRowNode(tvEvent->CurRow()))
        TOrviBizEventViewController::UpdateEventNodeCaption(*node);
    tvEvent->update();
}

void TBizFormulaManageView::AppendBlock(std::unique_ptr<TOrviBizCodeBlock> ABlock)
{
    // Taken before the move, after which ABlock no longer holds the block. The new row points at
    // the same object the handler received.
    TOrviBizCodeBlock &block = *ABlock;
    FCurHandler->Add(std::move(ABlock));
    const int row = gridBizCode->RowCount();
    gridBizCode->SetRowCount(row + 1);
    FillRow(row, block);
    UpdateCurEventNodeCaption();
    SetChanged();
}

void TBizFormulaManageView::AddCodeBlock()
{
    if (!FCurHandler || !FEventViewController)
        return;
    auto block = std::make_unique<TOrviBizEditCodeBlock>();
    block->EventName = FCurHandler->EventName();
    // When the editor is cancelled the handler never sees the block, and the unique_ptr frees it
    // on return.
    if (FEventViewController->OpenBizCodeBlock(*block))
        AppendBlock(std::move(block));
}

void TBizFormulaManageView::OpenCurBlock()
{
    const int row = gridBizCode->CurRow();
    TOrviBizCodeBlock *block = RowBlock(row);
    if (!block || !FEventViewController || !FEventViewController->OpenBizCodeBlock(*block))
        return;
    FillRow(row, *block);
    SetChanged();
}

void TBizFormulaManageView::DeleteSelectedBlocks()
{
    if (!FCurHandler || !RowBlock(gridBizCode->CurRow()) ||
        !QueryYesNoMsg(QStringLiteral("是否删除此公式"), QStringLiteral("询问")))
        return;
    const int oldRow = gridBizCode->CurRow();
    // The set holds a row once even when selection ranges overlap, and keeps the rows sorted for
    // the backward walk below. The RowBlock test leaves out the header.
    std::set<int> rows;
    TGxGridSelection &selection = gridBizCode->Selection();
    for (int i = 0; i < selection.RangeCount(); ++i)
        for (int row = selection.Ranges(i).GetTop(); row <= selection.Ranges(i).GetBottom(); ++row)
            if (RowBlock(row))
                rows.insert(row);
    // Goes from the bottom up so that the remaining row numbers stay valid: with rows 2 and 4,
    // deleting 2 first would turn 4 into 3. The handler comes before the grid because the block's
    // pointer is read from the row that DeleteRow drops.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        FCurHandler->Remove(RowBlock(*row));
        gridBizCode->DeleteRow(*row, 1);
    }
    // Stays at the old position or falls back to the last row. With 4 blocks, current row 4 and
    // rows 3 and 4 deleted, the row count is 3 and row 2 becomes current.
    if (gridBizCode->RowCount() > 1)
        gridBizCode->SetCurRow(std::min(oldRow, gridBizCode->RowCount() - 1));
    UpdateCurEventNodeCaption();
    SetChanged();
}

void TBizFormulaManageView::CopyCurBlock()
{
    if (const TOrviBizCodeBlock *block = RowBlock(gridBizCode->CurRow()))
        TOrviBizViewClipboard::SaveBizCodeBlock(*block);
}

void TBizFormulaManageView::PasteBlock()
{
    if (!FCurHandler)
        return;
    auto block = std::make_unique<TOrviBizEditCodeBlock>();
    block->EventName = FCurHandler->EventName();
    if (TOrviBizViewClipboard::LoadBizCodeBlock(*block))
        AppendBlock(std::move(block));
}

void TBizFormulaManageView::MoveCurBlock(bool IsUp)
{
    // RowBlock supplies the bounds: moving row 1 up gives dest 0, the header, and moving the last
    // row down gives a row past the end. Both have no block, so nothing happens.
    const int row = gridBizCode->CurRow();
    const int dest = IsUp ? row - 1 : row + 1;
    if (!FCurHandler || FCurHandler->Count() < 2 || !RowBlock(row) || !RowBlock(dest))
        return;
    // The handler moves first and may refuse; the grid follows only on success, so both keep the
    // same order.
    if (!FCurHandler->MoveTo(RowBlock(row), RowBlock(dest)))
        return;
    gridBizCode->MoveRow(row, dest);
    gridBizCode->SetCurRow(dest);
    SetChanged();
}

void TBizFormulaManageView::DisabledChanged(int ARow)
{
    TOrviBizCodeBlock *block = RowBlock(ARow);
    if (IsUpdating() || !block)
        return;
    // The column shows the inverse of the stored Enabled flag, as in FillRow.
    block->Enabled = !gridBizCode->GetCheckBoxCells(bcDisabled, ARow).Checked();
    SetChanged();
}

bool TBizFormulaManageView::Save()
{
    // Without edits the answer is true at once. The changed flag is cleared only after SaveFormula
    // succeeded, so after a refusal the next OK tries again.
    if (IsChanged() && FEventViewController) {
        if (!FEventViewController->SaveFormula())
            return false;
        SetIsChanged(false);
    }
    return true;
}
