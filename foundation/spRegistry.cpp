#include "spRegistry.h"

#include "Folders.h"
#include "Registry.h"

#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

#include <grp.h>
#include <unistd.h>

#include <vector>

namespace {

std::optional<plat::TRegValue> ReadValue(plat::HKEY ARoot, const QString &ASubKey, const QString &AName)
{
    plat::TRegistry registry(plat::KEY_READ);
    registry.SetRootKey(ARoot);
    if (!registry.OpenKeyReadOnly(u'\\' + ASubKey))
        return std::nullopt;
    return registry.ReadValue(AName);
}

QString TextOf(const std::optional<plat::TRegValue> &AValue)
{
    if (!AValue)
        return {};
    switch (AValue->DataType()) {
    case plat::REG_SZ:
    case plat::REG_EXPAND_SZ:
        return AValue->Text().section(QChar(), 0, 0);
    case plat::REG_MULTI_SZ:
        return AValue->Items().value(0);
    default:
        return {};
    }
}

std::uint32_t NumberOf(const std::optional<plat::TRegValue> &AValue)
{
    const bool isDWord = AValue && (AValue->DataType() == plat::REG_DWORD || AValue->DataType() == plat::REG_DWORD_BIG_ENDIAN);
    return isDWord ? AValue->Number() : 0;
}

// The items of a text whose items are separated and ended by null characters.
QStringList MultiStringItems(const QString &AText)
{
    QString text = AText;
    while (text.endsWith(QChar()))
        text.chop(1);
    return text.split(QChar());
}

// The program path as a command line writes it.
QString CommandPath(const QString &AFileName)
{
    return AFileName.contains(u' ') ? u'"' + AFileName + u'"' : AFileName;
}

QString DefaultText(const QString &ASubKey)
{
    return TspRegistry::RegGetValueAsStr(plat::HKEY_CLASSES_ROOT, ASubKey, QString());
}

void WriteOpenCommand(const QString &AKey, const QString &AFileName, const QString &AIcon)
{
    const QString program = CommandPath(AFileName);
    const QString icon = AIcon.isEmpty() ? QStringLiteral("0") : AIcon;
    TspRegistry::RegValue(plat::HKEY_CLASSES_ROOT, AKey + QStringLiteral("\\defaultIcon"), QString(),
                          program + u',' + icon);
    TspRegistry::RegValue(plat::HKEY_CLASSES_ROOT, AKey + QStringLiteral("\\shell\\open\\command"), QString(),
                          program + QStringLiteral(" \"%1\""));
}

// File-type changes reach the desktop through its database, where one is kept.
void RefreshAssociations()
{
    const QString applications = plat::FolderPath(plat::TFolder::RoamingAppData) + QStringLiteral("applications");
    const QString updater = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
    if (!updater.isEmpty() && QDir(applications).exists())
        QProcess::execute(updater, {applications});
}

bool InGroup(const char *AName)
{
    const group *entry = ::getgrnam(AName);
    if (!entry)
        return false;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(std::max(count, 0));
    if (count < 0 || ::getgroups(count, groups.data()) < 0)
        return false;
    return ::getegid() == entry->gr_gid || std::find(groups.begin(), groups.end(), entry->gr_gid) != groups.end();
}

} // namespace

void TspRegistry::RegValue(plat::HKEY ARoot, const QString &ASubKey)
{
    plat::TRegistry registry;
    RegGetKey(ARoot, ASubKey, registry);
}

void TspRegistry::RegValue(plat::HKEY ARoot, const QString &ASubKey, const QString &AName, const QString &AValue)
{
    plat::TRegistry registry;
    if (RegGetKey(ARoot, ASubKey, registry))
        RegSetValue(registry, AName, AValue);
}

bool TspRegistry::RegGetKey(plat::HKEY ARoot, const QString &ASubKey, plat::TRegistry &AReg)
{
    AReg.SetRootKey(ARoot);
    return AReg.OpenKey(u'\\' + ASubKey, plat::TRegOpen::CanCreate);
}

bool TspRegistry::RegGetKeyReadOnly(plat::HKEY ARoot, const QString &ASubKey, plat::TRegistry &AReg)
{
    AReg.SetRootKey(ARoot);
    plat::TRegistry creator;
    return RegGetKey(ARoot, ASubKey, creator) && AReg.OpenKeyReadOnly(u'\\' + ASubKey);
}

bool TspRegistry::RegSetValue(plat::TRegistry &AReg, const QString &AName, const QString &AValue)
{
    if (AValue.isEmpty())
        return AReg.DeleteValue(AName);
    if (AValue.contains(QChar()))
        return AReg.WriteValue(AName, plat::TRegValue::MultiString(MultiStringItems(AValue)));
    return AReg.WriteValue(AName, plat::TRegValue::String(AValue));
}

