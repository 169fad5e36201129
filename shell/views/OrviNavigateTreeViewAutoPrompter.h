#pragma once
// The list that drops from a text box while the user types: every node of
// a source tree whose caption, or the pinyin initials of its caption,
// contains the typed text (ignoring case), as flat rows that carry their
// source node. The list floats as a tool window that never takes the
// activation or the focus from the text box; while it is open it takes
// Up, Down, Enter and Alt from the box, and it closes when the focus goes
// elsewhere or the application is deactivated. Closing only hides it.
// Main thread only.

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class TGxTree;
class TGxTreeNode;
class TOrviNavigateTreeViewAutoPrompter;
class TOrviTreeNodeActionHelper;
class TOrviVornGridNaviTreeView;

namespace plat {
class TImageList;
}

// ADataSrcNode is the node whose children are being scanned.
using TFilterNodeEvent = std::function<void(TOrviNavigateTreeViewAutoPrompter *Sender, TGxTreeNode *ADataSrcNode,
                                            bool &IsFilter, bool &IsContinueSubWhenFilter)>;
using THandleAddSrcQueryNodeEvent =
    std::function<void(TOrviNavigateTreeViewAutoPrompter *Sender, const QString &AQueryText, TGxTreeNode *ADataSrcNode,
                       bool &IsAdd, bool &IsContinueSub)>;
using TGridTreeNodeEvent = std::function<void(TOrviNavigateTreeViewAutoPrompter *Sender, TGxTreeNode *APromptNode,
                                                    TGxTreeNode *ADataSrcNode)>;

class TOrviNavigateTreeViewAutoPrompter : public QWidget
{
    Q_OBJECT
public:
    explicit TOrviNavigateTreeViewAutoPrompter(QWidget *AOwner = nullptr);
    ~TOrviNavigateTreeViewAutoPrompter() override;

    // The tree and the image list are borrowed; AEditControl keeps the
    // focus while the list is open.
    void InitSrc(TGxTree *ASrcTree, plat::TImageList *AImageList, QWidget *AEditControl);
    // Lists the nodes matching the trimmed text under APopupCtrl; a text
    // equal to the last one keeps the list. Nothing while a selection runs.
    void Search(const QString &AText, QWidget &APopupCtrl);
    void CloseUp();
    void SetOnSelect(const TGridTreeNodeEvent &AHandler) { FOnSelect = AHandler; }

    TOrviVornGridNaviTreeView &DataGrid() const { return *FDataGrid; }
    const QString &SearchText() const { return FSearchText; }

    TFilterNodeEvent OnFilter;
    THandleAddSrcQueryNodeEvent OnHandleAddSrcQueryNode;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void RebuildResult(const QString &AText);
    void ScanChildren(TGxTreeNode &AParent, const QString &ALowerText);
    bool IsMatch(const TGxTreeNode &ANode, const QString &ALowerText) const;
    void AddResult(TGxTreeNode &ASrcNode);
    void ShowList();
    // True when the key was taken.
    bool HandleKey(int AKey);
    void MoveCurrent(int AStep);
    void SelectCurrent();
    void DoSelect(TGxTreeNode *APromptNode);
    void ActiveControlChanged(QWidget *ANow);
    QWidget *TextBox() const;

    QPointer<QWidget> FPopupCtrl;
    QPointer<QWidget> FEditControl;
    bool FIsOnSelecting = false;
    TOrviVornGridNaviTreeView *FDataGrid;
    TGxTree *FSrcTree = nullptr;
    QString FSearchText;
    TGridTreeNodeEvent FOnSelect;
    std::unique_ptr<TOrviTreeNodeActionHelper> FTreeNodeActionHelper;
};
