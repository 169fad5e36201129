// The demo's sales order in the real program on a virtual X display: the
// local platform server with its demo application, the client's settings as
// `make run` writes them (scripts/demo-settings.sh) and quillgrid started on
// form 1. The program shares this test's runtime folder, so that the test
// reads its browser windows' captions as the demo test does; it finds the
// page's window from outside (xwininfo), types and moves with the arrow keys
// through the X server (xdotool) as a user does, saves with Ctrl+S and reads
// the form back from the server, or exports its details to a workbook,
// finding the tool bar's buttons, the chooser's entry and the file dialog's
// name field on pictures of the page.
// A failed test keeps a picture of the screen (xwd) and names its file.

#include "PlatformServer.h"
#include "QuillTest.h"
#include "VirtualDisplay.h"

#include <Window.h>
#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <unistd.h>

namespace UserFormX11_test {

using quilltest::WaitFor;
using testpeer::ListedWindows;
using testpeer::TXWindow;

const QString kSuffix = QStringLiteral(" - 栖格企业浏览器");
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

// The picture of an X window dump (xwd) of 32 bits a pixel; none for another dump.
QImage XwdImage(const QByteArray &ADump)
{
    const auto word = [&](int AIndex) { return qFromBigEndian<quint32>(ADump.constData() + 4 * AIndex); };
    if (ADump.size() < 100 || word(11) != 32)
        return {};
    const qsizetype start = word(0) + qsizetype(word(19)) * 12;
    const int width = int(word(4));
    const int height = int(word(5));
    const qsizetype bytesPerLine = word(12);
    if (ADump.size() < start + bytesPerLine * height)
        return {};
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char *pixel = ADump.constData() + start + y * bytesPerLine + 4 * x;
            image.setPixel(x, y, word(7) == 0 ? qFromLittleEndian<quint32>(pixel) : qFromBigEndian<quint32>(pixel));
        }
    return image;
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

// The client as `make run` starts it, on the display, with settings of its
// own and the address given on its command line; ended with the object.
class TDemoClient
{
public:
    TDemoClient(const testpeer::TVirtualDisplay &ADisplay, const quilltest::TPlatformServer &AServer,
                const QString &AAddress)
    {
        const QString root = quilltest::MakeEmptyTempDir("demo-client");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"data", "config", "cache", "state", "etc", "home", "program"})
            QDir().mkpath(root + folder);
        for (const auto &[name, folder] : {std::pair{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
                                           {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},
                                           {"XDG_CONFIG_DIRS", "etc"}, {"HOME", "home"}})
            environment.insert(name, root + folder);
        const QString port = AServer.HostPort().section(u':', 1);
        FSettings = QProcess::execute("bash", {quilltest::SourceDir() + "/scripts/demo-settings.sh", root + "etc", port});
        QString flags = QStringLiteral("--log-level=3");
        if (::geteuid() == 0)
            flags += QStringLiteral(" --no-sandbox");
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", ADisplay.Display());
        environment.remove("QT_LOGGING_RULES");
        // A folder of its own for the program: it looks for its update files beside itself.
        QFile::link(QUILLGRID_PROGRAM, root + "program/quillgrid");
        FProcess.setProcessEnvironment(environment);
        FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
        FProcess.start(root + "program/quillgrid", {AAddress});
        FProcess.waitForStarted();
    }
    ~TDemoClient()
    {
        FProcess.terminate();
        if (!FProcess.waitForFinished(10000))
            FProcess.kill();
        FProcess.waitForFinished();
    }
    TDemoClient(const TDemoClient &) = delete;
    TDemoClient &operator=(const TDemoClient &) = delete;

    // The exit status of the settings script.
    int Settings() const { return FSettings; }
    qint64 ProcessId() const { return FProcess.processId(); }

private:
    QProcess FProcess;
    int FSettings = -1;
};

