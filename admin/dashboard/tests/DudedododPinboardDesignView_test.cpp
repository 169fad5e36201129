// The DudeDodod dashboard designer opened from the local platform server's
// designer page: the template record is kept on the platform, the page of
// the rule "dudedododPinboard" shows in the web view, and the cookies that
// page sets pass the login-cookie rule.
#include "DudedododPinboardDesignView.h"

#include "../../../model/forms/tests/DudedododCookieKit.h"
#include "../../services/tests/ServiceViewTestKit.h"
#include "OrviUserTemplate.h"
#include "UserTemplateInfoView.h"
#include "QuillTest.h"
#include "WkeWebbrowser.h"

#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

// The fixture opens the designer through the server's designer page, as the client would, so the
// content type in the answer has to select the view class under test. Closed counts the view's
// requests to be closed.
class TDudedododPinboardDesignViewTest : public admintest::TServiceViewTest
{
protected:
    // Holds what a new template must have before it may be saved: code, catalogue caption and
    // catalogue id. The formId "0" marks a record that has no id yet. UTF-16, since OpenPinboard's
    // callers pass it to QString::fromUtf16.
    static constexpr char16_t CompleteInfo[] =
        uR"({"formId":"0","templateCode":"KB","catalogCaption":"销售","catalogId":"12"})";

    // The designer page of 销售看板 with the keys of AExtra; closing the
    // view is recorded instead of done.
    std::unique_ptr<TDudedododPinboardDesignView> OpenPinboard(const QString &AExtra, const QString &AQuery)
    {
        // The name is percent-encoded because it forms a path segment and holds Chinese
        // characters. AQuery is appended as it stands, so its caller has to encode it.
        const QString path = QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(Template)) +
                             u'?' + Param(QStringLiteral("type"), TDudedododPinboardDesignView::ContentType()) +
                             u'&' + Param(QStringLiteral("extra"), AExtra) +
                             (AQuery.isEmpty() ? QString() : u'&' + AQuery);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, FServer.Url(path), QString(), response);
        const TOrviViewClass *viewClass = TOrviContentTypeMapViewRegister::FindViewClass(response.ContentType());
        EXPECT_NE(viewClass, nullptr);
        if (!viewClass)
            return nullptr;
        std::unique_ptr<TDudedododPinboardDesignView> view(
            dynamic_cast<TDudedododPinboardDesignView *>(viewClass->Create(nullptr)));
        // Set before InitView, since the view can already ask to be closed while it initialises,
        // as the test with uncompleted information shows. AHandled = true leaves the view alive,
        // so the tests can still inspect it.
        view->OnCloseViewEvent = [this](TOrviBizView &, bool &AHandled) {
            ++Closed;
            AHandled = true;
        };
        view->InitPageService(FService);
        view->InitView(response, QString());
        return view;
    }
    int PinboardRequests() const
    {
        // startsWith yields a bool, which adds 1 for a request under the pinboard path and 0 for
        // another one. The prefix is enough because the query differs with the template's id and
        // name.
        int count = 0;
        for (const plat::JsonPtr &request : FServer.Requests())
            count += request->GetString(QStringLiteral("path")).startsWith(u"/app/dudedodod/pinboard");
        return count;
    }
    QStringList StoredCookies(std::size_t AAtLeast = 0) const { return dudedododtest::StoredCookieNames(FMain, AAtLeast); }

    const QString Template = QStringLiteral("销售看板");
    int Closed = 0;
};

} // namespace

TEST_F(TDudedododPinboardDesignViewTest, a_new_template_is_saved_first_then_its_page_opens_with_the_new_id)
{
    std::unique_ptr<TDudedododPinboardDesignView> view =
        OpenPinboard(QString::fromUtf16(CompleteInfo), QStringLiteral("new=1"));

    // One post means that the template was saved once while opening. It is an ASSERT because the
    // id compared below comes from that save.
    ASSERT_EQ(Posts().size(), 1);
    const QString formId = view->TemplateForm()->FormID();
    // The "0" sent in CompleteInfo must have been replaced before the address was built; otherwise
    // the page would be opened for a template that does not exist.
    EXPECT_NE(formId, QStringLiteral("0"));
    const QUrl url(view->PinboardUrl());
    EXPECT_EQ(url.path(), QStringLiteral("/app/dudedodod/pinboard"));
    EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("templateId")), formId);
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("templateName"), QUrl::FullyDecoded), Template);
    EXPECT_EQ(view->GetCaption(), QStringLiteral("模板定义:销售看板"));
    // The address is set as soon as InitView returns, but the web view requests it later, so the
    // request has to be waited for.
    EXPECT_TRUE(quilltest::WaitFor([this] { return PinboardRequests() == 1; }));
    EXPECT_EQ(Closed, 0);
    // Pins the record's type, persistence flag and view class as they were posted, not as the view
    // holds them afterwards.
    const plat::JsonPtr posted = PostedFormJson();
    EXPECT_EQ(posted->GetString("type"), QStringLiteral("dudedododDashboardForm"));
    EXPECT_TRUE(posted->GetBoolean("isNonpersistent"));
    EXPECT_EQ(posted->GetString("creatorViewClassId"), QStringLiteral("dudedododDesignView"));
}

