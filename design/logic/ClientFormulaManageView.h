#pragma once
// "填表公式管理": the modal editor of a template's client formula. The
// formula JSON of the opener is read into a formula bound to the template
// (with the template's script functions) and a clone of it is edited: the
// events as trees (form, form list, script functions), the page of the
// current node on the right. OK writes the clone back: through the
// designer's command helper as one undo step, else into the opener's
// formula JSON in place. Embedded hosts hide the tabs and the button strip
// (VisiblePageTab, VisibleDlgToolBar) and save through Save. Main thread.

#include "OrviBaseDlg.h"
#include "OrviClientProcedure.h"
#include "OrviEventTreeBuilder.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviTreeNodeActionHelper.h"

#include <array>
#include <memory>
#include <vector>

class QCheckBox;
class QAction;
class QTabWidget;
class QToolBar;
class TOrviClientCodeBlock;
class TOrviClientDefineBaseView;
class TOrviEventRegister;
class TOrviVornGridNaviTreeView;

class TClientFormulaManageView : public TOrviBaseDlg
{
    Q_OBJECT
public:
    explicit TClientFormulaManageView(QWidget *AOwner = nullptr);
    ~TClientFormulaManageView() override;

    static bool Execute(const TOrviClientFormulaViewParam &AFormulaViewParam, TOrviEventRegister *AEventRegister,
                        TOrviUserTemplateCommandHelper *ATemplateCommandHelper);

    // The editor embedded in AParent for a data interface designer: no tabs,
    // no button strip; none when its trees cannot be built.
    static std::unique_ptr<TOrviBaseDlg> MakeEmbedded(QWidget &AParent,
                                                      const TOrviClientFormulaViewParam &AFormulaViewParam);

    void InitParam(const TOrviClientFormulaViewParam &AFormulaViewParam);
    // False, after the error box, when the trees cannot be built.
    virtual bool InitView(const plat::JsonPtr &AClientFormula, IOrviBizTemplate *ABizTemplate,
                          const TOrviEventRegister *AEventRegister);
    // Shows the page of the active tree's current node.
    bool UpdateView();
    bool Save() override;
    void VisibleDlgToolBar(bool AVisible);
    void VisiblePageTab(bool AVisible);
    QString GetHabitKey() const override { return QStringLiteral("clinetFormula"); }

