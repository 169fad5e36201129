#include "OrviUserFormListHabit.h"

#include "OrviNameHelper.h"
#include "OrviUserHabit_p.h"
#include "OvriUserFormHabit.h"

#include <IniFile.h>

#include <QtCore/QFile>

#include <array>

namespace {

const QString DataSpecSection = QStringLiteral("DataSpecSelectView");
const QString DataSpecKey = QStringLiteral("IsQueryEditDataSpecInTemplate");

QString Extension(TOrviFormListHabitType AKind)
{
    static const std::array<QString, 5> extensions{QStringLiteral(".ini"), QStringLiteral(".listspec"),
                                                   QStringLiteral(".query"), QStringLiteral(".marker"),
                                                   QStringLiteral(".form")};
    return extensions.at(std::size_t(AKind));
}

} // namespace

QString TOrviUserFormListHabit::GetFormListHabitFolderPath(IOrviSessionInfo &ALogin, TOrviFormListHabitType)
{
    return OrviUserHabit::UserPath(ALogin) + QStringLiteral("FormList");
}

QString TOrviUserFormListHabit::GetFormListHabitFile(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                     TOrviFormListHabitType AKind)
{
    return OrviUserHabit::UserFolder(ALogin, QStringLiteral("FormList")) + TOrviNameHelper::FixedFolderName(ATemplate)
           + Extension(AKind);
}

void TOrviUserFormListHabit::DeleteFormListHabit(IOrviSessionInfo &ALogin, const QString &ATemplate,
                                                 TOrviFormListHabitType AKind)
{
    QFile::remove(GetFormListHabitFile(ALogin, ATemplate, AKind));
}

bool TOrviUserFormListHabit::IsQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin)
{
    return plat::TIniFile(TOvriUserFormHabit::UserFormIni(ALogin)).ReadBool(DataSpecSection, DataSpecKey, false);
}

void TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(IOrviSessionInfo &ALogin, bool AValue)
{
    plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(ALogin));
    OrviUserHabit::CheckWritten(ini, ini.WriteBool(DataSpecSection, DataSpecKey, AValue));
}