bool TspRegistry::RegSetValue(plat::TRegistry &AReg, const QString &AName, bool AValue)
{
    return RegSetValue(AReg, AName, std::uint32_t{AValue ? 1u : 0u});
}

bool TspRegistry::RegSetValue(plat::TRegistry &AReg, const QString &AName, std::uint32_t AValue)
{
    return AReg.WriteValue(AName, plat::TRegValue::DWord(AValue));
}

QString TspRegistry::RegGetValueAsStr(plat::HKEY ARoot, const QString &ASubKey, const QString &AName)
{
    return TextOf(ReadValue(ARoot, ASubKey, AName));
}

QString TspRegistry::RegGetValueAsStr(const plat::TRegistry &AReg, const QString &AName)
{
    return TextOf(AReg.ReadValue(AName));
}

bool TspRegistry::RegGetValueAsBool(plat::HKEY ARoot, const QString &ASubKey, const QString &AName)
{
    return NumberOf(ReadValue(ARoot, ASubKey, AName)) != 0;
}

bool TspRegistry::RegGetValueAsBool(const plat::TRegistry &AReg, const QString &AName)
{
    return NumberOf(AReg.ReadValue(AName)) != 0;
}

std::uint32_t TspRegistry::RegGetValueAsDWord(plat::HKEY ARoot, const QString &ASubKey, const QString &AName)
{
    return NumberOf(ReadValue(ARoot, ASubKey, AName));
}

std::uint32_t TspRegistry::RegGetValueAsDWord(const plat::TRegistry &AReg, const QString &AName)
{
    return NumberOf(AReg.ReadValue(AName));
}

bool TspRegistry::RegDelKey(plat::HKEY AReg, const QString &ASubKey)
{
    plat::TRegistry registry;
    registry.SetRootKey(AReg);
    return !ASubKey.isEmpty() && registry.DeleteKey(u'\\' + ASubKey);
}

bool TspRegistry::RegisterProtocol(const QString &AProtocol, const QString &AFileName, const QString &AIcon)
{
    if (AProtocol.isEmpty())
        return false;
    const QString current = RegGetValueAsStr(plat::HKEY_CLASSES_ROOT, AProtocol, QStringLiteral("URL Protocol"));
    if (!current.isEmpty() && GetCmdPath(current) == AFileName)
        return true;
    plat::TRegistry registry;
    if (!RegGetKey(plat::HKEY_CLASSES_ROOT, AProtocol, registry))
        return false;
    const bool result = RegSetValue(registry, QString(), AProtocol + QStringLiteral("Protocol"));
    RegSetValue(registry, QStringLiteral("URL Protocol"), CommandPath(AFileName));
    WriteOpenCommand(AProtocol, AFileName, AIcon);
    return result;
}

bool TspRegistry::UnregisterProtocol(const QString &AProtocol)
{
    return RegDelKey(plat::HKEY_CLASSES_ROOT, AProtocol);
}

bool TspRegistry::RegisterMIMEType(const QString &AExt, const QString &AMIME, const QString &AFileName,
                                   const QString &ADescription, const QString &AIcon, const QString &AContentType)
{
    const QString command = DefaultText(AMIME + QStringLiteral("\\shell\\open\\command"));
    if (GetCmdPath(command) == AFileName && DefaultText(AExt).compare(AMIME, Qt::CaseInsensitive) == 0)
        return true;
    RegValue(plat::HKEY_CLASSES_ROOT, AExt, QString(), AMIME);
    if (!AContentType.isEmpty())
        RegValue(plat::HKEY_CLASSES_ROOT, AExt, QStringLiteral("Content Type"), AContentType);
    if (!ADescription.isEmpty())
        RegValue(plat::HKEY_CLASSES_ROOT, AMIME, QString(), ADescription);
    WriteOpenCommand(AMIME, AFileName, AIcon);
    RefreshAssociations();
    return true;
}

bool TspRegistry::UnregisterMIMEType(const QString &AExt, const QString &AMIME)
{
    const bool result = RegDelKey(plat::HKEY_CLASSES_ROOT, AExt);
    RegDelKey(plat::HKEY_CLASSES_ROOT, AMIME);
    RefreshAssociations();
    return result;
}

void TspRegistry::ClearAppInfoCache(const QString &AFileName)
{
    plat::TRegistry registry;
    if (!RegGetKey(plat::HKEY_CLASSES_ROOT,
                   QStringLiteral("Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache"), registry))
        return;
    registry.DeleteValue(AFileName + QStringLiteral(".ApplicationCompany"));
    registry.DeleteValue(AFileName + QStringLiteral(".FriendlyAppName"));
}

bool TspRegistry::IsAdministrators()
{
    return ::geteuid() == 0 || InGroup("sudo") || InGroup("wheel");
}

TOSVersion TspRegistry::SystemVersion()
{
    return osvWin10;
}

TOSType TspRegistry::SystemType()
{
    return ostWorkStation;
}
