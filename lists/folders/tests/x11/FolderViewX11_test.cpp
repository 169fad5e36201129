// The demo's folder page in the real program on a virtual X display
// (DemoClientX11.h), started on the folder page's address: the user opens
// the folder 销售 with a double click, goes back with the toolbar's first
// button, selects the empty folder 草稿 and deletes it, answering the
// question with Yes. The tiles are found on pictures of the page as the
// green boxes of the default skin below the toolbar, in the order the
// folder lists them (the entries 收款单 and 开发工具, then the folders A, C,
// 销售 and 草稿); a selected tile turns orange; the delete button is the one
// whose icon is drawn in red once it is enabled. A designer also switches
// 销售 to its tiles, enters "设计样式", clicks "使用上层样式" and "保存样式":
// the toolbar's buttons are found by their icons, as the program's icon
// strip draws them. Each tile draws the theme's picture of its node's
// image index.

#include "DemoClientX11.h"
#include "ImagePixels.h"

#include <QtGui/QIcon>

namespace FolderViewX11_test {

using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

// The toolbar's height: the tiles lie below it, its buttons on it.
constexpr int kToolbarHeight = 40;
constexpr int kSales = 4;
constexpr int kDrafts = 5;

bool Near(QRgb APixel, int ARed, int AGreen, int ABlue)
{
    return std::abs(qRed(APixel) - ARed) < 12 && std::abs(qGreen(APixel) - AGreen) < 12
           && std::abs(qBlue(APixel) - ABlue) < 12;
}

bool IsTile(QRgb APixel)
{
    return Near(APixel, 0x31, 0xA6, 0x6B);
}

bool IsSelectedTile(QRgb APixel)
{
    return Near(APixel, 0xFF, 0xA6, 0x6B);
}

// The runs of tile colour at least 90 pixels wide along the first row
// below the toolbar that has any, a few pixels further down.
QList<QRect> TileRow(const QImage &APage)
{
    for (int y = kToolbarHeight; y < APage.height(); ++y) {
        QList<QRect> tiles;
        int start = -1;
        for (int x = 0; x <= APage.width(); ++x) {
            const bool tile = x < APage.width() && IsTile(APage.pixel(x, y + 4));
            if (tile && start < 0)
                start = x;
            if (!tile && start >= 0) {
                if (x - start >= 90)
                    tiles.append(QRect(start, y, x - start, 60));
                start = -1;
            }
        }
        if (!tiles.isEmpty())
            return tiles;
    }
    return {};
}

// The middle of the red pixels on the toolbar: an enabled delete icon.
QPoint DeleteIcon(const QImage &APage)
{
    QRect found;
    for (int y = 0; y < kToolbarHeight && y < APage.height(); ++y)
        for (int x = 0; x < APage.width(); ++x)
            if (Near(APage.pixel(x, y), 200, 60, 40))
                found |= QRect(x, y, 1, 1);
    return found.isEmpty() ? QPoint() : found.center();
}

// The icon of the toolbar's strip at that index.
QImage ToolIcon(int AIndex)
{
    static const QImage strip(quilltest::SourceDir() + QStringLiteral("/resources/rcdata/FolderToolBarUI.png"));
    return strip.copy(AIndex * 16, 0, 16, 16).convertToFormat(QImage::Format_ARGB32);
}

// Where on the toolbar the icon is drawn in its own colours (a disabled
// button's grey icon does not count); none when it is not.
QPoint ToolButton(const QImage &APage, int AIconIndex)
{
    const QImage icon = ToolIcon(AIconIndex);
    const auto matches = [&](int ALeft, int ATop) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if (const QRgb want = icon.pixel(x, y);
                    qAlpha(want) == 255 && !Near(APage.pixel(ALeft + x, ATop + y), qRed(want), qGreen(want), qBlue(want)))
                    return false;
        return true;
    };
    for (int top = 0; top + 16 <= kToolbarHeight && top + 16 <= APage.height(); ++top)
        for (int left = 0; left + 16 <= APage.width(); ++left)
            if (matches(left, top))
                return QPoint(left + 8, top + 8);
    return {};
}

class FolderViewX11 : public quilltest::TDemoClientX11Test
{
protected:
    QImage PageImage(const TXWindow &APage) const { return XwdImage(Picture(APage.Id)); }
    bool Click(const TXWindow &APage, const QPoint &AAt, int AClicks = 1) const
    {
        const QPoint at = APage.Screen.topLeft() + AAt;
        return XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
                        QString::number(AClicks), "--delay", "80", "1"});
    }
    // The page's tiles once it settled; fewer than expected when it shows others.
    QList<QRect> ShownTiles(TXWindow &APage) const
    {
        APage = SettledPage();
        return TileRow(PageImage(APage));
    }
    // Clicks the toolbar button of that icon once it shows.
    bool ClickToolButton(TXWindow &APage, int AIconIndex) const
    {
        QPoint at;
        const bool shown = WaitFor([&] {
            APage = SettledPage();
            at = ToolButton(PageImage(APage), AIconIndex);
            return !at.isNull();
        });
        return shown && Click(APage, at);
    }
    QString StoredStyleOfSales() const
    {
        const plat::JsonPtr master = FServer.Get("/app/folder/13")->Get("dataTableList")->At(0);
        const plat::JsonPtr fields = master->Get("fieldList");
        for (int i = 0; i < fields->Count(); ++i)
            if (fields->At(i)->AsString() == u"m_style_file_data")
                return master->Get("valueList")->At(0)->At(i)->AsString();
        return {};
    }
    bool ServerHoldsDrafts() const { return FServer.Get("/app/folders")->AsJson().contains(QStringLiteral("草稿")); }
};

} // namespace FolderViewX11_test

