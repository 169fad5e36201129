#pragma once
// "Dudedodod看板设计器": the designer of a DudeDodod dashboard template. The
// platform keeps the template record (name, catalogue, privileges); its
// content is designed in DudeDodod's own page, shown in an embedded web view
// at the server's resource rule "dudedododPinboard" for the template. A new
// template asks for its information and is saved before the page opens.
// Cookies the page sets reach the login's cookie store under the rule of
// the DudeDodod query view; the page closing its window closes the
// designer. The view owns the web view and the cookie proxy. Main thread.

#include "OrviFormTemplateDesignerView.h"

#include <memory>

class QAction;
class QToolBar;
class TOrviCookies;
class TWkeWebbrowser;

class TDudedododPinboardDesignView : public TOrviFormTemplateDesignerView
{
    Q_OBJECT
public:
    explicit TDudedododPinboardDesignView(QWidget *AOwner = nullptr);
    ~TDudedododPinboardDesignView() override;

    static QString ContentType() { return QStringLiteral("application/x-orvi-design-dudedododPinboard+json"); }
    QString GetFormViewClassID() const override { return QStringLiteral("dudedododDesignView"); }
    QString GetCheckSaveHint() override { return QStringLiteral("模板已修改,是否保存?"); }
    QWidget *GetMainToolBarCtrl() override;
    // The base page's check, then the template becomes a single template of this designer.
    bool CheckForm() override;

    TWkeWebbrowser &Webbrowser() const { return *FWebbrowser; }
    // The address the web view was sent to last.
    const QString &PinboardUrl() const { return FPinboardUrl; }
    // "看板信息" at the page of ATag (0 base, 4 side bar, 6 co-development).
    void EditTemplateInfo(int ATag);

protected:
    void FixupTemplate() override;
    void UpdateTemplateView() override;
    void UpdateAfterSave() override;
    bool NeedLoadStyleFile() override { return false; }

private:
    void CreateToolBar();
    void BindWebEvents();
    void NavigatePinboard();

    QToolBar *FToolBar = nullptr;
    TWkeWebbrowser *FWebbrowser = nullptr;
    std::unique_ptr<TOrviCookies> FCookies;
    QString FPinboardUrl;
};
