#pragma once
// The task page of the process rule designer: one task definition edited
// in place (its form, summary, type, executors and how they execute, the
// fill-in areas and the variables it assigns). It reaches the designer
// only through IOrviProcessRuleContext; the executor rules are edited by
// the executor configuration view, made through its maker (none: the
// "执行人" panel stays empty). Every stored change raises OnTaskChanged.
// Settings of the form choice left are kept, so switching back restores
// them, until another task is shown. Main thread only.

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

class IOrviProcessExecutorConfigView;
class IOrviProcessRuleContext;
class QComboBox;
class QDoubleSpinBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;
class QToolButton;
class TExpressView;
class TOrviButtonEdit;
class TOrviConditionExpression;
class TOrviDataSpecHelper;
class TOrviFieldConfigItem;
class TOrviFormDataConfigItem;
class TOrviTaskBizDefine;
class TOrviTaskFoldPanel;
class TOrviUserTemplate;
class TOrviVariableConfigHelper;
class TVornDataGrid;
struct TOrviBizPageService;
template <class T>
class TOrviGridRowController;

enum TOrviProcessTaskPage { ptpFormAction, ptpAssignee, ptpDataConfig, ptpVariable };

class TProcessTaskView : public QWidget
{
    Q_OBJECT
public:
    // The check columns of the field grid of the fill-in page.
    static constexpr int FFieldEditCol = 2;
    static constexpr int FFieldMustFillCol = 3;
    static constexpr int FFieldHiddenCol = 4;
    static constexpr int FFieldUndoClearCol = 5;

    explicit TProcessTaskView(QWidget *AParent = nullptr);
    ~TProcessTaskView() override;

    // Both borrowed for the view's life.
    void InitParam(const TOrviBizPageService &ABizPageService, IOrviProcessRuleContext &AProcessRuleContext);
    void UpdateView(TOrviUserTemplate *AStartEventTemplate, TOrviTaskBizDefine &ATaskBizDefine);
    void UpdateView(TOrviUserTemplate *AStartEventTemplate, TOrviTaskBizDefine &ATaskBizDefine,
                    TOrviProcessTaskPage ADefaultPage);
    void SelectPage(TOrviProcessTaskPage APage);

    TOrviTaskBizDefine *TaskBizDefine() const { return FTaskBizDefine; }
    TOrviUserTemplate *TaskTemplate() const { return FTaskTemplate; }
    std::function<void(TProcessTaskView &ASender)> OnTaskChanged;

    // The commands, as the buttons run them.
    void UseStartEventForm(bool AValue);
    void ChooseOtherFormTemplate();
    void EditClientFormula();
    void EditBizFormula();
    void SetPreemptive();
    void SetJointly();

    QTabWidget &Pages() const { return *pgcTask; }
    QRadioButton &UseStartFormRadio() const { return *rbUseStartForm; }
    QRadioButton &UseOtherFormRadio() const { return *rbUseOtherForm; }
    TVornDataGrid &FieldGrid() const { return *gridField; }
    QToolButton &FieldDeleteButton() const { return *btnFieldDelete; }
    TVornDataGrid &SummaryGrid() const { return *gridSummary; }
    QWidget &ConditionPanel() const { return *pnlCondition; }
    QToolButton &ConditionToggle() const { return *btnShowCondition; }
    QComboBox &EndConditionCombo() const { return *cbbEndCondition; }
    QDoubleSpinBox &QuantityEdit() const { return *edtQuantity; }
    TVornDataGrid &RoleGrid() const { return *gridRole; }
    TVornDataGrid &AreaFieldGrid() const { return *gridAreaField; }
    IOrviProcessExecutorConfigView *AssigneeConfigView() const { return FAssigneeConfigView.get(); }
    // The executor page's panels: executors, execution, others.
    TOrviTaskFoldPanel &AssigneePanel() const { return *FAssigneePanel; }
    TOrviTaskFoldPanel &ExecutePanel() const { return *FExecutePanel; }
    TOrviTaskFoldPanel &OtherPanel() const { return *FOtherPanel; }

private:
    // One row of the fill-in field grid: the template (level 0), a table
    // (1) or a field (2) with its path.
    struct TAreaFieldRow
    {
        int Level = 0;
        QString FieldPath;
    };

    void CreateControls();
    QWidget *CreateFormPage();
    QWidget *CreateSummaryPage();
    QWidget *CreateTypePage();
    QWidget *CreateAssigneePage();
    TOrviTaskFoldPanel *CreateAssigneePanel(QWidget &APage);
    TOrviTaskFoldPanel *CreateExecutePanel(QWidget &APage);
    TOrviTaskFoldPanel *CreateOtherPanel(QWidget &APage);
    void ConnectExecuteControls();
    void ConnectAssigneeSettings();
    QWidget *CreateDataConfigPage();
    QWidget *CreateVariablePage();
    void Guarded(const std::function<void()> &AAction);
    void DoTaskChanged();
    bool IsUpdating() const;
    // Every page in the order the view shows a task: form, summary,
    // executors, fill-in areas, variables, then what is visible.
    void RefreshPages();