// The extra values lack code and catalogue, so the information check fails at the empty code. The
// view must then stop before both the save and the page: no post, and an address still empty.
TEST_F(TDudedododPinboardDesignViewTest, leaving_the_information_uncompleted_closes_the_view_without_a_post)
{
    std::unique_ptr<TDudedododPinboardDesignView> view =
        OpenPinboard(QStringLiteral(R"({"formId":"0"})"), QStringLiteral("new=1"));

    EXPECT_EQ(Closed, 1);
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(view->PinboardUrl().isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("模板编号为空"))) << FShown.join(u'\n').toStdString();
}

TEST_F(TDudedododPinboardDesignViewTest, a_saved_template_opens_its_page_at_once)
{
    std::unique_ptr<TDudedododPinboardDesignView> created =
        OpenPinboard(QString::fromUtf16(CompleteInfo), QStringLiteral("new=1"));
    // Counted after the first view has saved, so an equal count later proves that opening the
    // stored template posts nothing.
    const qsizetype posts = Posts().size();

    std::unique_ptr<TDudedododPinboardDesignView> view = OpenPinboard(QStringLiteral("{}"), QString());

    EXPECT_EQ(Posts().size(), posts);
    // Equal addresses show that the reopened template carries the id the server gave it at the
    // first save, since templateId is part of the query.
    EXPECT_EQ(view->PinboardUrl().toStdString(), created->PinboardUrl().toStdString());
    EXPECT_EQ(view->GetCaption(), QStringLiteral("Dudedodod看板设计器"));
}

// Only the page's own cookie reaches the login's store: not its forged
// "orviToken", not the one of other.example, and another web view of the
// process (showing another site) is told of none of them.
TEST_F(TDudedododPinboardDesignViewTest, only_the_pages_own_cookie_reaches_the_store_and_no_other_view)
{
    // Created and loaded before the designer, so it already listens when the pinboard page sets
    // its cookies and would record them if they were passed to more than one view.
    TWkeWebbrowser other(nullptr);
    QStringList otherCookies;
    other.OnSetCookie = [&](TWkeWebbrowser &, const QString &, const QString &, const QString &ACookie,
                            const QString &) { otherCookies << ACookie; };
    other.LoadHTML(QStringLiteral("<html><body>other</body></html>"), QStringLiteral("http://localhost/"));

    std::unique_ptr<TDudedododPinboardDesignView> view =
        OpenPinboard(QString::fromUtf16(CompleteInfo), QStringLiteral("new=1"));

    // Waiting for the expected cookie comes first: without it, the checks for absent cookies below
    // would also pass when the page had set nothing yet.
    ASSERT_TRUE(StoredCookies(1).contains(QStringLiteral("dudePinboard")))
        << StoredCookies().join(u' ').toStdString() << " | " << otherCookies.join(u' ').toStdString() << " | "
        << view->Webbrowser().LocationURL().toStdString();
    dudedododtest::Settle();
    QStringList stored = StoredCookies();
    // What remains after removing the two permitted names must be nothing. "dudeQuery" is
    // tolerated but not required, as removeAll does not mind a missing name.
    stored.removeAll(QStringLiteral("dudePinboard"));
    stored.removeAll(QStringLiteral("dudeQuery"));
    EXPECT_TRUE(stored.isEmpty()) << stored.join(u' ').toStdString();
    EXPECT_TRUE(otherCookies.isEmpty()) << otherCookies.join(u' ').toStdString();
}

TEST_F(TDudedododPinboardDesignViewTest, the_page_closing_its_window_closes_the_designer)
{
    std::unique_ptr<TDudedododPinboardDesignView> view =
        OpenPinboard(QString::fromUtf16(CompleteInfo), QStringLiteral("new=1"));
    ASSERT_TRUE(quilltest::WaitFor([this] { return PinboardRequests() == 1; }));

    // Pressed once the page has its button.
    EXPECT_TRUE(quilltest::WaitFor([&] {
        // The request reaches the server before the button exists in the page, so the script is
        // sent again at each poll and does nothing until the button is found. A second click may
        // slip in, hence Closed > 0 and not == 1.
        view->Webbrowser().RunJS(QStringLiteral("var b = document.getElementById('close'); if (b) b.click();"));
        return Closed > 0;
    }));
}

TEST_F(TDudedododPinboardDesignViewTest, the_dashboard_information_marks_the_view_changed_when_confirmed)
{
    std::unique_ptr<TDudedododPinboardDesignView> view = OpenPinboard(QStringLiteral("{}"), QString());
    // Consumed in order by the modal form handler: the first call of EditTemplateInfo is
    // cancelled, the second confirmed.
    QList<int> answers{mrCancel, mrOk};
    QList<bool> offered;
    SetShowModalForm([&](QDialog &AForm) {
        if (auto *info = dynamic_cast<TUserTemplateInfoView *>(&AForm))
            offered << info->IsPageOffered(ltpSideBar);
        return answers.takeFirst();
    });

    // Page 4 is the side bar's. Cancelling there must leave the view unchanged, so that the change
    // seen after the second call can come from the confirmation alone.
    view->EditTemplateInfo(4);
    EXPECT_FALSE(view->GetIsChanged());
    view->EditTemplateInfo(0);

    EXPECT_TRUE(view->GetIsChanged());
    // Two entries show that the information dialog opened twice, and both being false that the
    // side bar page is not offered, even when it is the page asked for.
    EXPECT_EQ(offered, (QList<bool>{false, false}));
}
