#pragma once
// "赋值操作": the view of the assign-value procedure. The rows come from
// the data source chosen in the embedded data-source panel; they are
// inserted into, or matched against, a target table of the form ("本表单"
// for the master, which can only be updated), as the fill grid maps the
// source to the target's fields.
//
// The options shown follow the target, the function, the match condition
// and the assign types (RefreshOptions). Each show and resize starts
// tmrShow, whose tick (ShowTimerTick) gives the assignment area the room
// left below it. Save writes the controls into the procedure. Main thread.

#include "OrviClientProcedureView.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QTimer;
class QToolButton;
class TOrviAssignValueProcedure;
class TOrviClientEventHandler;
class TOrviCustomFillManager;
class TOrviDataSrcConfigViewManager;
class TOrviImageComboBox;
class TOrviObjectField;
class TOrviProcedureFillFieldControl;
class TVornDataGrid;

// Whether AEvent is a field event one of whose fields lies in the fill's
// target table, a table with a fill direction (a detail table area).
bool IsInSameDetailTableArea(const TOrviClientEventHandler *AEvent, const TOrviCustomFillManager &AFillManager);

class TAssignFieldProcedureView : public TProcedureViewOf<TOrviAssignValueProcedure>
{
public:
    explicit TAssignFieldProcedureView(QWidget *AOwner = nullptr);
    ~TAssignFieldProcedureView() override;

    // The base's, then the data-source panel and the target tables.
    void InitParam(IOrviCaller *ACaller, TOrviDataSpecHelper *ADataSpecHelper, TOrviClientFormula *AClientFormula,
                   TOrviTemplatePrivilegeList *APrivilegeManager, IOrviBizTemplate *ATemplate) override;
    // "SingeBlock" hides the "锁定" column.
    void InitCmd(const QString &ACmd) override;
    QObject *Save() override;
    void ShowTimerTick();

protected:
    void InnerInitView() override;
    void showEvent(QShowEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    void CreateDataSrcArea(QWidget &AParent);
    QWidget *CreateFuncTitle(QWidget &AParent);
    QWidget *CreateFuncView(QWidget &AParent);
    QWidget *CreateMatchConditionPanel(QWidget &AParent);
    void CreateFillFieldControl();
    void FillTableBox();
    TOrviCustomFillManager &FillManager() const;
    TOrviObjectField *SelectedTable() const;
    bool IsMasterTarget() const;
    // The master can only be updated: an insert on it becomes an update,
    // and the view counts as changed.
    void ApplyMasterRule();
    void BindGridToTarget();
    void RefreshOptions();
    void RefreshUpdateOptions();
    void RefreshInsertOptions();
    void TableChanged();
    void DestTableFuncChanged(int AIndex);
    void EditMatchCondition();
    void ClearMatchCondition();
    TExpressView *AssignExpressView();
    void SetDataSrcViewVisible(bool AVisible);
    void ToggleDataSrcView();
    bool HasDataSrc() const;

    QWidget *pnlName;
    QLineEdit *edtCaption;
    QComboBox *cbbExecuteType;
    QScrollArea *sbContent;
    QWidget *pnlDataSrcTitle;
    TOrviImageComboBox *cbbDataSrcType;
    QToolButton *btnSrcObjPnlVisible;
    QWidget *pnlDataSrcView;
    QSplitter *splitter1;
    QWidget *pnlFuncTitle;
    QComboBox *cbbTable;
    QComboBox *cbbDestTableFunc;
    QCheckBox *chkIsClearDataBeforeInsert;
    QCheckBox *chkIsAppendDataWhenNotMatch;
    QWidget *pnlFuncView;
    TVornDataGrid *gridCustomFill;
    QSplitter *splCumtomFill;
    QWidget *pnlMatchCondition;
    QPlainTextEdit *mmoMatchCondition;
    QWidget *pnlAssignHint;
    QLabel *lblEventHint;
    QCheckBox *checkBoxIsClearCellData;
    QCheckBox *checkBoxIsDelFreeColRow;
    QTimer *tmrShow;

    std::unique_ptr<TOrviProcedureFillFieldControl> FFillFieldControl;
    std::unique_ptr<TOrviDataSrcConfigViewManager> FDataSrcConfigViewController;
    QString FCommand;
};
