#pragma once
// The operation area of one case of a business code block: what the case
// does to the destination table of the object process shown. It holds the
// nine working operation objects (insert, update, delete, report, start
// workflow, start process, deep delete, delete process, end process, made
// once), the operation list, the match condition (or error message), the
// assignment grid gridSetValue with the lost-assignment panel, the
// workflow grid gridWorkflowConfig and the conditional grid gridCE.
//
// Three panels are handed to the host to stack: the operation panel
// (operation list and match panel), the assignment panel and the
// conditional panel. A case is loaded by clearing the working objects and
// copying its function into the object of the same name; the host stores
// the selected object back. Every programmatic refill runs inside the
// update bracket the host shares; an edit of the user outside it emits
// CaseChanged. Main thread only.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IOrviBizClass;
class IOrviBizTemplate;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;
class QWidget;
class TExpressView;
class TGxCustomDataGrid;
class TOrviAlignSortController;
class TOrviCodeFunction;
class TOrviCollapsePanel;
class TOrviConditionExpression;
class TOrviDeepDeleteFormFunc;
class TOrviDeleObjFunc;
class TOrviDeleteProcessFunc;
class TOrviEndProcessFunc;
class TOrviInsertObjFunc;
class TOrviModifyObjFunc;
class TOrviObjExpressionManager;
class TOrviPromptFunc;
class TOrviPropExpression;
class TOrviStartProcessFunc;
class TOrviStartWorkflowFunc;
class TOrviUpdateController;

class TOrviCaseOperationArea : public QObject
{
    Q_OBJECT

public:
    TOrviCaseOperationArea(QWidget &AParent, TOrviUpdateController &AUpdateCtrler);
    ~TOrviCaseOperationArea() override;

    QWidget &OperationPanel() const;
    TOrviCollapsePanel &SetValuePanel() const { return *FSetValuePanel; }
    TOrviCollapsePanel &ConditionPanel() const { return *FConditionPanel; }
    // The stack the panels stand in: showing, hiding and height changes go
    // through it. None: the panels are only shown or hidden.
    void SetSortController(TOrviAlignSortController *AValue) { FSortController = AValue; }

    // A process switch: the destination (the template may be none), the
    // destination object shown after "对", and whether the process is the
    // block's root (its own operation list).
    void SwitchProcess(const IOrviBizTemplate *ADestTemplate, const IOrviBizClass *ADestTableMap,
                       const QString &ADestObject, bool IsRootProcess);
    // Clears every working object, then copies the function into the
    // object of its name and shows it (none: no operation).
    void LoadFunction(const TOrviCodeFunction *AFunc);
    // The working object chosen, or none.
    TOrviCodeFunction *SelectedFunction() const;
    bool IsPromptSelected() const;
    // The report with a condition and no message asks "报错信息为空，请检
    // 查! 是否继续操作?"; false for No.
    bool CheckSave(const QString &ACondition);
    // A copy of the chosen object for the case; none without an operation,
    // and for a report whose message and condition are both blank.
    std::unique_ptr<TOrviCodeFunction> ExecuteFunc(const QString &ACondition) const;
    // A data source variable renamed: in the chosen object's texts and
    // assignments, then shown again.
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

    // The working objects, in the order of the Part's list.
    TOrviInsertObjFunc &InsertFunc() const { return *FInsertFunc; }
    TOrviModifyObjFunc &ModifyFunc() const { return *FModifyFunc; }
    TOrviStartWorkflowFunc &StartWorkflowFunc() const { return *FStartWorkflowFunc; }
    TOrviStartProcessFunc &StartProcessFunc() const { return *FStartProcessFunc; }

    // The host's expression editor, cleared and given the case's
    // selectable data (own template with the source class, destination
    // table, the case's data source variables); none edits nothing.
    std::function<TExpressView *()> OnGetExpressView;

Q_SIGNALS:
    // The case shown has edits not stored yet.
    void CaseChanged();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    friend class TOrviSetValueExpressionQuick;
    friend class TOrviSetValueConditionExpressQuick;

    void CreateFunctions();
    void CreateOperationPanel(QWidget &AParent);
    void CreateSetValuePanel(QWidget &AParent);
    void CreateLostPanel(QWidget &AParent);
    void CreateConditionPanel(QWidget &AParent);
    void Changed();
    // A copied range pending in a grid is given up before its rows change.
    void FlushClipboards();
    void SetPanelVisible(QWidget &APanel, bool AVisible);
    void RelayoutFrom(QWidget &APanel);

