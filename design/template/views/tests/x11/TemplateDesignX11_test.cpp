// The template designer in the real program on a virtual X display: the
// demo's home page, then its link "设计 销售订单" handed over as a followed
// link hands it. Through the X server, as a user does, the test moves
// through the sheet with the arrow keys (each one waited for until the
// picture shows the cell it reached) and types a text into a free cell,
// opens the page "数据表" and renames the order date in the field property
// grid and saves with Ctrl+S, which asks nothing, since the order number is
// the template's key; then it reads the template back from the server and opens form 1 on the
// saved style. Another user opens "模板属性" from the toolbar, types a
// display caption, confirms and saves: the server's template carries it.
// In the customer archive's space layout designer it activates
// the contacts view, splits it with "垂直拆分" and saves, answering the
// primary-key question with Alt+Y (another user deletes the new view with
// "删除" before saving, and two sheets are stored); the stored style
// file then holds three sheets. Where things are is read from pictures of
// the page: the current cell's highlighted headers give the sheet's and the
// property grid's cells, the texts beside the form's toolbar the page tabs,
// the grey title bars the unit views and the side panel's lines of text
// its buttons.

#include "DemoClientX11.h"

#include <gtest/gtest.h>

#include <HttpTransfer.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "SheetRegistration.h"

namespace TemplateDesignX11_test {

using quilltest::IsDark;
using quilltest::TextBands;
using quilltest::TextRuns;
using quilltest::WaitFor;
using quilltest::XwdImage;
using testpeer::TXWindow;

// The current column's and row's headers are filled in this yellow.
bool IsHighlight(QRgb APixel)
{
    return qRed(APixel) > 230 && qGreen(APixel) > 190 && qGreen(APixel) < 240 && qBlue(APixel) < 140;
}

// The highlighted header cells inside AArea: the bounds of each run of
// highlighted rows, top first (the column header, then the row header).
QList<QRect> Highlights(const QImage &AImage, const QRect &AArea)
{
    QList<QRect> found;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
        QRect row;
        for (int x = AArea.left(); x <= AArea.right(); ++x)
            if (IsHighlight(AImage.pixel(x, y)))
                row |= QRect(x, y, 1, 1);
        if (row.isEmpty())
            continue;
        if (!found.isEmpty() && found.back().bottom() == y - 1 && found.back().left() == row.left())
            found.back() |= row;
        else
            found.append(row);
    }
    return found;
}

// A grid as a picture shows it: its first data cell from its highlighted
// column and row headers, whose sizes are the cells'.
struct TPictureGrid
{
    QRect FirstCell;

    bool IsValid() const { return !FirstCell.isEmpty(); }
    QPoint CellCentre(int ACol, int ARow, int ACellWidth) const
    {
        return FirstCell.topLeft() + QPoint((ACol - 1) * ACellWidth + ACellWidth / 2,
                                            (ARow - 1) * FirstCell.height() + FirstCell.height() / 2);
    }
};

TPictureGrid GridAt(const QImage &AImage, const QRect &AArea)
{
    const QList<QRect> headers = Highlights(AImage, AArea);
    if (headers.size() < 2)
        return {};
    const QRect &column = headers[0];
    const QRect &row = headers[1];
    return {QRect(QPoint(column.left(), row.top()), QSize(column.width(), row.height()))};
}

// The sheet's current column as its highlighted header shows it (the first
// 1; cells 73 pixels wide), 0 when none shows.
int CurrentColumn(const QImage &AImage, const TPictureGrid &ASheet)
{
    const QList<QRect> headers = Highlights(AImage, QRect(0, 0, AImage.width() / 2, AImage.height()));
    return headers.isEmpty() ? 0 : (headers[0].left() - ASheet.FirstCell.left()) / 73 + 1;
}

// The unit views' title bars: runs of rows whose pixel at AX is the bars' grey.
QList<QRect> TitleBars(const QImage &AImage, int AX)
{
    QList<QRect> bars;
    bool inside = false;
    for (int y = 0; y < AImage.height(); ++y) {
        const QRgb pixel = AImage.pixel(AX, y);
        const bool grey = qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel) && qGray(pixel) > 110 &&
                          qGray(pixel) < 150;
        if (grey && !inside)
            bars.append(QRect(0, y, AImage.width(), 1));
        else if (grey)
            bars.back().setBottom(y);
        inside = grey;
    }
    // A bar is a caption's height; a thinner run is a splitter.
    bars.removeIf([](const QRect &ABar) { return ABar.height() < 10; });
    return bars;
}

