// The demo's sales order in the real program on a virtual X display
// (DemoClientX11.h), started on form 1: the test types and moves with the
// arrow keys as a user does, saves with Ctrl+S and reads the form back from
// the server, or exports its details to a workbook, finding the tool bar's
// buttons, the chooser's entry and the file dialog's name field on pictures
// of the page.

#include "DemoClientX11.h"

#include <QtCore/QHash>

namespace UserFormX11_test {

using quilltest::WaitFor;
using testpeer::TXWindow;
using x11test::XwdImage;

const QString kCaption = QStringLiteral("编辑:销售订单[SO0001]");
// Cells (column, row) of the order's grid, as its style file lays them out.
const QPoint kContact(4, 2);        // 联系人
const QPoint kSecondQuantity(2, 6); // 数量 in the second row of 订单明细

// The middle of a cell of the order in the page's window: the page layout
// centres the order's sheet (553 pixels wide) in the window, below the view's
// toolbar; the sheet's cells are 73 x 19 pixels, cell (1, 1) at (20, 20) on it.
QPoint CellCentre(const QRect &APage, const QPoint &ACell)
{
    const QPoint sheet(APage.left() + (APage.width() - 553) / 2, APage.top() + 37);
    return sheet + QPoint(20 + (ACell.x() - 1) * 73 + 36, 20 + (ACell.y() - 1) * 19 + 9);
}

bool IsDark(QRgb APixel)
{
    return qGray(APixel) < 100;
}

// The runs of columns of AArea that hold a dark pixel, apart by more than
// five blank columns: the texts side by side on a tool bar.
QList<QRect> TextRuns(const QImage &AImage, const QRect &AArea)
{
    QList<QRect> runs;
    int blank = 0;
    for (int x = AArea.left(); x <= AArea.right(); ++x) {
        bool dark = false;
        for (int y = AArea.top(); y <= AArea.bottom() && !dark; ++y)
            dark = IsDark(AImage.pixel(x, y));
        if (dark && (runs.isEmpty() || blank > 5))
            runs.append(QRect(x, AArea.top(), 1, AArea.height()));
        else if (dark)
            runs.back().setRight(x);
        blank = dark ? 0 : blank + 1;
    }
    return runs;
}

// The band that a list's current row fills: of the bars in a blue colour
// (runs of at least 150 pixels in it, row after row), the one as high as a
// row of text; the title bars of dialogs are higher, borders lower.
QRect CurrentRow(const QImage &AImage)
{
    QHash<QRgb, QRect> bars;
    for (int y = 0; y < AImage.height(); ++y) {
        int start = 0;
        for (int x = 1; x <= AImage.width(); ++x) {
            if (x < AImage.width() && AImage.pixel(x, y) == AImage.pixel(start, y))
                continue;
            const QRgb colour = AImage.pixel(start, y);
            if (x - start >= 150 && qBlue(colour) - qRed(colour) > 60)
                bars[colour] |= QRect(start, y, x - start, 1);
            start = x;
        }
    }
    for (const QRect &bar : bars)
        if (bar.height() >= 8 && bar.height() <= 24)
            return bar;
    return {};
}

// The rectangle of the pixels that differ between two pictures.
QRect Changed(const QImage &ABefore, const QImage &AAfter)
{
    QRect changed;
    const QRect area = ABefore.rect() & AAfter.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ABefore.pixel(x, y) != AAfter.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The runs of white pixels, at least 12 high, of column AX from the bottom
// of AArea up: the white fields of a dialog, its lowest first.
QList<QRect> WhiteFieldsUp(const QImage &AImage, const QRect &AArea, int AX)
{
    QList<QRect> fields;
    int bottom = -1;
    for (int y = AArea.bottom(); y >= AArea.top() - 1; --y) {
        const bool white = y >= AArea.top() && AImage.pixel(AX, y) == qRgb(255, 255, 255);
        if (white && bottom < 0)
            bottom = y;
        if (!white && bottom >= 0) {
            if (bottom - y >= 12)
                fields.append(QRect(QPoint(AX, y + 1), QPoint(AX, bottom)));
            bottom = -1;
        }
    }
    return fields;
}

// One table of a form JSON, its cells read by field name.
class TFormTable
{
public:
    TFormTable(const plat::JsonPtr &AForm, const QString &ACaption)
    {
        for (const plat::JsonPtr &table : AForm->Get("dataTableList")->Elements())
            if (table->GetString("tableCaption") == ACaption)
                FTable = table;
    }

    int RowCount() const { return FTable ? FTable->Get("valueList")->Count() : -1; }
    QString Row(int ARow) const { return FTable->Get("valueList")->At(ARow)->AsJson(); }
    QString Value(int ARow, const QString &AField) const
    {
        const plat::JsonPtr fields = FTable->Get("fieldList");
        for (int i = 0; i < fields->Count(); ++i)
            if (fields->At(i)->AsString() == AField)
                return FTable->Get("valueList")->At(ARow)->At(i)->AsString();
        return QStringLiteral("(no field %1)").arg(AField);
    }

private:
    plat::JsonPtr FTable;
};

class UserFormX11 : public x11test::TDemoClientX11Test
{
protected:
    // A click on ACell of the order, then AText typed and entered.
    bool TypeInto(const QPoint &ACell, const QString &AText) const
    {
        const TXWindow page = SettledPage();
        if (page.Screen.isEmpty())
            return false;
        const QPoint at = CellCentre(page.Screen, ACell);
        return XDoTool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "1"})
               && XDoTool({"type", "--delay", "40", AText}) && XDoTool({"key", "Return"});
    }
};

} // namespace UserFormX11_test

