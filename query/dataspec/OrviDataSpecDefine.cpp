/*
 * Handles the keys common to the data interfaces, creates the definition object for a kind number
 * and words the not-found messages. Loading starts in ReadDataSpec, which picks the class from
 * "type", hands over the privilege list and then lets the object read its own JSON. Reading and
 * writing both run the template header step before the data interface keys, and later steps
 * replace what the header step left. The raising and the showing report share one formatter, so
 * their texts stay equal.
 */
#include "OrviDataSpecDefine.h"

#include "OrviAutoCodeDefine.h"
#include "OrviDropListDataSpecDefine.h"
#include "OrviException.h"
#include "OrviListDataSpecDefine.h"
#include "OrviReporter.h"
#include "OrviTreeSelectDataSpecDefine.h"

// ReadSpecKeys runs second, so the name it sets wins over one set by the header step.
void TOrviDataSpecDefine::ReadFormKeys(const plat::JsonPtr &AFormJo)
{
    TOrviBaseTemplate::ReadFormKeys(AFormJo);
    ReadSpecKeys(AFormJo);
}

void TOrviDataSpecDefine::WriteFormKeys(const plat::JsonPtr &AFormJo) const
{
    TOrviBaseTemplate::WriteFormKeys(AFormJo);
    // Server queries are not catalogue entries, so they carry no catalogue link.
    AFormJo->Remove(QStringLiteral("catalogHref"));
    SaveSpecKeys(AFormJo);
}

void TOrviDataSpecDefine::SaveSpecKeys(const plat::JsonPtr &AJson) const
{
    // Set keeps the position of the header's type text, which this replaces.
    AJson->SetInteger(QStringLiteral("type"), GetDataSpecType());
    AJson->SetString(QStringLiteral("name"), GetName());
    AJson->SetString(QStringLiteral("ownerName"), OwnerName);
    AJson->SetString(QStringLiteral("ownerId"), OwnerId);
    AJson->SetInteger(QStringLiteral("accessPrivilege"), AccessPrivilege);
    AJson->SetBoolean(QStringLiteral("dontInheritedPolicy"), DontInheritedPolicy);
}

void TOrviDataSpecDefine::ReadSpecKeys(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    SetName(AJson->GetString(QStringLiteral("name")));
    OwnerName = AJson->GetString(QStringLiteral("ownerName"));
    // The id passes through AdjuestFormId only on reading; SaveSpecKeys writes OwnerId just as it
    // is held.
    OwnerId = AdjuestFormId(AJson->GetString(QStringLiteral("ownerId")));
    FDataSpecSysName = AJson->GetString(QStringLiteral("systemName"));
    DontInheritedPolicy = AJson->GetBoolean(QStringLiteral("dontInheritedPolicy"));
    // Only the number of apPrivate, 1, reads as private. Another number, such as 7, becomes public
    // instead of an invalid enum value.
    AccessPrivilege = AJson->GetInteger(QStringLiteral("accessPrivilege")) == apPrivate ? apPrivate : apPublic;
}

namespace OrviDataSpecDefineImpl {

// Takes the raw 64-bit number rather than the enum, so an unknown kind reaches the default branch
// unchanged.
std::unique_ptr<TOrviDataSpecDefine> NewDefine(std::int64_t AKind)
{
    switch (AKind) {
    case lrtSystemVariant:
        // RaiseOrviError does not return, so this case needs no break and cannot run on into the
        // automatic number.
        RaiseOrviError(QStringLiteral("系统变量数据接口无法创建定义对象"));
    case lrtAutoCode:
        return std::make_unique<TOrviAutoCodeDefine>();
    case lrtDropList:
        return std::make_unique<TOrviDropListDataSpecDefine>();
    case lrtListSelect:
        return std::make_unique<TOrviListSelectDefine>();
    case lrtTreeSelect:
        return std::make_unique<TOrviTreeSelectDataSpecDefine>();
    default:
        // Numbers beyond the kinds have no caption.
        RaiseOrviError(QStringLiteral("数据接口还未有实现对象的构建，请联系开发人员检查！"));
    }
}

} // namespace OrviDataSpecDefineImpl

std::unique_ptr<TOrviDataSpecDefine> TOrviDataSpecReader::ReadDataSpec(const plat::JsonPtr &ADataSpecJo,
                                                                       TOrviTemplatePrivilegeList *APrivilegeList)
{
    // A null object and one without "type" both give a null result, which callers must check; an
    // unsupported kind raises instead.
    const plat::JsonPtr type = ADataSpecJo ? ADataSpecJo->Get(QStringLiteral("type")) : plat::JsonPtr();
    if (!type)
        return nullptr;
    std::unique_ptr<TOrviDataSpecDefine> result = OrviDataSpecDefineImpl::NewDefine(type->AsInteger());
    // Must come before ReadFromJson, so that a kind that passes the list on has it while its keys
    // are read.
    result->InitOwnerPrivilegeList(APrivilegeList);
    result->ReadFromJson(ADataSpecJo);
    return result;
}

// The global test comes first, then the own template. Each pattern is filled by one arg call with
// all texts, so a caption that contains "%1" is not substituted again.
QString FormatDataSpecNotFound(const QString &ATemplateName, const QString &ATemplateId, const QString &ASpecName,
                               const QString &ASpecCaption, TOrviDataSpecType AType, const QString &AReason)
{
    const QString kind = GetDataSpecTypeCaption(AType);
    if (TOrviTemplateIDHelper::IsGlobelTemplate(ATemplateId))
        return QStringLiteral("全局%1类型的数据接口[%2](内部Id:%3)未找到, 原因:%4!")
            .arg(kind, ASpecCaption, ASpecName, AReason);
    if (TOrviTemplateIDHelper::IsSelfTemplate(ATemplateId))
        return QStringLiteral("本模板%1类型的数据接口[%2](内部Id:%3)未找到, 原因:%4!")
            .arg(kind, ASpecCaption, ASpecName, AReason);
    // Only this wording names the template, which shifts the places: %1 is the template and %2 the
    // kind.
    return QStringLiteral("模板[%1]%2类型的数据接口[%3](内部Id:%4)未找到，原因:%5")
        .arg(ATemplateName, kind, ASpecCaption, ASpecName, AReason);
}

void RaiseDataSpecNotFound(const QString &ATemplateName, const QString &ATemplateId, const QString &ASpecName,
                           const QString &ASpecCaption, TOrviDataSpecType AType, const QString &AReason)
{
    RaiseOrviError(FormatDataSpecNotFound(ATemplateName, ATemplateId, ASpecName, ASpecCaption, AType, AReason));
}

void ShowDataSpecNotFoundHint(const QString &ATemplateName, const QString &ATemplateId, const QString &ASpecName,
                              const QString &ASpecCaption, TOrviDataSpecType AType, const QString &AReason)
{
    // Unlike RaiseDataSpecNotFound, this returns, so the caller goes on after the message.
    OrviReporter().ShowMessage(
        TOrviMsgKind::Information,
        FormatDataSpecNotFound(ATemplateName, ATemplateId, ASpecName, ASpecCaption, AType, AReason));
}