class UserFormX11 : public testing::Test
{
protected:
    void SetUp() override
    {
        if (FDisplay.Display().isEmpty())
            GTEST_SKIP() << "no virtual X display: Xvfb is missing or did not start";
        ASSERT_GT(FServer.HostPort().section(u':', 1).toInt(), 0) << "the platform server did not start";
    }
    void TearDown() override
    {
        if (HasFailure() && !FDisplay.Display().isEmpty())
            ADD_FAILURE() << "the screen at the failure: " << KeepPicture().toStdString();
    }

    // The captions of the client's browser windows.
    QStringList Captions() const
    {
        QStringList captions;
        for (const plat::HWND window : plat::EnumProcessWindows(pid_t(FClient->ProcessId())))
            if (plat::GetClassName(window) == "TOrviBrowserForm")
                captions << plat::GetWindowText(window);
        return captions;
    }
    // Whether a browser window shows the page of that caption (waited for).
    bool Shows(const QString &ACaption) const
    {
        return WaitFor([&] { return Captions().contains(ACaption + kSuffix); }, std::chrono::seconds(60));
    }
    std::string CaptionsText() const { return Captions().join(" | ").toStdString(); }

    // xdotool with its arguments on the display; true when it succeeded.
    bool XDoTool(const QStringList &AArguments) const
    {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", FDisplay.Display());
        tool.setProcessEnvironment(environment);
        tool.start("xdotool", AArguments);
        return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
    }

    qint64 ProcessOf(qulonglong AWindow) const
    {
        const QString answer = FDisplay.Tool("xprop", {"-id", QString::number(AWindow), "_NET_WM_PID"});
        const auto found = QRegularExpression(R"(= (\d+))").match(answer);
        return found.hasMatch() ? found.captured(1).toLongLong() : 0;
    }
    // The largest shown window of a page process (not the client's own):
    // its X window and its rectangle on the screen; none while there is none.
    TXWindow PageWindow() const
    {
        TXWindow page;
        for (const TXWindow &window : ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-tree"}))) {
            const qint64 process = ProcessOf(window.Id);
            if (process != 0 && process != FClient->ProcessId() && window.Screen.width() > page.Screen.width()
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                page = window;
        }
        return page;
    }
    // The page's window once what it shows has settled: the caption comes
    // with the form's data, a moment before the view takes its place and
    // paints, so three pictures of the window in a row must agree.
    TXWindow SettledPage() const
    {
        TXWindow page;
        QList<QByteArray> pictures;
        WaitFor([&] {
            page = PageWindow();
            pictures.append(page.Id ? Picture(page.Id) : QByteArray());
            if (pictures.size() > 3)
                pictures.removeFirst();
            return pictures.size() == 3 && !pictures.back().isEmpty() && pictures.count(pictures.back()) == 3;
        }, std::chrono::seconds(30));
        return page;
    }
    QByteArray Picture(qulonglong AWindow) const
    {
        const QString file = quilltest::MakeTempDir("pictures") + "page.xwd";
        FDisplay.Tool("xwd", {"-id", QString::number(AWindow), "-silent", "-out", file});
        QFile picture(file);
        return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
    }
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

    // A picture of the whole screen kept beside the test program's work
    // folder (the temporary folders go with the test); its file name.
    QString KeepPicture() const
    {
        const QString folder = QDir::current().absoluteFilePath("x11-pictures") + u'/';
        QDir().mkpath(folder);
        const QString file = folder + testing::UnitTest::GetInstance()->current_test_info()->name() + u'-'
                             + QDateTime::currentDateTime().toString("yyyyMMdd-hhmmss") + ".xwd";
        FDisplay.Tool("xwd", {"-root", "-silent", "-out", file});
        return QFile::exists(file) ? file : QStringLiteral("(xwd wrote no picture to %1)").arg(file);
    }

    // The client on AAddress; it runs until the picture of a failure is taken.
    void Start(const QString &AAddress) { FClient = std::make_unique<TDemoClient>(FDisplay, FServer, AAddress); }

    const testpeer::TVirtualDisplay FDisplay{QSize(1600, 1000)};
    const quilltest::TPlatformServer FServer{quilltest::TServerData::Demo};
    std::unique_ptr<TDemoClient> FClient;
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
