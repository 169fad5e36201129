#pragma once
// "新建表单" of "newForm" and "打开总表" of "openFormList": the template
// whose form (or form list) opens, the window it opens in, the initial
// values (the list's filter items) bound to the template's fields, and the
// data a form opened as a dialog hands back.
//
// A system binding ("childForm", "siblingForm": the new form is a child or
// a sibling of the current one in the template's tree) shows as the one
// binding it stands for, and a binding that says exactly that is stored
// as the id again.

#include "OrviFormDataSrcProcedureView.h"

#include <memory>

class TOrviBizClasInitValueParamBindHelper;
class TVornDataGrid;

class TNewFormProcedureView : public TOrviFormDataSrcProcedureView
{
public:
    explicit TNewFormProcedureView(QWidget *AOwner = nullptr);
    ~TNewFormProcedureView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;
    int GetMinHeight() override { return 230; }
    bool ChangeTemplate() override;

protected:
    void InnerInitView() override;

private:
    void ExpandSysParamBind();
    void CollapseSysParamBind();
    void BindGrid();

    QWidget *tsParamBind;
    TVornDataGrid *gridParamBind;
    TOrviNewFormProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviBizClasInitValueParamBindHelper> FParamBindHelper;
};
