// The demo's sales statistics in the real program on a virtual X display,
// started on its home-page address: the test types a customer into the
// parameter bar and queries, clears it, and sorts by a header's sort
// button, through the X server as a user does. It finds the parameter box
// as the widest white run of the bar and the list's columns from the
// captions of the header row (all columns are as wide as the first).

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

namespace QueryStatX11_test {

using quilltest::MarkedBox;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

const QString kCaption = QStringLiteral("销售统计");
const QString kQueryPath = QStringLiteral("/app/query/");

// The widest run of white pixels of one picture row in AArea's band that
// touches neither end of the band: the parameter box on the bar.
QRect WidestWhiteRun(const QImage &AImage, const QRect &AArea)
{
    QRect widest;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
        int start = -1;
        for (int x = AArea.left(); x <= AArea.right() + 1; ++x) {
            const bool white = x <= AArea.right() && AImage.pixel(x, y) == qRgb(255, 255, 255);
            if (white && start < 0)
                start = x;
            if (!white && start >= 0) {
                if (start > AArea.left() && x <= AArea.right() && x - start > widest.width())
                    widest = QRect(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    return widest;
}

class QueryStatX11 : public quilltest::TDemoClientX11Test
{
protected:
    // The pointer rests on the point first, as a hand does: a header's
    // sort button takes clicks only once it is hot.
    bool Click(const QPoint &AAt) const
    {
        const QPoint at = FPage.Screen.topLeft() + AAt;
        return XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "sleep", "0.3", "click", "1"});
    }
    QList<plat::JsonPtr> Queries() const { return quilltest::PostedQueryBodies(FServer, kQueryPath); }
    plat::JsonPtr NextQuery(qsizetype ACount) const
    {
        return quilltest::NextPostedQueryBody(FServer, kQueryPath, ACount);
    }
    static QString FirstParam(const plat::JsonPtr &ABody)
    {
        const plat::JsonPtr params = ABody ? ABody->Get("paramList") : plat::JsonPtr();
        return params && params->Count() > 0 ? params->At(0)->GetString("value") : QString();
    }

    TXWindow FPage;
};

} // namespace QueryStatX11_test

using namespace QueryStatX11_test;

TEST_F(QueryStatX11, a_user_queries_a_customer_and_sorts_the_statistics)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售统计/list");
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    FPage = SettledPage();
    const QImage opened = XwdImage(Picture(FPage.Id));
    ASSERT_FALSE(opened.isNull());

    // The parameter bar is the band of the page's top that holds its box,
    // which follows " 客户 " (the page's tool bar may come first).
    const QRect box = WidestWhiteRun(opened, QRect(0, 2, opened.width(), 70));
    ASSERT_GT(box.width(), 40) << "no parameter box on the bar";
    const QRect bar(0, box.top() - 16, opened.width(), 38);
    const QList<QRect> after =
        TextRuns(opened, QRect(box.right() + 4, bar.top(), opened.width() - box.right() - 8, 32), 8);
    ASSERT_FALSE(after.isEmpty()) << "no query button after the parameter box ";
    const QPoint query = after.first().center();

    qsizetype queries = Queries().size();
    ASSERT_TRUE(Click(box.center()));
    ASSERT_TRUE(XDoTool({"type", "--delay", "40", "ACME"}));
    ASSERT_TRUE(Click(query));
    const plat::JsonPtr typed = NextQuery(queries);
    ASSERT_TRUE(typed) << "no query after 查询";
    EXPECT_EQ(FirstParam(typed), QStringLiteral("ACME")) << typed->AsJson().toStdString();
    // The answer shows before the next input reaches the page.
    FPage = SettledPage();

    queries = Queries().size();
    ASSERT_TRUE(Click(box.center()));
    ASSERT_TRUE(XDoTool({"key", "ctrl+a", "BackSpace"}));
    ASSERT_TRUE(Click(query));
    const plat::JsonPtr cleared = NextQuery(queries);
    ASSERT_TRUE(cleared) << "no query after clearing";
    EXPECT_EQ(FirstParam(cleared), QString());
    FPage = SettledPage();

    // 金额 is the sixth column; its sort button is at the header's right end,
    // found from the marked header of the current column.
    const QImage shown = XwdImage(Picture(FPage.Id));
    const QRect marker = MarkedBox(shown, QRect(0, bar.bottom(), 30, shown.height() / 2));
    ASSERT_TRUE(marker.isValid()) << "no current row marked";
    const QRect rowNumber = MarkedBox(shown, QRect(0, marker.top(), shown.width(), marker.height()));
    const QRect header = MarkedBox(shown, QRect(rowNumber.right() + 1, bar.bottom(), shown.width(),
                                                marker.top() - bar.bottom() - 1));
    ASSERT_TRUE(header.isValid()) << "no current column marked";
    // The captions are centred in columns of one width: their distance is the pitch.
    const QList<QRect> captions =
        TextRuns(shown, QRect(header.left(), header.top() + 2, shown.width() - header.left(), header.height() - 4), 8);
    ASSERT_GE(captions.size(), 6) << "the header shows " << captions.size() << " captions";
    const int pitch = captions[1].center().x() - captions[0].center().x();
    const int amountRight = captions[0].center().x() + 5 * pitch + pitch / 2 - 1;
    const QRect amount(QPoint(amountRight - pitch + 1, header.top()), QPoint(amountRight, header.bottom()));
    queries = Queries().size();
    ASSERT_TRUE(Click(QPoint(amount.right() - 6, amount.center().y())));
    const plat::JsonPtr sorted = NextQuery(queries);
    ASSERT_TRUE(sorted && sorted->Get("sortList") && sorted->Get("sortList")->Count() > 0) << "no sorted query";
    EXPECT_EQ(sorted->Get("sortList")->At(0)->GetString("field"), QStringLiteral("f6"));
}
