#include "OrviBizClass.h"

#include "OrviPropDefine.h"

QString TOrviBizTemplateHelper::BuildTablePath(const IOrviBizTemplate *ATemplate,
                                               const IOrviBizTemplate *ALocalTemplate, const IOrviBizClass *ABizClass,
                                               const QString &ALocalTempName)
{
    if (!ATemplate || !ABizClass)
        return {};
    if (ALocalTemplate && ATemplate->IsSame(ALocalTemplate))
        return ABizClass->GetPath(ALocalTempName);
    return ABizClass->GetPath(QString());
}

bool TOrviBizTemplateHelper::GetBizClass(const TOrviField *AField, IOrviBizClass *&AOwner)
{
    const auto holds = [AField](const IOrviBizClass &AClass) {
        for (int i = 0; i < AClass.GetBasePropDefineCount(); ++i)
            if (AClass.GetBasePropDefine(i) == AField)
                return true;
        return false;
    };
    if (!AOwner)
        return false;
    if (holds(*AOwner))
        return true;
    for (int i = 0; i < AOwner->GetObjPropDefineCount(); ++i) {
        const TOrviObjectField *child = AOwner->GetObjPropDefine(i);
        if (child && child->BizClass() && holds(*child->BizClass())) {
            AOwner = child->BizClass();
            return true;
        }
    }
    return false;
}

bool TOrviBizTemplateHelper::HasDetailTable(const IOrviBizTemplate *ATemplate)
{
    return ATemplate && ATemplate->GetObjPropDefineCount() > 0;
}

bool TOrviBizTemplateHelper::HasFormFillDetailTable(const IOrviBizTemplate *ATemplate)
{
    if (!HasDetailTable(ATemplate))
        return false;
    if (ATemplate->FindBizClassByCaption(QStringLiteral("附件")))
        return ATemplate->GetObjPropDefineCount() > 1;
    return true;
}
