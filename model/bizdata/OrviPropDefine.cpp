#include "OrviPropDefine.h"

#include "Exception.h"
#include "OrviBizClass.h"
#include "OrviException.h"
#include "OrviReporter.h"

namespace OrviPropDefineP {

// Letters (of any script) or "_" first, then letters, digits or "_".
bool IsValidIdent(const QString &AName)
{
    if (AName.isEmpty() || !(AName[0].isLetter() || AName[0] == u'_'))
        return false;
    for (const QChar c : AName)
        if (!(c.isLetterOrNumber() || c == u'_'))
            return false;
    return true;
}

} // namespace OrviPropDefineP

void TOrviPropDefine::StoreCaption(const QString &ACaption)
{
    FCaption = ACaption;
    if (FCaptionWatcher)
        FCaptionWatcher->CaptionChanged(this);
}

QString TOrviPropDefine::DisplayName() const
{
    return FFriendlyName.isEmpty() ? FCaption : FFriendlyName;
}

void TOrviPropDefine::SetCaption(const QString &AValue)
{
    const QString caption = AValue.trimmed();
    if (caption == FCaption)
        return;
    if (FCaptionUnique && !FCaptionUnique->IsUniqueCaption(this, caption))
        throw EPlainError(QStringLiteral("属性%1出现重名").arg(caption));
    StoreCaption(caption);
}

void TOrviPropDefine::BareSetCaption(const QString &AValue)
{
    StoreCaption(AValue);
}

QString TOrviPropDefine::SafeSetCaption(const QString &AValue)
{
    QString caption = AValue.trimmed();
    if (caption != FCaption && FCaptionUnique)
        caption = FCaptionUnique->GetUniqueCaption(this, caption);
    StoreCaption(caption);
    return caption;
}

void TOrviPropDefine::ReadName(const QString &AName)
{
    if (OrviPropDefineP::IsValidIdent(AName))
        SetName(AName);
    else
        OrviReporter().ShowMessage(TOrviMsgKind::Warning,
                                   QStringLiteral("无效数据项名[%1],请联系开发人员检查!").arg(AName));
}

void TOrviPropDefine::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson || AJson->IsNull()) {
        SetName(QString());
        StoreCaption(QString());
        FFriendlyName.clear();
        return;
    }
    StoreCaption(AJson->GetString(QStringLiteral("caption")));
    QString name;
    if (AJson->ReadString(QStringLiteral("name"), name))
        ReadName(name);
    FFriendlyName = AJson->GetString(QStringLiteral("friendlyName"));
}

plat::JsonPtr TOrviPropDefine::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("caption"), FCaption);
    result->SetString(QStringLiteral("name"), Name());
    result->SetString(QStringLiteral("friendlyName"), FFriendlyName);
    return result;
}

bool TOrviField::IsStateField(const QString &AKind)
{
    return AKind.compare(u"stateField", Qt::CaseInsensitive) == 0;
}

TOrviFieldType TOrviField::GetValueFieldType(const QString &ACaption, const plat::JsonPtr &AValue)
{
    QString reason = QStringLiteral("json值为空");
    if (AValue) {
        switch (AValue->Kind()) {
        case plat::TJsonKind::String:
            return lftString;
        case plat::TJsonKind::Boolean:
            return lftBoolean;
        case plat::TJsonKind::Double:
            return lftFloat;
        case plat::TJsonKind::Integer:
            return lftInteger;
        case plat::TJsonKind::Object:
            reason = QStringLiteral("不支持对象");
            break;
        case plat::TJsonKind::Array:
            reason = QStringLiteral("不支持数组");
            break;
        case plat::TJsonKind::Null:
            break;
        }
    }
    RaiseOrviErrorFmt(QStringLiteral("转换%1的Json类型到数据项类型时出错: %2"), ACaption, reason);
}

void TOrviField::ReadFromJson(const plat::JsonPtr &AJson)
{
    TOrviPropDefine::ReadFromJson(AJson);
    if (!AJson || AJson->IsNull()) {
        FFieldType = lftString;
        return;
    }
    std::int64_t type = 0;
    if (AJson->ReadInteger(QStringLiteral("type"), type))
        FFieldType = OrviFieldTypeOf(type);
}

plat::JsonPtr TOrviField::SaveToJson() const
{
    plat::JsonPtr result = TOrviPropDefine::SaveToJson();
    result->SetInteger(QStringLiteral("type"), FFieldType);
    result->SetString(QStringLiteral("fieldKind"),
                      GetFieldKind() == lfkState ? QStringLiteral("stateField") : QStringLiteral("dataField"));
    return result;
}
