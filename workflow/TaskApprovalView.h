#pragma once
// "审批": the approval dialog of a process task, over one approval record.
// The user passes or fails the task, writes a comment and, when failing,
// picks the task to return to from the list-select interface bound to
// "m_return_to_taskcode" (columns "任务Key" and "任务名称", parameter
// "任务ID"). OK writes the four values into the record, saves it as any
// form dialog does and hands the record back to the opener. Main thread.

#include "OrviBaseFormDlg.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TOrviDataTable;
class TOrviFieldMap;
class TOrviListSelectQueryInfo;

class TTaskApprovalView : public TOrviMasterFormDlg
{
    Q_OBJECT
public:
    explicit TTaskApprovalView(QWidget *AOwner = nullptr);
    ~TTaskApprovalView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-approvalForm+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("taskApprovalView"); }
    bool CheckForm() override { return true; }
    void BuildReturnData() override;

    // The list-select dialog for the task to return to.
    void SelectReturnTask();

    QComboBox *cbbApprovalResult = nullptr;
    QLabel *lblReturnTo = nullptr;
    QLineEdit *edtBtnReturnTo = nullptr;
    QToolButton *btnReturnTo = nullptr;
    QPlainTextEdit *mmoSignComment = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    // Refuses initial values without "m_task_id" and a return field that
    // is not bound to a list-select interface.
    void LoadForm(const plat::JsonPtr &AFormJson) override;
    void UpdateFormView() override;
    void BeforeSave() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void CreateControls();
    void ApplyResultRule();
    void SelectReturnTaskShown();
    std::unique_ptr<TOrviDataTable> TakeRecord();

    QString FTaskID;
    TOrviFieldMap *FReturnToField = nullptr;
    std::unique_ptr<TOrviListSelectQueryInfo> FReturnToQueryInfo;
    QString FReturnToTaskcode;
    int FDefApprovalResultIndex = 0;
};