using namespace UserFormX11_test;

TEST_F(UserFormX11, a_user_edits_the_demo_order_and_saves_it_with_ctrl_s)
{
    const plat::JsonPtr before = FServer.Get("/app/销售订单/1");
    ASSERT_EQ(TFormTable(before, "订单明细").RowCount(), 3) << before->AsJson().toStdString();
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_EQ(FClient->Settings(), 0) << "scripts/demo-settings.sh failed";
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();

    ASSERT_TRUE(TypeInto(kContact, "Bob Lee")) << "no page window, or xdotool failed";
    ASSERT_TRUE(Shows("*" + kCaption)) << "no changed mark after typing 联系人: " << CaptionsText();
    ASSERT_TRUE(TypeInto(kSecondQuantity, "7")) << "no page window, or xdotool failed";
    // Enter went on to 单价; back left and down to the third row's 数量, typed into as reached.
    ASSERT_TRUE(XDoTool({"key", "--delay", "100", "Left", "Down"}) && XDoTool({"type", "--delay", "40", "9"})
                && XDoTool({"key", "Return"}))
        << "xdotool failed";
    ASSERT_TRUE(XDoTool({"key", "ctrl+s"})) << "xdotool failed";

    ASSERT_TRUE(Shows(kCaption)) << "the changed mark stays after Ctrl+S: " << CaptionsText();
    const plat::JsonPtr after = FServer.Get("/app/销售订单/1");
    const TFormTable master(after, "销售订单");
    EXPECT_EQ(master.Value(0, "f3"), "Bob Lee");
    EXPECT_EQ(master.Value(0, "f1"), TFormTable(before, "销售订单").Value(0, "f1"));
    const TFormTable details(after, "订单明细");
    ASSERT_EQ(details.RowCount(), 3) << after->AsJson().toStdString();
    EXPECT_EQ(details.Value(1, "f2"), "7");
    EXPECT_EQ(details.Value(1, "f1"), "鼠标");
    EXPECT_EQ(details.Value(2, "f2"), "9");
    EXPECT_EQ(details.Value(2, "f1"), TFormTable(before, "订单明细").Value(2, "f1"));
    EXPECT_EQ(details.Row(0), TFormTable(before, "订单明细").Row(0));
}


TEST_F(UserFormX11, a_user_exports_the_demo_orders_details_to_a_workbook)
{
    const QString folder = quilltest::MakeEmptyTempDir("x11-export");
    const QString workbook = folder + "details.xlsx";
    Start("quillgrid://" + FServer.HostPort() + "/app/销售订单/1");
    ASSERT_TRUE(Shows(kCaption)) << CaptionsText();
    const TXWindow page = SettledPage();
    const QImage form = XwdImage(Picture(page.Id));
    // 保存, 导出Excel, 保存到文件, 加载表单文件 on the view's tool bar.
    const QList<QRect> buttons = TextRuns(form, QRect(0, 0, form.width() / 2, 28));
    ASSERT_GE(buttons.size(), 4) << "the tool bar shows no export button";

    const QPoint exportAt = page.Screen.topLeft() + buttons[1].center();
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(exportAt.x()), QString::number(exportAt.y()), "click", "1"}));
    const QByteArray chooser = Picture(SettledPage().Id);
    const QRect current = CurrentRow(XwdImage(chooser));
    ASSERT_FALSE(current.isEmpty()) << "no chooser with a current entry";
    // The entry below 整张表单.
    const QPoint detailsAt = page.Screen.topLeft() + QPoint(current.center().x(), current.bottom() + current.height() / 2 + 1);
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(detailsAt.x()), QString::number(detailsAt.y()), "click",
                         "--repeat", "2", "--delay", "80", "1"}));
    // The file dialog, over the chooser; its file name field is its lowest
    // white field (the type's box below it is shaded).
    ASSERT_TRUE(WaitFor([&] { return Picture(page.Id) != chooser; }, std::chrono::seconds(30))) << "no file dialog";
    const QImage dialog = XwdImage(Picture(SettledPage().Id));
    const QRect shown = Changed(XwdImage(chooser), dialog);
    const QList<QRect> fields = WhiteFieldsUp(dialog, shown, shown.center().x());
    ASSERT_FALSE(fields.isEmpty()) << "no file name field in " << shown.width() << "x" << shown.height();
    const QPoint nameAt = page.Screen.topLeft() + fields[0].center();
    ASSERT_TRUE(XDoTool({"mousemove", QString::number(nameAt.x()), QString::number(nameAt.y()), "click", "1"}));
    ASSERT_TRUE(XDoTool({"key", "ctrl+a"}) && XDoTool({"type", "--delay", "20", workbook}) && XDoTool({"key", "Return"}));

    ASSERT_TRUE(WaitFor([&] { return QFile::exists(workbook); }, std::chrono::seconds(30)))
        << "no workbook written, the folder holds " << QDir(folder).entryList(QDir::Files).join(", ").toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", workbook, "xl/sharedStrings.xml", "xl/worksheets/sheet1.xml"});
    ASSERT_TRUE(unzip.waitForFinished(20000));
    const QString book = QString::fromUtf8(unzip.readAllStandardOutput());
    for (const char *product : {"笔记本", "鼠标", "键盘"})
        EXPECT_TRUE(book.contains(QString::fromUtf8(product))) << product;
    EXPECT_FALSE(book.contains("华为")) << "the whole form went out, not the details";
    EXPECT_GE(book.count("<row "), 3);
}
