#pragma once
// The executor base of the kinds that open forms: it decides where an
// address opens (a page of its own, a modal dialog, the current view or a
// page target) and shows form dialogs, filling a reservoir with what the
// dialog's form returns. The class-level operations serve other views too
// (folders, designers): a form dialog, a form page, a view embedded in a
// control. Main thread.
//
// Targets: "page" (a page of its own: the empty page target), "dlg" (a
// modal dialog), "_self", "_top", "globalFloat", "_blank" (page targets),
// "auto" (the template's form style, "dlg" when it has none), or an
// expression that gives one of these. Words compare ignoring case.

#include "OrviDataSrcProcedureExecutor.h"

#include <QtCore/QString>

class IOrviBizView;
class IOrviBizViewManager;
class IOrviCodeBlockContext;
class IOrviFormReturnDataReservoir;
class QWidget;
class TOrviBizView;
class TOrviPageService;

// Whether an address that a procedure opens, made absolute, may be opened:
// http, https and quillgrid addresses only. Any other (file:, javascript:,
// data:...) is refused with one WARN line, so that a designed or computed
// address reaches neither local files nor scripts.
bool OrviIsOpenableUrl(const QString &AFullUrl);

// Where a form address opens for one run of a code block: by the target
// rule above, as a dialog of the run's view or by navigating the view.
class TOrviFormOpener
{
public:
    explicit TOrviFormOpener(IOrviCodeBlockContext &AContext);

    // The target as the page service takes it, and whether it is a dialog.
    // An expression that fails raises "计算目标窗体表达式<target>出错:".
    QString ResolveFormUrl(const QString &ATemplateName, const QString &ATarget, bool &AIsDlg) const;
    // A dialog's answer, else true after navigating the view.
    bool OpenFormByTarget(const QString &AUrl, const QString &AHeaders, IOrviFormReturnDataReservoir *AReturnData,
                          bool IsUseViewBuffer, const QString &ATarget, const QString &ATemplateName) const;
    bool OpenDlgInForm(const QString &AUrl, const QString &AHeaders, IOrviFormReturnDataReservoir *AReturnData,
                       bool IsUseViewBuffer) const;
    bool Navigate(const QString &AUrl, const QString &AHeaders, bool IsUseViewBuffer, const QString &ATarget) const;

private:
    // The open style of the template: the current view's "orviFormStyle"
    // for its own template, else the template's "formStyle" ("page"
    // without one).
    QString FormStyleOf(const QString &ATemplateName) const;

    IOrviCodeBlockContext &FContext;
    IOrviBizView &FBizForm;
};

class TOrviFormProcedureExecutor : public TOrviDataSrcProcedureExecutor
{
public:
    using TOrviDataSrcProcedureExecutor::TOrviDataSrcProcedureExecutor;

    // AUrl's view in a modal dialog owned by AOwner (else the page's view);
    // true when it closed with OK, and then AFormReturnData holds what the
    // form returns. Nothing escapes: a close-page error closes the dialog
    // with its result, a navigate error opens its address at "_self", any
    // other is shown under "访问视图出错".
    static bool OpenDlg(QWidget *AOwner, TOrviPageService *APageService, IOrviBizViewManager *AManager,
                        IOrviFormReturnDataReservoir *AFormReturnData, const QString &AUrl, const QString &AHeaders,
                        bool IsUseViewBuffer);
    // Through the page service at ATarget; replacing the own page ends the
    // caller silently.
    static void OpenForm(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                         const QString &ATarget);
    // AUrl's view, borderless, filling AParent and owned by it, with a page
    // service of its own; none when no view is registered for the answer's
    // content type. Request and view errors pass.
    static TOrviBizView *ShowInView(TOrviPageService &APageService, const QString &AUrl, const QString &AHeaders,
                                    QWidget &AParent);

protected:
    TOrviFormOpener Opener() const { return TOrviFormOpener(*FContext); }
};
