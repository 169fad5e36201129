#pragma once
// "新建表单" of "openFormlistForm": the window in which a form list's form opens.

#include "OrviClientProcedureView.h"

#include <memory>

class QLineEdit;
class TOrviOpenFormListFormProcedure;
class TOrviTargetCtrlHelper;

class TOpenFormListFormProcedureView : public TProcedureViewOf<TOrviOpenFormListFormProcedure>
{
public:
    explicit TOpenFormListFormProcedureView(QWidget *AOwner = nullptr);
    ~TOpenFormListFormProcedureView() override;

    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    QLineEdit *edtName;
    std::unique_ptr<TOrviTargetCtrlHelper> FTargetCtrlHelper;
};