    // Operation list and choice.
    void FillOperationList(bool IsRootProcess);
    void OperationChosen();
    void ShowFunction(TOrviCodeFunction *AFunc);
    void ShowMatchPanel(const QString &ALabel, int AMemoHeight, bool IsCollapsible);
    void HideMatchPanel();
    void ShowSetValueGrid(TGxCustomDataGrid &AGrid, const QString &ALabel);
    void ShowInsert();
    void ShowModify();
    void ShowDestMatchOnly();
    void ShowPrompt();
    void ShowStartWorkflow();
    void ShowStartProcess();
    void UpdateOperationPanelHeight();
    void PlaceMatchPanel();
    void EditMatch();
    void MatchEdited();
    void InsertWhenNotExistClicked();

    // Assignments.
    void FillPropRows();
    void ShowPropExpressions(TOrviObjExpressionManager *AList);
    void ShowLostExpressions(const std::vector<TOrviPropExpression *> &ALost);
    TOrviPropExpression *RowExpression(TGxCustomDataGrid &AGrid, int ARow) const;
    void SetRowExpression(TGxCustomDataGrid &AGrid, int ARow, TOrviPropExpression *AExpression);
    TOrviPropExpression &CreateRowExpression(int ARow);
    void SetValueCellChanged(TGxCustomDataGrid &AGrid, int ACol, int ARow);
    void EditAssignment(int AValueCol);
    void DeleteAssignments();
    void MoveAssignment(int AStep);
    void LostRebound(int ARow);
    void DeleteLostAssignments();
    void ReChooseLater();
    void ShowWorkflowExpressions();

    // Conditional grid.
    void ShowConditions();
    TOrviConditionExpression *RowPair(int ARow) const;
    void ConditionCellChanged(int ACol, int ARow);
    TOrviConditionExpression &CreateRowPair(int ARow);
    void RefreshAssignmentRow();
    void EditCondition(int AValueCol);
    void DeleteConditions();
    void MoveCondition(int AStep);
    void InsertConditionRow(bool IsUp);
    TOrviPropExpression *CurrentExpression() const;

    void RunQuickEdit(TExpressView &AView, int AValueCol, bool IsConditionGrid);

    TOrviUpdateController &FUpdateCtrler;
    TOrviAlignSortController *FSortController = nullptr;
    std::vector<std::unique_ptr<TOrviCodeFunction>> FFuncList;
    TOrviInsertObjFunc *FInsertFunc = nullptr;
    TOrviModifyObjFunc *FModifyFunc = nullptr;
    TOrviDeleObjFunc *FDeleFunc = nullptr;
    TOrviPromptFunc *FPrompFunc = nullptr;
    TOrviStartWorkflowFunc *FStartWorkflowFunc = nullptr;
    TOrviStartProcessFunc *FStartProcessFunc = nullptr;
    TOrviDeepDeleteFormFunc *FDeepDeleFormFunc = nullptr;
    TOrviDeleteProcessFunc *FDeleProcessFunc = nullptr;
    TOrviEndProcessFunc *FEndProcessFunc = nullptr;
    std::vector<std::pair<TOrviCodeFunction *, void (TOrviCaseOperationArea::*)()>> FCodeFuncUpdateList;

    const IOrviBizTemplate *FDestTemplate = nullptr;
    const IOrviBizClass *FCurDestTableMap = nullptr;
    TOrviObjExpressionManager *FShownList = nullptr;
    std::vector<TOrviPropExpression *> FLostList;

    QWidget *FOperationPanel = nullptr;
    QLabel *lblDestObject = nullptr;
    QComboBox *cbbOperation = nullptr;
    TOrviCollapsePanel *FMatchPanel = nullptr;
    QPlainTextEdit *mmoMatch = nullptr;
    QCheckBox *chkInsertWhenNotExist = nullptr;
    QToolButton *btnEditMatch = nullptr;
    TOrviCollapsePanel *FSetValuePanel = nullptr;
    TGxCustomDataGrid *gridSetValue = nullptr;
    TGxCustomDataGrid *gridWorkflowConfig = nullptr;
    TGxCustomDataGrid *FActiveSetValueGrid = nullptr;
    QToolButton *btnUp = nullptr;
    QToolButton *btnDown = nullptr;
    QWidget *FLostPanel = nullptr;
    TGxCustomDataGrid *gridLostSetValue = nullptr;
    TOrviCollapsePanel *FConditionPanel = nullptr;
    TGxCustomDataGrid *gridCE = nullptr;
};
