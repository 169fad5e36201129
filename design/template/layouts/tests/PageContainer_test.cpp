/*
 * Checks the scrolling page container: where it lets its client lie, what it paints around it,
 * which alignment settings it loads and saves, and how it treats the wheel. Two small clients
 * stand for the two ways of alignment, one that places itself in the rectangle it is given and one
 * that the container sizes. The fixture shows a container of 400 by 300 and connects it to a
 * dialog configuration, so the expected positions follow from that size less padding and border.
 */
#include "PageContainer.h"

#include "FormLayoutTestKit.h"
#include "OrviFormLayoutConfig.h"
#include "QuillTest.h"

#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

namespace {

// A client that places itself where the container lets it, as tall as asked.
class TSelfAligningClient : public TOrviFormContent
{
public:
    // Created without a parent; InitClient later puts the client on the container's page.
    explicit TSelfAligningClient(int AHeight = 100) : TOrviFormContent(nullptr, false), FHeight(AHeight) {}
    QString LayoutType() const override { return QStringLiteral("self"); }
    void Build(const plat::JsonPtr &) override {}
    bool IsCustomAlign() const override { return true; }
    // Keeps the rectangle offered and counts the calls. The height is the client's own and may
    // exceed that rectangle, which is what makes the page scroll.
    void CustomAlign(const QPoint &, const QRect &AClientRect) override
    {
        ++Aligns;
        Given = AClientRect;
        setGeometry(AClientRect.x(), AClientRect.y(), AClientRect.width(), FHeight);
    }
    // Notes the number of a forwarded wheel message and then passes every event on, so normal
    // widget handling goes on.
    bool event(QEvent *AEvent) override
    {
        if (AEvent->type() == TOrviPageWheelMessageEvent::EventType())
            Messages << static_cast<TOrviPageWheelMessageEvent *>(AEvent)->Msg();
        return TOrviFormContent::event(AEvent);
    }

    QRect Given;
    int Aligns = 0;
    QList<int> Messages;

private:
    int FHeight;
};

// Leaves IsCustomAlign as inherited, so the container sets its geometry.
class TFillingClient : public TOrviFormContent
{
public:
    TFillingClient() : TOrviFormContent(nullptr, false) {}
    QString LayoutType() const override { return QStringLiteral("fill"); }
    void Build(const plat::JsonPtr &) override {}
};

class TPageContainerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Container.resize(400, 300);
        Container.show();
        Container.InitDlgConfig(&Config.DlgConfig());
    }

    // Declared before the container, which holds on to the dialog configuration and so has to be
    // destroyed first.
    TOrviFormLayoutConfig Config;
    TPageContainer Container;
};

// Sends a wheel event directly, so its effect is complete on return. Qt counts 120 units of angle
// as one notch; a negative y scrolls down.
void Wheel(QWidget &AWidget, QPoint AAngle)
{
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), AAngle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&AWidget, &wheel);
}

} // namespace

TEST_F(TPageContainerTest, a_self_aligning_client_lies_inside_the_padding_and_its_border)
{
    auto *client = new TSelfAligningClient;
    client->SetBoarderWidthEx(2);
    Container.SetPadding(QMargins(10, 10, 10, 10));

    Container.InitClient(client);

    // On the left, padding 10 and border 2 make 12; the top has 2 more and starts at 14.
    EXPECT_EQ(client->Given.topLeft(), QPoint(12, 14));
    // QRect::right() is the last pixel inside, hence the + 1 to get the edge.
    EXPECT_EQ(client->Given.right() + 1, 400 - 12);
    EXPECT_EQ(client->Given.bottom() + 1, 300 - 12);
    EXPECT_EQ(client->parentWidget(), Container.Page());
    EXPECT_EQ(client->PageContainer(), &Container);
}

TEST_F(TPageContainerTest, a_filling_client_takes_the_padded_view)
{
    auto *client = new TFillingClient;
    Container.SetPadding(QMargins(3, 4, 5, 6));

    Container.InitClient(client);

    // The paddings are left 3, top 4, right 5 and bottom 6, which leaves 392 by 290.
    EXPECT_EQ(client->geometry(), QRect(3, 4, 400 - 8, 300 - 10));
}

