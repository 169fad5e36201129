#pragma once
// "新建表单" of "commitNewForm": the template of the form posted, the
// initial values bound to its fields and whether it is posted in the
// background. "本表单" and "本模板" stand for the template being designed;
// a stored template that cannot be loaded ends the filling with the error.

#include "OrviClientProcedureView.h"

#include <memory>

class IOrviBizTemplate;
class QCheckBox;
class QLineEdit;
class TOrviBizClasInitValueParamBindHelper;
class TOrviCommitNewFormProcedure;
class TOrviTemplateChooser;
class TVornDataGrid;

class TCommitNewFormProcedureView : public TParamProcedureView
{
public:
    explicit TCommitNewFormProcedureView(QWidget *AOwner = nullptr);
    ~TCommitNewFormProcedureView() override;

    void InitProcedure(TOrviClientProcedure &AProcedure) override;
    QObject *Save() override;

protected:
    void InnerInitView() override;

private:
    // The picker; another template becomes the open one and the initial values go.
    void ChangeTemplate();
    void BindGrid();

    QLineEdit *edtName;
    TVornDataGrid *gridParamBind;
    QCheckBox *chkAsyncPost;
    TOrviCommitNewFormProcedure *FOperateProcedure = nullptr;
    std::unique_ptr<TOrviBizClasInitValueParamBindHelper> FParamBindHelper;
    std::unique_ptr<TOrviTemplateChooser> FTemplateChooser;
    // The cache's or the designed template.
    IOrviBizTemplate *FOpenTemplate = nullptr;
};