class TemplateDesignX11 : public quilltest::TDemoClientX11Test
{
protected:
    QString Address(const QString &APath) const { return "quillgrid://" + FServer.HostPort() + APath; }
    QImage PagePicture(TXWindow &APage) const
    {
        APage = SettledPage();
        return XwdImage(Picture(APage.Id));
    }
    // The demo's home page, then the designer of the template.
    void OpenDesigner(const QString &ATemplate)
    {
        Start();
        ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
        ASSERT_TRUE(Shows("栖格演示平台")) << CaptionsText();
        ASSERT_EQ(FClient->HandOver(Address("/app/" + ATemplate + "/design")), 0);
        ASSERT_TRUE(Shows("模板设计-" + ATemplate)) << CaptionsText();
    }
    // The contacts view activated and split with "垂直拆分": the page and
    // the side panel's lines of text from the views' top down (its tabs, the
    // row height, the column width, then the buttons "垂直拆分" ... and
    // "取消停靠" ...), read before the split.
    void SplitContacts(TXWindow &APage, QList<QRect> &ALines) const
    {
        const QImage picture = PagePicture(APage);
        // 客户信息's bar on top, 联系人's below it; a click on 联系人's sheet activates it.
        const QList<QRect> bars = TitleBars(picture, 20);
        ASSERT_GE(bars.size(), 2) << "no title bars of the views";
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + QPoint(50, bars[1].bottom() + 40))) << "xdotool failed";
        const int side = picture.width() * 64 / 100;
        ALines = TextBands(picture, QRect(side + 5, bars[0].top(), 55, picture.height() - bars[0].top()));
        ASSERT_GE(ALines.size(), 5) << "no side panel";
        const QList<QRect> buttons =
            TextRuns(picture, QRect(side, ALines[3].top(), picture.width() - side, ALines[3].height()), 8);
        ASSERT_FALSE(buttons.isEmpty()) << "no buttons";
        const QByteArray beforeSplit = Picture(SettledPage().Id);
        ASSERT_TRUE(ClickAt(APage.Screen.topLeft() + buttons.front().center())) << "xdotool failed";
        ASSERT_TRUE(WaitFor([&] { return Picture(SettledPage().Id) != beforeSplit; }, std::chrono::seconds(30)))
            << "the split showed nothing";
    }
    // Ctrl+S, then Alt+Y to the primary-key question that comes over the page.
    void SaveAnsweringYes() const
    {
        const QByteArray beforeSave = Picture(SettledPage().Id);
        ASSERT_TRUE(Key({"ctrl+s"})) << "xdotool failed";
        ASSERT_TRUE(WaitFor([&] { return Picture(SettledPage().Id) != beforeSave; }, std::chrono::seconds(30)))
            << "no primary-key question";
        ASSERT_TRUE(Key({"alt+y"})) << "xdotool failed";
    }
    // Ctrl+S over the page, and no question: the order's template has its key.
    void SaveAskingNothing() const
    {
        ASSERT_TRUE(Key({"ctrl+s"})) << "xdotool failed";
        const QRect box = quilltest::BoxRect(XwdImage(Picture(SettledPage().Id)));
        EXPECT_TRUE(box.isEmpty()) << "a question over the page";
    }
    bool Key(const QStringList &AKeys) const { return XDoTool(QStringList{"key", "--delay", "120"} + AKeys); }
    bool Type(const QString &AText) const { return XDoTool({"type", "--delay", "40", AText}); }
    // The arrow keys until the sheet's current cell is in column ACol, one
    // at a time, each waited for: a key the page misses (as right after the
    // click that focuses it) is pressed again.
    bool MoveToColumn(TXWindow &APage, const TPictureGrid &ASheet, int ACol) const
    {
        for (int presses = 0; presses < 20; ++presses) {
            const int current = CurrentColumn(PagePicture(APage), ASheet);
            if (current == ACol)
                return true;
            if (current == 0 || !Key({current < ACol ? "Right" : "Left"}))
                return false;
            WaitFor([&] { return CurrentColumn(PagePicture(APage), ASheet) != current; }, std::chrono::seconds(5));
        }
        return false;
    }
    // The style file the server keeps for the template: its address
    // relative to the template's forms.
    QString StyleAddress() const
    {
        return "/app/销售订单/" + FServer.Get("/app/销售订单/template")->GetString("styleFileUrl");
    }
    QByteArray StoredStyle() const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url(StyleAddress());
        return plat::THttpTransfer::Perform(request, {}).Answer.Body;
    }
    // The sheets of the template's stored style file, as the client reads it.
    QStringList StoredSheets(const QString &ATemplate) const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url("/app/" + ATemplate + "/" +
                                  FServer.Get("/app/" + ATemplate + "/template")->GetString("styleFileUrl"));
        QBuffer stream;
        stream.setData(plat::THttpTransfer::Perform(request, {}).Answer.Body);
        stream.open(QIODevice::ReadOnly);
        RegisterSheetClasses();
        RegisterSheetInfoKinds();
        QWidget owner;
        TOrviFormGridManager grids(&owner);
        TOrviFormLayoutConfig config;
        TOrviFormStyleFile file;
        file.LoadFromStream(stream);
        file.Read(nullptr, grids, [](const QString &) {}, config);
        QStringList sheets;
        for (const TOrviSheetInfo *info : config.GetContentSheetInfoList())
            sheets << info->Caption();
        return sheets;
    }
    // The stored template's field of that name in its first table.
    QString MasterFieldCaption(const QString &AName) const
    {
        const plat::JsonPtr fields =
            FServer.Get("/app/销售订单/template")->Get("tableMapList")->At(0)->Get("fieldMapList");
        for (const plat::JsonPtr &field : fields->Elements())
            if (field->GetString("name") == AName)
                return field->GetString("caption");
        return QStringLiteral("(no field %1)").arg(AName);
    }
};

} // namespace TemplateDesignX11_test

