#pragma once
// "表单状态设置": the state fields of one table (Boolean fields recording a
// state of the form, with the captions of their two buttons) and what sets
// each: a state button pressed by a user, or a task of the form's dynamic
// workflow at a point of the process, with the task's assignees. The dialog
// edits a working copy and writes it into the given table only on OK.
//
// Field grid: row 0 is the header; rows 1..n each show one state field of
// the copy, in table order, and carry it as the row's data. The table's
// data fields stay untouched. Main thread only; modal.

#include "OrviFieldSetView.h"
#include "OrviProcessExecutorConfigViewIntf.h"

#include <QtCore/QHash>

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class TOrviStateFieldMap;
class TVornDataGrid;

// The assignee editor's context: public, so that the editor finds the field
// contexts beside it.
class TStateFieldMapView : public TOrviFieldSetView,
                           public IOrviProcessExecutorContext,
                           public IOrviAccountFieldContext,
                           public IOrviRoleFieldContext
{
    Q_OBJECT
public:
    explicit TStateFieldMapView(QWidget *AOwner = nullptr);
    ~TStateFieldMapView() override;

    // Shows the dialog for the table's state fields; on OK unnamed fields
    // get names and the table takes the working copy. The role table is
    // the assignees' source. True on OK.
    static bool Execute(const TOrviBizPageService &APageService, TOrviUserTemplate *ATemplate,
                        TOrviTableMap *ARoleTableMap, TOrviTableMap *ATableMapDefine,
                        TOrviDataSpecHelper *ADataSpecHelper);

    void UpdateTableMap(TOrviTableMap *ATableMapDefine) override;
    // Row by row, the first caption that is empty, a system table's name,
    // an earlier row's or a data field's caption (ignoring case), or an
    // integer shows its hint at its cell; false.
    bool CheckFieldCaption();

    TOrviTableMap *OperateTableMap() const { return FTempTableMap.get(); }
    void SetRoleTableMap(TOrviTableMap *ARoleTableMap) { FRoleTableMap = ARoleTableMap; }

private:
    // The table's field "workflowActorAccount"; raises when it has none.
    TOrviFieldMap &GetAccountField() override;
    TOrviFieldMap &GetRoleNameField() override;
    QString GetRoleObjIdFieldName() override;

    void CreateToolBar(QWidget &AOwner);
    void CreateFieldGrid(QWidget &AOwner);
    QWidget *CreateTriggerPage(QWidget &AOwner);
    void FillFieldGrid();
    void WriteFieldRow(int ARow, TOrviStateFieldMap &AField);
    TOrviStateFieldMap *RowField(int ARow) const;
    void Guarded(const std::function<void()> &AHandler);

    void FieldCellChanged(int ACol, int ARow);
    void AddField();
    void DeleteFields();
    void MoveField(bool IsUp);
    void ShowTriggerPage(int ARow);
    void TriggerTypeChosen(int AIndex);
    void ExecutionPointChosen(int AIndex);
    void LoadTaskActor(TOrviStateFieldMap &AField);
    bool CheckCaption(int ARow, const TOrviStateFieldMap &AField, QHash<QString, int> &ARows);
    bool IsDetailTableCaption(const QString &ACaption) const;
    void Confirm();

    TOrviTableMap *FSrcTableMap = nullptr;
    std::unique_ptr<TOrviTableMap> FTempTableMap;
    TOrviTableMap *FRoleTableMap = nullptr;
    std::unique_ptr<IOrviProcessExecutorConfigView> FTaskActorView;
    int FFieldDoCaptionCol = -1;
    int FFieldCancelCaptionCol = -1;

    TVornDataGrid *gridStateField = nullptr;
    QWidget *tsTrigger = nullptr;
    QLabel *lblTriggerType = nullptr;
    QComboBox *cbbTriggerType = nullptr;
    QWidget *pnlExecutionPoint = nullptr;
    QComboBox *cbbExecutionPoint = nullptr;
    QWidget *pnlTaskActor = nullptr;
    QWidget *pnlTaskActorHost = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
};
