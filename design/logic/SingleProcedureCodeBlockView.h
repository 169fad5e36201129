#pragma once
// "单操作代码块": the page of a block of one procedure. It edits the block
// itself: its name and the view of its procedure, whose caption stands in
// brackets beside the name.

#include "OrviClientCodeBlockView.h"

class TOrviSingleProcedureCodeBlock;

class TSingleProcedureCodeBlockView : public TOrviClientCodeBlockView
{
public:
    explicit TSingleProcedureCodeBlockView(QWidget *AOwner = nullptr);

    void InitCodeBlock(TOrviClientCodeBlock &ACodeBlock) override;
    TOrviClientCodeBlock &SaveCodeBlock() override;

protected:
    void LoadView() override;

private:
    QLabel *lblProcedureName;
    QWidget *pnlProcedure;
    TOrviSingleProcedureCodeBlock *FCodeBlock = nullptr;
    TOrviClientProcedure *FCurProcedure = nullptr;
};