TEST_F(TPageContainerTest, a_client_with_a_border_gets_a_grey_frame_on_the_page)
{
    auto *client = new TSelfAligningClient;
    client->SetBoarderWidthEx(2);
    Container.SetPadding(QMargins(10, 10, 10, 10));
    Container.InitClient(client);

    const QImage page = Container.Page()->grab().toImage();

    // One pixel to the left of the client lies within its border of 2, while (3, 3) is in the
    // padding and shows the background.
    EXPECT_EQ(page.pixelColor(client->x() - 1, client->y() + 20), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(page.pixelColor(3, 3), plat::ToQColor(TPageContainer::DefaultBgColor));
}

TEST_F(TPageContainerTest, a_negative_border_width_becomes_zero_and_a_change_realigns)
{
    auto *client = new TSelfAligningClient;
    Container.InitClient(client);
    // Taken after InitClient, so that the first alignment does not count as a reaction to the
    // change.
    const int aligns = client->Aligns;

    client->SetBoarderWidthEx(-3);

    EXPECT_EQ(client->BoarderWidthEx(), 0);
    EXPECT_GT(client->Aligns, aligns);
    EXPECT_EQ(client->Given.topLeft(), QPoint(0, 0));
}

TEST_F(TPageContainerTest, align_info_with_a_dialog_width_only_changes_that_width_and_thins_the_top_border)
{
    // Set to 6 beforehand so that the thinning to 1 shows; the left border and the height of 600
    // must stay.
    Config.DlgConfig().Border().Top().Width = 6;

    Container.LoadAlignInfoFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"dlgWidth": 500})")));

    EXPECT_EQ(Config.DlgConfig().Width(), 500);
    EXPECT_EQ(Config.DlgConfig().Height(), 600);
    EXPECT_EQ(Config.DlgConfig().Border().Top().Width, 1);
    EXPECT_EQ(Config.DlgConfig().Border().Left().Width, 6);
}

TEST_F(TPageContainerTest, align_info_reads_its_colour_and_padding_and_writes_them_back)
{
    // The JSON names no colour, so loading must replace this one by the default.
    Container.SetBgColor(0x123456);

    Container.LoadAlignInfoFromJson(
        plat::TJsonNode::Parse(QStringLiteral(R"({"padding": ["1px","2px","3px","4px"], "dlgHeight": 70})")));
    const plat::JsonPtr saved = plat::TJsonNode::Object();
    Container.SaveAlignInfoToJson(saved);

    EXPECT_EQ(Container.GetBgColor(), 15518897u);
    EXPECT_EQ(Container.Padding(), QMargins(1, 2, 3, 4));
    // A dlgHeight without a dlgWidth is ignored, so the 70 never arrives.
    EXPECT_EQ(Config.DlgConfig().Height(), 600);
    // 15518897 is 0xECCCB1, with red in the lowest byte, and the text form puts red first:
    // "#b1ccec".
    EXPECT_EQ(saved->AsJson(), R"({"bgColor":"#b1ccec","padding":["1px","2px","3px","4px"]})");
    // A null node changes nothing.
    Container.LoadAlignInfoFromJson({});
    EXPECT_EQ(Container.Padding(), QMargins(1, 2, 3, 4));
}

TEST_F(TPageContainerTest, one_wheel_notch_scrolls_ten_times_the_wheel_lines_and_others_go_to_the_client)
{
    auto *client = new TSelfAligningClient(3000);
    Container.InitClient(client);
    ASSERT_GT(Container.verticalScrollBar()->maximum(), 200);
    // Starting at 200 leaves room to scroll either way.
    Container.SetScrollBarPostion(true, 200);

    Wheel(*Container.viewport(), QPoint(0, -120));
    const int down = Container.GetScrollBarPostion(true);
    Wheel(*Container.viewport(), QPoint(0, 120));
    Wheel(*Container.viewport(), QPoint(120, 0));

    // With 3 wheel lines, one notch down moves from 200 to 230, and the notch up brings it back.
    EXPECT_EQ(down, 200 + 10 * QApplication::wheelScrollLines());
    EXPECT_EQ(Container.GetScrollBarPostion(true), 200);
    // The list has a single entry, so the sideways notch alone reached the client and the two
    // vertical ones were used up by scrolling.
    EXPECT_EQ(client->Messages, QList<int>{45123});
}

TEST(TPageContainer, an_initialised_container_fills_its_parent_and_follows_its_size)
{
    QWidget parent;
    parent.resize(300, 200);
    parent.show();
    auto *container = new TPageContainer;

    container->Init(&parent);
    // A copy, taken before the parent changes size.
    const QRect first = container->geometry();
    parent.resize(640, 480);
    QApplication::processEvents();

    EXPECT_EQ(first, QRect(0, 0, 300, 200));
    EXPECT_EQ(container->geometry(), QRect(0, 0, 640, 480));
    EXPECT_FALSE(container->isHidden());
}

TEST_F(TPageContainerTest, clear_frees_the_content_layouts_and_drops_the_client)
{
    QPointer<TOrviFormContent> client = new TFillingClient;
    Container.InitClient(client);

    Container.Clear();

    // No events are processed after Clear, so the client must have been deleted at once and not
    // merely scheduled for it.
    EXPECT_FALSE(client);
    EXPECT_EQ(Container.Client(), nullptr);
}
