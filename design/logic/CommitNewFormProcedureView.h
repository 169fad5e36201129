#pragma once
// "新建表单" of "commitNewForm": the template of the form posted, the
// initial values bound to its fields and whether it is posted in the
// background. "本表单" and "本模板" stand for the template being designed;
// a stored template that cannot be loaded ends the filling with the error.

#include "OrviTemplateBindView.h"

class QCheckBox;
class TOrviCommitNewFormProcedure;

class TCommitNewFormProcedureView : public TProcedureViewOf<TOrviCommitNewFormProcedure, TOrviTemplateBindView>
{
public:
    explicit TCommitNewFormProcedureView(QWidget *AOwner = nullptr);

    QObject *Save() override;

protected:
    void InnerInitView() override;
    void SetTemplateName(const QString &AName) override;
    TOrviParamBindManager &ParamBindList() override;

private:
    QCheckBox *chkAsyncPost;
};
