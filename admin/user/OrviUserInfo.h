#pragma once
// One platform user as the user administration reads and writes it: base
// data, the local account, a new password (plain text, set only by the
// editing view and never read from the server), roles, departments with
// posts and the login restrictions. The account and password travel
// enciphered, as the server expects.

#include "OrviDepartment.h"
#include "OrviForm.h"
#include "OrviRole.h"
#include "OrviUserSecurity.h"

#include <cstdint>

enum TOrviDefAuthType : std::uint8_t { datCloudAccount, datLocalAccount };

class TOrviUserInfo : public TOrviForm
{
public:
    void ReadFromJson(const plat::JsonPtr &AFormJson) override;
    // A new user sends its account and password unless it logs in only
    // through the cloud; an existing one sends a password only when one was
    // set. Without a main department the first one becomes the main one.
    plat::JsonPtr SaveToJson() const override;

    QString FName;
    QString FAccount;
    QString FPassword;
    QString FPhone;
    QString FEmail;
    TOrviRoleManager FRoleManager;
    TOrviUserSecurity FSecurity;
    QString FCode;
    QString FCmcAccount;
    // Mutable: writing a record without a main department marks the first.
    mutable TOrviDepartmentRefManager FDepartList;
    bool FIsDisabled = false;
    bool FOnlyCloudAuthLogin = false;
    TOrviDefAuthType FDefAuthType = datLocalAccount;

private:
    void ReadDepartments(const plat::JsonPtr &AFormJson);
    void WriteCredentials(const plat::JsonPtr &AFormJson) const;
    void WriteDepartments(const plat::JsonPtr &AFormJson) const;
};
