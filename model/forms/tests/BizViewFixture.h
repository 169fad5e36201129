#pragma once
// A business page in a test: a page application talking to recording
// browser and main windows, a page service of the local platform server,
// and a small business view whose loading, data, style data and exception
// handling the test sees. Answers of the server's test content type show
// that view.

#include "OrviBizContentProcess.h"
#include "OrviBizView.h"
#include "OrviCopyData.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviProtocol.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace modelformstest {

class TTestView : public TOrviBizView
{
    Q_OBJECT
public:
    using TOrviBizView::TOrviBizView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-testview+json"); }

    bool FindData(const QString &AName, TGxFormulaValue &AData) override
    {
        const auto found = Data.find(AName);
        if (found == Data.end())
            return false;
        AData = found->second;
        return true;
    }
    std::unique_ptr<QIODevice> GetStyleStream(const QString &AName, QString &AContentType,
                                              QString &AFileName) override
    {
        if (AName != u"x-orvi-form-style")
            return TOrviBizView::GetStyleStream(AName, AContentType, AFileName);
        AFileName = QStringLiteral("销售订单.vorn");
        AContentType = QStringLiteral("application/x-orvi-style-vorn");
        auto stream = std::make_unique<QBuffer>();
        stream->setData(Style);
        stream->open(QIODevice::ReadOnly);
        return stream;
    }
    void HandleException(const QString &AMsg, const std::exception &E) override
    {
        Handled << AMsg + u'|' + QString::fromUtf8(E.what());
    }
    bool CanUseLocalBuffer() override { return AllowLocalBuffer; }
    void DoCloseView(int AModalResult) override
    {
        Calls << QStringLiteral("DoCloseView:%1").arg(AModalResult);
        if (OnDoCloseView)
            OnDoCloseView(AModalResult);
        else
            TOrviBizView::DoCloseView(AModalResult);
    }

    std::map<QString, TGxFormulaValue> Data;
    QByteArray Style = "style-bytes";
    QStringList Calls;
    QStringList Handled;
    bool AllowLocalBuffer = true;
    // What InitBizView does with the content, beyond recording it.
    std::function<void(TTestView &AView, const plat::JsonPtr &AContent)> OnInitBizView;
    std::function<void(int AModalResult)> OnDoCloseView;
    static inline int Made = 0;

protected:
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &ABookmark) override
    {
        ++Made;
        Calls << QStringLiteral("InitBizView:") + AContent->GetString(QStringLiteral("caption")) + u':' + ABookmark;
        if (OnInitBizView)
            OnInitBizView(*this, AContent);
    }
};

inline TGxFormulaValue Text(const QString &AText)
{
    TGxFormulaValue value;
    value.ValueType = fvString;
    value.VString = AText;
    return value;
}

class TBizViewFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) { FApp->WndProc(AMessage); });
        FApp = TOrviProxy::Create<TOrviPageApp>(FWindow);
        FApp->ChangeInfo(FMain.Handle(), FBrowser.Handle(), QString());
        FManager.InitPageApp(FApp.get());
        FService = FManager.GetPageService(FServer.Url(PagePath), nullptr);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TTestView>();
        TTestView::Made = 0;
        FView = std::make_unique<TTestView>();
        FView->InitPageService(FService);
    }
    void TearDown() override
    {
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        SetShowModalForm({});
        FApp.reset();
        plat::DeallocateHWnd(FWindow);
    }

    // The server's answer for the address, through the page service.
    std::unique_ptr<TOrviStringResponse> Fetch(const QString &APath)
    {
        auto response = std::make_unique<TOrviStringResponse>();
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), *response);
        return response;
    }
    // The view loaded with a test page whose content holds AExtra's members.
    void LoadView(const QString &AExtra = QStringLiteral("{}"), const QString &ABookmark = QString())
    {
        const auto response = Fetch(TestPage(AExtra));
        FView->InitView(*response, ABookmark);
    }
    static QString TestPage(const QString &AExtra, const QString &AName = QStringLiteral("page"))
    {
        return QStringLiteral("/app/testview/") + AName + QStringLiteral("?extra=") +
               TOrviProtocol::ParamEncode(AExtra);
    }

    // The lines of each message of that number the browser got, waiting a
    // little until there are AAtLeast.
    std::vector<QStringList> BrowserLines(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        std::vector<QStringList> lines;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, AAtLeast))
            lines.push_back(DecodeCopyDataLines(message.Text()));
        return lines;
    }
    std::vector<plat::WPARAM> BrowserWParams(plat::UINT AMsg, std::size_t AAtLeast = 0) const
    {
        std::vector<plat::WPARAM> values;
        for (const TProxyMessage &message : Got(FBrowser, AMsg, AAtLeast))
            values.push_back(message.Message.WParam);
        return values;
    }
    // Every queued message sent before this one has reached the browser,
    // as far as the page's queue keeps order.
    void SettleBrowser(plat::UINT AMsg) const
    {
        FService->SetSideBarVisible(QStringLiteral("settled"), true);
        Got(FBrowser, AMsg, Count(FBrowser, AMsg) + 1);
    }
    static std::size_t Count(const TProxyWindow &AWindow, plat::UINT AMsg)
    {
        std::size_t count = 0;
        for (const TProxyMessage &message : AWindow.Received())
            count += message.Message.Msg == AMsg || (message.Message.Msg == plat::WM_COPYDATA && message.Kind == AMsg);
        return count;
    }

    // A page of template 销售订单: its form 5001.
    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    quilltest::TPlatformServer FServer;
    TProxyWindow FBrowser;
    TProxyWindow FMain;
    plat::HWND FWindow = 0;
    std::unique_ptr<TOrviPageApp> FApp;
    TOrviPageServiceManager FManager;
    TOrviPageService *FService = nullptr;
    std::unique_ptr<TTestView> FView;
};

} // namespace modelformstest
