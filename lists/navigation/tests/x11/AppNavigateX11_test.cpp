// The demo's navigation page in the real program on a virtual X display
// (DemoClientX11.h), started on the catalogue's address: the user folds and
// unfolds a folder of the tree and opens one of its entries with the mouse,
// or types initials into the search box and opens the match with Enter or
// leaves the popup with Escape. The rows are found on pictures of the page:
// the tree writes its captions in white on the skin's green, one level
// deeper further to the right; the popup writes its matches in black on
// light grey.

#include "DemoClientX11.h"

namespace AppNavigateX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;
using quilltest::XwdImage;

// Below the search bar (38 pixels high); the left half holds the captions,
// the right edge the scroll bar's white thumb.
constexpr int kTreeTop = 40;
// How much further right a caption one level deeper starts.
constexpr int kLevelIndent = 20;

// A line of text on a picture: its box.
using TTextLines = QList<QRect>;

// The lines of pixels that AIsText picks in the left half of AImage below
// ATop; a gap of a few pixels rows (in "A", "B") stays inside a line.
TTextLines TextLines(const QImage &AImage, int ATop, const std::function<bool(QRgb)> &AIsText)
{
    constexpr int kGapInLine = 6;
    TTextLines lines;
    for (int y = ATop; y < AImage.height(); ++y) {
        QRect found;
        for (int x = 0; x < AImage.width() / 2; ++x)
            if (AIsText(AImage.pixel(x, y)))
                found |= QRect(x, y, 1, 1);
        if (found.isEmpty())
            continue;
        if (!lines.isEmpty() && y - lines.back().bottom() <= kGapInLine)
            lines.back() |= found;
        else
            lines.append(found);
    }
    return lines;
}

TTextLines TreeLines(const QImage &APage)
{
    return TextLines(APage, kTreeTop, [](QRgb APixel) {
        return qRed(APixel) > 230 && qGreen(APixel) > 230 && qBlue(APixel) > 230;
    });
}

TTextLines PopupLines(const QImage &APopup)
{
    return TextLines(APopup, 0, [](QRgb APixel) { return qGray(APixel) < 100; });
}

