#include "ListSelectDataSpecDesignKit.h"

#include "../../../foundation/tests/ProcessLogText.h"

#include "DataListSelectView.h"
#include "FileLog.h"
#include "HeldQueries.h"
#include "ListSelectDataSpecTestView.h"
#include "OrviDataSpecResult.h"
#include "OrviDevHabit.h"
#include "OrviFieldParam.h"
#include "OrviSheetInfo.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

#include <functional>

namespace listselecttestviewtest {

using TView = TListSelectDataSpecDesignView;

class TListSelectDataSpecTestViewTest : public listselectdesigntest::TListSelectDesignKit
{
protected:
    void SetUp() override
    {
        TListSelectDesignKit::SetUp();
        // The list dialog's sheet kinds, as the program registers them.
        RegisterSheetInfoKinds();
        SetShowModalForm([this](QDialog &AForm) {
            if (auto *test = qobject_cast<TListSelectDataSpecTestView *>(&AForm)) {
                TestCaptions << test->windowTitle();
                for (QToolButton *button : test->tbQuery->findChildren<QToolButton *>())
                    if (button->text() == u"查询")
                        button->click();
                return int(mrCancel);
            }
            if (auto *list = qobject_cast<TDataListSelectView *>(&AForm)) {
                if (OnList)
                    OnList(*list);
                ListedRows << (list->Spec() && list->Spec()->DataTable() ? list->Spec()->DataTable()->Count() : -1);
                return int(mrCancel);
            }
            return Answer(AForm);
        });
    }
    // The multipart text part AName of each post.
    QStringList PostedParts(const QString &AName) const
    {
        QStringList texts;
        for (const plat::JsonPtr &post : Posts())
            for (const plat::JsonPtr &part : post->Get(QStringLiteral("parts"))->Elements())
                if (part->GetString(QStringLiteral("name")) == AName)
                    texts << part->GetString(QStringLiteral("text"));
        return texts;
    }

    QStringList TestCaptions;
    QList<int> ListedRows;
    // What the list dialog does before its rows are noted.
    std::function<void(TDataListSelectView &)> OnList;
};

TEST_F(TListSelectDataSpecTestViewTest, a_query_runs_the_first_page_and_lists_its_rows)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    FServer.Reset();

    view->btnTest->click();

    EXPECT_EQ(TestCaptions, QStringList{QStringLiteral("测试")});
    EXPECT_EQ(Paths(), QStringList{QStringLiteral("POST /app/query/t/0/func_list1")});
    const QStringList bodies = PostedParts(QStringLiteral("queryParams"));
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_TRUE(plat::TJsonNode::Parse(bodies[0])->Contains(QStringLiteral("pageInfo"))) << bodies[0].toStdString();
    EXPECT_EQ(ListedRows, QList<int>{2}) << FShown.join(u';').toStdString();
}

TEST_F(TListSelectDataSpecTestViewTest, a_further_page_loads_on_the_runner_thread_while_the_loop_runs)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    FServer.Reset();
    FServer.Get(QStringLiteral("/_test/datainterfaces?listRows=60"));
    const quilltest::THeldQueries held(FServer);
    bool released = false;
    QString firstCode;
    OnList = [&](TDataListSelectView &AList) {
        held.Hold(1);
        const quilltest::TReleasingTimer release(held);

        AList.btnNextPage->trigger();

        released = release.Released();
        firstCode = AList.Spec()->DataTable()->DataRows(0)->GetAsString(0);
    };

    view->btnTest->click();

    EXPECT_TRUE(released) << "a timer ticked while the page was out";
    EXPECT_EQ(firstCode, QStringLiteral("code51")) << FShown.join(u';').toStdString();
    EXPECT_EQ(held.Held(), 1);
    EXPECT_EQ(Paths().filter(QStringLiteral("POST /app/query/")).size(), 2);
}

TEST_F(TListSelectDataSpecTestViewTest, a_parameter_bar_that_refuses_its_values_sends_nothing)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    FServer.Reset();
    auto param = std::make_unique<TOrviFieldParam>();
    param->SetName(QStringLiteral("region"));
    param->SetCaption(QStringLiteral("地区"));
    param->MustFill = true;
    view->DataSpecDefine().GetParamManager().Add(std::move(param));

    view->TestDataSpec();

    EXPECT_EQ(TestCaptions, QStringList{QStringLiteral("测试")});
    EXPECT_TRUE(Paths().isEmpty()) << Paths().join(u',').toStdString();
    EXPECT_TRUE(ListedRows.isEmpty());
}

TEST_F(TListSelectDataSpecTestViewTest, a_failing_run_shows_the_query_error_and_lists_nothing)
{
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    FServer.Reset();
    FServer.Get(QStringLiteral("/_test/datainterfaces?answer=500"));

    view->btnTest->click();

    EXPECT_TRUE(WasShown(QStringLiteral("查询出错!"))) << FShown.join(u';').toStdString();
    EXPECT_TRUE(ListedRows.isEmpty());
}

TEST_F(TListSelectDataSpecTestViewTest, the_listed_rows_never_reach_the_log)
{
    TOrviDevHabit::SetLogLevel(31);
    InitFileLog();
    const std::unique_ptr<TView> view = Open<TView>(QStringLiteral("/app/dataspec/func_list1"));
    ASSERT_TRUE(view);
    FServer.Reset();

    view->btnTest->click();
    TOrviDevHabit::SetLogLevel(0);
    InitFileLog();

    EXPECT_EQ(ListedRows, QList<int>{2});
    EXPECT_FALSE(foundationtest::ProcessLogText().contains(QStringLiteral("code1")));
}

} // namespace listselecttestviewtest
