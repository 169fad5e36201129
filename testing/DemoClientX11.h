#pragma once
// The real program on a virtual X display, as `make run` starts it: the local
// platform server with its demo application, the client's settings as
// scripts/demo-settings.sh writes them and quillgrid started on an address.
// The program shares the test's runtime folder, so that the test reads its
// browser windows' captions; it finds the page's window from outside
// (xwininfo), takes pictures of it (xwd) and types and clicks through the X
// server (xdotool) as a user does. A failed test keeps a picture of the
// screen and names its file.

#include "PlatformServer.h"
#include "QuillTest.h"
#include "VirtualDisplay.h"

#include <Window.h>
#include <WindowWidget.h>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>
#include <QtGui/QImage>

#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quilltest {

// How long a demo test waits for each event it needs (a window mapped, a
// page's caption or frame, a server answer, a program's end): generous
// enough for a loaded two-core machine, since a wait ends with its event.
inline constexpr std::chrono::seconds DemoEventBound{120};
inline constexpr int DemoEventBoundMs = int(std::chrono::milliseconds(DemoEventBound).count());

// The picture of an X window dump (xwd) of 24 or 32 bits a pixel; none for
// another dump.
inline QImage XwdImage(const QByteArray &ADump)
{
    const auto word = [&](int AIndex) { return qFromBigEndian<quint32>(ADump.constData() + 4 * AIndex); };
    if (ADump.size() < 100 || (word(11) != 32 && word(11) != 24))
        return {};
    const int pixelBytes = int(word(11) / 8);
    const qsizetype start = word(0) + qsizetype(word(19)) * 12;
    const int width = int(word(4));
    const int height = int(word(5));
    const qsizetype bytesPerLine = word(12);
    if (ADump.size() < start + bytesPerLine * height)
        return {};
    // Least significant byte first (blue) unless the dump says otherwise.
    const bool leastFirst = word(7) == 0;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto *pixel =
                reinterpret_cast<const uchar *>(ADump.constData() + start + y * bytesPerLine + pixelBytes * x);
            quint32 value = 0;
            for (int i = 0; i < pixelBytes; ++i)
                value |= quint32(pixel[leastFirst ? i : pixelBytes - 1 - i]) << (8 * i);
            image.setPixel(x, y, value);
        }
    return image;
}

// The runs of white pixels, at least 12 high, of column AX from the bottom
// of AArea up: the white fields of a dialog, its lowest first.
inline QList<QRect> WhiteFieldsUp(const QImage &AImage, const QRect &AArea, int AX)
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

// The rectangle of the pixels that differ between two pictures.
inline QRect Changed(const QImage &ABefore, const QImage &AAfter)
{
    QRect changed;
    const QRect area = ABefore.rect() & AAfter.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ABefore.pixel(x, y) != AAfter.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// The frame and title bar of the message boxes and dialogs a page shows
// (their dialog style's colour).
constexpr QRgb kBoxFrame = qRgb(109, 173, 247);

// The rectangle of the box or dialog a page's picture shows; empty without one.
inline QRect BoxRect(const QImage &AImage)
{
    QRect box;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AImage.pixel(x, y) == kBoxFrame)
                box |= QRect(x, y, 1, 1);
    return box.width() > 100 && box.height() > 60 ? box : QRect();
}

// A pixel of text or of a frame line.
inline bool IsDark(QRgb APixel)
{
    return qGray(APixel) < 100;
}

// The "queryParams" bodies of the POSTs the server received below APath
// (the list queries under "/app/query/"), in order.
inline QList<plat::JsonPtr> PostedQueryBodies(const TPlatformServer &AServer, const QString &APath)
{
    QList<plat::JsonPtr> queries;
    for (const plat::JsonPtr &request : AServer.Requests())
        if (request->GetString("method") == u"POST" && request->GetString("path").startsWith(APath))
            for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                if (part->GetString("name") == u"queryParams")
                    queries << plat::TJsonNode::Parse(part->GetString("text"));
    return queries;
}

