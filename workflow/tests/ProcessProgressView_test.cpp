// The progress page of a form on the local platform server: its steps, its
// picture, and what it shows when the picture or the steps are missing.

#include "GxCustomDataGrid.h"
#include "NetViewsModalSpy.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviImageList.h"
#include "OrviNetResponse.h"
#include "ProcessProgressView.h"
#include "ResourceManager.h"
#include "pageapp/PageAppTestBed.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrl>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>

namespace {

// Opens the progress page against the local server. Hooks set before Open change the server's
// answer, and FServer.Reset drops both the hooks and the recorded requests.
class TProcessProgressViewTest : public TPageAppTestBed
{
protected:
    void SetUp() override
    {
        // The images of the failure mark come from here, so it is made before the page application
        // and freed after it.
        FResources = std::make_unique<TResourceManager>();
        StartPageApp(Path);
        FServer.Reset();
    }
    void TearDown() override
    {
        // The view uses the page service, so it goes before the application stops. The reset keeps
        // a hook of this test from reaching the next one.
        FView.reset();
        FServer.Reset();
        StopPageApp();
        FResources.reset();
    }
    // The query goes into the address as it is, so values with special characters must already be
    // percent-encoded.
    void Hook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/workflow?") + AQuery); }
    // The page opened as its page process opens it; the error text of a
    // page that does not open.
    QString Open()
    {
        const QString url = FServer.Url(Path);
        FService = FManager.GetPageService(url, nullptr);
        FView = std::make_unique<TProcessProgressView>();
        FView->InitPageService(FService);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(*FService, url, QString(), response);
        // An error of InitView is returned as its detail lines joined with "|", and the view is
        // then not shown. Other exception types pass through and fail the test.
        try {
            FView->InitView(response, QString());
        } catch (const EOrviException &E) {
            QStringList lines;
            E.GetDetailMsg(lines, true);
            return lines.join(u'|');
        }
        // A fixed size and one round of events give the layout its final geometry before a test
        // measures it. The empty string returned afterwards means success.
        FView->resize(800, 600);
        FView->show();
        QCoreApplication::processEvents();
        return {};
    }
    QImage Picture() const { return FView->imgProgress->pixmap().toImage(); }
    QString StepCell(int ACol, int ARow) const { return FView->gridProgress->GetCells(ACol, ARow).GetText(); }

    const QString Path = QStringLiteral("/app/销售订单/5001/progress");
    std::unique_ptr<TResourceManager> FResources;
    std::unique_ptr<TProcessProgressView> FView;
    netviewstest::TModalSpy FSpy;
};

} // namespace

TEST_F(TProcessProgressViewTest, shows_one_step_row_per_state_and_the_servers_picture)
{
    ASSERT_EQ(Open(), QString());

    EXPECT_EQ(FView->GetCaption(), QStringLiteral("销售订单的进度"));
    // The title row plus two steps.
    EXPECT_EQ(FView->gridProgress->RowCount(), 3);
    EXPECT_EQ(StepCell(2, 1), QStringLiteral("流程开始"));
    EXPECT_EQ(StepCell(2, 2), QStringLiteral("部门审核"));
    // The Tag property tells what the label holds: 0 for the server's picture, 1 for the failure
    // mark.
    EXPECT_EQ(FView->imgProgress->property("Tag").toInt(), 0);
    EXPECT_EQ(Picture().size(), QSize(360, 60));
    // The first box starts at x 30, so this point lies just inside its corner, on the fill and
    // clear of the name.
    EXPECT_EQ(Picture().pixelColor(33, 13), QColor(0x3C, 0xB3, 0x71)) << "the start is done";
}

TEST_F(TProcessProgressViewTest, each_box_of_the_picture_holds_its_steps_name)
{
    ASSERT_EQ(Open(), QString());

    const QImage picture = Picture();
    // The three boxes of 80 x 40 with gaps of 30; a name is dark ink in the
    // box's middle band.
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        int ink = 0;
        // Boxes are 80 wide with gaps of 30, so each starts 110 further right: box 2 covers x 250
        // to 329. Dark pixels are counted, as the exact glyphs depend on the font.
        for (int y = 22; y < 38; ++y)
            for (int x = 30 + box * 110; x < 110 + box * 110; ++x)
                ink += qGray(picture.pixel(x, y)) < 80 ? 1 : 0;
        EXPECT_GT(ink, 20);
    }
}

TEST_F(TProcessProgressViewTest, the_time_column_shows_a_whole_date_and_time)
{
    ASSERT_EQ(Open(), QString());

    const QString time = StepCell(5, 1);
    // A date and time such as yyyy-MM-dd hh:mm:ss has 19 characters; a shorter text would have
    // lost a part.
    ASSERT_EQ(time.size(), 19) << time.toStdString();
    // The 8 pixels are room beside the text, so the column does not cut it.
    EXPECT_GE(FView->gridProgress->GetColWidths(5), FView->fontMetrics().horizontalAdvance(time) + 8);
    EXPECT_GT(FView->gridProgress->GetColWidths(5), FView->gridProgress->GetColWidths(4));
}