using namespace TemplateDesignX11_test;

TEST_F(TemplateDesignX11, a_user_types_into_the_sheet_renames_a_field_and_saves_the_template_with_ctrl_s)
{
    const qint64 version = FServer.Get("/app/销售订单/template")->GetInteger("orviVersion");
    ASSERT_NO_FATAL_FAILURE(OpenDesigner("销售订单"));

    TXWindow page;
    QImage picture = PagePicture(page);
    const TPictureGrid sheet = GridAt(picture, QRect(0, 0, picture.width() / 2, picture.height()));
    ASSERT_TRUE(sheet.IsValid()) << "no current cell on the sheet";
    // The sheet's cells are 73 pixels wide, as the order's style lays them out.
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + sheet.CellCentre(1, 1, 73)));
    ASSERT_TRUE(MoveToColumn(page, sheet, 6)) << "the current cell did not reach F1";
    ASSERT_TRUE(Type("Remark") && Key({"Return"})) << "xdotool failed";
    // Back to 下单日期's D1, whose properties the page "数据表" then shows.
    ASSERT_TRUE(MoveToColumn(page, sheet, 4)) << "the current cell did not reach D1";

    // The tabs lie beside the form's toolbar, above the sheet's headers.
    const QRect band(picture.width() / 2, sheet.FirstCell.top() - 2 * sheet.FirstCell.height() - 8, picture.width() / 2,
                     sheet.FirstCell.height());
    const QList<QRect> tabs = TextRuns(picture, band, 8);
    ASSERT_GE(tabs.size(), 2) << "no page tabs beside the form's toolbar";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + tabs.back().center()));
    // The property grid's highlighted label column header; "数据项显示名" is
    // the first row below it, its value in the column to the right.
    QRect labels;
    ASSERT_TRUE(WaitFor([&] {
        picture = PagePicture(page);
        const QList<QRect> headers =
            Highlights(picture, QRect(picture.width() / 2, 0, picture.width() / 2, picture.height()));
        labels = headers.isEmpty() ? QRect() : headers.back();
        return !labels.isEmpty();
    }, std::chrono::seconds(30))) << "no field property grid";
    const QPoint caption = page.Screen.topLeft() + QPoint(labels.right() + 40, labels.bottom() + labels.height() / 2 + 2);
    ASSERT_TRUE(ClickAt(caption) && Type("OrderDate") && Key({"Return"})) << "xdotool failed";
    ASSERT_NO_FATAL_FAILURE(SaveAskingNothing());

    ASSERT_TRUE(Shows("模板定义:销售订单")) << CaptionsText();
    EXPECT_EQ(MasterFieldCaption("f4"), u"OrderDate");
    EXPECT_GT(FServer.Get("/app/销售订单/template")->GetInteger("orviVersion"), version);
    FServer.Reset();
    ASSERT_EQ(FClient->HandOver(Address("/app/销售订单/1")), 0);
    ASSERT_TRUE(Shows("编辑:销售订单[SO0001]")) << CaptionsText();
    EXPECT_TRUE(FServer.Paths().contains("GET " + StyleAddress())) << FServer.Paths().join(", ").toStdString();
    // The style file keeps the cell's text as UTF-16.
    EXPECT_TRUE(StoredStyle().contains(QByteArray("R\0e\0m\0a\0r\0k\0", 12)));
}

TEST_F(TemplateDesignX11, a_user_splits_the_contacts_view_of_the_customer_archive_and_saves_three_sheets)
{
    ASSERT_NO_FATAL_FAILURE(OpenDesigner("客户档案"));
    TXWindow page;
    QList<QRect> lines;
    ASSERT_NO_FATAL_FAILURE(SplitContacts(page, lines));

    ASSERT_NO_FATAL_FAILURE(SaveAnsweringYes());

    ASSERT_TRUE(Shows("模板定义:客户档案")) << CaptionsText();
    const QStringList sheets = StoredSheets("客户档案");
    EXPECT_EQ(sheets.size(), 3) << sheets.join(", ").toStdString();
    EXPECT_TRUE(sheets.contains("联系人")) << sheets.join(", ").toStdString();
    ASSERT_EQ(FClient->HandOver(Address("/app/客户档案/1")), 0);
    EXPECT_TRUE(Shows("编辑:客户档案[C0001]")) << CaptionsText();
}

