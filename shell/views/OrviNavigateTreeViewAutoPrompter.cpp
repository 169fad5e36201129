/*
 * Searches a source tree for typed text and offers the hits as a flat drop-down list. Search
 * rebuilds the rows when the trimmed text changes, then shows the list or, without rows, closes
 * it. Keys arrive through a filter on the application and mouse picks through the action helper;
 * both close the list before DoSelect calls the handler. Rows hold bare pointers to their source
 * nodes, so the source tree must outlive them.
 */
#include "OrviNavigateTreeViewAutoPrompter.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviMenuCtrlPopup.h"
#include "OrviPinyinInitials.h"
#include "OrviTreeNodeActionHelper.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

TOrviNavigateTreeViewAutoPrompter::TOrviNavigateTreeViewAutoPrompter(QWidget *AOwner)
    : QWidget(AOwner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      FDataGrid(new TOrviVornGridNaviTreeView(this)),
      FTreeNodeActionHelper(std::make_unique<TOrviTreeNodeActionHelper>())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    TOrviVornGridNaviTreeView &grid = *FDataGrid;
    InitNaviDropList(*this, grid);
    grid.SetShowNodeIcon(true);
    // The text box keeps the focus while the user picks with the mouse.
    grid.setFocusPolicy(Qt::NoFocus);
    FTreeNodeActionHelper->Init(
        grid, [this](TGxCustomTreeGrid *, TGxTreeNode *ANode) {
            CloseUp();
            if (ANode && ANode->Data())
                DoSelect(ANode);
        },
        false, false, false);

    // The focus stays in the text box, so its keys have to be caught on the application before the
    // box gets them.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ANow) { ActiveControlChanged(ANow); });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState AState) {
        if (AState != Qt::ApplicationActive)
            CloseUp();
    });
}

TOrviNavigateTreeViewAutoPrompter::~TOrviNavigateTreeViewAutoPrompter()
{
    qApp->removeEventFilter(this);
}

void TOrviNavigateTreeViewAutoPrompter::InitSrc(TGxTree *ASrcTree, plat::TImageList *AImageList,
                                                QWidget *AEditControl)
{
    FSrcTree = ASrcTree;
    FDataGrid->SetImageList(AImageList);
    FEditControl = AEditControl;
}

// The edit control given to InitSrc wins; without one, or once it is destroyed, the control of the
// last Search serves.
QWidget *TOrviNavigateTreeViewAutoPrompter::TextBox() const
{
    return FEditControl ? FEditControl.data() : FPopupCtrl.data();
}

void TOrviNavigateTreeViewAutoPrompter::Search(const QString &AText, QWidget &APopupCtrl)
{
    // A select handler that writes the picked caption into the box may trigger a new search; it is
    // dropped here, so the list does not reopen.
    if (FIsOnSelecting)
        return;
    FPopupCtrl = &APopupCtrl;
    // eventFilter takes keys only while the box has the focus, so the box is given it when it can
    // accept it.
    if (APopupCtrl.isVisible() && APopupCtrl.isEnabled() && APopupCtrl.focusPolicy() != Qt::NoFocus &&
        !APopupCtrl.hasFocus())
        APopupCtrl.setFocus();
    const QString text = AText.trimmed();
    if (text != FSearchText) {
        // Stored before the scan, because ScanChildren hands FSearchText to the add handler.
        FSearchText = text;
        RebuildResult(text);
    }
    if (FDataGrid->Tree().Count() == 0)
        CloseUp();
    else
        ShowList();
}

void TOrviNavigateTreeViewAutoPrompter::ShowList()
{
    TOrviMenuCtrlPopup::Popup(*FPopupCtrl, *this, TOrviHornAlign::lhaLeft, TOrviVertAlign::lvaBottom);
    raise();
}

void TOrviNavigateTreeViewAutoPrompter::CloseUp()
{
    hide();
}

void TOrviNavigateTreeViewAutoPrompter::RebuildResult(const QString &AText)
{
    TGxTree &result = FDataGrid->Tree();
    FDataGrid->BeginUpdate();
    result.Clear();
    if (FSrcTree)
        ScanChildren(*FSrcTree->VirtualRoot(), AText.toLower());
    FDataGrid->EndUpdate();
    // The first row becomes current, so Enter can pick it without an arrow key.
    if (result.Count() > 0)
        FDataGrid->ChangeCurrent(QPoint(FDataGrid->TreeColumn(), FDataGrid->TreeRow()), true, true);
}

