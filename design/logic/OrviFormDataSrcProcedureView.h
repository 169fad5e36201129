#pragma once
// The base of the views of the procedures that open a form of another
// template and may hand rows of it back ("newForm", "openFormList",
// "openForm"): the template to open (picked in the template picker, loaded
// through a template cache of the view's page service), the template row
// with its hint, the target row, the page control whose last page
// "返回结果" edits the returned data through the result controller, and the
// lending of the template box to the data-source panel's title row.
//
// Loading a stored template: a template the server says it does not have
// asks whether to pick a new one; one that could not be loaded for any
// other reason is shown once and ends the filling, so that the procedure
// stays as it was.

#include "OrviDataSrcConfigView.h"
#include "OrviFormDataSrcViewController.h"

#include <memory>

class QLineEdit;
class QTabWidget;
class QToolButton;
class TOrviImageComboBox;
class TOrviNewFormProcedure;
class TOrviTargetCtrlHelper;
class TOrviTemplateChooser;

class TOrviFormDataSrcProcedureView : public TOrviDataSrcConfigView,
                                      public IOrviExpressionViewProvider,
                                      public IOrviFormDataSrcExtraPropQueryer
{
public:
    explicit TOrviFormDataSrcProcedureView(QWidget *AOwner = nullptr);
    ~TOrviFormDataSrcProcedureView() override;

    // "<template>的基本信息"; empty without a template to open.
    virtual QString GetResultRootAlias() const;
    TExpressView *GetExpressView() override { return GetParamExpressView(); }
    // A template to open, a table named, and not the template's master.
    bool IsDataSrcExtraPropApply(const TOrviSelfData &ADataSrc) override;
    // Picks the template to open; true when another one was picked and set up.
    virtual bool ChangeTemplate() = 0;

    IOrviBizClass *GetDataSrcClass() override;
    QString GetDataSrcDisplayCaption() override;
    // Hides the name and template rows and shows the result page.
    void UpdateToSimpleStyle() override;
    // The template box onto AForeigner at AStartPos, one pixel higher, or
    // back into its row.
    void UpdateDataSrcCtrlToForeigner(QWidget *AForeigner, QPoint AStartPos, bool IsComeBack) override;

    IOrviBizTemplate *OpenTemplate() const { return FOpenTemplate; }

protected:
    // The name row and the template row with AHint.
    void CreateTemplateRows(const QString &AHint);
    void CreateTargetRow();
    // The page control under the rows; the pages of the view come first.
    QTabWidget &CreateConfigPages();
    // The result page "返回结果", last and hidden.
    void CreateResultPage();

    // Lets the user pick a template; true, the template to open set and
    // the view marked changed, when another one than the current was picked.
    bool SelectOpenTemplate();
    // SelectOpenTemplate; when another template was picked, the hint hides
    // and its name goes into AProcedure and the template box.
    bool PickOpenTemplate(TOrviNewFormProcedure &AProcedure);
    // After the bindings were rebound to a picked template: the result
    // controller learns it and the view is marked changed; true.
    bool OpenTemplateChanged();
    // Takes the procedure's template from the cache into the template to
    // open and shows it (see the class comment); false when the filling
    // must stop. A "yes" to the question runs ChangeTemplate.
    bool LoadOpenTemplate(const QString &ATemplateName);
    // Shows the result page exactly when the procedure has a result
    // configuration, and binds the controller to it.
    void UpdateResultView(TOrviNewFormProcedure &AProcedure);
    // The caption and target from the procedure, and back.
    void ShowCommonSettings(const TOrviNewFormProcedure &AProcedure);
    void SaveCommonSettings(TOrviNewFormProcedure &AProcedure);

    QWidget *pnlName;
    QLineEdit *edtName;
    QTabWidget *pgcConfig = nullptr;
    QWidget *tabSheetResult = nullptr;
    TOrviImageComboBox *cbbReturnFormData = nullptr;
    QCheckBox *chkIsComposeMultiRecAsOne = nullptr;
    QPlainTextEdit *mmoFilter = nullptr;
    QToolButton *btnEditFilter = nullptr;
    QToolButton *btnClearFilter = nullptr;

    IOrviBizTemplate *FOpenTemplate = nullptr;
    std::unique_ptr<TOrviTemplateChooser> FTemplateChooser;
    std::unique_ptr<TOrviTargetCtrlHelper> FTargetCtrlHelper;
    std::unique_ptr<TOrviFormDataSrcResultViewController> FDataSrcResultViewController;

private:
    void BindResultController(TOrviFormDataSrcViewController &AController);
};