TEST_F(TemplateDesignX11, a_user_deletes_the_view_just_split_off_and_saves_the_two_sheets)
{
    ASSERT_NO_FATAL_FAILURE(OpenDesigner("客户档案"));
    TXWindow page;
    QList<QRect> lines;
    ASSERT_NO_FATAL_FAILURE(SplitContacts(page, lines));

    // The new view is the selected node: the buttons' second line ends in "删除".
    const QImage split = PagePicture(page);
    const int side = split.width() * 64 / 100;
    const QList<QRect> second = TextRuns(split, QRect(side, lines[4].top(), split.width() - side, lines[4].height()), 8);
    ASSERT_FALSE(second.isEmpty()) << "no second line of buttons";
    const QByteArray beforeDelete = Picture(SettledPage().Id);
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + second.back().center())) << "xdotool failed";
    ASSERT_TRUE(WaitFor([&] { return Picture(SettledPage().Id) != beforeDelete; }, std::chrono::seconds(30)))
        << "the delete showed nothing";
    ASSERT_NO_FATAL_FAILURE(SaveAnsweringYes());

    ASSERT_TRUE(Shows("模板定义:客户档案")) << CaptionsText();
    const QStringList sheets = StoredSheets("客户档案");
    EXPECT_EQ(sheets.size(), 2) << sheets.join(", ").toStdString();
}

TEST_F(TemplateDesignX11, a_user_gives_the_template_a_display_caption_in_its_properties_and_saves_it)
{
    ASSERT_NO_FATAL_FAILURE(OpenDesigner("销售订单"));

    TXWindow page;
    QImage picture = PagePicture(page);
    const TPictureGrid sheet = GridAt(picture, QRect(0, 0, picture.width() / 2, picture.height()));
    ASSERT_TRUE(sheet.IsValid()) << "no current cell on the sheet";
    // The first toolbar row: "文件" runs out of room at its "»", and "模板属性"
    // is the first item of "模板" after it.
    const QList<QRect> bands = TextBands(picture, QRect(0, 0, picture.width() / 2, picture.height() / 4));
    ASSERT_FALSE(bands.isEmpty()) << "no toolbars";
    const QList<QRect> items = TextRuns(picture, bands.front(), 6);
    const auto more = std::find_if(items.begin(), items.end(), [](const QRect &ARun) { return ARun.width() <= 12; });
    ASSERT_TRUE(more != items.end() && more + 1 != items.end()) << "no item after the file toolbar";
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + (more + 1)->center())) << "xdotool failed";
    // The dialog is taller than the page: a window of its own over it, whole on the screen.
    QRect box;
    ASSERT_TRUE(WaitFor([&] { return !(box = quilltest::BoxRect(XwdImage(ScreenPicture()))).isEmpty(); },
                        std::chrono::seconds(30)))
        << "no template properties dialog";
    EXPECT_GT(box.bottom(), page.Screen.bottom()) << "the dialog ends with the page";
    // "显示标题" is the third box of its first page, as the dialog lays it out.
    ASSERT_TRUE(ClickAt(box.topLeft() + QPoint(241, 224)) && Key({"ctrl+a"}) && Type("Orders")) << "xdotool failed";
    // "确定" and "取消" at the dialog's foot.
    const QList<QRect> okCancel = quilltest::BoxButtons(XwdImage(ScreenPicture()));
    ASSERT_EQ(okCancel.size(), 2) << "no buttons at the dialog's foot";
    ASSERT_TRUE(ClickAt(okCancel.front().center())) << "xdotool failed";
    ASSERT_TRUE(WaitFor([&] { return quilltest::BoxRect(XwdImage(ScreenPicture())).isEmpty(); },
                        std::chrono::seconds(30)))
        << "the template properties dialog stayed open";

    // Saved from the sheet.
    ASSERT_TRUE(ClickAt(page.Screen.topLeft() + sheet.CellCentre(1, 13, 73))) << "xdotool failed";
    ASSERT_NO_FATAL_FAILURE(SaveAskingNothing());

    EXPECT_TRUE(WaitFor([&] { return FServer.Get("/app/销售订单/template")->GetString("caption") == u"Orders"; },
                        std::chrono::seconds(30)))
        << FServer.Get("/app/销售订单/template")->GetString("caption").toStdString();
}
