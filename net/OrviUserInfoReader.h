#pragma once
// The saved logins of one platform server (and of the member account under
// the pseudo server "OrviVIP"): Custom.ini in the server's user folder,
// section "User" with one account=account line per login, most recent
// first, and per account a section holding "Pwd", the remembered password
// sealed for this user (plat::Protect), empty when none is remembered.
//
// In memory, and through GetJson and SetJson, the logins are a JSON array of
// {"account", "password"} in file order with the plain password or "".
//
// The file is private (0600 in a folder 0700) and written whole to a
// temporary file renamed over the old. A password that does not open reads
// as empty; an older file's password scrambled with DES is read with the
// deployment's LegacyPasswordKey and sealed at the next write.

#include "OrviPersistentIntfs.h"
#include "spInterfacedObject.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

class IOrviUserInfoReader : public virtual IOrviReader
{
public:
    virtual std::int32_t GetCount() = 0;
    virtual QString GetAccount(std::int32_t AIndex) = 0;
    virtual bool GetRemember(const QString &AAccount) = 0;
    virtual bool GetRememberFromIndex(std::int32_t AIndex) = 0;
    virtual QString GetPassword(const QString &AAccount) = 0;
    virtual QString GetPasswordFromIndex(std::int32_t AIndex) = 0;
    // Searches from the last login, ignoring case; -1 when none matches.
    virtual std::int32_t IndexOfAccount(const QString &AAccount) = 0;
    // Adds the accounts from the last to the first.
    virtual void EnumAccounts(QStringList &AList) = 0;
};

class TOrviUserInfoReader : public TspInterfacedObject, public IOrviUserInfoReader
{
public:
    // Reads the file now; a missing file gives no logins.
    explicit TOrviUserInfoReader(const QString &AFileName);

    plat::JsonPtr GetJson() override { return FUserInfoJO; }
    std::int32_t GetCount() override;
    QString GetAccount(std::int32_t AIndex) override;
    bool GetRemember(const QString &AAccount) override;
    bool GetRememberFromIndex(std::int32_t AIndex) override;
    QString GetPassword(const QString &AAccount) override;
    QString GetPasswordFromIndex(std::int32_t AIndex) override;
    std::int32_t IndexOfAccount(const QString &AAccount) override;
    void EnumAccounts(QStringList &AList) override;

private:
    QString Field(std::int32_t AIndex, const QString &AName) const;

    QString FFileName;
    plat::JsonPtr FUserInfoJO;
};

class TOrviUserInfoWriter : public TspInterfacedObject, public IOrviWriter
{
public:
    explicit TOrviUserInfoWriter(const QString &AFileName) : FFileName(AFileName) {}

    // Elements without an account are dropped; with no account left (or a
    // value that is no array) the file is removed. Raises EOrviException
    // when the file cannot be written or removed.
    void SetJson(const plat::JsonPtr &AJson) override;

private:
    QString FFileName;
};

// The saved-login file of a server: its address normalised, with a "/" at
// its end, in the user folder of that server.
QString UserInfoFileName(const QString &AServiceURL);
TspRef<IOrviUserInfoReader> CreateUserInfoReader(const QString &AServiceURL);
TspRef<IOrviWriter> CreateUserInfoWriter(const QString &AServiceURL);
