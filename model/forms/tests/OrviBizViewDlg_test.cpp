#include "OrviBizViewDlg.h"

#include "BizViewFixture.h"

#include <CommonDialogs.h>

using namespace modelformstest;

namespace {

class TBizViewDlgTest : public TBizViewFixture
{
protected:
    void SetUp() override
    {
        TBizViewFixture::SetUp();
        FDialog = std::make_unique<TOrviBizViewDlg>(nullptr);
        FServer.Reset();
    }
    void TearDown() override
    {
        FDialog.reset();
        TBizViewFixture::TearDown();
    }

    void Navigate(const QString &APath, bool AIsUseLocalBuffer = false)
    {
        FDialog->Navatage(FService, nullptr, nullptr, FServer.Url(APath), QString(), AIsUseLocalBuffer);
    }
    QString Shown() const { return FDialog->LastView() ? FDialog->LastView()->GetCaption() : QString(); }
    // A redirect chain of AHops hops ending at a test page.
    static QString Chain(int AHops)
    {
        return QStringLiteral("/_test/chain/abs/%1/end?type=application/x-orvi-testview%2Bjson&body=").arg(AHops) +
               TOrviProtocol::ParamEncode(R"({"caption":"终点"})");
    }

    std::unique_ptr<TOrviBizViewDlg> FDialog;
};

} // namespace

TEST_F(TBizViewDlgTest, four_redirects_are_followed_and_the_fifth_raises)
{
    Navigate(Chain(4));
    const qsizetype followed = FServer.Requests().size();
    FServer.Reset();

    const QString fifth = quilltest::RaisedMessage<Exception>([&] { Navigate(Chain(5)); });

    EXPECT_EQ(Shown(), u"终点"_qs);
    EXPECT_EQ(followed, 5);
    EXPECT_TRUE(fifth.startsWith(u"目前只支持跳转4次, 目前跳转到Url["_qs + FServer.Url("/_test/chain/abs/0/end")))
        << fifth.toStdString();
    EXPECT_EQ(FServer.Requests().size(), 5);
}

TEST_F(TBizViewDlgTest, an_answer_of_no_registered_view_or_a_failed_request_raises_its_text)
{
    const QString unregistered = quilltest::RaisedMessage<Exception>([&] { Navigate("/_test/status?type=application/x-orvi-none%2Bjson&body=%7B%7D"); });
    const QString failed = quilltest::RaisedMessage<Exception>([&] { Navigate("/_test/html-error?code=503"); });

    EXPECT_EQ(unregistered, u"无法找到ContentType[application/x-orvi-none+json]对应的窗体,请联系开发人员检查!"_qs);
    EXPECT_TRUE(failed.startsWith(u"加载"_qs + FServer.Url("/_test/html-error?code=503") + u"时打开失败, 原因"_qs))
        << failed.toStdString();
    EXPECT_EQ(FDialog->LastView(), nullptr);
}

TEST_F(TBizViewDlgTest, an_attachment_answer_ends_the_dialog_with_ok)
{
    plat::TDialogScript dialogs;
    dialogs.AnswerCancel(plat::TDialogKind::SaveFile);
    const auto closed = quilltest::Raised<EOrviClosePageException>([&] { Navigate("/_test/attachment/f/data.bin"); });

    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->FModelResult, mrOk);
    EXPECT_EQ(FDialog->LastView(), nullptr);
}

TEST_F(TBizViewDlgTest, a_view_that_closes_itself_while_loading_ends_the_dialog_with_cancel)
{
    const auto closed =
        quilltest::Raised<EOrviClosePageException>([&] { Navigate(TestPage(R"({"closeSelf": true})")); });

    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->FModelResult, mrCancel);
    EXPECT_EQ(FDialog->LastView(), nullptr);
}

TEST_F(TBizViewDlgTest, a_kept_answer_shows_without_a_request_unless_the_view_refuses_the_buffer)
{
    const QString page = TestPage(R"({"caption": "缓存"})");
    Navigate(page, true);
    Navigate(page, true);
    const qsizetype kept = FServer.Requests().size();
    TTestView::AllowLocalBuffer = false;
    FService->GetPageViewBuffer().Clear();
    FServer.Reset();

    Navigate(page, true);
    Navigate(page, true);

    EXPECT_EQ(kept, 1);
    EXPECT_EQ(FServer.Requests().size(), 2);
    EXPECT_EQ(TTestView::Made, 4);
    EXPECT_EQ(Shown(), u"缓存"_qs);
    EXPECT_EQ(FService->GetPageViewBuffer().GetViewBuffer(FServer.Url(page)), nullptr);
}

TEST_F(TBizViewDlgTest, a_failing_view_keeps_the_previous_one_on_show)
{
    Navigate(TestPage(R"({"caption": "第一"})"));
    TOrviBizView *first = FDialog->LastView();

    const QString raised = quilltest::RaisedMessage<Exception>([&] { Navigate(TestPage(R"({"caption": "第二", "raise": "坏了"})", "second")); });

    EXPECT_EQ(raised, u"打开视图[第二]出错"_qs);
    EXPECT_EQ(FDialog->LastView(), first);
    EXPECT_EQ(Shown(), u"第一"_qs);
}

TEST_F(TBizViewDlgTest, self_inside_a_dialog_reloads_the_dialog_not_the_page)
{
    Navigate(TestPage(R"({"caption": "第一"})"));

    FDialog->LastView()->Navatage(FServer.Url(TestPage(R"({"caption": "第二"})", "second")), QString(), "_self",
                                  false);

    ASSERT_TRUE(quilltest::WaitFor([&] { return Shown() == u"第二"_qs; }));
    EXPECT_TRUE(BrowserLines(orviMsg::ActivatePage).empty());
}

TEST_F(TBizViewDlgTest, a_view_closing_in_its_dialog_ends_the_dialog_with_its_result)
{
    Navigate(TestPage(R"({"caption": "第一"})"));

    FDialog->LastView()->CloseView(mrOk);

    ASSERT_TRUE(quilltest::WaitFor([&] { return FDialog->GetModalResult() == mrOk; }));
    EXPECT_TRUE(BrowserLines(orviMsg::ClosePage).empty());
}

TEST_F(TBizViewDlgTest, dlg_shows_the_address_in_a_modal_dialog_host)
{
    QString shownView;
    SetShowModalForm([&](QDialog &AForm) {
        if (auto *host = dynamic_cast<TOrviBizViewDlg *>(&AForm); host && host->LastView())
            shownView = host->LastView()->GetCaption() + u'|' + (host->parent() == FView.get() ? "owned" : "loose");
        return mrOk;
    });

    FView->Navatage(FServer.Url(TestPage(R"({"caption": "对话框"})")), QString(), "dlg", false);

    EXPECT_EQ(shownView, u"对话框|owned"_qs);
    EXPECT_TRUE(FView->findChildren<TOrviBizViewDlg *>().isEmpty());
}
