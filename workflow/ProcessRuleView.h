#pragma once
// The process rule designer page ("application/x-orvi-processrule"): a BPMN
// drawing (start event, user tasks, exclusive gateways, end events,
// sequence flows) on a draw panel, the business definition of each element
// on the page beside it (start form and process variables, task settings
// through the task view, flow conditions), and the save and publish of the
// rule with the drawing as its style file ("<name>.bpmn").
//
// Element definitions are keyed by element id; the view drops those whose
// element went away when it next looks for them. The drawing counts as
// changed when its BPMN text differs (ignoring case) from the one opened or
// last saved; the text is only written again at an idle moment after the
// scene's revision moved. Main thread only.

#include "OrviProcessRuleContext.h"
#include "OrviTemplateDesignBaseView.h"
#include "OrviFormTemplateDesignerView.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviBPMNFlow;
class IOrviBPMNShape;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class TOrviBPMNProject;
class TOrviBPMNShapeTypeManager;
class TOrviButtonEdit;
class TOrviCatalogSelector;
class TOrviConnectionBizDefine;
class TOrviDataSpecHelper;
class TOrviDrawPanel;
class TOrviEventBizDefine;
class TOrviNameValueItemManager;
class TOrviProcessRuleDefine;
class TOrviTableMap;
class TOrviTemplateSelectView;
class TOrviVariableConfigHelper;
class TProcessTaskView;
class TVornDataGrid;

