#include "OrviModules.h"

#include "ApiView.h"
#include "ClientRegistration.h"
#include "GxQRCodePainter.h"
#include "OrviBizContentProcess.h"
#include "OrviRoute.h"
#include "SpTBXSkinManager.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace {

// A view whose content type the death test registers twice.
class TTwiceView : public TOrviBaseView
{
public:
    using TOrviBaseView::TOrviBaseView;
    static QString ContentType() { return QStringLiteral("application/x-orvi-twice+json"); }
};

TOrviViewClass TwiceViewClass()
{
    return {TTwiceView::ContentType(), QStringLiteral("TwiceView"),
            [](QWidget *AOwner) -> TOrviBaseView * { return new TTwiceView(AOwner); }};
}

// Three steps that note what they do; the second fails when asked to.
struct TRecordingSteps
{
    QStringList Log;
    QStringList Ended;
    bool SecondFails = false;
    TOrviStepFailure SecondOnFailure = TOrviStepFailure::EndProcess;

    TOrviModuleTable Table()
    {
        std::vector<TOrviModuleStep> steps;
        for (const QString name : {"a", "b", "c"}) {
            TOrviModuleStep step{name,
                                 [this, name] {
                                     Log << "init " + name;
                                     if (name == "b" && SecondFails)
                                         throw Exception("broken");
                                 },
                                 [this, name] { Log << "done " + name; }};
            if (name == "b")
                step.OnFailure = SecondOnFailure;
            steps.push_back(step);
        }
        return TOrviModuleTable(steps, [this](const QString &AStep, const QString &AReason) {
            Ended << AStep + ": " + AReason;
        });
    }
};

} // namespace

TEST(OrviModuleTable, steps_run_once_in_order_and_finalisers_in_reverse)
{
    TRecordingSteps steps;
    TOrviModuleTable table = steps.Table();

    table.Initialize();
    table.Initialize();
    table.Finalize();
    table.Finalize();

    EXPECT_EQ(steps.Log, (QStringList{"init a", "init b", "init c", "done c", "done b", "done a"}));
    EXPECT_TRUE(steps.Ended.isEmpty());
}

TEST(OrviModuleTable, a_failing_step_ends_the_process_unless_it_may_fail_quietly)
{
    for (TOrviStepFailure onFailure : {TOrviStepFailure::EndProcess, TOrviStepFailure::Swallow}) {
        SCOPED_TRACE(int(onFailure));
        TRecordingSteps steps;
        steps.SecondFails = true;
        steps.SecondOnFailure = onFailure;
        TOrviModuleTable table = steps.Table();

        table.Initialize();

        const QStringList expected =
            onFailure == TOrviStepFailure::EndProcess ? QStringList{"b: Exception: broken"} : QStringList{};
        EXPECT_EQ(steps.Ended, expected);
    }
}

TEST(OrviModules, the_program_start_fills_the_registers_and_makes_chrome_the_skin_before_any_window)
{
    ASSERT_TRUE(QApplication::topLevelWidgets().isEmpty());
    ASSERT_FALSE(IsClientLibraryRegistered());

    TOrviModules::Initialize();

    EXPECT_EQ(TSpTBXSkinManager::Instance().CurrentSkinName(), "Chrome");
    const std::unique_ptr<TOrviBizContentProcessor> processor =
        TOrviBizContentProcessRegister::GetProcessor("text/html; charset=UTF-8");
    EXPECT_TRUE(dynamic_cast<TOrviHTMLContentProcessor *>(processor.get()));
    EXPECT_FALSE(TOrviRoute::GetIsInRoute());
    EXPECT_TRUE(IsClientLibraryRegistered());
    EXPECT_TRUE(GxQRCodePainter());
}

TEST(OrviModulesDeathTest, a_content_type_registered_twice_stops_the_start)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TOrviModuleTable table({
        {"ContentTypeMapViewRegister", TOrviContentTypeMapViewRegister::Create, TOrviContentTypeMapViewRegister::Free},
        {"FirstView", [] { TOrviContentTypeMapViewRegister::Regist(TwiceViewClass()); }, {}},
        {"SecondView", [] { TOrviContentTypeMapViewRegister::Regist(TwiceViewClass()); }, {}},
    });

    EXPECT_EXIT(table.Initialize(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Module initialization failed at \\[SecondView\\]: EListError: Duplicates not allowed");
}
