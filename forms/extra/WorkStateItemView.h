#pragma once
// "工作流状态": the details of one workflow step (result, operator, times,
// creator, comment). Main thread only.

#include "ApiView.h"

class QLabel;
class QPlainTextEdit;
class TOrvipSimpleWorkflowState;

class TWorkStateItemView : public TApiView
{
    Q_OBJECT
public:
    explicit TWorkStateItemView(QWidget *AOwner = nullptr);
    ~TWorkStateItemView() override;

    // Shows the step as a dialog; answers the dialog's result.
    static int Execute(const TOrvipSimpleWorkflowState &AState);
    void ShowState(const TOrvipSimpleWorkflowState &AState);

    QLabel *lblResult = nullptr;
    QLabel *lblOperator = nullptr;
    QLabel *lblOperateTime = nullptr;
    QLabel *lblCreator = nullptr;
    QLabel *lblCreateTime = nullptr;
    QPlainTextEdit *memoComment = nullptr;
};
