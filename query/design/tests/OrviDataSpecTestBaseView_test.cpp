/*
 * Runs a recording dialog through the runner registered for list selects and checks which of its
 * methods are called, and with what. The fixture registers the dialog and replaces the modal show
 * with a hook that clicks the query button, so a single Execute call leads through InitView to
 * DoQuery with no user. The dialog's log and its failure switch are static, because the dialog is
 * created inside Execute and the tests never hold it.
 */
#include "OrviDataSpecTestBaseView.h"

#include "OrviListDataSpecDefine.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviTemplateFuncTest.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A test dialog as the data designer makes them: a tool bar with "查询".
class TRecordingSpecTestView : public TOrviDataSpecTestBaseView
{
public:
    using TOrviDataSpecTestBaseView::TOrviDataSpecTestBaseView;

    void InitView(TOrviDataSpecDefine &ASpecDefine) override
    {
        // Logs the definition's name and the data source's name side by side, so a data source
        // made for another definition would show as two different names.
        Log << "init:" + ASpecDefine.GetDataSpecName() + ":" + DataSrc()->DataSpecName;
        AddQueryButton(*new QToolBar(this));
    }
    void DoQuery() override
    {
        Log << QStringLiteral("query");
        if (IsFailing)
            throw std::runtime_error("no answer");
    }

    static inline QStringList Log;
    static inline bool IsFailing = false;
};

class DataSpecTestBaseViewTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        TRecordingSpecTestView::Log.clear();
        TOrviTemplateFuncTest::SetTestView(lrtListSelect, &TOrviDataSpecTestBaseView::Execute<TRecordingSpecTestView>);
        // The dialog clicks its own "查询"; anything else it opens is recorded.
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = dynamic_cast<TRecordingSpecTestView *>(&AForm);
            if (!view)
                return RecordModal(AForm);
            for (QToolButton *button : view->findChildren<QToolButton *>())
                if (button->text() == u"查询")
                    button->click();
            return 2;
        });
    }
    void TearDown() override
    {
        TOrviTemplateFuncTest::SetTestView(lrtListSelect, {});
        // The switch is static and outlives the test. SetUp clears only the log, so a switch left
        // on would make the next test's query throw.
        TRecordingSpecTestView::IsFailing = false;
        TServicesFixture::TearDown();
    }
};

} // namespace

TEST_F(DataSpecTestBaseViewTest, the_kinds_dialog_is_shown_for_the_definition_as_a_data_source_and_queries)
{
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("func_list1"));

    EXPECT_TRUE(TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, define));

    EXPECT_EQ(TRecordingSpecTestView::Log, (QStringList{"init:func_list1:func_list1", "query"}));
    EXPECT_TRUE(FShown.isEmpty());
}

TEST_F(DataSpecTestBaseViewTest, a_failing_query_is_shown_with_its_context)
{
    // DoQuery throws during the button click. The error box that follows is no recording dialog,
    // so the hook passes it to RecordModal and it becomes the one entry in FShown.
    TRecordingSpecTestView::IsFailing = true;
    TOrviListSelectDefine define;
    define.SetName(QStringLiteral("func_list1"));

    TOrviTemplateFuncTest::Execute(nullptr, FBizPageService, define);

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].contains(u"查询出错!")) << FShown[0].toStdString();
}
