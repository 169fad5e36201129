#pragma once
// "自定义模板": the designer page of a custom template, its JSON and its
// style file as plain text. When first shown it reads the template
// "流程定义", whose client logic runs on this page and asks it for the
// process rule (the template text) and for the template's flags; the
// address box is shown for the user's note and read by nothing. "确定"
// saves through the designer's save chain, "取消" closes the page.
// Main thread only.

#include "OrviFormTemplateDesignerView.h"

#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class QToolBar;
class TOrviClientFormula;
class TOrviFormPermissions;
class TOrviUserFormEventAnalyser;

class TCustomTemplateView : public TOrviFormTemplateDesignerView
{
    Q_OBJECT
public:
    explicit TCustomTemplateView(QWidget *AOwner = nullptr);
    ~TCustomTemplateView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-custom+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("customTemplateDesignView"); }

    // "x-orvi-processrule" (any case): the template text as compact JSON,
    // which must parse; the template's flags: false; nothing else.
    bool FindData(const QString &AName, TGxFormulaValue &AData) override;
    QWidget *GetMainToolBarCtrl() override;

    TOrviUserTemplate *ProcessTemplate() const { return FProcessTemplate.get(); }
    TOrviUserFormEventAnalyser *EventAnalyser() const { return FEventAnalyser.get(); }
    const TOrviFormPermissions &Permissions() const { return *FPermissionSet; }

    QToolBar *tlbFunctions;
    QTabWidget *pgcContent;
    QPlainTextEdit *mmoTemplate;
    QPlainTextEdit *mmoStyleFile;
    QLineEdit *edtUrl;

    void btnOKClick();
    void btnCancelClick();

protected:
    void UpdateTemplateView() override;
    // The page shows the saved template as it was typed.
    void UpdateAfterSave() override {}
    void LoadStyleFile(QIODevice *AStream) override;
    // The style text as lines; no content type and no file name.
    void GetStyleFileStream(QIODevice &AStream, QString &AContentType, QString &AFileName) override;
    void showEvent(QShowEvent *AEvent) override;

private:
    void InitProcessTemplate();

    std::unique_ptr<TOrviFormPermissions> FPermissionSet;
    std::unique_ptr<TOrviUserTemplate> FProcessTemplate;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    std::unique_ptr<TOrviUserFormEventAnalyser> FEventAnalyser;
};

// Under its content type.
void RegisterCustomTemplateView();
