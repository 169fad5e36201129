#include "OrviAppHabit.h"

#include "OrviException.h"
#include "OrviPath.h"

#include <IniFile.h>

#include <QtCore/QFileInfo>

#include <algorithm>

namespace OrviAppHabitImpl {

const QString BrowserForm = QStringLiteral("BrowserForm");
const QString NavigateView = QStringLiteral("NavigateView");

bool ReadBool(const QString &ASection, const QString &AKey, bool ADefault)
{
    const QString file = TOrviAppHabit::FileName();
    if (!QFileInfo::exists(file))
        return ADefault;
    return plat::TIniFile(file).ReadBool(ASection, AKey, ADefault);
}

void Check(bool AWritten)
{
    if (!AWritten)
        throw EOrviException(QStringLiteral("无法写入文件 ") + TOrviAppHabit::FileName());
}

void WriteBool(const QString &ASection, const QString &AKey, bool AValue)
{
    Check(plat::TIniFile(TOrviAppHabit::FileName()).WriteBool(ASection, AKey, AValue));
}

} // namespace OrviAppHabitImpl

using namespace OrviAppHabitImpl;

QString TOrviAppHabit::FileName()
{
    return TOrviPath::GetPathObj().GetOrviBOSPath() + QStringLiteral("App.ini");
}

bool TOrviAppHabit::IsMaximized()
{
    return ReadBool(BrowserForm, QStringLiteral("Maximized"), true);
}

void TOrviAppHabit::SetIsMaximized(bool AValue)
{
    WriteBool(BrowserForm, QStringLiteral("Maximized"), AValue);
}

bool TOrviAppHabit::IsShowSetShowAddressTool()
{
    return ReadBool(BrowserForm, QStringLiteral("ShowAddressTool"), true);
}

void TOrviAppHabit::SetShowAddressTool(bool AValue)
{
    WriteBool(BrowserForm, QStringLiteral("ShowAddressTool"), AValue);
}

bool TOrviAppHabit::IsShowLoadUrl()
{
    return ReadBool(BrowserForm, QStringLiteral("ShowLoadUrl"), true);
}

void TOrviAppHabit::SetShowLoadUrl(bool AValue)
{
    WriteBool(BrowserForm, QStringLiteral("ShowLoadUrl"), AValue);
}

bool TOrviAppHabit::IsShowNavigateView()
{
    return ReadBool(BrowserForm, QStringLiteral("ShowNavigateView"), true);
}

void TOrviAppHabit::SetShowNavigateView(bool AValue)
{
    WriteBool(BrowserForm, QStringLiteral("ShowNavigateView"), AValue);
}

int TOrviAppHabit::GetNavigateViewWidth()
{
    const QString file = FileName();
    if (!QFileInfo::exists(file))
        return 200;
    return std::min(plat::TIniFile(file).ReadInteger(NavigateView, QStringLiteral("Width"), 200), 500);
}

void TOrviAppHabit::SetNavigateViewWidth(int AValue)
{
    Check(plat::TIniFile(FileName()).WriteInteger(NavigateView, QStringLiteral("Width"), AValue));
}

bool TOrviAppHabit::IsNavigateViewMinimized()
{
    return !ReadBool(NavigateView, QStringLiteral("Maximized"), true);
}

void TOrviAppHabit::SetNavigateViewMinimized(bool AValue)
{
    WriteBool(NavigateView, QStringLiteral("Maximized"), !AValue);
}
