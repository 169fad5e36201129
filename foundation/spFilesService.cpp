// Services as systemd user units, driven through "systemctl --user" with
// argument lists. Units installed here live in the user's unit folder.

#include "spFiles.h"
#include "spRegistry.h"

#include "Folders.h"
#include "Registry.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <algorithm>
#include <optional>
#include <thread>

namespace {

constexpr int kSystemctlTimeout = 10000;
constexpr std::chrono::milliseconds kPollStep{100};

enum class TServiceState { Unknown, Stopped, Running, StartPending, StopPending };

// "name" as the unit "name.service"; empty for a name that systemd would
// refuse or that could lead out of the unit folder.
QString UnitName(const QString &AServiceName)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9_@:][A-Za-z0-9_@:.-]{0,200}$"));
    if (!valid.match(AServiceName).hasMatch())
        return {};
    return AServiceName.endsWith(QStringLiteral(".service")) ? AServiceName : AServiceName + QStringLiteral(".service");
}

QString UnitFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/systemd/user/");
}

// The command's output when it ran and succeeded.
std::optional<QString> Systemctl(const QStringList &AArguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("systemctl"));
    if (program.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(program, QStringList{QStringLiteral("--user")} + AArguments);
    if (!process.waitForFinished(kSystemctlTimeout)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return std::nullopt;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QHash<QString, QString> UnitProperties(const QString &AUnit, const QStringList &ANames)
{
    QStringList arguments{QStringLiteral("show")};
    for (const QString &name : ANames)
        arguments << QStringLiteral("--property=") + name;
    const std::optional<QString> output = Systemctl(arguments << AUnit);
    QHash<QString, QString> properties;
    for (const QString &line : output.value_or(QString()).split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            properties.insert(line.left(equals), line.mid(equals + 1));
    }
    return properties;
}

bool UnitLoaded(const QString &AUnit)
{
    return !AUnit.isEmpty() && UnitProperties(AUnit, {QStringLiteral("LoadState")}).value(QStringLiteral("LoadState")) == u"loaded";
}

TServiceState QueryState(const QString &AUnit)
{
    const auto properties = UnitProperties(AUnit, {QStringLiteral("LoadState"), QStringLiteral("ActiveState")});
    if (properties.value(QStringLiteral("LoadState")) != u"loaded")
        return TServiceState::Unknown;
    static const QHash<QString, TServiceState> states{
        {QStringLiteral("active"), TServiceState::Running},
        {QStringLiteral("reloading"), TServiceState::Running},
        {QStringLiteral("inactive"), TServiceState::Stopped},
        {QStringLiteral("failed"), TServiceState::Stopped},
        {QStringLiteral("activating"), TServiceState::StartPending},
        {QStringLiteral("deactivating"), TServiceState::StopPending},
    };
    return states.value(properties.value(QStringLiteral("ActiveState")), TServiceState::Unknown);
}

bool IsPending(TServiceState AState)
{
    return AState == TServiceState::StartPending || AState == TServiceState::StopPending;
}

// One service followed for a stop or start request: its state and the time
// since the request began.
class TServiceWatch
{
public:
    TServiceWatch(const QString &AServiceName, int ATimeout) : FUnit(UnitName(AServiceName)), FTimeout(ATimeout)
    {
        FTimer.start();
        Refresh();
    }

    const QString &Unit() const { return FUnit; }
    TServiceState State() const { return FState; }
    bool TimeUp() const { return FTimer.elapsed() >= FTimeout; }
    void Refresh() { FState = FUnit.isEmpty() ? TServiceState::Unknown : QueryState(FUnit); }
    // Waits one step and queries again.
    void WaitAndRefresh()
    {
        std::this_thread::sleep_for(kPollStep);
        std::this_thread::yield();
        Refresh();
    }
    bool Request(const QString &ACommand)
    {
        return Systemctl({ACommand, QStringLiteral("--no-block"), FUnit}).has_value();
    }

private:
    QString FUnit;
    int FTimeout;
    QElapsedTimer FTimer;
    TServiceState FState = TServiceState::Unknown;
};

// A value for ExecStart: quoted, with systemd's specifier and variable
// characters escaped.
QString ExecValue(const QString &AFileName)
{
    QString quoted = AFileName;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return QString(u'"' + quoted + u'"').replace(u'%', QStringLiteral("%%")).replace(u'$', QStringLiteral("$$"));
}

bool IsControl(QChar AChar)
{
    return AChar.category() == QChar::Other_Control;
}

bool HasControlCharacter(const QString &AText)
{
    return std::any_of(AText.cbegin(), AText.cend(), IsControl);
}

QString UnitText(const QString &AFileName, const QString &ADisplayName, const QString &ADependencies)
{
    QString description = ADisplayName;
    // A line break would end the Description line and start a setting of the caller's choosing.
    std::replace_if(description.begin(), description.end(), IsControl, u' ');
    description.replace(u'%', QStringLiteral("%%"));
    QStringList dependencies;
    for (const QString &name : ADependencies.split(QChar(), Qt::SkipEmptyParts)) {
        const QString unit = UnitName(name);
        if (!unit.isEmpty())
            dependencies << unit;
    }
    QString text = QStringLiteral("[Unit]\nDescription=%1\n").arg(description);
    if (!dependencies.isEmpty())
        text += QStringLiteral("Requires=%1\nAfter=%1\n").arg(dependencies.join(u' '));
    text += QStringLiteral("\n[Service]\nType=simple\nExecStart=%1\n\n[Install]\nWantedBy=default.target\n")
                .arg(ExecValue(AFileName));
    return text;
}

bool WriteUnit(const QString &AFileName, const QString &AText)
{
    QSaveFile file(AFileName);
    return QDir().mkpath(QFileInfo(AFileName).path()) && file.open(QIODevice::WriteOnly)
           && file.write(AText.toUtf8()) >= 0 && file.commit();
}

void RecordInRegistry(const QString &AFileName, const QString &AServiceName, const QString &ADescription,
                      const QString &ADependOnService)
{
    const QString key = QStringLiteral("SYSTEM\\CurrentControlSet\\Services\\") + AServiceName;
    if (!ADescription.isEmpty())
        TspRegistry::RegValue(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("Description"), ADescription);
    if (!ADependOnService.isEmpty())
        TspRegistry::RegValue(plat::HKEY_LOCAL_MACHINE, key, QStringLiteral("DependOnService"),
                              ADependOnService + QChar() + QChar());
    TspRegistry::RegValue(plat::HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Parameters"), QStringLiteral("Application"), AFileName);
}

} // namespace

bool TspFiles::ServiceExists(const QString &AServiceName)
{
    return UnitLoaded(UnitName(AServiceName));
}

QString TspFiles::ServiceFile(const QString &AServiceName)
{
    const QString unit = UnitName(AServiceName);
    if (!UnitLoaded(unit))
        return {};
    // "{ path=/x ; argv[]=/x a b ; ignore_errors=no ; ... }"
    const QString exec = UnitProperties(unit, {QStringLiteral("ExecStart")}).value(QStringLiteral("ExecStart"));
    const qsizetype start = exec.indexOf(QStringLiteral("argv[]="));
    if (start < 0)
        return {};
    const qsizetype from = start + 7;
    return exec.mid(from, exec.indexOf(QStringLiteral(" ;"), from) - from);
}

bool TspFiles::ServiceStop(const QString &AServiceName, int ATimeout)
{
    TServiceWatch watch(AServiceName, ATimeout);
    while (true) {
        switch (watch.State()) {
        case TServiceState::Stopped:
            return true;
        case TServiceState::Running:
            // Accepted or refused, the request is repeated only within the
            // time limit.
            if (watch.TimeUp())
                return false;
            if (!watch.Request(QStringLiteral("stop")))
                std::this_thread::sleep_for(kPollStep);
            watch.Refresh();
            break;
        case TServiceState::StartPending:
        case TServiceState::StopPending:
            if (watch.TimeUp())
                return watch.State() == TServiceState::StopPending;
            watch.WaitAndRefresh();
            break;
        case TServiceState::Unknown:
            return false;
        }
    }
}

bool TspFiles::ServiceStart(const QString &AServiceName, int ATimeout)
{
    TServiceWatch watch(AServiceName, ATimeout);
    while (IsPending(watch.State())) {
        if (watch.TimeUp())
            return watch.State() == TServiceState::StartPending;
        watch.WaitAndRefresh();
    }
    if (watch.State() == TServiceState::Stopped)
        return watch.Request(QStringLiteral("start"));
    return watch.State() == TServiceState::Running;
}

bool TspFiles::UninstallService(const QString &AServiceName)
{
    const QString unit = UnitName(AServiceName);
    if (!UnitLoaded(unit))
        return false;
    Systemctl({QStringLiteral("disable"), unit});
    if (!QFile::remove(UnitFolder() + unit))
        return false;
    Systemctl({QStringLiteral("daemon-reload")});
    return true;
}

bool TspFiles::InstallService(const QString &AFileName, const QString &AServiceName, const QString &ADisplayName,
                              const QString &ADescription, const QString &ADependencies,
                              const QString &ADependOnService)
{
    const QString unit = UnitName(AServiceName);
    const QString fileName = plat::ToFilePath(AFileName);
    // ExecStart has no quoting for a line break: such a path could add settings to the unit.
    if (unit.isEmpty() || HasControlCharacter(fileName) || !QFileInfo(fileName).isFile() || !Systemctl({QStringLiteral("show-environment")}))
        return false;
    const QString unitFile = UnitFolder() + unit;
    if (QFileInfo::exists(unitFile) || UnitLoaded(unit))
        return false;
    if (!WriteUnit(unitFile, UnitText(QFileInfo(fileName).absoluteFilePath(), ADisplayName, ADependencies)))
        return false;
    if (!Systemctl({QStringLiteral("daemon-reload")})) {
        QFile::remove(unitFile);
        return false;
    }
    Systemctl({QStringLiteral("enable"), unit});
    RecordInRegistry(fileName, AServiceName, ADescription, ADependOnService);
    return true;
}
