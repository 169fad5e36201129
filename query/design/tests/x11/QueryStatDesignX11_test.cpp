// The demo's sales statistics in the real program on a virtual X display:
// the user opens its designer with the page's "设计模板" button (the first
// text of the page's tool bar), hides the column 单价 by ticking its "隐藏"
// box in the field grid and saves with Ctrl+S, through the X server as a
// user does. The grid is found from its marked current cell (the header of
// "列名" and the row number of row 1) and the captions of its header row.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <QtCore/QRect>
#include <QtGui/QImage>

namespace QueryStatDesignX11_test {

using quilltest::MarkedBox;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;


const QString kDesignerCaption = QStringLiteral("查询统计:销售统计");

class QueryStatDesignX11 : public quilltest::TDemoClientX11Test
{
protected:
    // The "formJson" of the last template save the server received; none
    // within 30 s.
    plat::JsonPtr SavedTemplate() const
    {
        plat::JsonPtr saved;
        WaitFor(
            [&] {
                for (const plat::JsonPtr &request : FServer.Requests())
                    if (request->GetString("method") == u"POST")
                        for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                            if (part->GetString("name") == u"formJson")
                                saved = plat::TJsonNode::Parse(part->GetString("text"));
                return bool(saved);
            },
            std::chrono::seconds(30));
        return saved;
    }
};

} // namespace QueryStatDesignX11_test

using namespace QueryStatDesignX11_test;

TEST_F(QueryStatDesignX11, a_user_opens_the_designer_from_the_statistics_hides_a_column_and_saves)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/销售统计/list");
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows(QStringLiteral("销售统计"))) << CaptionsText();
    const testpeer::TXWindow page = SettledPage();
    const QImage statistics = XwdImage(Picture(page.Id));
    ASSERT_FALSE(statistics.isNull());

    // "设计模板" is the only button of the page's tool bar, its top band.
    const QList<QRect> tools = TextRuns(statistics, QRect(0, 2, statistics.width(), 26), 8);
    ASSERT_FALSE(tools.isEmpty()) << "no tool bar button";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools.first().center()));
    ASSERT_TRUE(Shows(kDesignerCaption)) << CaptionsText();
    const testpeer::TXWindow designer = SettledPage();
    const QImage shown = XwdImage(Picture(designer.Id));

    // The field grid's current cell is row 1 of "列名": its row number and
    // its column header are marked; the header row holds the seven captions.
    const QRect rowNumber = MarkedBox(shown, QRect(0, 60, 40, shown.height() / 2 - 60));
    ASSERT_TRUE(rowNumber.isValid()) << "no current row marked";
    const QRect header = MarkedBox(shown, QRect(rowNumber.right() + 1, 60, shown.width() / 2, rowNumber.top() - 61));
    ASSERT_TRUE(header.isValid()) << "no current column marked";
    const QList<QRect> captions =
        TextRuns(shown, QRect(header.left(), header.top() + 2, shown.width() - header.left(), header.height() - 4), 8);
    ASSERT_EQ(captions.size(), 7) << "the header shows " << captions.size() << " captions";
    // 单价 is row 5: the user clicks the current cell and goes four rows
    // down, which marks that row's number; its "隐藏" box is in the fifth column.
    ASSERT_TRUE(ClickAt(designer.Screen.topLeft() + QPoint(header.center().x(), rowNumber.center().y())));
    ASSERT_TRUE(XDoTool({"key", "--delay", "60", "Down", "Down", "Down", "Down"}));
    QRect current;
    ASSERT_TRUE(WaitFor([&] {
        current = MarkedBox(XwdImage(Picture(designer.Id)), QRect(rowNumber.left(), rowNumber.bottom() + 1, rowNumber.width(), 200));
        return current.isValid() && current.top() > rowNumber.bottom() + 3 * rowNumber.height();
    })) << "row 5 is not current";
    const QPoint hide(captions[4].center().x(), current.center().y());
    ASSERT_TRUE(ClickAt(designer.Screen.topLeft() + hide));
    ASSERT_TRUE(XDoTool({"key", "ctrl+s"}));

    const plat::JsonPtr saved = SavedTemplate();
    ASSERT_TRUE(saved) << "no template saved";
    const plat::JsonPtr fields = saved->Get("tableMapList")->At(0)->Get("fieldMapList");
    ASSERT_EQ(fields->Count(), 6) << saved->AsJson().toStdString();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fields->At(i)->GetBoolean("visible"), i != 4) << fields->At(i)->AsJson().toStdString();
    }
    EXPECT_TRUE(Shows(kDesignerCaption)) << CaptionsText();
}
