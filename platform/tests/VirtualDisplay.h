#pragma once
// A virtual X display (Xvfb) for a test's peers, ended with the object;
// Display() is empty when none could be started. Info(), Size() and Offset()
// ask xwininfo about an X window of that display; ListedWindows reads its
// window listings.

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QSize>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace testpeer {

// An X window as xwininfo lists it: its id and its rectangle on the screen.
struct TXWindow
{
    qulonglong Id = 0;
    QRect Screen;
};

// The windows of a "xwininfo -tree" or "-children" listing.
inline QList<TXWindow> ListedWindows(const QString &AListing)
{
    static const QRegularExpression line(
        R"(^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)",
        QRegularExpression::MultilineOption);
    QList<TXWindow> windows;
    for (auto match = line.globalMatch(AListing); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        windows.append({found.captured(1).toULongLong(nullptr, 16),
                        QRect(found.captured(4).toInt(), found.captured(5).toInt(), found.captured(2).toInt(),
                              found.captured(3).toInt())});
    }
    return windows;
}

class TVirtualDisplay
{
public:
    // How long the X server's start and each tool may take: generous enough
    // for a loaded two-core machine, since a wait ends with its event.
    static constexpr int EventBoundMs = 120000;

    explicit TVirtualDisplay(const QSize &AScreen = {1280, 1024})
    {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty())
            return;
        const QString screen = QStringLiteral("%1x%2x24").arg(AScreen.width()).arg(AScreen.height());
        // No reset when the last client leaves: a program started right after
        // the previous one ended would find the server closing its connections
        // and fail with "could not connect to display".
        FServer.start(program, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", screen});
        if (!FServer.waitForStarted(EventBoundMs))
            return;
        while (!FServer.canReadLine() && FServer.waitForReadyRead(EventBoundMs)) {
        }
        const QByteArray number = FServer.readLine().trimmed();
        if (!number.isEmpty())
            FDisplay = ":" + QString::fromLatin1(number);
    }

    ~TVirtualDisplay()
    {
        FServer.terminate();
        if (!FServer.waitForFinished(5000))
            FServer.kill();
        FServer.waitForFinished();
    }

    TVirtualDisplay(const TVirtualDisplay &) = delete;
    TVirtualDisplay &operator=(const TVirtualDisplay &) = delete;

    QString Display() const { return FDisplay; }

    // What xwininfo says of the X window.
    QString Info(qulonglong window, const QStringList &options = {}) const
    {
        return Tool("xwininfo", options + QStringList{"-id", QString::number(window)});
    }

    QSize Size(qulonglong window) const
    {
        const QString info = Info(window);
        const auto width = QRegularExpression(R"(Width: (\d+))").match(info);
        const auto height = QRegularExpression(R"(Height: (\d+))").match(info);
        return {width.captured(1).toInt(), height.captured(1).toInt()};
    }

    // Where the window lies in its parent.
    QPoint Offset(qulonglong window) const
    {
        const QString info = Info(window);
        const auto x = QRegularExpression(R"(Relative upper-left X:\s+(-?\d+))").match(info);
        const auto y = QRegularExpression(R"(Relative upper-left Y:\s+(-?\d+))").match(info);
        return {x.captured(1).toInt(), y.captured(1).toInt()};
    }

    // The output of an X tool run against this display.
    QString Tool(const QString &program, const QStringList &arguments) const
    {
        QProcess tool;
        tool.start(program, QStringList{"-display", FDisplay} + arguments);
        if (!tool.waitForFinished(EventBoundMs))
            tool.kill();
        return QString::fromLocal8Bit(tool.readAllStandardOutput());
    }

private:
    QProcess FServer;
    QString FDisplay;
};

} // namespace testpeer
