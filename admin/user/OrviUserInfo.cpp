/*
 * Converts a user record from and to the server's JSON. ReadFromJson fills the plain fields and
 * then hands the roles, departments and security settings their part; SaveToJson builds a new
 * object in the same way. What is sent depends on IsNew(), which WriteCredentials checks, and on
 * the main department, which WriteDepartments settles.
 */
#include "OrviUserInfo.h"

#include "OrviUserCipher.h"

void TOrviUserInfo::ReadFromJson(const plat::JsonPtr &AFormJson)
{
    ReadFormKeys(AFormJson);
    // Cleared before the null check, so a password typed for an earlier record does not survive a
    // read, not even one without data.
    FPassword.clear();
    if (!AFormJson)
        return;
    FDefAuthType =
        AFormJson->GetString(QStringLiteral("defaultAuthType")).compare(u"cloudAccount", Qt::CaseInsensitive) == 0
            ? datCloudAccount
            : datLocalAccount;
    FCode = AFormJson->GetString(QStringLiteral("code"));
    FCmcAccount = AFormJson->GetString(QStringLiteral("cmcAccount"));
    FIsDisabled = AFormJson->GetBoolean(QStringLiteral("disabled"));
    FOnlyCloudAuthLogin = AFormJson->GetBoolean(QStringLiteral("onlyCloudAuthLogin"));
    AFormJson->ReadString(QStringLiteral("name"), FName);
    AFormJson->ReadString(QStringLiteral("account"), FAccount);
    AFormJson->ReadString(QStringLiteral("phone"), FPhone);
    AFormJson->ReadString(QStringLiteral("email"), FEmail);
    FRoleManager.ReadFromJson(AFormJson->Get(QStringLiteral("roleList")));
    ReadDepartments(AFormJson);
    FSecurity.ReadJosn(AFormJson);
}

void TOrviUserInfo::ReadDepartments(const plat::JsonPtr &AFormJson)
{
    FDepartList.ReadFromJson(AFormJson->Get(QStringLiteral("orgList")));
    if (FDepartList.Count() == 0)
        return;
    // Searches the list read just above, so the order matters. An id that is not in the list ends
    // the method before a main department or main post is set.
    TOrviDepartmentRef *main = FDepartList.FindByID(AFormJson->GetString(QStringLiteral("mainDepartmentId")));
    if (!main)
        return;
    FDepartList.SetMainDepartment(main);
    main->SetMainPost(main->FindPostByID(AFormJson->GetString(QStringLiteral("mainPostId"))));
}

plat::JsonPtr TOrviUserInfo::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    WriteFormKeys(result);
    result->SetString(QStringLiteral("code"), FCode);
    result->SetBoolean(QStringLiteral("disabled"), FIsDisabled);
    result->SetString(QStringLiteral("cmcAccount"), FCmcAccount);
    result->SetString(QStringLiteral("name"), FName);
    WriteCredentials(result);
    if (FOnlyCloudAuthLogin)
        result->SetBoolean(QStringLiteral("onlyCloudAuthLogin"), true);
    result->SetString(QStringLiteral("phone"), FPhone);
    result->SetString(QStringLiteral("email"), FEmail);
    result->Set(QStringLiteral("roleList"), FRoleManager.SaveToJson());
    WriteDepartments(result);
    // The security settings become keys of this same object. A setting without a JSON word raises
    // here, and then no record is returned.
    FSecurity.SaveJosn(result);
    return result;
}

void TOrviUserInfo::WriteCredentials(const plat::JsonPtr &AFormJson) const
{
    if (IsNew() && FOnlyCloudAuthLogin)
        return;
    if (IsNew())
        AFormJson->SetString(QStringLiteral("account"), TOrviUserCipher::EncryptAccount(FAccount));
    // For an existing user an empty FPassword means "unchanged": the key is left out instead of
    // sending the digest of an empty text.
    if (IsNew() || !FPassword.isEmpty())
        AFormJson->SetString(QStringLiteral("password"), TOrviUserCipher::EncryptPWD(FPassword, lhtMD5));
}

void TOrviUserInfo::WriteDepartments(const plat::JsonPtr &AFormJson) const
{
    if (FDepartList.Count() == 0)
        return;
    TOrviDepartmentRef *main = FDepartList.FindMainDepartment();
    // The mark stays in the record, so a second save finds the same main department. With
    // departments A and B and neither marked, A is marked and its id becomes mainDepartmentId.
    if (!main) {
        main = FDepartList.First();
        FDepartList.SetMainDepartment(main);
    }
    AFormJson->Set(QStringLiteral("orgList"), FDepartList.SaveToJson());
    AFormJson->SetString(QStringLiteral("mainDepartmentId"), main->FID);
    if (const TOrviPostRef *post = main->FindMainPost())
        AFormJson->SetString(QStringLiteral("mainPostId"), post->FID);
}
