#pragma once
// "业务公式": the modal editor of one business code block. It edits a clone
// of the block: the destination template (chosen in the template picker
// over the table picker's buffer), the object-process tree of its tables,
// and per process and action the cases, each shown in stacked panels
// (execution condition pinned on top, data sources, operation with its
// condition, assignments, conditional expressions, the break box).
// OK hands the clone back to the caller's block.
//
// The case shown is stored back (SaveCase) only when it has edits; a case
// that cannot be stored (a refused check) blocks every change of case,
// action and tree row. Main thread.

#include "OrviBaseDlg.h"
#include "OrviBizEventViewController.h"
#include "OrviTreeNodeActionHelper.h"

#include <QtCore/QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabBar;
class QLineEdit;
class QMenu;
class QTimer;
class TExpressView;
class TGxTreeNode;
class TOrviAlignSortController;
class TOrviBizCaseDataSrcConfigControl;
class TOrviBizCodeBlock;
class TOrviCaseOperationArea;
class TOrviCodeAction;
class TOrviCodeCase;
class TOrviCollapsePanel;
class TOrviObjectProcess;
class TOrviTableMap;
class TOrviTemplateSelectView;
class TOrviUserTemplateBuffer;
class TOrviVornGridNaviTreeView;
class TVornTreeGrid;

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
    // The case tab menu: "复制", "粘贴", "新建并粘帖", "重命名Case", and
    // "删除" with more than one case.
    void BuildCaseMenu(QMenu &AMenu);
    void CopyCurCase();
    // The clipboard's case in place of the shown one, keeping its caption.
    void PasteCurCase();
    // The clipboard's case as a new last case.
    void NewPasteCase();
    void RenameCurCase();
    void DeleteCurCase();
    // The action tab menu: "复制", "粘贴".
    void BuildActionMenu(QMenu &AMenu);
    void CopyCurAction();
    // The clipboard's cases in place of the current action's.
    void PasteCurAction();

    // The case shown, or none.
    TOrviCodeCase *CurCase() const { return FCurCase; }
    bool IsCaseChanged() const { return FChangedCase; }
    // Shows the case in the panels; its edits are then pending.
    void LoadCase(TOrviCodeCase *ACase);
    // Stores pending edits of the case shown; false when a check refused.
    bool SaveCase();
    // "编辑条件表达式" of the execution condition and of the case condition.
    void EditPreCondition();
    void EditCondition();
    TOrviCaseOperationArea &OperationArea() const { return *FOperationArea; }
    TOrviBizCaseDataSrcConfigControl &DataSrcControl() const { return *FDataSrcControl; }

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
    void SetTableImage(TGxTreeNode &ANode, const TOrviTableMap &ATable) const;
    void FillSrcObjects();
    void SrcObjectChanged();
    void SetActionTabCaptions();
    void ShowActionCases();
    void ActionTabChanged();
    void CaseTabChanged(int AIndex);
    void CaseTabMoved(int AFrom, int ATo);
    // The class chosen in the source combo.
    TOrviTableMap *SrcTableMap() const;
    // The destination table a process stands for.
    TOrviTableMap *ProcessTable(const TOrviObjectProcess &AProcess) const;
    void ForgetCase();
    bool CanChangeTreeRow(int ARow);

    // Case panels.
    QWidget *CreateTopPanel();
    QWidget *CreateDestObjPanel(QWidget &ABody);
    QWidget *CreateProcessPanel(QWidget &ABody);
    void ConnectProcessTabs();
    void ConnectDestObjTree();
    void CreateCasePanels(QWidget &AParent);
    void CreatePreConditionPanel(QWidget &AHost);
    TOrviCollapsePanel &CreateDataSrcPanel(QWidget &AParent);
    QWidget &CreateDataSrcTools(QWidget &AParent);
    void AddDataSrcMenus(QWidget &ATools);
    void CreateConditionRow();
    void LayoutOnFirstProcess();
    void ConnectCaseEdits();
    void VarNameChanged(const QString &ANewName, const QString &AOldName);
    // The editor cleared, with the default sources and the own template
    // with the source class; none when it cannot be made.
    TExpressView *PreparedExpressView();
    // Runs the editor on a memo; true when the memo took a new text.
    bool EditCaseExpression(QPlainTextEdit &AMemo, const QString &ACaption, bool IsWithDataSrc);

    QLineEdit *edtName = nullptr;
    QLineEdit *edtDestObj = nullptr;
    QLabel *lblSrcObj = nullptr;
    QComboBox *cbbSrcObj = nullptr;
    QTabBar *tabAction = nullptr;
    QTabBar *tabCase = nullptr;
    QWidget *pnlCase = nullptr;
    TOrviCollapsePanel *FPreConditionPanel = nullptr;
    QPlainTextEdit *mmoPreCondition = nullptr;
    QPlainTextEdit *mmoCondition = nullptr;
    QCheckBox *chkBreak = nullptr;
    TVornTreeGrid *treeGridSrcObj = nullptr;
    TOrviCaseOperationArea *FOperationArea = nullptr;
    std::unique_ptr<TOrviBizCaseDataSrcConfigControl> FDataSrcControl;
    std::unique_ptr<TOrviAlignSortController> FCaseCtrlSortController;
    TExpressView *FExpressView = nullptr;
    TOrviCodeCase *FCurCase = nullptr;
    TOrviTableMap *FCurDestTableMap = nullptr;
    const TOrviBizDefSrcList *FDefSrcList = nullptr;
    // The action tab shown, to go back to when a case cannot be stored.
    int FShownActionTab = 0;
    bool FIsCaseLayoutDone = false;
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
