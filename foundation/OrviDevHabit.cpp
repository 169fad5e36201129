#include "OrviDevHabit.h"

#include "IniFile.h"
#include "OrviPath.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QString>

#include <optional>

namespace {

const QString Section = QStringLiteral("Dev");

QString DevFolder()
{
    return TOrviPath::GetPathObj().PlatformDataPath() + QStringLiteral("Dev/");
}

// Nothing when the file is missing, so that reading creates nothing.
std::optional<plat::TIniFile> OpenForReading()
{
    const QString fileName = TOrviDevHabit::DevIniFileName();
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    return plat::TIniFile(fileName);
}

plat::TIniFile OpenForWriting()
{
    QDir().mkpath(DevFolder());
    return plat::TIniFile(TOrviDevHabit::DevIniFileName());
}

// The file is edited by hand: besides integers (non-zero is on), "yes" and
// "true" read as on and "no" and "false" as off, in any letter case.
bool ReadBool(const QString &AKey, bool ADefault)
{
    const std::optional<plat::TIniFile> ini = OpenForReading();
    if (!ini)
        return ADefault;
    const QString text = ini->ReadString(Section, AKey, QString()).trimmed();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (isNumber)
        return number != 0;
    for (const char *on : {"yes", "true"})
        if (text.compare(QLatin1String(on), Qt::CaseInsensitive) == 0)
            return true;
    for (const char *off : {"no", "false"})
        if (text.compare(QLatin1String(off), Qt::CaseInsensitive) == 0)
            return false;
    return ADefault;
}

void WriteBool(const QString &AKey, bool AValue)
{
    OpenForWriting().WriteBool(Section, AKey, AValue);
}

} // namespace

QString TOrviDevHabit::DevIniFileName()
{
    return DevFolder() + QStringLiteral("Dev.ini");
}

bool TOrviDevHabit::GetAllowUpdate()
{
    return ReadBool(QStringLiteral("AllowUpdate"), true);
}

void TOrviDevHabit::SetAllowUpdate(bool AEnable)
{
    WriteBool(QStringLiteral("AllowUpdate"), AEnable);
}

bool TOrviDevHabit::GetAllowLoadFormListHabit()
{
    return ReadBool(QStringLiteral("AllowLoadFormListHabit"), true);
}

void TOrviDevHabit::SetAllowLoadFormListHabit(bool AEnable)
{
    WriteBool(QStringLiteral("AllowLoadFormListHabit"), AEnable);
}

bool TOrviDevHabit::GetAllowLoadTempDataHabit()
{
    return ReadBool(QStringLiteral("AllowLoadTempHabit"), false);
}

void TOrviDevHabit::SetAllowLoadTempHabit(bool AEnable)
{
    WriteBool(QStringLiteral("AllowLoadTempHabit"), AEnable);
}

bool TOrviDevHabit::GetIsDeveloper()
{
    return ReadBool(QStringLiteral("Developer"), false);
}

void TOrviDevHabit::SetIsDeveloper(bool AValue)
{
    WriteBool(QStringLiteral("Developer"), AValue);
}

std::int32_t TOrviDevHabit::GetLogLevel()
{
    const std::optional<plat::TIniFile> ini = OpenForReading();
    return ini ? ini->ReadInteger(Section, QStringLiteral("LogLevel"), 0) : 0;
}

void TOrviDevHabit::SetLogLevel(std::int32_t AValue)
{
    OpenForWriting().WriteInteger(Section, QStringLiteral("LogLevel"), AValue);
}

// The switch is read back as written, so that setting it has an effect.
bool TOrviDevHabit::IsClientReleaseUser()
{
    return ReadBool(QStringLiteral("ClientUser"), false);
}

void TOrviDevHabit::SetIsClientReleaseUser(bool AValue)
{
    WriteBool(QStringLiteral("ClientUser"), AValue);
}