    // The form page.
    void UpdateFormPage();
    void FillFieldGrid();
    void BindFieldItems();
    void FieldCellChanged(int ACol, int ARow);
    void EditFieldExpression(int ARow);
    void UpdateVisibility();
    void SetActionType(int AIndex);
    // The expression editor over the task's variable template; null without one.
    TExpressView *VariableExpressView(const QString &ACaption);

    // The summary page.
    void UpdateSummaryPage();
    void SummaryCellChanged(int ACol, int ARow);
    void EditSummaryCell(int ACol, int ARow);
    void WriteSummaryRow(int ARow, const TOrviConditionExpression &AItem);
    // Open: 146 high with the grid and its buttons; closed: 28, both hidden.
    void SetConditionPanelOpen(bool AValue);

    // The type and executor pages.
    void UpdateTypePage();
    void UpdateAssigneePage();
    void UpdateExecuteControls();
    void FillOtherTasks(QComboBox &ACombo, const QString &ASelectedId);
    void SetEndCondition(int AIndex);
    void SetQuantity(double AValue);

    // The fill-in page.
    void UpdateDataConfigPage();
    void BuildAreaFieldRows();
    void ShowArea(TOrviFormDataConfigItem *AArea);
    void StoreAreaRow(int ARow);
    void AreaCheckChanged(int ACol, int ARow);
    void SyncParentChecks();
    void AddArea();
    void DeleteAreas();

    void UpdateVariablePage();

    IOrviProcessRuleContext *FProcessRuleContext = nullptr;
    std::unique_ptr<TOrviBizPageService> FBizPageService;
    std::unique_ptr<IOrviProcessExecutorConfigView> FAssigneeConfigView;
    std::unique_ptr<TOrviTaskBizDefine> FStartTemplateTaskBizDefine;
    std::unique_ptr<TOrviTaskBizDefine> FNewActionTaskBizDefine;
    std::unique_ptr<TOrviGridRowController<TOrviConditionExpression>> FConditionExpressionCtrller;
    std::unique_ptr<TOrviDataSpecHelper> FDataSpecHelper;
    int FUpdateCount = 0;
    std::unique_ptr<TOrviVariableConfigHelper> FVaribleConfigHelper;
    TOrviTaskBizDefine *FTaskBizDefine = nullptr;
    TOrviUserTemplate *FTaskTemplate = nullptr;
    TOrviUserTemplate *FNewActionTemplate = nullptr;
    TOrviUserTemplate *FStartEventTemplate = nullptr;
    TOrviFormDataConfigItem *FCurFormDataConfigItem = nullptr;
    std::vector<TAreaFieldRow> FAreaFieldRows;

    QTabWidget *pgcTask;
    QRadioButton *rbUseStartForm;
    QRadioButton *rbUseOtherForm;
    QLabel *lblStartForm;
    TOrviButtonEdit *edtOtherTemplate;
    QComboBox *cbbActionType;
    QWidget *pnlField;
    QLabel *lblFieldPage;
    TVornDataGrid *gridField;
    QToolButton *btnFieldDelete;
    QWidget *pnlFormula;
    TOrviButtonEdit *edtSummary;
    QWidget *pnlCondition;
    QToolBar *pnlConditionButtons;
    QToolButton *btnShowCondition;
    TVornDataGrid *gridSummary;
    QRadioButton *rbNormalTask;
    QRadioButton *rbApprovalTask;
    QComboBox *cbbRejectType;
    QLabel *lblReturnTask;
    QComboBox *cbbReturnTask;
    TOrviTaskFoldPanel *FAssigneePanel;
    TOrviTaskFoldPanel *FExecutePanel;
    TOrviTaskFoldPanel *FOtherPanel;
    QWidget *pnlAssignee;
    QComboBox *cbbCondition;
    QCheckBox *chkIgnoreAssignor;
    QRadioButton *rbPreemptive;
    QRadioButton *rbJointly;
    QComboBox *cbbEndCondition;
    QLabel *lblQuantity;
    QDoubleSpinBox *edtQuantity;
    QLabel *lblPercent;
    QComboBox *cbbJointlyReturn;
    QComboBox *cbbNotFound;
    QComboBox *cbbSameToLast;
    QCheckBox *chkHandover;
    QCheckBox *chkEndProcess;
    QCheckBox *chkPartTimePost;
    QWidget *pnlRole;
    TVornDataGrid *gridRole;
    QLabel *lblAreaTemplate;
    TVornDataGrid *gridAreaField;
    TVornDataGrid *gridVariable;
};
