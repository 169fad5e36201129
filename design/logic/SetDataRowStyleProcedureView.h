#pragma once
// "设置数据行样式" of "setDataRowStyle": the rows of a detail table (or the
// row of the event) and the one style they get. The style is edited in
// place by an embedded, borderless cell style dialog, whose changes count
// as edits of the view; the row choice and condition wait for Save.

#include "SetDataRowStyleBaseView.h"

class TCellStyleDefineView;
class TOrviSetDataRowStyleProcedure;

class TSetDataRowStyleProcedureView : public TSetDataRowStyleBaseView
{
public:
    explicit TSetDataRowStyleProcedureView(QWidget *AOwner = nullptr);

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    TOrviSetDataRowStyleProcedure *FOperateProcedure = nullptr;
    // A child of the view, made when the view first fills.
    TCellStyleDefineView *FStyleDefineView = nullptr;
};