    IOrviCaller *Caller() const { return FCaller; }
    TOrviDataSpecHelper *DataSpecHelper() const { return FDataSpecHelper; }
    TOrviTemplatePrivilegeList *PrivilegeManager() const { return FPrivilegeManager; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    TOrviClientFormula *CloneFormula() const { return FCloneFormula.get(); }
    TOrviClientDefineBaseView *CurView() const { return FCurView.get(); }
    TOrviVornGridNaviTreeView &ActiveTree() const;
    QTabWidget &PageControl() const { return *pgcFormula; }
    QCheckBox &AutoRowHeightBox() const { return *chkIsAutoRowHeightForDetailGrid; }
    TOrviVornGridNaviTreeView &FormEventTree() const { return *tvFormEvent; }
    TOrviVornGridNaviTreeView &FormListEventTree() const { return *tvFormlistEvent; }
    TOrviVornGridNaviTreeView &ScriptTree() const { return *tvScript; }

    bool HasHorzFill() const { return FHasHorzFill; }
    bool IsTreeDisplay() const { return FIsTreeDisplay; }
    // The scope of new blocks: the form's on "表单", else the template type's.
    TOrviScope BlockScope() const;
    QAction &ToolButton(TOrviEventToolBtn AButton) const { return *FToolButtons.at(AButton); }

    // Commits the page on show: true without a page or without edits.
    bool CommitCurView();
    void ShowBindView(TOrviNodeBind *ABind);
    // Whether ABind's page is on show.
    bool IsShowing(const TOrviNodeBind &ABind) const;
    // Shows the listed buttons as listed and hides the others.
    void SetToolButtons(const TOrviEventToolBtnStates &AButtons);
    // Runs a tool bar command on the bind of the active tree's current node.
    void RunToolCommand(TOrviEventToolBtn AButton);
    // Block nodes of both trees showing AOld show ANew.
    void ReplaceBlockInTrees(const TOrviClientCodeBlock &AOld, TOrviClientCodeBlock &ANew);
    // Something removed from the formula or the trees that the page on show
    // may still point at: freed once the next page is shown.
    template <class T>
    void DeferFree(std::unique_ptr<T> AObject)
    {
        FDeferredFree.push_back(std::shared_ptr<void>(std::move(AObject)));
    }

protected:
    // Fills the trees for the template type and shows their tabs.
    virtual void BuildTrees(const QString &ATemplateType, const TOrviEventRegister *AEventRegister);
    // The form tree, with the register's groups and the state nodes when
    // asked, and the auto row height box loaded from the working copy.
    void BuildFormEventTree(const TOrviEventRegister *AEventRegister, bool IsHasStateNode);
    // The tabs shown, the form's active when shown.
    void ShowTabs(bool AFormTab, bool AFormListTab);

private:
    QWidget *NewTab(const char *AName, const QString &ACaption, const char *ATreeName,
                    TOrviVornGridNaviTreeView *&ATree, const char *APanelName);
    void BuildToolBar(QToolBar &ABar);
    QWidget &ActivePanel() const;
    void LoadAutoRowHeight();
    void UpdateAutoRowHeightVisible();
    void TreeNodeSelected(TGxTreeNode *ANode);
    void PageChanging(int AIndex);
    // "commit" before a command: false when a page on show refuses.
    bool CommitForCommand();
    void ShowNewBind(TOrviNodeBind *ABind);
    void DeleteCurNode(TOrviNodeBind &ABind);
    void MoveCurNode(TOrviNodeBind &ABind, bool IsUp);
    Q_INVOKABLE void SelectLastNode();

    QTabWidget *pgcFormula = nullptr;
    TOrviVornGridNaviTreeView *tvFormEvent = nullptr;
    TOrviVornGridNaviTreeView *tvFormlistEvent = nullptr;
    TOrviVornGridNaviTreeView *tvScript = nullptr;
    QWidget *pnlFormView = nullptr;
    QWidget *pnlFormListView = nullptr;
    QWidget *pnlScript = nullptr;
    QToolBar *toolBarEvent = nullptr;
    std::array<QAction *, etbDown + 1> FToolButtons{};
    QWidget *pnlDlg = nullptr;
    QCheckBox *chkIsAutoRowHeightForDetailGrid = nullptr;

    IOrviCaller *FCaller = nullptr;
    TOrviUserTemplateCommandHelper *FTemplateCommandHelper = nullptr;
    std::unique_ptr<TOrviEventTreeBuilder> FFormTreeBuilder;
    std::unique_ptr<TOrviEventTreeBuilder> FFormListTreeBuilder;
    TOrviTemplatePrivilegeList *FPrivilegeManager = nullptr;
    TOrviBizPageService FBizPageService;
    IOrviBizTemplate *FBizTemplate = nullptr;
    plat::JsonPtr FSrcFormulaJo;
    std::unique_ptr<TOrviClientFormula> FSrcFormula;
    std::unique_ptr<TOrviClientFormula> FCloneFormula;
    TOrviDataSpecHelper *FDataSpecHelper = nullptr;
    TOrviTreeNodeActionHelper FNodeActionHelper;
    std::vector<std::shared_ptr<void>> FDeferredFree;
    std::unique_ptr<TOrviClientDefineBaseView> FCurView;
    TGxTreeNode *FLastNode = nullptr;
    bool FHasHorzFill = false;
    bool FIsTreeDisplay = false;
    int FCurPageIndex = -1;
};
