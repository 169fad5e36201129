#pragma once
// A page process on the local platform server's demo application (the
// three sales orders SO0001 to SO0003 of 销售订单, its list page showing
// details and linking the order's customer of 客户档案), with the form
// list views the client registers. A view opens from a list page's answer
// as its page opens it, shown offscreen, its page events bound; tests wait
// for its GUI tasks by the state they leave.

#include "ClientRegistration.h"
#include "FormListView.h"
#include "ListPageQueries.h"
#include "NetViewsModalSpy.h"
#include "OrviBizContentProcess.h"
#include "OrviBizObject.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviCopyData.h"
#include "OrviDataGrid.h"
#include "OrviFormActionExecutor.h"
#include "OrviMessages.h"
#include "OrviNetResponse.h"
#include "OrviPageApp.h"
#include "OrviProtocol.h"
#include "OrviVertExBizTable.h"
#include "PlatformServer.h"
#include "QuillTest.h"
#include "pageapp/PageAppTestBed.h"

#include <JsonNode.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>

#include <functional>
#include <memory>

namespace formlisttest {

class TFormListPageFixture : public TPageAppTestBed
{
protected:
    TFormListPageFixture() : TPageAppTestBed(quilltest::TServerData::Demo) {}

    void SetUp() override
    {
        StartPageApp(OrdersPath);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        if (!IsClientLibraryRegistered())
            RegisterClientLibrary();
    }
    void TearDown() override
    {
        FView.reset();
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
        StopPageApp();
    }

    std::unique_ptr<TOrviStringResponse> Fetch(const QString &APath) const
    {
        auto response = std::make_unique<TOrviStringResponse>();
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(APath), QString(), *response);
        return response;
    }
    // FView opened from the answer of APath, changed by AEdit first.
    TFormListView &Open(const QString &APath = OrdersPath,
                        const std::function<void(const plat::JsonPtr &AAnswer)> &AEdit = {})
    {
        std::unique_ptr<TOrviStringResponse> answer = Fetch(APath);
        if (AEdit) {
            const plat::JsonPtr content = plat::TJsonNode::Parse(answer->GetContent());
            AEdit(content);
            answer->Update(answer->Url(), answer->ContentType(), content->AsJson());
        }
        FView = std::make_unique<TFormListView>();
        FView->resize(900, 600);
        FView->InitPageService(FService);
        FView->InitView(*answer, QString());
        FView->InitPageEvents(FApp->Events);
        FView->show();
        return *FView;
    }
    // The answer's list settings, made when missing.
    static plat::JsonPtr ListConfig(const plat::JsonPtr &AAnswer)
    {
        if (!AAnswer->Get("formListConfig") || !AAnswer->Get("formListConfig")->IsKind(plat::TJsonKind::Object))
            AAnswer->Set("formListConfig", plat::TJsonNode::Object());
        return AAnswer->Get("formListConfig");
    }
    // Template ATemplate with one field per {"name", "caption", "type"} and
    // a form per row; its table map also has the members of ATable.
    void Seed(const QString &ATemplate, const QString &AFields, const QString &ARows,
              const QString &ATable = QStringLiteral("{}")) const
    {
        const QString spec = QStringLiteral(R"({"template":"%1","fields":%2,"rows":%3,"table":%4})")
                                 .arg(ATemplate, AFields, ARows, ATable);
        FServer.Get("/_test/bizforms?seedList=" + QString::fromLatin1(QUrl::toPercentEncoding(spec)));
    }
    static QString ListPath(const QString &ATemplate) { return "/app/" + ATemplate + "/list"; }

    TOrviVertExBizTable &List() const { return *FView->GetDataListSet(); }
    QStringList Column(const QString &ACaption) const { return liststest::ColumnTexts(List(), ACaption); }
    QList<plat::JsonPtr> ListQueries() const { return liststest::ListQueries(FServer); }
    static plat::JsonPtr QueryBody(const plat::JsonPtr &ARequest) { return liststest::QueryBody(ARequest); }
    plat::JsonPtr LastQueryBody() const { return liststest::LastQueryBody(FServer); }
    // What another page of the application broadcasts reaches this page as
    // its browser hands it on.
    void HearBroadcast(const std::function<void(TOrviBizViewMsgBroadcaster &ABroadcaster)> &ASend)
    {
        const std::size_t before = Broadcasts().size();
        TOrviBizViewMsgBroadcaster broadcaster;
        broadcaster.Init(FService, FServer.Url("/app/销售订单/2"));
        ASend(broadcaster);
        ASSERT_TRUE(quilltest::WaitFor([&] { return Broadcasts().size() > before; }));
        const QString text = TOrviProtocol::UrlDecode(Broadcasts().back().Text());
        SendCopyDataString(FWindow, orviMsg::BroadcastText, FBrowser.Handle(), text);
    }
    // What the page asked its browser window of the kind.
    std::vector<TProxyMessage> BrowserMessages(plat::UINT AMessage, std::uintptr_t AKind = 0) const
    {
        std::vector<TProxyMessage> found;
        for (const TProxyMessage &message : FBrowser.Received())
            if (message.Message.Msg == AMessage && message.Kind == AKind)
                found.push_back(message);
        return found;
    }
    std::vector<TProxyMessage> Broadcasts() const { return BrowserMessages(plat::WM_COPYDATA, orviMsg::Broadcast); }
    // The GUI tasks queued so far ran.
    static void Settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    static inline const QString OrdersPath = QStringLiteral("/app/销售订单/list");

    netviewstest::TModalSpy FSpy;
    std::unique_ptr<TFormListView> FView;
};

} // namespace formlisttest
