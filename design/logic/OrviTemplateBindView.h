#pragma once
// The base of the views of the procedures that bind expressions to the
// master fields of a template they name (delete by condition, commit new
// form): the hidden name row, the template row and, on a page below, the
// binding grid of the template's fields. Picking another template drops
// the bindings and lays the grid out afresh.

#include "OrviClientProcedureView.h"

#include <memory>

class IOrviBizTemplate;
class QLineEdit;
class QTabWidget;
class TOrviBizClassParamBindHelper;
class TOrviParamBindManager;
class TOrviTemplateChooser;
class TVornDataGrid;

class TOrviTemplateBindView : public TParamProcedureView
{
public:
    ~TOrviTemplateBindView() override;

protected:
    // The rows and the page APageCaption of the grid, which AHelper runs.
    TOrviTemplateBindView(QWidget *AOwner, const QString &ACaption, const QString &AHint,
                          const QString &APageCaption, std::unique_ptr<TOrviBizClassParamBindHelper> AHelper);

    // The procedure's template name and bindings.
    virtual void SetTemplateName(const QString &AName) = 0;
    virtual TOrviParamBindManager &ParamBindList() = 0;
    // The grid of the template to open, with the procedure's bindings.
    virtual void BindGrid();
    // Shows the template to open and binds the grid.
    void ShowOpenTemplate();

    QLineEdit *edtName;
    QWidget *tsParamBind;
    TVornDataGrid *gridParamBind;
    std::unique_ptr<TOrviBizClassParamBindHelper> FParamBindHelper;
    std::unique_ptr<TOrviTemplateChooser> FTemplateChooser;
    // Owned by the chooser's cache, or the designed template.
    IOrviBizTemplate *FOpenTemplate = nullptr;

private:
    // The picker; another template becomes the one to open, its name the
    // procedure's, and the bindings go.
    void ChangeTemplate();
};
