#include "OrviUserInfoReader.h"

#include "FileLog.h"
#include "OrviDes.h"
#include "OrviPath.h"
#include "OrviPlatformSettings.h"
#include "OrviPrivateIni.h"
#include "OrviServiceAddress.h"

#include <CodePage.h>
#include <IniFile.h>
#include <Protect.h>

#include <QtCore/QFileInfo>

namespace {

const QString kUserSection = QStringLiteral("User");
const QString kPwd = QStringLiteral("Pwd");
const QString kAccount = QStringLiteral("account");
const QString kPassword = QStringLiteral("password");

// A password written by an older client, scrambled with DES under the
// deployment's legacy key; without that key it cannot be read.
QString LegacyPassword(const QString &AValue)
{
    const QString key = TOrviPlatformSettings::Current().LegacyPasswordKey();
    if (key.isEmpty())
        return QString();
    try {
        return plat::FromAnsi(DesDecryptAnsiFromHex(AValue.toLatin1(), plat::ToAnsi(key)));
    } catch (...) {
        return QString();
    }
}

QString ReadPassword(const QString &AValue)
{
    if (AValue.isEmpty())
        return QString();
    if (const auto plain = plat::Unprotect(AValue))
        return *plain;
    return LegacyPassword(AValue);
}

plat::JsonPtr ReadLogins(const QString &AFileName)
{
    plat::JsonPtr logins = plat::TJsonNode::Array();
    if (!QFileInfo::exists(AFileName))
        return logins;
    const plat::TIniFile ini(AFileName);
    for (const QString &key : ini.ReadSection(kUserSection)) {
        const QString account = key.trimmed();
        if (account.isEmpty())
            continue;
        plat::JsonPtr login = plat::TJsonNode::Object();
        login->SetString(kAccount, account);
        login->SetString(kPassword, ReadPassword(ini.ReadString(account, kPwd, QString())));
        logins->Append(login);
    }
    return logins;
}

void WriteLogin(plat::TIniFile &AIni, const QString &AAccount, const QString &APassword)
{
    // An account that an INI line cannot hold (a line break, a leading "[")
    // is left out rather than written so that it reads back as another.
    if (!AIni.WriteString(kUserSection, AAccount, AAccount)
        || !AIni.WriteString(AAccount, kPwd, ProtectedValue(APassword, QStringLiteral("Custom.ini Pwd")))) {
        AIni.DeleteKey(kUserSection, AAccount);
        WriteLog(QStringLiteral("Custom.ini: an account that cannot be written was left out"), TLogLevel::Warn);
    }
}

} // namespace

TOrviUserInfoReader::TOrviUserInfoReader(const QString &AFileName)
    : FFileName(AFileName), FUserInfoJO(ReadLogins(AFileName))
{
}

std::int32_t TOrviUserInfoReader::GetCount()
{
    return FUserInfoJO->Count();
}

QString TOrviUserInfoReader::Field(std::int32_t AIndex, const QString &AName) const
{
    const plat::JsonPtr login = FUserInfoJO->At(AIndex);
    return login ? login->GetString(AName) : QString();
}

QString TOrviUserInfoReader::GetAccount(std::int32_t AIndex)
{
    return Field(AIndex, kAccount);
}

bool TOrviUserInfoReader::GetRemember(const QString &AAccount)
{
    return !GetPassword(AAccount).isEmpty();
}

bool TOrviUserInfoReader::GetRememberFromIndex(std::int32_t AIndex)
{
    return !GetPasswordFromIndex(AIndex).isEmpty();
}

QString TOrviUserInfoReader::GetPassword(const QString &AAccount)
{
    return Field(IndexOfAccount(AAccount), kPassword);
}

QString TOrviUserInfoReader::GetPasswordFromIndex(std::int32_t AIndex)
{
    return Field(AIndex, kPassword);
}

std::int32_t TOrviUserInfoReader::IndexOfAccount(const QString &AAccount)
{
    for (std::int32_t i = GetCount() - 1; i >= 0; --i) {
        if (GetAccount(i).compare(AAccount, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TOrviUserInfoReader::EnumAccounts(QStringList &AList)
{
    for (std::int32_t i = GetCount() - 1; i >= 0; --i)
        AList.append(GetAccount(i));
}

void TOrviUserInfoWriter::SetJson(const plat::JsonPtr &AJson)
{
    std::vector<std::pair<QString, QString>> logins;
    if (AJson && AJson->IsKind(plat::TJsonKind::Array)) {
        for (const plat::JsonPtr &item : AJson->Elements()) {
            const QString account = item->GetString(kAccount);
            if (!account.isEmpty())
                logins.emplace_back(account, item->GetString(kPassword));
        }
    }
    if (logins.empty()) {
        RemovePrivateIni(FFileName);
        return;
    }
    SavePrivateIni(FFileName, [&logins](plat::TIniFile &AIni) {
        for (const auto &[account, password] : logins)
            WriteLogin(AIni, account, password);
    });
}

QString UserInfoFileName(const QString &AServiceURL)
{
    QString url = TOrviServiceAddress::GetValidServiceURL(AServiceURL);
    if (!url.endsWith(u'/') && !url.endsWith(u'\\'))
        url += u'/';
    return TOrviPath::GetPathObj().GetCustomConf(url);
}

TspRef<IOrviUserInfoReader> CreateUserInfoReader(const QString &AServiceURL)
{
    return spNew<TOrviUserInfoReader>(UserInfoFileName(AServiceURL));
}

TspRef<IOrviWriter> CreateUserInfoWriter(const QString &AServiceURL)
{
    return spNew<TOrviUserInfoWriter>(UserInfoFileName(AServiceURL));
}