// Waits up to DemoEventBound for a body posted below APath after the ACount
// first that AWanted accepts (any when none is given); the last such one, or
// none.
inline plat::JsonPtr NextPostedQueryBody(const TPlatformServer &AServer, const QString &APath, qsizetype ACount,
                                         const std::function<bool(const plat::JsonPtr &)> &AWanted = {})
{
    plat::JsonPtr found;
    WaitFor(
        [&] {
            const QList<plat::JsonPtr> queries = PostedQueryBodies(AServer, APath);
            for (qsizetype i = ACount; i < queries.size(); ++i)
                if (!AWanted || AWanted(queries[i]))
                    found = queries[i];
            return bool(found);
        },
        DemoEventBound);
    return found;
}

// A pixel of the yellow that marks a grid's current column header and row number.
inline bool IsMarked(QRgb APixel)
{
    return qRed(APixel) > 200 && qGreen(APixel) > 170 && qBlue(APixel) < 160;
}

// The box of the pixels of AArea that AIs accepts.
inline QRect BoxOf(const QImage &AImage, const QRect &AArea, bool (*AIs)(QRgb))
{
    QRect box;
    const QRect area = AArea & AImage.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (AIs(AImage.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The box of the marked pixels of AArea.
inline QRect MarkedBox(const QImage &AImage, const QRect &AArea)
{
    return BoxOf(AImage, AArea, &IsMarked);
}

// The runs of columns of AArea that hold a dark pixel, apart by more than
// AGap blank columns: the texts side by side on a tool bar.
inline QList<QRect> TextRuns(const QImage &AImage, const QRect &AArea, int AGap = 5)
{
    QList<QRect> runs;
    int blank = 0;
    for (int x = AArea.left(); x <= AArea.right(); ++x) {
        bool dark = false;
        for (int y = AArea.top(); y <= AArea.bottom() && !dark; ++y)
            dark = IsDark(AImage.pixel(x, y));
        if (dark && (runs.isEmpty() || blank > AGap))
            runs.append(QRect(x, AArea.top(), 1, AArea.height()));
        else if (dark)
            runs.back().setRight(x);
        blank = dark ? 0 : blank + 1;
    }
    return runs;
}

// The runs of rows of AArea that hold a dark pixel, top first: the lines of
// text one above the other.
inline QList<QRect> TextBands(const QImage &AImage, const QRect &AArea)
{
    QList<QRect> bands;
    bool inside = false;
    for (int y = AArea.top(); y <= AArea.bottom(); ++y) {
        bool dark = false;
        for (int x = AArea.left(); x <= AArea.right() && !dark; ++x)
            dark = IsDark(AImage.pixel(x, y));
        if (dark && !inside)
            bands.append(QRect(AArea.left(), y, AArea.width(), 1));
        else if (dark)
            bands.back().setBottom(y);
        inside = dark;
    }
    return bands;
}

// The buttons of the message box, left to right: the text runs of the band
// above its lowest dark row, which is the default button's dark frame.
inline QList<QRect> BoxButtons(const QImage &AImage)
{
    const QRect inner = BoxRect(AImage).adjusted(4, 4, -4, -4);
    for (int y = inner.bottom(); y > inner.top() + 20; --y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if (IsDark(AImage.pixel(x, y)))
                return TextRuns(AImage, QRect(inner.left(), y - 18, inner.width(), 19));
    return {};
}

// xdotool with its arguments on ADisplay: its output, or none when it failed.
inline std::optional<QString> XDoToolOutputOn(const testpeer::TVirtualDisplay &ADisplay, const QStringList &AArguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", ADisplay.Display());
    tool.setProcessEnvironment(environment);
    tool.start("xdotool", AArguments);
    if (!tool.waitForFinished(DemoEventBoundMs) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(tool.readAllStandardOutput());
}

// xdotool with its arguments on ADisplay; true when it succeeded.
inline bool XDoToolOn(const testpeer::TVirtualDisplay &ADisplay, const QStringList &AArguments)
{
    return XDoToolOutputOn(ADisplay, AArguments).has_value();
}

// The top-level X window that has the keyboard focus of ADisplay; 0 for none.
inline qulonglong FocusedWindowOn(const testpeer::TVirtualDisplay &ADisplay)
{
    return XDoToolOutputOn(ADisplay, {"getwindowfocus"}).value_or(QString()).trimmed().toULongLong();
}

// The process that shows AWindow on ADisplay (its _NET_WM_PID); 0 when unknown.
inline qint64 WindowProcessOn(const testpeer::TVirtualDisplay &ADisplay, qulonglong AWindow)
{
    const QString answer = ADisplay.Tool("xprop", {"-id", QString::number(AWindow), "_NET_WM_PID"});
    const auto found = QRegularExpression(R"(= (\d+))").match(answer);
    return found.hasMatch() ? found.captured(1).toLongLong() : 0;
}

// Gone, or a zombie that no one has reaped yet.
inline bool HasEnded(qint64 AProcess)
{
    QFile stat("/proc/" + QString::number(AProcess) + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The client as `make run` starts it, on the display, with settings of its
// own and the address given on its command line (none: the home page);
// ended with the object.
class TDemoClient
{
public:
    TDemoClient(const testpeer::TVirtualDisplay &ADisplay, const TPlatformServer &AServer, const QString &AAddress)
    {
        const QString root = MakeEmptyTempDir("demo-client");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *folder : {"data", "config", "cache", "state", "etc", "home", "program"})
            QDir().mkpath(root + folder);
        for (const auto &[name, folder] : {std::pair{"XDG_DATA_HOME", "data"}, {"XDG_CONFIG_HOME", "config"},
                                           {"XDG_CACHE_HOME", "cache"}, {"XDG_STATE_HOME", "state"},
                                           {"XDG_CONFIG_DIRS", "etc"}, {"HOME", "home"}})
            environment.insert(name, root + folder);
        const QString port = AServer.HostPort().section(u':', 1);
        FSettings = QProcess::execute("bash", {SourceDir() + "/scripts/demo-settings.sh", root + "etc", port});
        QString flags = QStringLiteral("--log-level=3");
        if (::geteuid() == 0)
            flags += QStringLiteral(" --no-sandbox");
        // The rendering make run chooses: without OpenGL unless the caller
        // asks for an integration, and then without the GPU process.
        if (!environment.contains("QT_XCB_GL_INTEGRATION"))
            environment.insert("QT_XCB_GL_INTEGRATION", "none");
        if (environment.value("QT_XCB_GL_INTEGRATION") == u"none")
            flags += QStringLiteral(" --disable-gpu");
        environment.insert("QTWEBENGINE_CHROMIUM_FLAGS", flags);
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", ADisplay.Display());
        environment.remove("QT_LOGGING_RULES");
        // A folder of its own for the program: it looks for its update files beside itself.
        QFile::link(QUILLGRID_PROGRAM, root + "program/quillgrid");
        FProcess.setProcessEnvironment(environment);
        FProcess.setProcessChannelMode(QProcess::ForwardedChannels);
        FProgram = root + "program/quillgrid";
        FProcess.start(FProgram, AAddress.isEmpty() ? QStringList() : QStringList{AAddress});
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
    // A second start on AAddress, as a followed link starts the program: it
    // hands the address to the running client and ends; its exit code, -1
    // when it did not end within DemoEventBound.
    int HandOver(const QString &AAddress)
    {
        QProcess second;
        second.setProcessEnvironment(FProcess.processEnvironment());
        second.start(FProgram, {AAddress});
        return second.waitForFinished(DemoEventBoundMs) ? second.exitCode() : -1;
    }
    qint64 ProcessId() const { return FProcess.processId(); }
    // The signal that ended the client within DemoEventBound; 0 when it did
    // not end so, -1 when it still runs.
    int EndedBySignal()
    {
        if (!FProcess.waitForFinished(DemoEventBoundMs))
            return -1;
        return FProcess.exitStatus() == QProcess::CrashExit ? FProcess.exitCode() : 0;
    }
    // The exit code of a client that ended by itself within 60 s; -1 when
    // it still runs or a signal ended it.
    int ExitCode()
    {
        if (FProcess.state() != QProcess::NotRunning && !FProcess.waitForFinished(60000))
            return -1;
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }

private:
    QProcess FProcess;
    QString FProgram;
    int FSettings = -1;
};

// A test of the demo client on a display of 1600 x 1000: skipped where Xvfb
// is missing.
class TDemoClientX11Test : public testing::Test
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
        return WaitFor([&] { return Captions().contains(ACaption + QStringLiteral(" - 栖格企业浏览器")); },
                       DemoEventBound);
    }
    std::string CaptionsText() const { return Captions().join(" | ").toStdString(); }

    // xdotool with its arguments on the display; true when it succeeded.
    bool XDoTool(const QStringList &AArguments) const { return XDoToolOn(FDisplay, AArguments); }
    // A click of the first button at that point of the screen.
    bool ClickAt(const QPoint &AAt) const
    {
        return XDoTool({"mousemove", QString::number(AAt.x()), QString::number(AAt.y()), "click", "1"});
    }
    // How many links of the home page come before the one to APath; -1 without one.
    int HomeLinksBefore(const QString &APath) const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url("/");
        request.Headers.append(qMakePair(QByteArray("Accept"), QByteArray("text/html")));
        const QString page = QString::fromUtf8(plat::THttpTransfer::Perform(request, {}).Answer.Body);
        const qsizetype at = page.indexOf("<a href=\"quillgrid://" + FServer.HostPort() + APath + "\"");
        return at < 0 ? -1 : int(page.left(at).count(QRegularExpression("<a\\s")));
    }
    // The home page's link to APath followed with the keyboard: the first
    // Tab enters the page, each further one reaches the next link.
    bool FollowHomeLink(const QString &APath) const
    {
        const int before = HomeLinksBefore(APath);
        return before >= 0 &&
               XDoTool(QStringList{"key", "--delay", "100"} + QStringList(before + 2, QStringLiteral("Tab")) << "Return");
    }

    qint64 ProcessOf(qulonglong AWindow) const { return WindowProcessOn(FDisplay, AWindow); }
    // The largest shown window of a page process (not the client's own):
    // its X window and its rectangle on the screen; none while there is none.
    testpeer::TXWindow PageWindow() const
    {
        testpeer::TXWindow page;
        for (const testpeer::TXWindow &window : testpeer::ListedWindows(FDisplay.Tool("xwininfo", {"-root", "-tree"}))) {
            const qint64 process = ProcessOf(window.Id);
            if (process != 0 && process != FClient->ProcessId() && window.Screen.width() > page.Screen.width()
                && FDisplay.Info(window.Id).contains("Map State: IsViewable"))
                page = window;
        }
        return page;
    }
    // The page's window once what it shows has settled: the caption comes
    // with the page's data, a moment before the view takes its place and
    // paints, so three pictures of the window in a row must agree.
    testpeer::TXWindow SettledPage() const
    {
        testpeer::TXWindow page;
        QList<QByteArray> pictures;
        WaitFor([&] {
            page = PageWindow();
            pictures.append(page.Id ? Picture(page.Id) : QByteArray());
            if (pictures.size() > 3)
                pictures.removeFirst();
            return pictures.size() == 3 && !pictures.back().isEmpty() && pictures.count(pictures.back()) == 3;
        }, DemoEventBound);
        return page;
    }
    // The page's message box once it shows (waited for): its buttons on
    // the screen, left to right; none when no box came.
    QList<QPoint> BoxButtonsShown() const
    {
        QList<QPoint> buttons;
        WaitFor([&] {
            const testpeer::TXWindow page = SettledPage();
            buttons.clear();
            for (const QRect &button : BoxButtons(XwdImage(Picture(page.Id))))
                buttons.append(page.Screen.topLeft() + button.center());
            return buttons.size() >= 2;
        }, std::chrono::seconds(30));
        return buttons;
    }
    bool BoxGone() const
    {
        return WaitFor([&] { return BoxRect(XwdImage(Picture(SettledPage().Id))).isEmpty(); },
                       std::chrono::seconds(30));
    }
    QByteArray Picture(qulonglong AWindow) const { return XwdDump({"-id", QString::number(AWindow)}); }
    // The whole screen as it shows, windows over windows.
    QByteArray ScreenPicture() const { return XwdDump({"-root"}); }
    QByteArray XwdDump(const QStringList &AWhat) const
    {
        const QString file = MakeTempDir("pictures") + "page.xwd";
        FDisplay.Tool("xwd", AWhat + QStringList{"-silent", "-out", file});
        QFile picture(file);
        return picture.open(QIODevice::ReadOnly) ? picture.readAll() : QByteArray();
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

    // The client on AAddress (none: the home page); it runs until the picture
    // of a failure is taken.
    void Start(const QString &AAddress = QString())
    {
        FClient = std::make_unique<TDemoClient>(FDisplay, FServer, AAddress);
    }

    const testpeer::TVirtualDisplay FDisplay{QSize(1600, 1000)};
    TPlatformServer FServer{TServerData::Demo};
    std::unique_ptr<TDemoClient> FClient;
};

} // namespace quilltest