class TProcessRuleView : public TOrviTemplateDesignBaseView,
                         public IOrviProcessRuleContext,
                         public IOrviAccountFieldContext,
                         public IOrviRoleFieldContext
{
    Q_OBJECT
public:
    // The element kinds of the palette and the sequence flow.
    enum TOrviProcessShapeType : int {
        pstStartEvent = 1001,
        pstTimerEvent = 1118,
        pstEndEvent = 1201,
        pstUserTask = 2005,
        pstExclusiveGateway = 3002,
        pstSequenceFlow = 5001
    };

    explicit TProcessRuleView(QWidget *AOwner = nullptr);
    ~TProcessRuleView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-processrule"); }
    QString GetFormViewClassID() const override { return QStringLiteral("processruleView"); }
    QString TemplateName() const;

    // "x-orvi-form-data": the rule's JSON text.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    // The BPMN document, "application/x-orvi-bpmn2.0", "<name>.bpmn".
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override;
    // A change enables a disabled publish button as "发布流程".
    void SetIsChanged(bool AValue) override;
    // A plain save stores the rule unpublished; Publish checks the drawing
    // first and stores it published.
    bool Save() override;
    bool Publish();

    // The palette: the one start event is selected again rather than added.
    void AddPaletteShape(int AShapeType);
    void DeleteSelection();
    // At an idle moment: the drawing against the text opened or saved.
    void DoApplicationIdle();
    void SelectStartTemplate();
    void EditStartEventBizFormula();
    void EditFlowCondition();
    void ClearFlowCondition();
    void SelectCatalog();
    void EditPrivileges();

    TOrviBPMNProject &Project() const { return *FProject; }
    // Absent before the view opened.
    TOrviProcessRuleDefine *ProcessRuleDefine() const { return FProcessRuleDefine.get(); }
    const QString &SelectBPMNId() const { return FSelectBPMNId; }
    QToolBar &ToolBar() const { return *tbMain; }
    QLineEdit &NameEdit() const;
    TOrviButtonEdit &CatalogEdit() const { return *edtCatalog; }
    QPushButton &PublishButton() const { return *btnPublish; }
    QLabel &ElementTitle() const { return *lblElementTitle; }
    QTabWidget &ElementPages() const { return *pgcElement; }
    TVornDataGrid &StartVariableGrid() const { return *gridStartVariable; }
    QPlainTextEdit &ConditionMemo() const { return *mmoCondition; }
    // Absent before the first task was shown.
    TProcessTaskView *TaskView() const { return FTaskView; }
    // The start event definition: the last one whose element is a start
    // event; those of vanished elements are deleted on the way.
    TOrviEventBizDefine *FindStartEventBizDefine();
    // "流程变量" with the variables visible at the element (a flow: from its
    // source on; a task: the elements before it).
    TOrviUserTemplate &GetVariableTemplate(IOrviBPMNShape *ABPMN);

    // IOrviProcessRuleContext
    TOrviUserTemplateBuffer &GetTemplateBuffer() override;
    TOrviUserTemplate &GetTaskVariableTemplate(const QString &ATaskId) override;
    void GetOtherTasks(std::vector<TOrviTaskBizDefine *> &AList, const QString &ATaskId) override;
    TOrviUserTemplate *SelectFormTemplate() override;
    TExpressView *GetExpressView() override;
    // IOrviProcessExecutorContext: the source template's table "role".
    TOrviFieldMap &GetRoleNameField() override;
    QString GetRoleObjIdFieldName() override;
    TOrviFieldMap &GetAccountField() override;

protected:
    void LoadSrcTemplate() override;
    TOrviBaseTemplate &ReadTemplate(const plat::JsonPtr &AContent) override;
    void UpdateTemplateView() override;
    bool CheckForm() override;
    void BeforeSaveForm() override;
    TOrviBaseTemplate &PostTemplate() override;
    void UpdateAfterSave() override;
    TOrviCatalogUpdateInfo CatalogInfo(const TOrviBaseTemplate &ATemplate) const override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void CreateToolBar();
    QWidget *CreateRulePanel(QWidget &AParent);
    QWidget *CreateStartEventPage();
    QWidget *CreateFlowPage();
    void CreateShapeTypes();
    void HookProject();
    void Guarded(const std::function<void()> &AAction);

    // Element pages.
    void ShowElementPage(QWidget *APage, const QString &ATitle, const QString &AId);
    void ShowProjectPage();
    void SelectShape(IOrviBPMNShape *ABPMN);
    void SelectFlow(IOrviBPMNFlow *AFlow);
    void ShowStartEventPage(IOrviBPMNShape *ABPMN);
    void ShowTaskPage(IOrviBPMNShape *ABPMN);
    void EnsureStartEventTemplate();
    bool GetStartVariableExpressView(TExpressView *&AExpressView);
    void AskDeleteShape(IOrviBPMNShape *ABPMN, bool &ACanDel);
    void ReselectElement();
    IOrviBPMNFlow *ShownFlow() const;
    void SetFlowCondition(const QString &ACondition);
    void ClearStartTemplateUsers();
    TOrviDataSpecHelper &DataSpecHelper();
    void AddVariables(TOrviTableMap &ATable, const TOrviNameValueItemManager &AVariables);

    // Opening and saving.
    void LoadBPMN();
    void UpdatePublishButton();
    void FillRuleView();
    TOrviTableMap &SrcTable(const QString &ATableName, const QString &AMissingName);
    bool CheckStartEvent();
    bool CheckTasks();
    // The message of the first failed setting and the task page that shows it.
    QString CheckTask(TOrviTaskBizDefine &ATask, const QString &ACaption, int &APage);
    bool CheckFlows();
    void Warn(IOrviBPMNShape *ABPMN, const QString &AMessage);
    void DropFillInItemsWithoutFlags();

    QToolBar *tbMain;
    TOrviDrawPanel *FDrawPanel;
    QLineEdit *edtName;
    TOrviButtonEdit *edtCatalog;
    QPushButton *btnPublish;
    QLabel *lblElementTitle;
    QTabWidget *pgcElement;
    QWidget *tsStartEvent;
    QWidget *tsTask;
    QWidget *tsGateway;
    QWidget *tsFlow;
    QWidget *tsProject;
    TOrviButtonEdit *edtStartTemplate;
    TVornDataGrid *gridStartVariable;
    QPlainTextEdit *mmoCondition;

    QString FSelectBPMNId;
    std::unique_ptr<TOrviBPMNProject> FProject;
    std::unique_ptr<TOrviProcessRuleDefine> FProcessRuleDefine;
    std::unique_ptr<TOrviBPMNShapeTypeManager> FBPMNShapeTypeManager;
    TOrviUserTemplate *FStartEventTemplate = nullptr;
    bool FStartEventTemplateTaken = false;
    std::unique_ptr<TOrviUserTemplate> FVariableTemplate;
    TProcessTaskView *FTaskView = nullptr;
    std::unique_ptr<TOrviUserTemplateBuffer> FTemplateBuffer;
    std::unique_ptr<TOrviTemplateSelectView> FTemplateSelectView;
    TOrviConnectionBizDefine *FCurConnectionBizDefine = nullptr;
    TExpressView *FExpressView = nullptr;
    std::unique_ptr<TOrviCatalogSelector> FCatalogSelector;
    std::unique_ptr<TOrviVariableConfigHelper> FVariableConfigHelper;
    QByteArray FOldBPMNData;
    std::uint64_t FComparedRevision = 0;
    std::unique_ptr<TOrviDataSpecHelper> FDataSpecHelper;
    bool FIsLaunch = false;
};

void RegisterProcessRuleView();
