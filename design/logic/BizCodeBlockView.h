#pragma once
// "业务公式": the modal editor of one business code block. It edits a clone
// of the block: the destination template (chosen in the template picker
// over the table picker's buffer) and the object-process tree of its
// tables; OK hands the clone back to the caller's block. Main thread.

#include "OrviBaseDlg.h"
#include "OrviBizEventViewController.h"
#include "OrviTreeNodeActionHelper.h"

#include <QtCore/QString>

#include <memory>

class QComboBox;
class QLabel;
class QTabBar;
class QLineEdit;
class QMenu;
class QTimer;
class TGxTreeNode;
class TOrviBizCodeBlock;
class TOrviCodeAction;
class TOrviObjectProcess;
class TOrviTemplateSelectView;
class TOrviUserTemplateBuffer;
class TOrviVornGridNaviTreeView;

class TBizCodeBlockView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TBizCodeBlockView(QWidget *AOwner = nullptr);
    ~TBizCodeBlockView() override;

    // True when confirmed; the block then holds the result.
    static bool Execute(const TOrviBizCodeBlockEditArgs &AArgs);

    void InitParam(const TOrviBizCodeBlockEditArgs &AArgs);
    // Rebuilds name, caption, destination and tree from the working block.
    void InitView();
    // Asks for a destination template; a chosen one starts the block anew.
    void ChooseDestTemplate();
    // The OK button: false keeps the dialog open.
    void ConfirmClicked();
    QString GetHabitKey() const override { return QStringLiteral("bizCodeBlock"); }

    // The 300 ms start after the first show.
    QTimer &StartTimer() const { return *FStartTimer; }
    TOrviBizCodeBlock &CodeBlock() const { return *FCodeBlock; }
    TOrviUserTemplate *DestTemplate() const { return FDestTemplate; }
    TOrviVornGridNaviTreeView &DestObjTree() const { return *FDestObjTree; }
    TOrviObjectProcess *NodeProcess(const TGxTreeNode *ANode) const;
    TOrviObjectProcess *CurProcess() const { return FCurProcess; }
    // Shows the node's process, giving a node without one a new sub-process.
    void ActivateNode(TGxTreeNode &ANode);
    void SwitchProcess(TOrviObjectProcess &AProcess);
    // The action of the current tab; always "onUpdate" without the form's delta data.
    TOrviCodeAction *CurAction() const;
    QTabBar &ActionTabs() const { return *tabAction; }
    // One tab per case of the current action, then "*", which adds a case.
    QTabBar &CaseTabs() const { return *tabCase; }
    // The case tab menu: "重命名Case", and "删除" with more than one case.
    void BuildCaseMenu(QMenu &AMenu);
    void RenameCurCase();
    void DeleteCurCase();

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void Started();
    void FitToScreen();
    void UpdateCaption();
    // False when no destination could be found or replaced.
    bool FindDestTemplate();
    // The template picker, made on first use over the table picker's buffer.
    bool SelectDestTemplate(TOrviUserTemplateBuffer &ABuffer, TOrviUserTemplate *&ATemplate);
    void RebuildTree(bool IsFresh);
    void MatchSubProcesses(TGxTreeNode &ANode, TOrviObjectProcess &AProcess);
    void FillSrcObjects();
    void SrcObjectChanged();
    void SetActionTabCaptions();
    void ShowActionCases();
    void CaseTabChanged(int AIndex);
    void CaseTabMoved(int AFrom, int ATo);

    QLineEdit *edtName = nullptr;
    QLineEdit *edtDestObj = nullptr;
    QLabel *lblSrcObj = nullptr;
    QComboBox *cbbSrcObj = nullptr;
    QTabBar *tabAction = nullptr;
    QTabBar *tabCase = nullptr;
    TOrviObjectProcess *FCurProcess = nullptr;
    TOrviVornGridNaviTreeView *FDestObjTree = nullptr;
    QTimer *FStartTimer = nullptr;
    std::unique_ptr<TOrviBizCodeBlock> FCodeBlock;
    TOrviTreeNodeActionHelper FNodeActionHelper;
    std::unique_ptr<TOrviTemplateSelectView> FDestTemplateSelectView;
    TOrviBizPageService FBizPageService;
    TOrviUserTemplate *FSelfTemplate = nullptr;
    TOrviUserTemplate *FDestTemplate = nullptr;
    TTableSelectView *FTableSelectView = nullptr;
    TOrviSelfDataSrcActions FSelfFormDeltaDataLimitActions;
    bool FIsSelfFormDeltaData = true;
    bool FIsCheckBlock = false;
    bool FChangedCase = false;
    // The destination could not be asked for (no answer, or an unreadable one).
    bool FDestLookupFailed = false;
};
