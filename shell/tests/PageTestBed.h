/*
 * Lets a test follow a page process through three records: Calls() for views and page window,
 * FHookCalls for the replaced hooks and FOwnMessages for the application's window. SetUp builds
 * from the bottom up, with registers first, then the message window, the application that needs
 * its handle, the page window that refers to the application, and the hooks last. Messages to that
 * window are noted and then passed on to the application. TearDown takes the page down before the
 * application, and the application before its window.
 */
#pragma once
// A page process in a test: a plain widget as the page window around a real
// page application, recording windows as browser and main window, fresh
// content registers with two test views and the "text/" processor, and the
// view hooks replaced by recorders (restored afterwards).

#include "ApiView.h"
#include "OrviBizContentProcess.h"
#include "OrviCopyData.h"
#include "OrviPageApp.h"
#include "OrviRoute.h"
#include "OrviViewContainer.h"
#include "OrviViewHooks.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pagetest {

// What happened, in order, to views, the container and the hooks.
inline QStringList &Calls()
{
    // A static in an inline function is one object for the whole program, so test files share this
    // list and SetUp has to clear it.
    static QStringList calls;
    return calls;
}

// Notes each call before going on. InitPageService and showEvent pass to the base class, while
// InitView and InitPageEvents stop here, so no content is read.
class TTestView : public TOrviBaseView
{
    Q_OBJECT
public:
    using TOrviBaseView::TOrviBaseView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-testview"); }

    void InitPageService(TOrviPageService *APageService) override
    {
        Calls() << QStringLiteral("InitPageService");
        TOrviBaseView::InitPageService(APageService);
    }
    void InitView(const QByteArray &AViewData, const QString &ABookmark) override
    {
        // The entry holds the bookmark and whether a route was active: "bm" within a route gives
        // "InitView:bm:inRoute".
        Calls() << QStringLiteral("InitView:") + ABookmark + (TOrviRoute::GetIsInRoute() ? ":inRoute" : "");
        Q_UNUSED(AViewData);
        // Lets a test see how callers cope with a view that is gone when InitView returns; nothing
        // may touch a member after this.
        if (CloseSelf)
            delete this;
    }
    void InitPageEvents(TOrviPageEvents &APageEvents) override
    {
        Q_UNUSED(APageEvents);
        Calls() << QStringLiteral("InitPageEvents");
    }

    // Static because views are made through the register, before a test could hold a pointer to
    // one.
    static inline bool CloseSelf = false;

protected:
    void showEvent(QShowEvent *AEvent) override
    {
        Calls() << QStringLiteral("Show");
        TOrviBaseView::showEvent(AEvent);
    }
};

// The view of the platform server's application entry.
class TTestFormView : public TTestView
{
    Q_OBJECT
public:
    using TTestView::TTestView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-form+json"); }
};

// Plays widget, view container and page window at once, so the application finds all three roles
// in one object. It keeps only a reference to the application, which must therefore outlive it.
class TTestPageWindow : public QWidget, public IOrviViewContainer, public IOrviPageWindow
{
public:
    explicit TTestPageWindow(TOrviPageApp &APageApp) : FPageApp(APageApp) { resize(640, 480); }

    void AddView(TApiView &AView) override { AView.setParent(this); }
    void AlignView(TApiView &AView) override
    {
        Calls() << QStringLiteral("AlignView");
        AView.setGeometry(rect());
    }
    // AMake gets this window as the owner and must return a view, since the result is used without
    // a check.
    TApiView *CreateView(const std::function<TApiView *(QWidget *AOwner)> &AMake) override
    {
        TApiView *view = AMake(this);
        AddView(*view);
        return view;
    }
    void EnumControls(const std::function<bool(QWidget &AControl)> &AEnum) override
    {
        // The list of direct children is complete before the first call, so AEnum may delete the
        // control it is given; returning false ends the walk.
        for (QWidget *child : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (!AEnum(*child))
                return;
    }
    QWidget *GetComponent() override { return this; }
    TOrviPageApp &PageApp() override { return FPageApp; }

private:
    TOrviPageApp &FPageApp;
};

// One replaced hook's call. A hook without a kernel mode leaves -1, and Text holds the HTML or the
// push command.
struct THookCall
{
    QString Kind;
    QString Url;
    int KernelMode = -1;
    QString Text;
};

class TPageTestBed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Taken before RecordHooks overwrites them, so that TearDown can put them back.
        FSavedHooks = OrviViewHooks();
        Calls().clear();
        TTestView::CloseSelf = false;
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TTestView>();
        RegisterContentTypeView<TTestFormView>();
        // Registered by prefix, so that types such as text/html reach this processor.
        TOrviBizContentProcessRegister::Add(QStringLiteral("text/"), ProcessorClassOf<TOrviHTMLContentProcessor>());
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) {
            // For copied data the kind in dwData is noted in place of the message number, since
            // WM_COPYDATA alone would not tell one kind from another.
            FOwnMessages.push_back(
                AMessage.Msg == plat::WM_COPYDATA
                    ? plat::UINT(reinterpret_cast<const plat::COPYDATASTRUCT *>(AMessage.LParam)->dwData)
                    : AMessage.Msg);
            FApp->WndProc(AMessage);
        });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FPage = std::make_unique<TTestPageWindow>(*FApp);
        FPage->show();
        RecordHooks();
    }
    void TearDown() override
    {
        FPage.reset();
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
        // The recorders hold a pointer to this fixture and must not outlast it.
        OrviViewHooks() = FSavedHooks;
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
    }

    // With these in place, opening a page, HTML or a folder builds no real view; the arguments are
    // all a test gets to see.
    void RecordHooks()
    {
        TOrviViewHooks &hooks = OrviViewHooks();
        hooks.ShowWebPage = [this](IOrviViewContainer &, TOrviPageService &, int AMode, const QString &AUrl) {
            FHookCalls.push_back({QStringLiteral("web"), AUrl, AMode, {}});
        };
        hooks.ShowHTML = [this](IOrviViewContainer &, TOrviPageService &, int AMode, const QString &AUrl,
                                const QString &AHTML) {
            FHookCalls.push_back({QStringLiteral("html"), AUrl, AMode, AHTML});
        };
        hooks.ShowFolder = [this](IOrviViewContainer &, TOrviPageService &, const QString &AUrl) {
            FHookCalls.push_back({QStringLiteral("folder"), AUrl, -1, {}});
        };
        hooks.ExecutePushCmd = [this](TOrviPageApp *, IOrviViewContainer &, TOrviPageService &, const QString &ACmd) {
            FHookCalls.push_back({QStringLiteral("push"), {}, -1, ACmd});
        };
    }

    std::vector<TProxyMessage> BrowserGot(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        return Got(FBrowser, AMsg, AAtLeast);
    }
    static QStringList Lines(const TProxyMessage &AMessage) { return DecodeCopyDataLines(AMessage.Text()); }

    TProxyWindow FBrowser;
    TProxyWindow FMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    std::unique_ptr<TTestPageWindow> FPage;
    std::vector<THookCall> FHookCalls;
    // What reached the page application's own window (WM_COPYDATA by its kind).
    std::vector<plat::UINT> FOwnMessages;

private:
    TOrviViewHooks FSavedHooks;
};

} // namespace pagetest
