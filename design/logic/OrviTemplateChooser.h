#pragma once
// The template row of the procedure views that name another template (to
// open, to create a form of, to delete forms of): "表单模板", a read-only
// box whose button and double click pick a template, and a hint shown
// while none is chosen; with the template cache of the view's page service
// and the picker over it, both made on first use and owned here. The row
// is appended to the view's layout.

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class IOrviBizTemplate;
class QLabel;
class QLineEdit;
class QToolButton;
class TOrviTemplateSelectView;
class TOrviUserTemplate;
class TOrviUserTemplateBuffer;
class TParamProcedureView;

class TOrviTemplateChooser
{
public:
    // AOnChoose runs on the box's button and double click; what it raises is shown.
    TOrviTemplateChooser(TParamProcedureView &AView, const QString &AHint, std::function<void()> AOnChoose);
    ~TOrviTemplateChooser();
    TOrviTemplateChooser(const TOrviTemplateChooser &) = delete;
    TOrviTemplateChooser &operator=(const TOrviTemplateChooser &) = delete;

    TOrviUserTemplateBuffer &TemplateBuffer();
    // The picker's caption, once it is made.
    void SetPickerTitle(const QString &ATitle) { FPickerTitle = ATitle; }
    // The picked template (owned by the cache) when one other than ACurrent
    // was picked; none when cancelled or the same.
    TOrviUserTemplate *SelectOther(const IOrviBizTemplate *ACurrent);
    // The cached template of AName, none for an empty name. When the server
    // says it has no such template, asks "表单模板[<name>]无法找到,..." and on
    // yes runs the choose action; none is answered then. Any other failure
    // to load raises.
    TOrviUserTemplate *LoadOrAsk(const QString &AName);
    // "本表单" and "本模板": the template being designed, never looked up.
    static bool IsOwnTemplateName(const QString &AName) { return AName == u"本表单" || AName == u"本模板"; }
    // The box shows AText, the hint shows when !IsChosen.
    void ShowTemplate(const QString &AText, bool IsChosen);
    void ShowTemplate(const IOrviBizTemplate *ATemplate);

    QWidget *pnlTemplate;
    // Lent to another widget while the view is embedded; freed with the
    // chooser when it is still lent then.
    QPointer<QWidget> pnlTemplateBox;
    QLineEdit *edtBtnTemplate;
    QToolButton *btnTemplate;
    QLabel *lblTempHint;

private:
    TOrviTemplateSelectView &TemplateSelectView();

    TParamProcedureView &FView;
    std::function<void()> FOnChoose;
    QString FPickerTitle;
    std::unique_ptr<TOrviUserTemplateBuffer> FTemplateBuffer;
    std::unique_ptr<TOrviTemplateSelectView> FTemplateSelectView;
};