using namespace FolderViewX11_test;

TEST_F(FolderViewX11, a_user_opens_a_folder_goes_back_and_deletes_an_empty_folder)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folders");
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    TXWindow page;
    const QList<QRect> tiles = ShownTiles(page);
    ASSERT_EQ(tiles.size(), 6) << "tiles on the page";

    ASSERT_TRUE(Click(page, tiles[kSales].center(), 2));
    EXPECT_TRUE(Shows(QStringLiteral("销售"))) << CaptionsText();
    page = SettledPage();
    ASSERT_TRUE(Click(page, QPoint(20, kToolbarHeight / 2)));
    EXPECT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    EXPECT_TRUE(WaitFor([&] { return ShownTiles(page).size() == 6; })) << "the top folder's tiles are not back";

    ASSERT_TRUE(Click(page, tiles[kDrafts].center()));
    QPoint deleteIcon;
    ASSERT_TRUE(WaitFor([&] {
        const QImage shown = PageImage(page);
        deleteIcon = DeleteIcon(shown);
        return IsSelectedTile(shown.pixel(tiles[kDrafts].topLeft() + QPoint(10, 10))) && !deleteIcon.isNull();
    })) << "草稿 is not selected, or 删除 is not enabled";
    ASSERT_TRUE(Click(page, deleteIcon));

    // Yes to the question, once it is there: before, the keys go nowhere.
    EXPECT_TRUE(WaitFor([&] { return XDoTool({"key", "alt+y"}) && !ServerHoldsDrafts(); }, std::chrono::seconds(30)))
        << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(FServer.Paths().contains(QStringLiteral("DELETE /app/folder/14")))
        << FServer.Paths().join(", ").toStdString();
    EXPECT_TRUE(WaitFor([&] { return ShownTiles(page).size() == 5; })) << "the tile of 草稿 stays";
}

// The entries 收款单 and 开发工具 show a form template's picture, the
// folders A, C and 草稿 a folder's and 销售 the demo's green folder, each
// drawn from the icon theme into its tile's 32-pixel box.
TEST_F(FolderViewX11, each_tile_draws_the_theme_picture_of_its_image_index)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folders");
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    TXWindow page;
    const QList<QRect> tiles = ShownTiles(page);
    ASSERT_EQ(tiles.size(), 6) << "tiles on the page";

    // The program's pictures of the image indexes 1, 0 and 12.
    const char *pictures[] = {"x-office-document", "x-office-document", "folder", "folder", "folder-green", "folder"};
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("breeze"));
    for (int tile = 0; tile < tiles.size(); ++tile) {
        SCOPED_TRACE(tile);
        const QIcon icon = QIcon::fromTheme(QString::fromLatin1(pictures[tile]));
        ASSERT_FALSE(icon.isNull()) << "the Breeze icons (breeze-icon-theme, libqt6svg6) are missing";
        EXPECT_TRUE(WaitFor([&] { return quilltest::ShowsIconOfSize(PageImage(page), tiles[tile], icon, 32); }));
    }
}

TEST_F(FolderViewX11, a_designer_makes_a_folder_inherit_its_parents_style_and_saves_it)
{
    Start("quillgrid://" + FServer.HostPort() + "/app/folders");
    ASSERT_TRUE(Shows(QStringLiteral("根目录"))) << CaptionsText();
    TXWindow page;
    const QList<QRect> tiles = ShownTiles(page);
    ASSERT_EQ(tiles.size(), 6) << "tiles on the page";
    ASSERT_TRUE(Click(page, tiles[kSales].center(), 2));
    ASSERT_TRUE(Shows(QStringLiteral("销售"))) << CaptionsText();
    ASSERT_NE(StoredStyleOfSales(), QStringLiteral("{}"));

    // 销售 opens on its default template: its tiles come first.
    ASSERT_TRUE(ClickToolButton(page, 10)) << "no view-type button";
    ASSERT_TRUE(ClickToolButton(page, 5)) << "no 设计样式";
    ASSERT_TRUE(ClickToolButton(page, 19)) << "no 使用上层样式";
    ASSERT_TRUE(ClickToolButton(page, 1)) << "no 保存样式";

    EXPECT_TRUE(WaitFor([&] { return StoredStyleOfSales() == QStringLiteral("{}"); }, std::chrono::seconds(20)))
        << StoredStyleOfSales().toStdString() << FServer.Paths().join(", ").toStdString();
}
