#pragma once
// "删除表单" of "deleteForm": the template whose forms are deleted and the
// conditions on its master fields (one expression per field used). While
// no condition is bound a note says that nothing will be deleted. A stored
// template that cannot be loaded ends the filling with the error; one the
// server says it lacks asks for a new one, and without one the conditions
// go when the grid fills.

#include "OrviTemplateBindView.h"

class QLabel;
class TOrviDelFormByConditionProcedure;

class TDelFormByCondView : public TProcedureViewOf<TOrviDelFormByConditionProcedure, TOrviTemplateBindView>
{
public:
    explicit TDelFormByCondView(QWidget *AOwner = nullptr);

    QObject *Save() override;

protected:
    void InnerInitView() override;
    void SetTemplateName(const QString &AName) override;
    TOrviParamBindManager &ParamBindList() override;
    void BindGrid() override;

private:
    void UpdateNoConditionHint();

    QLabel *lblNoCondition;
};