// Depth first, children in order; the filter and the add decision see the
// node whose children are scanned.
void TOrviNavigateTreeViewAutoPrompter::ScanChildren(TGxTreeNode &AParent, const QString &ALowerText)
{
    // Both handlers run once for each child but receive the parent, so a parent with three
    // children is asked about three times. isContinue starts true and either handler may clear it
    // to skip the child's subtree; a filtered child is still descended into while it stays true.
    // The add handler replaces IsMatch and gets the text with its case kept.
    for (int index = 0; index < AParent.ChildCount(); ++index) {
        TGxTreeNode &child = *AParent.Items(index);
        bool isFilter = false, isContinue = true;
        if (OnFilter)
            OnFilter(this, &AParent, isFilter, isContinue);
        if (!isFilter) {
            bool isAdd = false;
            if (OnHandleAddSrcQueryNode)
                OnHandleAddSrcQueryNode(this, FSearchText, &AParent, isAdd, isContinue);
            else
                isAdd = IsMatch(child, ALowerText);
            if (isAdd)
                AddResult(child);
        }
        if (isContinue)
            ScanChildren(child, ALowerText);
    }
}

bool TOrviNavigateTreeViewAutoPrompter::IsMatch(const TGxTreeNode &ANode, const QString &ALowerText) const
{
    const QString caption = ANode.Caption();
    // The initials keep other characters as typed, hence the second toLower: "中国A" becomes "zgA",
    // then "zga", and is found by "ZG" or "国a".
    return caption.toLower().contains(ALowerText) ||
           GetPinyinInitials(caption, pcLower).toLower().contains(ALowerText);
}

void TOrviNavigateTreeViewAutoPrompter::AddResult(TGxTreeNode &ASrcNode)
{
    TGxTreeNode *node = FDataGrid->Tree().AddNode(nullptr);
    node->SetCaption(ASrcNode.Caption());
    node->SetImageIndex(ASrcNode.ImageIndex());
    node->SetData(&ASrcNode);
}

// A key reaches the window first and, when the box leaves it, the box's
// parents after the box: only the box itself and other controls count.
bool TOrviNavigateTreeViewAutoPrompter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress || !isVisible() || !AWatched->isWidgetType())
        return false;
    QWidget *box = TextBox();
    if (!box || !box->hasFocus())
        return false;
    auto *target = static_cast<QWidget *>(AWatched);
    if (target == box)
        return HandleKey(static_cast<QKeyEvent *>(AEvent)->key());
    // A key the box ignores travels on to its parents and is seen again there; closing on those
    // would shut the list for an ordinary key.
    if (!target->isAncestorOf(box))
        CloseUp();
    return false;
}

// A taken key never reaches the box, even when there was nothing to move to or select.
bool TOrviNavigateTreeViewAutoPrompter::HandleKey(int AKey)
{
    switch (AKey) {
    case Qt::Key_Alt:
        CloseUp();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SelectCurrent();
        return true;
    case Qt::Key_Up:
        MoveCurrent(-1);
        return true;
    case Qt::Key_Down:
        MoveCurrent(1);
        return true;
    default:
        return false;
    }
}

void TOrviNavigateTreeViewAutoPrompter::MoveCurrent(int AStep)
{
    // Rows are grid rows, not node indexes: with TreeRow 1 and three nodes the range is 1 to 3,
    // and Down on row 3 does nothing rather than wrap.
    const int row = FDataGrid->CurRow() + AStep;
    const int first = FDataGrid->TreeRow(), last = first + FDataGrid->Tree().Count() - 1;
    if (row >= first && row <= last)
        FDataGrid->ChangeCurrent(QPoint(FDataGrid->TreeColumn(), row), true, true);
}

void TOrviNavigateTreeViewAutoPrompter::SelectCurrent()
{
    if (FDataGrid->Tree().Count() == 0)
        return;
    TGxTreeNode *node = FDataGrid->CurNode();
    CloseUp();
    if (node && node->Data())
        DoSelect(node);
}

void TOrviNavigateTreeViewAutoPrompter::DoSelect(TGxTreeNode *APromptNode)
{
    if (!FOnSelect)
        return;
    // Reset by the guard on every way out, also when the handler throws; otherwise Search would
    // stay blocked.
    FIsOnSelecting = true;
    const auto reset = qScopeGuard([this] { FIsOnSelecting = false; });
    FOnSelect(this, APromptNode, static_cast<TGxTreeNode *>(APromptNode->Data()));
}

void TOrviNavigateTreeViewAutoPrompter::ActiveControlChanged(QWidget *ANow)
{
    // ANow is null when no widget of the application has the focus, and that closes the list too.
    if (isVisible() && ANow != TextBox())
        CloseUp();
}
