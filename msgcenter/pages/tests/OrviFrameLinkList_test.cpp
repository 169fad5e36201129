/*
 * Checks where a message list puts its time separators, how it stacks separators and cards, and
 * how tall a card's text may grow. MsgAt builds messages whose times differ only in minute and
 * second, and Kinds turns the resulting list into a string such as "TMTM", so a whole layout is
 * compared at once.
 */
#include "OrviFrameLinkList.h"

#include "../../tests/JsonValues.h"

#include <gtest/gtest.h>

namespace {

// A stored message at the given minute and second of 2024-05-15 10:00.
TspRef<IDataObject> MsgAt(int AMinute, int ASecond = 0)
{
    // Both numbers are padded to two digits: minute 6 and second 0 give "10:06:00.000".
    return Obj(QStringLiteral(R"({"ID":"1","title":"t","content":"c","created_at":"2024-05-15 10:%1:%2.000"})")
                   .arg(AMinute, 2, 10, QLatin1Char('0'))
                   .arg(ASecond, 2, 10, QLatin1Char('0')));
}

// "T" for a separator, "M" for a card, in order.
QString Kinds(const TOrviFrameLinkList &AList)
{
    QString kinds;
    for (int i = 0; i < AList.Count(); ++i)
        kinds += AList.At(i).Kind() == TOrviFrame::TKind::Time ? QLatin1Char('T') : QLatin1Char('M');
    return kinds;
}

} // namespace

TEST(TOrviFrameLinkList, time_separators_come_first_after_eight_cards_and_after_five_minutes)
{
    // A gap of 300 or even 359 seconds adds no separator, but 360 does: only whole minutes count,
    // and there must be more than five. In the first case the gaps are 5 seconds, so the second T
    // comes from the eight cards before it.
    const struct
    {
        std::vector<int> Seconds;
        QString Kinds;
    } cases[] = {
        {{0, 5, 10, 15, 20, 25, 30, 35, 40}, "TMMMMMMMMTM"},
        {{0, 360}, "TMTM"},
        {{0, 300}, "TMM"},
        {{0, 359}, "TMM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Kinds.toStdString());
        TOrviFrameLinkList list;

        for (const int second : c.Seconds)
            list.AddMessage(600, MsgAt(second / 60, second % 60).get());

        EXPECT_EQ(Kinds(list), c.Kinds);
    }
}

TEST(TOrviFrameLinkList, items_stand_twenty_pixels_apart_with_cards_centred)
{
    TOrviFrameLinkList list;
    for (int i = 0; i < 3; ++i)
        list.AddMessage(600, MsgAt(0, i).get());

    const int bottom = list.CalculatePos();
    list.AdjustWidth(800);

    int previous = 0;
    for (int i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const QRect geometry = list.At(i).Geometry;
        EXPECT_EQ(geometry.top(), previous + 20);
        // Top plus height, because QRect::bottom() is one pixel less.
        previous = geometry.top() + geometry.height();
        if (list.At(i).Kind() == TOrviFrame::TKind::Message)
            EXPECT_EQ(geometry.left(), (800 - TfrmSystemMsg::CardWidth) / 2);
        else
            EXPECT_EQ(geometry.width(), 800);
    }
    EXPECT_EQ(bottom, previous);
    EXPECT_EQ(list.Height(), previous);
    EXPECT_EQ(list.At(0).Geometry.height(), TfrmTalkTime::FrameHeight);
}

TEST(TfrmSystemMsg, the_text_is_measured_within_the_card_up_to_250_pixels)
{
    TfrmSystemMsg shortCard;
    TfrmSystemMsg longCard;

    shortCard.LoadMessage(Obj(R"({"title":"t","content":"一行"})").get());
    longCard.LoadMessage(Obj(QStringLiteral(R"({"title":"t","content":"%1"})").arg(QString(2000, QChar(0x5B57)))).get());
    // The second load must leave the card as it was: the text still has 2000 characters below.
    longCard.LoadMessage(Obj(R"({"content":"ignored"})").get());

    const int lineHeight = TfrmSystemMsg::MeasureText(QStringLiteral("一行"), 410, 250);
    EXPECT_GT(lineHeight, 10);
    EXPECT_EQ(shortCard.MsgRect().height(), lineHeight + 6);
    // The text is capped at 250 pixels, and the same 6 pixels as on the short card are added.
    EXPECT_EQ(longCard.MsgRect().height(), 256);
    EXPECT_EQ(longCard.Geometry.height(), longCard.DetailsTop() + TfrmSystemMsg::DetailsHeight + TfrmSystemMsg::BottomMargin);
    EXPECT_EQ(longCard.Text().size(), 2000);
}