class AppNavigateX11 : public quilltest::TDemoClientX11Test
{
protected:
    // The navigation page, shown and settled.
    TXWindow OpenCatalogue()
    {
        Start("quillgrid://" + FServer.HostPort() + "/app/catalog");
        if (!Shows(QStringLiteral("导航树")))
            return {};
        return SettledPage();
    }
    // The tree's lines once the page settled.
    TTextLines ShownTree() const { return TreeLines(XwdImage(Picture(SettledPage().Id))); }
    bool Click(const TXWindow &APage, const QPoint &AAt) const
    {
        const QPoint at = APage.Screen.topLeft() + AAt;
        return XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"});
    }
    // A click into the search box, then AText typed: the first key loads
    // the catalogue's class template (the page is disabled meanwhile), so
    // the rest follows once the popup shows. The popup; none without one.
    TXWindow Search(const TXWindow &APage, const QString &AText) const
    {
        TXWindow popup;
        if (!Click(APage, QPoint(APage.Screen.width() / 2, kTreeTop / 2)) || !XDoTool({"type", AText.left(1)})
            || !WaitFor([&] { return !(popup = Popup(APage)).Screen.isEmpty(); }))
            return {};
        if (AText.size() > 1 && !XDoTool({"type", "--delay", "80", AText.mid(1)}))
            return {};
        return popup;
    }
    // The shown 200 pixels high window of the page's process: the search
    // popup; none while there is none.
    TXWindow Popup(const TXWindow &APage) const
    {
        const qint64 process = ProcessOf(APage.Id);
        for (const TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-tree"})))
            if (window.Screen.height() == 200 && ProcessOf(window.Id) == process
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                return window;
        return {};
    }
    bool Requested(const QString &AMethodPath) const
    {
        return WaitFor([&] { return FServer.Paths().contains(AMethodPath); }, std::chrono::seconds(30));
    }
};

} // namespace AppNavigateX11_test

using namespace AppNavigateX11_test;

TEST_F(AppNavigateX11, a_user_folds_a_folder_of_the_tree_and_opens_one_of_its_entries)
{
    const TXWindow page = OpenCatalogue();
    ASSERT_FALSE(page.Screen.isEmpty()) << CaptionsText();
    const TTextLines shown = ShownTree();
    ASSERT_GE(shown.size(), 4) << "the tree shows too few rows";
    // The last top-level row with rows one level deeper below it: the
    // expanded folder 销售, its first entry 销售订单.
    const auto deeper = [&](const QRect &ALine) { return ALine.left() > shown.first().left() + kLevelIndent / 2; };
    qsizetype folder = shown.size() - 2;
    while (folder >= 0 && !(!deeper(shown[folder]) && deeper(shown[folder + 1])))
        --folder;
    ASSERT_GE(folder, 0) << "no expanded folder in the tree";
    qsizetype entries = 0;
    while (folder + 1 + entries < shown.size() && deeper(shown[folder + 1 + entries]))
        ++entries;

    // The second click lands apart from the first, so that it is no double click.
    ASSERT_TRUE(Click(page, shown[folder].center()));
    EXPECT_TRUE(WaitFor([&] { return ShownTree().size() == shown.size() - entries; })) << "the folder stays open";
    ASSERT_TRUE(Click(page, shown[folder].center() + QPoint(kLevelIndent * 5, 0)));
    EXPECT_TRUE(WaitFor([&] { return ShownTree().size() == shown.size(); })) << "the folder stays closed";
    ASSERT_TRUE(Click(page, shown[folder + 1].center()));

    EXPECT_TRUE(Requested("GET /app/销售订单/list")) << FServer.Paths().join(", ").toStdString();
}

TEST_F(AppNavigateX11, a_user_finds_an_entry_by_the_initials_of_its_caption_and_opens_it_with_enter)
{
    const TXWindow page = OpenCatalogue();
    ASSERT_FALSE(page.Screen.isEmpty()) << CaptionsText();

    const TXWindow popup = Search(page, "xjxs");

    ASSERT_FALSE(popup.Screen.isEmpty()) << "no search popup";
    EXPECT_GE(popup.Screen.width(), 300);
    EXPECT_GT(popup.Screen.top(), page.Screen.top());
    EXPECT_LT(popup.Screen.top(), page.Screen.top() + kTreeTop + 10) << "the popup is not below the search box";
    // 新建销售订单 alone, once the keys are in.
    EXPECT_TRUE(WaitFor([&] { return PopupLines(XwdImage(Picture(popup.Id))).size() == 1; }))
        << PopupLines(XwdImage(Picture(popup.Id))).size() << " matches";

    ASSERT_TRUE(XDoTool({"key", "Return"}));

    EXPECT_TRUE(Shows(QStringLiteral("新建:销售订单"))) << CaptionsText();
    EXPECT_TRUE(Popup(page).Screen.isEmpty());
}

TEST_F(AppNavigateX11, escape_leaves_the_search_popup_without_opening_anything)
{
    const TXWindow page = OpenCatalogue();
    ASSERT_FALSE(page.Screen.isEmpty()) << CaptionsText();
    ASSERT_FALSE(Search(page, "xs").Screen.isEmpty()) << "no search popup";

    ASSERT_TRUE(XDoTool({"key", "Escape"}));

    EXPECT_TRUE(WaitFor([&] { return Popup(page).Screen.isEmpty(); })) << "the popup stays";
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("导航树 - 栖格企业浏览器")});
    EXPECT_FALSE(FServer.Paths().join(u' ').contains("/app/销售订单/")) << FServer.Paths().join(", ").toStdString();
}
