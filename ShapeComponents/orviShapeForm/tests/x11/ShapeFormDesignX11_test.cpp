// The shape form designer in the real program on a virtual X display: from
// the demo home page the test follows "设计页面 图形订单" with the keyboard,
// scrolls the side panel down to the palette with the mouse wheel, drags
// "标签" from the palette onto an empty spot of the page through the X
// server and saves with "保存". The server then keeps a style file with one
// label more, where it was dropped. Where things are is read from pictures
// of the page: the palette's entries are the last lines of text of the side
// panel at the page's right edge, "保存" the first text of the toolbar.
// The demo's form SO0100 shows each value on one line beside its caption,
// and its notebook's picture unblurred.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <HttpTransfer.h>

namespace ShapeFormDesignX11_test {

using quilltest::TextBands;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

constexpr int SidePanelWidth = 256;
// The palette's entries in the order the control classes register; "标签" is the seventh.
constexpr int PaletteEntries = 13;
constexpr int LabelEntry = 6;

class ShapeFormDesignX11 : public quilltest::TDemoClientX11Test
{
protected:
    QImage PagePicture(TXWindow &APage) const
    {
        APage = SettledPage();
        return XwdImage(Picture(APage.Id));
    }
    // The lines of text of the side panel, top first (its scroll bar left out).
    static QList<QRect> SidePanelLines(const QImage &APicture)
    {
        return TextBands(APicture, QRect(APicture.width() - SidePanelWidth + 10, 0, SidePanelWidth - 40,
                                         APicture.height()));
    }
    // The labels of the template's stored style file.
    QList<plat::JsonPtr> StoredLabels() const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url("/app/图形订单/" + FServer.Get("/app/图形订单/design")->GetString("styleFileUrl"));
        const plat::JsonPtr style = plat::TJsonNode::ParseUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
        QList<plat::JsonPtr> labels;
        for (const plat::TJsonMember &member : style->Members())
            if (member.Value->IsKind(plat::TJsonKind::Object) && member.Value->GetString("className") == u"OrviLabel")
                labels << member.Value;
        return labels;
    }
    bool Drag(const QPoint &AFrom, const QPoint &ATo) const
    {
        const auto at = [](const QPoint &APoint) {
            return QStringList{"mousemove", QString::number(APoint.x()), QString::number(APoint.y()), "sleep", "0.2"};
        };
        return XDoTool(at(AFrom) + QStringList{"mousedown", "1"} + at(AFrom + QPoint(8, 0)) +
                       at(AFrom + QPoint(30, 0)) + at((AFrom + ATo) / 2) + at(ATo - QPoint(4, 0)) + at(ATo) +
                       QStringList{"mouseup", "1"});
    }
};

} // namespace ShapeFormDesignX11_test

using namespace ShapeFormDesignX11_test;

TEST_F(ShapeFormDesignX11, a_user_drags_a_label_from_the_palette_onto_the_page_and_saves_it)
{
    const qsizetype labels = StoredLabels().size();
    Start();
    ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
    SettledPage();
    ASSERT_TRUE(FollowHomeLink("/app/图形订单/design")) << "no link to the designer, or xdotool failed";
    ASSERT_TRUE(Shows("页面设计")) << CaptionsText();

    TXWindow page;
    QImage picture = PagePicture(page);
    // The wheel over the first group's caption, the side panel's second line
    // of text below its tab, scrolls the groups to their end.
    QList<QRect> lines = SidePanelLines(picture);
    ASSERT_GE(lines.size(), 2) << "no side panel";
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(page.Screen.left() + lines[1].center().x()),
                         QString::number(page.Screen.top() + lines[1].center().y()), "click", "--repeat", "10", "5"}))
        << "xdotool failed";
    ASSERT_TRUE(WaitFor([&] {
        picture = PagePicture(page);
        return SidePanelLines(picture) != lines;
    }, std::chrono::seconds(30))) << "the side panel did not scroll";
    lines = SidePanelLines(picture);
    ASSERT_GE(lines.size(), PaletteEntries) << "no palette";
    const QRect label = lines[lines.size() - PaletteEntries + LabelEntry];
    // Right of the order's picture, where the page is empty.
    const QPoint drop(picture.width() / 2, picture.height() / 5);
    ASSERT_TRUE(Drag(page.Screen.topLeft() + QPoint(label.left() + 12, label.center().y()), page.Screen.topLeft() + drop))
        << "xdotool failed";
    ASSERT_TRUE(WaitFor([&] {
        const QImage after = PagePicture(page);
        return quilltest::Changed(picture, after).intersects(QRect(drop, QSize(60, 20)));
    }, std::chrono::seconds(30))) << "the drop showed nothing where it fell";

    picture = PagePicture(page);
    const QList<QRect> tools = TextRuns(picture, TextBands(picture, QRect(0, 0, picture.width() / 2, 30)).value(0), 8);
    ASSERT_FALSE(tools.isEmpty()) << "no toolbar";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tools.front().center())) << "xdotool failed";

    ASSERT_TRUE(Shows("模板定义:图形订单")) << CaptionsText();
    QList<plat::JsonPtr> stored;
    ASSERT_TRUE(WaitFor([&] { return (stored = StoredLabels()).size() == labels + 1; }, std::chrono::seconds(30)))
        << "the stored style holds " << stored.size() << " labels";
    const plat::JsonPtr added = stored.back();
    // The drawing area starts at the page's left edge.
    EXPECT_NEAR(added->Get("position")->GetString("left").toDouble(), drop.x(), 4) << "not where it was dropped";
}

TEST_F(ShapeFormDesignX11, the_demo_order_shows_each_value_on_one_line_beside_its_caption_and_its_picture)
{
    const QString order = FServer.Get("/_test/shapeforms")->Get("forms")->Get("图形订单")->At(0)->AsString();
    Start("quillgrid://" + FServer.HostPort() + "/app/图形订单/" + order);
    ASSERT_TRUE(Shows("图形订单")) << CaptionsText();

    TXWindow page;
    const QImage picture = PagePicture(page);
    // The ten values top down in the page's left part, 32 pixels apart: each
    // line holds its caption and, a gap to its right, its value.
    const QList<QRect> lines = TextBands(picture, QRect(0, 0, 320, 340));
    ASSERT_GE(lines.size(), 10) << "the page shows " << lines.size() << " lines of values";
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        EXPECT_GE(TextRuns(picture, lines[row], 6).size(), 2) << "a value without its caption";
        EXPECT_LE(lines[row].height(), 22) << "a value cut onto two lines";
    }
    // The picture keeps its own colours: the notebook's blue screen, not a blur.
    const QRect photo(330, 0, 240, 140);
    EXPECT_GT(quilltest::BoxOf(picture, photo, [](QRgb APixel) { return APixel == qRgb(0x5B, 0x9B, 0xD5); }).width(), 40)
        << "no picture of the notebook";
}
