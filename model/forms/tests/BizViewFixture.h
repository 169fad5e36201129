#pragma once
// A business page in a test: a page application talking to recording
// browser and main windows, a page service of the local platform server,
// and a small business view whose loading, data, style data and exception
// handling the test sees. Answers of the server's test content type show
// that view.

#include "OrviBizContentProcess.h"
#include "OrviBizView.h"
#include "OrviCopyData.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessageLayer.h"
#include "OrviMessages.h"
#include "OrviModalForm.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviPageService.h"
#include "OrviProxy.h"
#include "OrviProtocol.h"
#include "PlatformServer.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <GxFormulaValue.h>
#include <JsonNode.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

namespace modelformstest {

class TTestView : public TOrviBizView
{
    Q_OBJECT
public:
    using TOrviBizView::TOrviBizView;
    using TOrviBizView::HandleException;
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
    // Freed here when DeleteOnClose is set.
    void DoCloseView(int AModalResult) override
    {
        Calls << QStringLiteral("DoCloseView:%1").arg(AModalResult);
        if (DeleteOnClose) {
            delete this;
            return;
        }
        TOrviBizView::DoCloseView(AModalResult);
    }

    std::map<QString, TGxFormulaValue> Data;
    QByteArray Style = "style-bytes";
    QStringList Calls;
    QStringList Handled;
    bool DeleteOnClose = false;
    // What InitBizView does with the content, beyond recording it.
    std::function<void(TTestView &AView, const plat::JsonPtr &AContent)> OnInitBizView;
    // Of every view of the class: whether it lets its answer be kept, and
    // how many loaded.
    static inline bool AllowLocalBuffer = true;
    static inline int Made = 0;

protected:
    // The content's "caption" becomes the view's; "raise" raises its text,
    // "closeSelf" closes the view.
    void InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &ABookmark) override
    {
        ++Made;
        const QString caption = AContent->GetString(QStringLiteral("caption"));
        Calls << QStringLiteral("InitBizView:") + caption + u':' + ABookmark;
        SetCaption(caption);
        if (OnInitBizView)
            OnInitBizView(*this, AContent);
        if (AContent->Contains(QStringLiteral("raise")))
            throw EOrviException(AContent->GetString(QStringLiteral("raise")));
        if (AContent->GetBoolean(QStringLiteral("closeSelf")))
            CloseView();
    }
};

inline TGxFormulaValue Text(const QString &AText)
{
    TGxFormulaValue value;
    value.ValueType = fvString;
    value.VString = AText;
    return value;
}

class TBizViewFixture : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        StartPageApp(PagePath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        RegisterContentTypeView<TTestView>();
        TTestView::Made = 0;
        TTestView::AllowLocalBuffer = true;
        FView = std::make_unique<TTestView>();
        FView->InitPageService(FService);
        SetShowModalForm([this](QDialog &AForm) { return ShowModal(AForm); });
    }
    void TearDown() override
    {
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        SetShowModalForm({});
        StopPageApp();
    }

    // What a modal form shows: its title and texts; closed with AnswerModal.
    virtual int ShowModal(QDialog &AForm)
    {
        QStringList texts{AForm.windowTitle()};
        for (const QLabel *label : AForm.findChildren<QLabel *>())
            texts << label->text();
        for (const QPlainTextEdit *edit : AForm.findChildren<QPlainTextEdit *>())
            texts << edit->toPlainText();
        FShown << texts.join(u'|');
        return AnswerModal;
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
        const QString compact = plat::TJsonNode::Parse(AExtra)->AsJson();
        return QStringLiteral("/app/testview/") + AName + QStringLiteral("?extra=") +
               TOrviProtocol::ParamEncode(compact);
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
    // The queued messages sent before this have reached the browser, as far
    // as the page's queue keeps order.
    void SettleBrowser() const
    {
        const QStringList marker{QStringLiteral("settled"), QStringLiteral("T")};
        const auto markers = [&] {
            const std::vector<QStringList> lines = BrowserLines(orviMsg::BarVisible);
            return std::count(lines.begin(), lines.end(), marker);
        };
        const auto before = markers();
        FService->SetSideBarVisible(marker.front(), true);
        // Other bar messages may come first: wait for the marker itself.
        quilltest::WaitFor([&] { return markers() > before; });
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

    std::unique_ptr<TTestView> FView;
    QStringList FShown;
    int AnswerModal = 2;
};

} // namespace modelformstest
