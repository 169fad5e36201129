#pragma once
// "删除表单" of "deleteForm": the template whose forms are deleted and the
// conditions on its master fields (one expression per field used). While
// no condition is bound a note says that nothing will be deleted. A stored
// template that cannot be loaded ends the filling with the error; one the
// server says it lacks asks for a new one, and without one the conditions
// go when the grid fills.

#include "OrviClientProcedureView.h"

#include <memory>

class IOrviBizTemplate;
class QLabel;
class QLineEdit;
class TOrviBizClassParamBindHelper;
class TOrviDelFormByConditionProcedure;
class TOrviTemplateChooser;
class TVornDataGrid;

class TDelFormByCondView : public TParamProcedureView
{
public:
    explicit TDelFormByCondView(QWidget *AOwner = nullptr);
    ~TDelFormByCondView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    // The picker; another template becomes the chosen one and the conditions go.
    void ChangeTemplate();
    void BindGrid();
    void UpdateNoConditionHint();

    QLineEdit *edtName;
    TVornDataGrid *gridParamBind;
    QLabel *lblNoCondition;
    TOrviDelFormByConditionProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviBizClassParamBindHelper> FParamBindHelper;
    std::unique_ptr<TOrviTemplateChooser> FTemplateChooser;
    // Owned by the chooser's cache.
    IOrviBizTemplate *FOpenTemplate = nullptr;
};
