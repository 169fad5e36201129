// Registering the product scheme: the classes-root keys the program has
// always written, and the desktop's URL handler so that links open it here.

#include "OrviProtocol.h"

#include "Folders.h"
#include "OrviDesktopEntry.h"
#include "IniFile.h"
#include "Registry.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

namespace {

void WriteKeyValue(plat::TRegistry &ARegistry, const QString &AKey, const QString &AName, const QString &AValue)
{
    if (ARegistry.OpenKey(u'\\' + AKey, plat::TRegOpen::CanCreate))
        ARegistry.WriteValue(AName, plat::TRegValue::String(AValue));
    ARegistry.CloseKey();
}

QString HandlerFileName(const QString &AProtocol)
{
    return AProtocol + QStringLiteral("-url-handler.desktop");
}

void WriteDesktopHandler(const QString &AProgramPath, const QString &AProtocol)
{
    const QString folder = plat::FolderPath(plat::TFolder::RoamingAppData) + QStringLiteral("applications/");
    if (!QDir().mkpath(folder))
        return;
    const QString entry = QStringLiteral("[Desktop Entry]\n"
                                         "Type=Application\n"
                                         "Name=Quillgrid\n"
                                         "Exec=%1 %u\n"
                                         "MimeType=x-scheme-handler/%2;\n"
                                         "NoDisplay=true\n"
                                         "Terminal=false\n")
                              .arg(DesktopExecArgument(AProgramPath), AProtocol);
    QSaveFile file(folder + HandlerFileName(AProtocol));
    if (!file.open(QIODevice::WriteOnly) || file.write(entry.toUtf8()) < 0 || !file.commit())
        return;
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!updater.isEmpty())
        QProcess::execute(updater, {folder});
}

void MakeDefaultHandler(const QString &AProtocol)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty() || !QDir().mkpath(config))
        return;
    plat::TIniFile mimeApps(config + QStringLiteral("/mimeapps.list"));
    mimeApps.WriteString(QStringLiteral("Default Applications"), QStringLiteral("x-scheme-handler/") + AProtocol,
                         HandlerFileName(AProtocol));
}

} // namespace

bool TOrviProtocol::RegistUrlProtocol(const QString &AProgramPath, const QString &AProtocol)
{
    const QString program = u'"' + AProgramPath + u'"';
    plat::TRegistry registry(plat::KEY_ALL_ACCESS);
    registry.SetRootKey(plat::HKEY_CLASSES_ROOT);
    WriteKeyValue(registry, AProtocol, QString(), AProtocol + QStringLiteral("Protocol"));
    WriteKeyValue(registry, AProtocol, QStringLiteral("URL Protocol"), program);
    WriteKeyValue(registry, AProtocol + QStringLiteral("\\defaultIcon"), QString(), program + QStringLiteral(",1"));
    WriteKeyValue(registry, AProtocol + QStringLiteral("\\shell\\open\\command"), QString(), program + QStringLiteral(" \"%1\""));
    WriteDesktopHandler(AProgramPath, AProtocol);
    MakeDefaultHandler(AProtocol);
    return true;
}
