#include "OrviForeignSourceTemplate.h"

#include "OrviClientFormulaHelper.h"
#include "OrviTemplatePrivilege.h"
#include "OrviUserCipher.h"

#include <QtCore/QStringList>

void TOrviApiSourceConfig::SetParam(const QString &AName, const QString &AValue)
{
    auto item = std::find_if(FParamInfo.begin(), FParamInfo.end(), [&](const TParam &AParam) {
        return AParam.first.compare(AName, Qt::CaseInsensitive) == 0;
    });
    if (AValue.isEmpty()) {
        if (item != FParamInfo.end())
            FParamInfo.erase(item);
    } else if (item != FParamInfo.end()) {
        item->second = AValue;
    } else {
        FParamInfo.emplace_back(AName, AValue);
    }
}

void TOrviApiSourceConfig::SaveToJson(const plat::JsonPtr &AParentJo)
{
    plat::JsonPtr config = plat::TJsonNode::Object();
    AParentJo->Set(QStringLiteral("apiSourceConfig"), config);
    config->SetString(QStringLiteral("account"), Account);
    if (PasswordChanged) {
        PassWord = TOrviUserCipher::EncryptPWD(PassWord, lhtMD5);
        PasswordChanged = false;
    }
    config->SetString(QStringLiteral("password"), PassWord);
    config->SetString(QStringLiteral("appKey"), AppKey);
    config->SetString(QStringLiteral("appName"), AppName);
    config->SetString(QStringLiteral("apiSourceName"), ApiSourceName);
    plat::JsonPtr params = plat::TJsonNode::Object();
    for (const auto &[name, value] : FParamInfo)
        params->SetString(name, value);
    config->Set(QStringLiteral("apiSourceParamInfo"), params);
}

void TOrviApiSourceConfig::ReadFromJson(const plat::JsonPtr &AParentJo)
{
    FParamInfo.clear();
    PasswordChanged = false;
    const plat::JsonPtr config = AParentJo->Get(QStringLiteral("apiSourceConfig"));
    if (!config || !config->IsKind(plat::TJsonKind::Object))
        return;
    Account = config->GetString(QStringLiteral("account"));
    PassWord = config->GetString(QStringLiteral("password"));
    AppKey = config->GetString(QStringLiteral("appKey"));
    AppName = config->GetString(QStringLiteral("appName"));
    ApiSourceName = config->GetString(QStringLiteral("apiSourceName"));
    const plat::JsonPtr params = config->Get(QStringLiteral("apiSourceParamInfo"));
    if (!params || !params->IsKind(plat::TJsonKind::Object))
        return;
    for (const plat::TJsonMember &member : params->Members())
        SetParam(member.Key, member.Value ? member.Value->AsString() : QString());
}

void TOrviDBConfig::SaveToJson(const plat::JsonPtr &AParentJo)
{
    plat::JsonPtr config = plat::TJsonNode::Object();
    config->SetString(QStringLiteral("type"), DBType);
    config->SetString(QStringLiteral("dataBaseName"), DataBaseName);
    config->SetBoolean(QStringLiteral("anonymous"), Anonymous);
    config->SetString(QStringLiteral("host"), Host);
    config->SetString(QStringLiteral("port"), Port);
    config->SetString(QStringLiteral("user"), User);
    config->SetString(QStringLiteral("password"), PassWord);
    AParentJo->Set(QStringLiteral("dataSourceConfig"), config);
}

void TOrviDBConfig::ReadFromJson(const plat::JsonPtr &AParentJo)
{
    const plat::JsonPtr config = AParentJo->Get(QStringLiteral("dataSourceConfig"));
    if (!config || !config->IsKind(plat::TJsonKind::Object))
        return;
    DBType = config->GetString(QStringLiteral("type"));
    DataBaseName = config->GetString(QStringLiteral("dataBaseName"));
    Anonymous = config->GetBoolean(QStringLiteral("anonymous"));
    Host = config->GetString(QStringLiteral("host"));
    Port = config->GetString(QStringLiteral("port"));
    User = config->GetString(QStringLiteral("user"));
    PassWord = config->GetString(QStringLiteral("password"));
}

TOrviForeignSourceTemplate::TOrviForeignSourceTemplate(std::unique_ptr<TOrviForeignSourceConfig> AConfig)
    : FPrivilegeManager(std::make_unique<TOrviTemplatePrivilegeList>(nullptr)), FSourceConfig(std::move(AConfig))
{
}

TOrviForeignSourceTemplate::~TOrviForeignSourceTemplate() = default;

plat::JsonPtr TOrviForeignSourceTemplate::SaveToJson() const
{
    plat::JsonPtr result = TOrviTemplate::SaveToJson();
    FSourceConfig->SaveToJson(result);
    result->SetString(QStringLiteral("type"), GetTemplateType());
    result->SetInteger(QStringLiteral("imageIndex"), 39);
    result->SetString(QStringLiteral("formViewClassId"), QStringLiteral("rangeFormView"));
    result->SetString(QStringLiteral("formListViewClassId"), QStringLiteral("formListGridView"));
    result->SetString(QStringLiteral("formStyle"), QStringLiteral("dlg"));
    result->Set(QStringLiteral("clientFormula"), BuildSourceClientFormula());
    result->Set(QStringLiteral("privilegeList"), FPrivilegeManager->SaveToJson());
    return result;
}

void TOrviForeignSourceTemplate::ReadFromJson(const plat::JsonPtr &ADBSourceDefineJo)
{
    if (!ADBSourceDefineJo || !ADBSourceDefineJo->IsKind(plat::TJsonKind::Object))
        return;
    TOrviTemplate::ReadFromJson(ADBSourceDefineJo);
    FSourceConfig->ReadFromJson(ADBSourceDefineJo);
    if (const plat::JsonPtr privileges = ADBSourceDefineJo->Get(QStringLiteral("privilegeList")))
        FPrivilegeManager->ReadFromJson(privileges);
}

TOrviApiSourceDefine::TOrviApiSourceDefine() : TOrviForeignSourceTemplate(std::make_unique<TOrviApiSourceConfig>()) {}

plat::JsonPtr TOrviApiSourceDefine::BuildSourceClientFormula() const
{
    return TOrviClientFormulaHelper::BuildForeignSourceClientFormula(
        QStringLiteral("外部API表单定义"),
        {QStringLiteral("dataSourceName=templateName"), QStringLiteral("remoteTemplate=本表单.模板名")});
}

TOrviForeignDBSourceDefine::TOrviForeignDBSourceDefine()
    : TOrviForeignSourceTemplate(std::make_unique<TOrviDBConfig>())
{
}

plat::JsonPtr TOrviForeignDBSourceDefine::BuildSourceClientFormula() const
{
    return TOrviClientFormulaHelper::BuildForeignSourceClientFormula(
        QStringLiteral("外部表单定义"), {QStringLiteral("dataSourceName=templateName"), QStringLiteral("tableName=表名")});
}
