#include "OrviFormProcedureExecutor.h"

#include "FormOpeningTestBed.h"

#include <QtWidgets/QLayout>

namespace OrviFormProcedureExecutor_test {

using formopeningtest::TDialogFormView;

class TFormProcedureExecutor : public formopeningtest::TFormOpeningFixture
{
};

TEST_F(TFormProcedureExecutor, a_form_dialog_answers_whether_it_closed_with_ok)
{
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        AnswerModal = answer;

        const bool confirmed =
            TOrviFormProcedureExecutor::OpenDlg(nullptr, FService, nullptr, nullptr, u"/app/销售订单/5001"_qs, {}, false);

        EXPECT_EQ(confirmed, answer == 1);
    }
    EXPECT_EQ(TDialogFormView::Loaded, QStringList(2, u"/app/销售订单/5001"_qs));
}

TEST_F(TFormProcedureExecutor, a_form_page_opens_through_the_page_service_at_its_target)
{
    TOrviFormProcedureExecutor::OpenForm(*FService, u"/app/销售订单/5001"_qs, QString(), QStringLiteral("客户页"));

    const std::vector<QStringList> pages = ActivatedPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(QUrl::fromPercentEncoding(pages[0].value(0).toUtf8()), FServer.Url(u"/app/销售订单/5001"_qs));
    EXPECT_EQ(pages[0].value(1), u"客户页"_qs);
}

TEST_F(TFormProcedureExecutor, an_embedded_view_fills_its_parent_borderless_without_side_bars)
{
    QWidget parent;

    TOrviBizView *view = TOrviFormProcedureExecutor::ShowInView(*FService, u"/app/销售订单/5001"_qs, QString(), parent);

    ASSERT_NE(dynamic_cast<TDialogFormView *>(view), nullptr);
    EXPECT_EQ(view->parentWidget(), &parent);
    EXPECT_EQ(parent.layout()->indexOf(view), 0);
    EXPECT_TRUE(view->IsForbidSideBar());
    EXPECT_FALSE(view->NeedLoadExtendLinksInfo());
    EXPECT_TRUE(view->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(view->GetPageService(), FService);
    EXPECT_EQ(TDialogFormView::Loaded, QStringList{u"/app/销售订单/5001"_qs});
}

TEST_F(TFormProcedureExecutor, no_view_is_embedded_for_an_answer_no_view_shows)
{
    QWidget parent;

    EXPECT_EQ(TOrviFormProcedureExecutor::ShowInView(*FService, u"/app/testview/说明"_qs, QString(), parent), nullptr);
    EXPECT_TRUE(parent.children().isEmpty());
}

} // namespace OrviFormProcedureExecutor_test
