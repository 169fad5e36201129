#include "BrowserDockSheetUnitView.h"

#include "OrviCookies.h"
#include "OrviLayoutControlProxy.h"
#include "OrviNetInfo.h"
#include "OrviPageService.h"
#include "OrviPropValueConvert.h"
#include "OrviSheetInfo.h"
#include "WkeWebbrowser.h"

#include <CommonDialogs.h>

#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int BrowserUnitWidth = 746;
constexpr int BrowserUnitHeight = 420;
constexpr plat::TColor BrowserUnitWhite = 0xFFFFFF;
constexpr std::int32_t ChromeAgentKind = 2;

const QString DesignPlaceholder = QStringLiteral(
    "<html><head><meta charset=\"utf-8\"></head><body>"
    "<p style=\"text-align:center;font-weight:bold;color:green;font-family:'微软雅黑'\">"
    "栖格内嵌浏览器<br>您可以通过填表公式[设置控件属性]导航到网页</p></body></html>");

// The addresses a page may open in a new tab.
bool IsNewWindowAddress(const QString &AURL)
{
    const QString scheme = QUrl(AURL).scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"quillgrid";
}

// A suggested name never names a folder.
QString LastPathComponent(const QString &AFileName)
{
    return AFileName.section(u'/', -1).section(u'\\', -1);
}

} // namespace

TBrowserDockSheetUnitView::TBrowserDockSheetUnitView(QWidget *AOwner)
    : TTitledDockSheetUnitView(AOwner, QStringLiteral("浏览器布局单元"), QSize(BrowserUnitWidth, BrowserUnitHeight)),
      FWebbrowser(new TWkeWebbrowser(this)), FControlProxy(std::make_unique<TOrviBrowserUnitViewControlProxy>(this))
{
    SetColor(BrowserUnitWhite);
    ContentLayout()->addWidget(FWebbrowser);
    FWebbrowser->show();
    FWebbrowser->SetUserAgent(GetUserAgent(ChromeAgentKind, TOrviAgentVersion::With));
    BindWebEvents();
    WatchClicks(&FWebbrowser->View());
}

// The web view goes first: nothing it reports may reach a unit half gone.
TBrowserDockSheetUnitView::~TBrowserDockSheetUnitView()
{
    delete FWebbrowser;
    FCookies.reset();
    if (SheetList())
        SheetList()->DeleteByName(GetInnerName());
}

void TBrowserDockSheetUnitView::BindWebEvents()
{
    TWkeWebbrowser &web = *FWebbrowser;
    web.OnSetCookie = [this](TWkeWebbrowser &, const QString &ADomain, const QString &APath, const QString &AName,
                             const QString &AValue) {
        if (FCookies)
            FCookies->SetValue(ADomain, APath, AName, AValue);
    };
    web.OnNewWindow = [this](TWkeWebbrowser &, wkeNavigationType, const QString &AURL, TWkeWebbrowser *&) {
        OpenNewWindow(AURL);
    };
    web.OnWindowClosing = [](TWkeWebbrowser &, bool &ACancel) { ACancel = false; };
    web.OnFileDownload = [](TWkeWebbrowser &, const QString &, const QString &AFileName, QString &ASaveFile) {
        plat::TFileRequest request;
        request.FileName = LastPathComponent(AFileName);
        ASaveFile = plat::Dialogs().SaveFile(request).value_or(QString());
    };
}

// No new window is made: the page service opens the address in a new tab.
void TBrowserDockSheetUnitView::OpenNewWindow(const QString &AURL)
{
    if (PageService().PageService && !AURL.isEmpty() && IsNewWindowAddress(AURL))
        PageService().PageService->OpenUrl(AURL, QString(), QStringLiteral("_blank"), true);
}

// The engine puts its input widgets into the view as it needs them.
void TBrowserDockSheetUnitView::WatchClicks(QObject *AChild)
{
    AChild->installEventFilter(this);
    for (QObject *child : AChild->children())
        if (child->isWidgetType())
            WatchClicks(child);
}

bool TBrowserDockSheetUnitView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != TitleBar()) {
        if (AEvent->type() == QEvent::ChildAdded) {
            QObject *child = static_cast<QChildEvent *>(AEvent)->child();
            if (child->isWidgetType())
                WatchClicks(child);
        } else if (AEvent->type() == QEvent::MouseButtonPress && IsDesignMode()) {
            SelectByPress();
        }
    }
    return TTitledDockSheetUnitView::eventFilter(AWatched, AEvent);
}

void TBrowserDockSheetUnitView::showEvent(QShowEvent *AEvent)
{
    TTitledDockSheetUnitView::showEvent(AEvent);
    if (IsDesignMode())
        FWebbrowser->LoadHTML(DesignPlaceholder, QString());
}

void TBrowserDockSheetUnitView::SetPropValue(const QString &APropName, const TGxFormulaValue &AValue)
{
    if (APropName != u"URL")
        return TTitledDockSheetUnitView::SetPropValue(APropName, AValue);
    const QString target = TOrviPropValueConvert::ToStr(AValue);
    FWebbrowser->Stop();
    FWebbrowser->Navigate(PageService().PageService ? PageService().PageService->GetFullTargetUrl(target) : target);
}

QObject *TBrowserDockSheetUnitView::FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName)
{
    return ACtrlClassName == u"browser" && ACtrlName == GetInnerName() ? this : nullptr;
}

void TBrowserDockSheetUnitView::UpdateToRunTimeMode()
{
    TTitledDockSheetUnitView::UpdateToRunTimeMode();
    if (!FCookies && PageService().PageService)
        FCookies = PageService().PageService->GetRemoteCookies(QString());
}

void RegisterBrowserDockSheetUnitView()
{
    if (!TDockSheetUnitViewRegister::IsRegistered(TOrviBrowserSheetInfo::GetSheetType()))
        TDockSheetUnitViewRegister::RegistView(TOrviBrowserSheetInfo::GetSheetType(), [](QWidget *AOwner) {
            return std::make_unique<TBrowserDockSheetUnitView>(AOwner);
        });
}
