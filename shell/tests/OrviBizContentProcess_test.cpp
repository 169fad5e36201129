#include "OrviBizContentProcess.h"

#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviSystemVarObject.h"
#include "PageTestBed.h"

using namespace pagetest;

namespace {

// Empty registers, freed again afterwards.
class OrviBizContentProcessRegisterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
    }
    void TearDown() override
    {
        TOrviContentTypeMapViewRegister::Free();
        TOrviBizContentProcessRegister::Free();
    }
};

enum class TFound { None, Html, BizView };

TFound FoundFor(const QString &AContentType)
{
    const std::unique_ptr<TOrviBizContentProcessor> processor =
        TOrviBizContentProcessRegister::GetProcessor(AContentType);
    if (!processor)
        return TFound::None;
    EXPECT_EQ(processor->ContentType(), AContentType);
    return dynamic_cast<TOrviHTMLContentProcessor *>(processor.get()) ? TFound::Html : TFound::BizView;
}

// A business page: a page service of the page window and an answer.
class OrviBizViewContentProcessorTest : public TPageTestBed
{
protected:
    void SetUp() override
    {
        TPageTestBed::SetUp();
        FManager.InitPageApp(FApp.get());
    }

    void Execute(const QString &AContentType)
    {
        std::unique_ptr<TOrviBizContentProcessor> processor =
            TOrviBizContentProcessRegister::GetProcessor(AContentType);
        ASSERT_TRUE(processor);
        TOrviStringResponse response;
        processor->Execute(*FPage, *FManager.GetPageService(PageUrl, FPage.get()), PageUrl, "bm", response);
    }

    const QString PageUrl = QStringLiteral("http://h/app/p");
    TOrviPageServiceManager FManager;
};

} // namespace

TEST_F(OrviBizContentProcessRegisterTest, exact_keys_win_over_families_and_types_compare_as_the_rules_say)
{
    for (bool familyFirst : {true, false}) {
        SCOPED_TRACE(familyFirst);
        TOrviBizContentProcessRegister::Create();
        TOrviContentTypeMapViewRegister::Create();
        const auto addFamily = [] {
            TOrviBizContentProcessRegister::Add("text/", ProcessorClassOf<TOrviHTMLContentProcessor>());
        };
        if (familyFirst)
            addFamily();
        RegisterContentTypeView<TTestFormView>();
        if (!familyFirst)
            addFamily();

        EXPECT_EQ(FoundFor("text/html"), TFound::Html);
        EXPECT_EQ(FoundFor("text/plain"), TFound::Html);
        EXPECT_EQ(FoundFor("application/x-orvi-form+json; charset=UTF-8"), TFound::BizView);
        EXPECT_EQ(FoundFor("Application/X-Orvi-Form+Json"), TFound::None);
        EXPECT_FALSE(TOrviBizContentProcessRegister::HasContentType("image/png"));
        const TOrviViewClass *viewClass =
            TOrviContentTypeMapViewRegister::FindViewClass("Application/X-Orvi-Form+Json");
        ASSERT_TRUE(viewClass);
        EXPECT_EQ(viewClass->Name, "TestFormView");
        EXPECT_TRUE(TOrviContentTypeMapViewRegister::IsBizViewContentType("APPLICATION/x-orvi-form+json"));
    }
}

TEST_F(OrviBizContentProcessRegisterTest, a_key_registered_twice_fails)
{
    RegisterContentTypeView<TTestView>();

    EXPECT_THROW(RegisterContentTypeView<TTestView>(), EListError);
    EXPECT_THROW(
        TOrviBizContentProcessRegister::Add(TTestView::ContentType(), ProcessorClassOf<TOrviHTMLContentProcessor>()),
        EListError);
}

TEST_F(OrviBizViewContentProcessorTest, a_view_is_set_up_loaded_given_its_events_sized_and_shown_in_that_order)
{
    Execute(TTestView::ContentType());

    EXPECT_EQ(Calls(), (QStringList{"InitPageService", "InitView:bm", "InitPageEvents", "AlignView", "Show"}));
    const auto kernelModes = BrowserGot(1157, 1);
    ASSERT_EQ(kernelModes.size(), 1u);
    EXPECT_EQ(kernelModes[0].Message.WParam, 0u);
    EXPECT_EQ(TOrviSystemVarObject::SingleInstance().Url(), PageUrl);
    const auto *view = FPage->findChild<TOrviBaseView *>("TestView1");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetPageService()->FullUrl(), PageUrl);
    EXPECT_EQ(view->geometry(), FPage->rect());
}

TEST_F(OrviBizViewContentProcessorTest, two_views_of_one_class_get_names_the_owner_does_not_hold_yet)
{
    Execute(TTestView::ContentType());
    Execute(TTestView::ContentType());

    EXPECT_TRUE(FPage->findChild<TOrviBaseView *>("TestView1"));
    EXPECT_TRUE(FPage->findChild<TOrviBaseView *>("TestView11"));
}

TEST_F(OrviBizViewContentProcessorTest, a_view_that_closes_itself_while_loading_gets_no_events_and_is_not_shown)
{
    TTestView::CloseSelf = true;

    Execute(TTestView::ContentType());

    EXPECT_EQ(Calls(), (QStringList{"InitPageService", "InitView:bm"}));
    EXPECT_FALSE(FPage->findChild<TOrviBaseView *>());
}

TEST_F(OrviBizViewContentProcessorTest, a_type_without_a_view_class_is_an_error_for_the_developer)
{
    TOrviBizViewContentProcessor processor;
    processor.InitContentType("application/x-orvi-none+json");
    TOrviStringResponse response;

    const auto error = quilltest::Raised<Exception>(
        [&] { processor.Execute(*FPage, *FManager.GetPageService(PageUrl, FPage.get()), PageUrl, "", response); });

    ASSERT_TRUE(error);
    EXPECT_EQ(error->Message(), "类型[application/x-orvi-none+json]未能找到对应的注册视图,请联系开发人员检查!");
    EXPECT_TRUE(Calls().isEmpty());
}
