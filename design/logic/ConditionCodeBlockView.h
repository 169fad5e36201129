#pragma once
// "条件代码块" of a condition block: its name and the condition and view of
// its last step. The page edits a clone (see OrviClientCodeBlockView.h); a
// block whose steps are lost shows a warning in place of the view and
// saves only its name.

#include "OrviClientCodeBlockView.h"

class TOrviConditionCodeBlock;
class TOrviExecute;

class TConditionCodeBlockView : public TOrviClientCodeBlockView
{
public:
    explicit TConditionCodeBlockView(QWidget *AOwner = nullptr);

    void InitCodeBlock(TOrviClientCodeBlock &ACodeBlock) override;
    TOrviClientCodeBlock &SaveCodeBlock() override;

protected:
    void LoadView() override;

private:
    void EditExecuteCondition();

    QLabel *lblProcedureName;
    QLabel *lblSystemPreset;
    QPlainTextEdit *mmoCondigion;
    QWidget *pnlProcedure;
    // The clone (FOperateBlock).
    TOrviConditionCodeBlock *FOperateCodeBlock = nullptr;
    TOrviExecute *FCurExecute = nullptr;
};