TEST_F(TProcessProgressViewTest, a_missing_or_unreadable_picture_shows_the_failure_mark_and_the_steps)
{
    for (const char *picture : {"missing", "text"}) {
        SCOPED_TRACE(picture);
        Hook(QStringLiteral("picture=") + QLatin1String(picture));

        ASSERT_EQ(Open(), QString());

        EXPECT_EQ(FView->imgProgress->property("Tag").toInt(), 1);
        EXPECT_EQ(FView->imgProgress->toolTip(), QStringLiteral("右键刷新, 重试"));
        const QImage mark = FResources->imgListDefState.Image(0);
        // Images of different pixel formats can compare unequal although they look the same, so
        // the shown picture is brought to the mark's format first.
        EXPECT_EQ(Picture().convertToFormat(mark.format()), mark);
        // A failed picture must not keep the steps from loading.
        EXPECT_EQ(FView->gridProgress->RowCount(), 3);
    }
}

TEST_F(TProcessProgressViewTest, an_answer_without_the_step_table_map_does_not_open)
{
    Hook(QStringLiteral("noSteps=1"));

    const QString error = Open();

    EXPECT_TRUE(error.contains(QStringLiteral("加载数据时出错"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("流程定义[销售订单]中未找到[明细]表定义,请联系开发人员检查!")))
        << error.toStdString();
}

TEST_F(TProcessProgressViewTest, the_original_size_scrolls_the_picture_from_the_top_left)
{
    ASSERT_EQ(Open(), QString());

    // Entry 3 of the menu is the original size. Choosing it must also clear the check of entry 1
    // and stop the scroll area from resizing the label.
    FView->pm1->actions().at(3)->trigger();

    EXPECT_TRUE(FView->pm1->actions().at(3)->isChecked());
    EXPECT_FALSE(FView->pm1->actions().at(1)->isChecked());
    EXPECT_FALSE(FView->sbxProgress->widgetResizable());
    EXPECT_EQ(FView->imgProgress->geometry(), QRect(0, 0, 360, 60));
}

TEST_F(TProcessProgressViewTest, a_right_click_on_the_failure_mark_loads_the_page_again)
{
    // Sends just the release of the right button, straight to the label, so the reload must hang
    // on that event.
    const auto rightClick = [this] {
        const QPointF at(5, 5);
        QMouseEvent release(QEvent::MouseButtonRelease, at, FView->imgProgress->mapToGlobal(at), Qt::RightButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(FView->imgProgress, &release);
    };
    Hook(QStringLiteral("picture=missing"));
    ASSERT_EQ(Open(), QString());
    // Drops the hook, so the same picture request succeeds when the click repeats it.
    FServer.Reset();

    rightClick();

    EXPECT_EQ(FView->imgProgress->property("Tag").toInt(), 0);
    EXPECT_EQ(Picture().size(), QSize(360, 60));
    EXPECT_TRUE(FView->imgProgress->toolTip().isEmpty());
    EXPECT_EQ(FView->gridProgress->RowCount(), 3);
    // Clears the recorded requests, so that an empty list below proves the second click sent
    // nothing.
    FServer.Reset();
    rightClick();
    EXPECT_TRUE(FServer.Requests().isEmpty()) << "a shown picture is not loaded again";
}

TEST_F(TProcessProgressViewTest, the_picture_file_id_stays_one_segment_of_the_file_address)
{
    // The id holds a parent step, a slash and a question mark. It is encoded once for the hook's
    // query, and the server hands it out in its raw form.
    Hook(QStringLiteral("picture=") + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("id:../list?a=1"))));

    ASSERT_EQ(Open(), QString());

    EXPECT_EQ(FView->imgProgress->property("Tag").toInt(), 1);
    // The paths as the server reads them.
    QStringList paths;
    for (const plat::JsonPtr &request : FServer.Requests())
        paths << QUrl::fromPercentEncoding(request->GetString("path").toUtf8());
    const QString prefix = QStringLiteral("/app/销售订单/file/");
    const QStringList files = paths.filter(prefix);
    ASSERT_EQ(files.size(), 1) << paths.join(u' ').toStdString();
    // Even after decoding, the part behind the prefix has neither a slash nor a question mark.
    // Otherwise "../list" could lead to the list page, which the next check rules out.
    EXPECT_FALSE(files[0].mid(prefix.size()).contains(u'/') || files[0].contains(u'?')) << files[0].toStdString();
    EXPECT_TRUE(paths.filter(QStringLiteral("/app/销售订单/list")).isEmpty()) << paths.join(u' ').toStdString();
}
