#include "InstallStartup.h"

#include "CustomInstall.h"
#include "InstallNotice.h"
#include "NamedEvent.h"
#include "Process.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>
#include <QtCore/QMetaObject>
#include <QtCore/QtEndian>

#include <atomic>
#include <memory>
#include <thread>

#include <unistd.h>

namespace {

// Waits on the process's event and brings the window to the front each time
// another start signals it; ends once the event is forgotten.
class TUniqueAppThread
{
public:
    explicit TUniqueAppThread(plat::TNamedEvent &AEvent) : FEvent(AEvent), FThread([this] { Execute(); }) {}
    ~TUniqueAppThread() { FThread.join(); }
    TUniqueAppThread(const TUniqueAppThread &) = delete;
    TUniqueAppThread &operator=(const TUniqueAppThread &) = delete;

    static inline std::atomic<bool> Cleared{false};
    static inline std::function<void()> OnWake;

private:
    void Execute()
    {
        while (FEvent.Wait() && !Cleared.load()) {
            FEvent.Reset();
            if (QCoreApplication *application = QCoreApplication::instance())
                QMetaObject::invokeMethod(application, [] {
                    if (OnWake)
                        OnWake();
                });
        }
    }

    plat::TNamedEvent &FEvent;
    std::thread FThread;
};

// The process's event and its watcher. A process that ends without ExitApp
// still wakes its watcher, so that the end never waits for another start.
struct TUniqueApp
{
    ~TUniqueApp()
    {
        TUniqueAppThread::Cleared = true;
        if (Event)
            Event->Signal();
    }

    std::unique_ptr<plat::TNamedEvent> Event;
    std::unique_ptr<TUniqueAppThread> Watcher;
};

TUniqueApp &UniqueApp()
{
    static TUniqueApp app;
    return app;
}

// Creates and remembers the event; false when another process holds it.
bool CreateEvent(const QString &AName)
{
    if (plat::TNamedEvent::Signal(AName))
        return false;
    UniqueApp().Event = std::make_unique<plat::TNamedEvent>(AName);
    UniqueApp().Event->Reset();
    TUniqueAppThread::Cleared = false;
    return true;
}

void StartWatcher()
{
    TUniqueApp &app = UniqueApp();
    if (app.Event && app.Event->IsHeld() && !app.Watcher)
        app.Watcher = std::make_unique<TUniqueAppThread>(*app.Event);
}

plat::HWND ProbedNotifyWindow(const TCustomInstall &AInstall)
{
    bool isNumber = false;
    const plat::HWND notify = AInstall.CmdOption(QStringLiteral("Notify")).toULongLong(&isNumber);
    if (!isNumber || notify == 0)
        return 0;
    return SendInstallNotice(notify, WM_INSTALL_PROBE, 0, 0) == INSTALL_PROBE_ANSWER ? notify : 0;
}

// The GUID's 16 bytes as they lie in memory, as 32 upper-case digits.
QString MemoryOrderHex(const QUuid &ACLSID)
{
    QByteArray bytes(16, '\0');
    qToLittleEndian(ACLSID.data1, bytes.data());
    qToLittleEndian(ACLSID.data2, bytes.data() + 4);
    qToLittleEndian(ACLSID.data3, bytes.data() + 6);
    std::copy(std::begin(ACLSID.data4), std::end(ACLSID.data4), bytes.begin() + 8);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

constexpr char HandOverVariable[] = "QUILL_INSTALL_HANDOVER";
constexpr int HandOverWaitMs = 10000;

} // namespace

QString TInstallStartup::EventName(const QUuid &ACLSID)
{
    return QStringLiteral("Global\\_") + MemoryOrderHex(ACLSID) + u'_';
}

bool TInstallStartup::IsUniqueApp(TCustomInstall &AInstall, int &AExitCode)
{
    const bool quiet = AInstall.HasCmdSwitch(QStringLiteral("quiet"));
    AExitCode = quiet ? 1 : 0;
    if (!CreateEvent(EventName(AInstall.InstallCLSID())))
        return false;
    if (!quiet) {
        StartWatcher();
        return true;
    }
    const bool succeeded = QuietInstall(AInstall, AInstall.CmdOption(QStringLiteral("InstallDir")),
                                        AInstall.HasCmdSwitch(QStringLiteral("IgnoreVersion")),
                                        ProbedNotifyWindow(AInstall));
    UniqueApp().Event.reset();
    AExitCode = succeeded ? 0 : 1;
    return false;
}

bool TInstallStartup::IsUniqueApp(const QString &ACLSID)
{
    if (!CreateEvent(QStringLiteral("Global\\_") + ACLSID))
        return false;
    StartWatcher();
    return true;
}

bool TInstallStartup::IsUniqueApp(const QUuid &AInstallCLSID)
{
    return IsUniqueApp(MemoryOrderHex(AInstallCLSID));
}

void TInstallStartup::ExitApp()
{
    TUniqueApp &app = UniqueApp();
    if (!app.Event)
        return;
    TUniqueAppThread::Cleared = true;
    app.Event->Signal();
    app.Watcher.reset();
    app.Event.reset();
}

bool TInstallStartup::QuietInstall(TCustomInstall &AInstall, const QString &AInstallPath, bool AIgnoreVersion,
                                   plat::HWND ANotify)
{
    TInstallType type = itInstall;
    if (AInstall.IsInstalled()) {
        const auto given = [&AInstall](const char *ALong, const char *AShort) {
            return AInstall.HasCmdSwitch(QLatin1String(ALong)) || AInstall.HasCmdSwitch(QLatin1String(AShort));
        };
        if (given("modify", "m")) {
            if (!AIgnoreVersion && AInstall.CompareVersion() < 0)
                return true;
            type = itModify;
        } else if (given("uninstall", "x")) {
            type = itUninstall;
        } else {
            return true;
        }
    }
    AInstall.CreateQuiet(AInstallPath, ANotify, type);
    AInstall.WaitFor();
    return AInstall.IsSucceed();
}

QProcessEnvironment TInstallStartup::HandOverEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const pid_t pid = ::getpid();
    if (const std::optional<quint64> started = plat::ProcessStartTime(pid))
        environment.insert(QLatin1String(HandOverVariable),
                           QString::number(pid) + u':' + QString::number(*started));
    return environment;
}

void TInstallStartup::WaitForHandOver()
{
    const QStringList starter = qEnvironmentVariable(HandOverVariable).split(u':');
    qunsetenv(HandOverVariable);
    bool pidRead = false;
    bool startRead = false;
    const pid_t pid = starter.size() == 2 ? starter[0].toInt(&pidRead) : 0;
    const quint64 started = starter.size() == 2 ? starter[1].toULongLong(&startRead) : 0;
    if (pidRead && startRead && pid > 0)
        plat::WaitForProcessEnd(pid, started, HandOverWaitMs);
}

void TInstallStartup::SetOnWake(std::function<void()> AOnWake)
{
    TUniqueAppThread::OnWake = std::move(AOnWake);
}
