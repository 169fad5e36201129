#include "OrviCustomTemplateStruct.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviReporter.h"
#include "OrviRunSpecManager.h"
#include "OrviTemplateHelper.h"
#include "OrviUserTemplate.h"

#include <QtCore/QUuid>

namespace {

const QString GlobalTemplateId = QStringLiteral("0");

bool IsUuidCaption(const QString &ACaption, Qt::CaseSensitivity ACase)
{
    return ACaption.compare(QStringLiteral("UUID"), ACase) == 0;
}

}

void TOrviCustomTemplateStruct::InitTemplate(TOrviUserTemplate *ATemplate)
{
    FTemplate = ATemplate;
    AfterInitTemplate();
}

bool TOrviCustomTemplateStruct::IsOlderTemplate() const
{
    return FTemplate && FTemplate->ClassTemplateInfo.IsUnversionedClassInfo();
}

TOrviRunSpecManager &TOrviCustomTemplateStruct::RunSpecManager() const
{
    if (!FRunSpecManager)
        throw EOrviNullParamException(QStringLiteral("TOrviCustomTemplateStruct"), QStringLiteral("RunSpecManager"));
    return *FRunSpecManager;
}

TOrviDataSpecCatalogManager &TOrviCustomTemplateStruct::EnsureCatalog()
{
    if (!FDataSpecCatalogList) {
        RunSpecManager().InitDataSpecCataList();
        FDataSpecCatalogList = RunSpecManager().DataSpecCatalogList();
    }
    return *FDataSpecCatalogList;
}

void TOrviCustomTemplateStruct::GetName(QString &AName) const
{
    AName = FTemplate ? FTemplate->GetName() : QString();
}

TOrviTableMapManager *TOrviCustomTemplateStruct::GetTableMaps() const
{
    return FTemplate ? &FTemplate->TableMaps() : nullptr;
}

TOrviObjectField *TOrviCustomTemplateStruct::FindObjectField(const QString &ABizClassName) const
{
    if (!FTemplate)
        return nullptr;
    for (TOrviTableMap *table : FTemplate->TableMaps())
        if (table->BizClassPropDefine().ObjClassName() == ABizClassName)
            return &table->BizClassPropDefine();
    return nullptr;
}

bool TOrviCustomTemplateStruct::IsSysTable(const TOrviTableMap *ATable) const
{
    return FTemplate && FTemplate->IsAttachmentTable(ATable);
}

bool TOrviCustomTemplateStruct::FixedFieldSpecMapDataSrc(TOrviFieldSpecMap &ASpecMap)
{
    if (!IsOlderTemplate())
        return false;
    return TOrviTemplateFuncHelper::FixedFieldSpecMapDataSrc(FTemplate, EnsureCatalog(), ASpecMap);
}

TOrviDataSpecType TOrviCustomTemplateStruct::GetDataSrcFuncType(const TOrviFieldSpecMap &ASpecMap)
{
    return GetDataSrcFuncType(ASpecMap.DataSrc());
}

TOrviDataSpecType TOrviCustomTemplateStruct::GetDataSrcFuncType(const TOrviQueryFuncDataSrc *ADataSrc)
{
    if (!IsOlderTemplate() && ADataSrc)
        return ADataSrc->GetDataSpecType();
    return TOrviTemplateFuncHelper::GetDataSpecDefineType(FTemplate, EnsureCatalog(), ADataSrc);
}

TOrviInputMode TOrviCustomTemplateStruct::GetInputMode(const TOrviQueryFuncDataSrc &ADataSrc)
{
    if (IsOlderTemplate())
        return TOrviTemplateFuncHelper::GetListSelectIsAllowInput(FTemplate, EnsureCatalog(), &ADataSrc)
                   ? imKeyboardAndDialogSelect
                   : imDialogSelect;
    const auto *listSelect = dynamic_cast<const TOrviListSelectSpecSrc *>(&ADataSrc);
    return listSelect ? listSelect->InputMode : imDialogSelect;
}

bool TOrviCustomTemplateStruct::GetIsAllowInput(const TOrviQueryFuncDataSrc &ADataSrc)
{
    if (IsOlderTemplate())
        return TOrviTemplateFuncHelper::GetListSelectIsAllowInput(FTemplate, EnsureCatalog(), &ADataSrc);
    const auto *allowInput = dynamic_cast<const TOrviAllowInputDataSrc *>(&ADataSrc);
    return allowInput && allowInput->IsAllowInput;
}

bool TOrviCustomTemplateStruct::GetIsOnlySelectLeafNode(const TOrviTreeQueryDataSrc &ADataSrc)
{
    if (IsOlderTemplate())
        return TOrviTemplateFuncHelper::GetListSelectIsAllowInput(FTemplate, EnsureCatalog(), &ADataSrc);
    return ADataSrc.IsOnlySelectLeafNode;
}

bool TOrviCustomTemplateStruct::IsAutoCodeCreateOnSave(const TOrviQueryFuncDataSrc &ADataSrc)
{
    if (IsOlderTemplate())
        return TOrviTemplateFuncHelper::GetIsAutoCodeCreateOnSave(FTemplate, EnsureCatalog(), &ADataSrc);
    const auto *autoCode = dynamic_cast<const TOrviAutoCodeQueryDataSrc *>(&ADataSrc);
    if (!autoCode)
        RaiseOrviError(QStringLiteral("在检查自动编号是否在创建时保存出错，请联系开发人员检查！"));
    return autoCode->IsCreateOnSave;
}

void TOrviFormCustomTemplateStruct::GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName,
                                                          QString &ACode, const QString &AQueryParams)
{
    RunSpecManager().GetAutoCodeSpecResult(ATemplateId, ASpecName, ACode, AQueryParams);
}

void TOrviFormCustomTemplateStruct::GetAutoCodeSpecResult(const TOrviQueryFuncDataSrc &ADataSrc,
                                                          const QString &AQueryParams, QString &ACode)
{
    RunSpecManager().GetAutoCodeSpecResult(ADataSrc, AQueryParams, ACode);
}

void TOrviFormCustomTemplateStruct::GetSysVarSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, QString &AValue)
{
    QString caption = ADataSrc.DataSpecCaption;
    if (IsOlderTemplate())
        EnsureCatalog().GetDataSpecCaption(GlobalTemplateId, ADataSrc.DataSpecName, caption);
    if (IsUuidCaption(caption, Qt::CaseInsensitive)) {
        AValue = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        return;
    }
    RunSpecManager().GetSysVarSpecResult(ADataSrc, AValue);
}

TOrviTreeSelectOperateInfo TOrviFormCustomTemplateStruct::GetTreeOpearteInfo(
    const TOrviTreeQueryDataSrc &ADataSrc) const
{
    if (IsOlderTemplate())
        return TOrviTreeSelectOperateInfoFactory::CreateRunTimeTreeOperateInfo();
    return TOrviTreeSelectOperateInfoFactory::CreateNotRunTimeOperateInfo(ADataSrc.IsOnlySelectLeafNode);
}

bool TOrviFormCustomTemplateStruct::ConvertMissTypeDataSrc(TOrviFieldSpecMap &ASpecMap)
{
    const auto *missType = dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(ASpecMap.DataSrc());
    try {
        const TOrviDataSpecType type = EnsureCatalog().GetDataSpecType(GlobalTemplateId, missType->DataSpecName);
        ASpecMap.SetDataSrc(missType->Convert(type));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TOrviFormCustomTemplateStruct::AfterInitTemplate()
{
    if (!IsOlderTemplate())
        return;
    for (TOrviTableMap *table : Template()->TableMaps()) {
        if (IsSysTable(table))
            continue;
        for (const auto &field : *table) {
            TOrviFieldSpecMap *specMap = field->SpecMap();
            if (!specMap || !dynamic_cast<const TOrviMissTypeQueryFuncDataSrc *>(specMap->DataSrc()) ||
                ConvertMissTypeDataSrc(*specMap))
                continue;
            const QString question =
                QStringLiteral("表[%1]的数据项[%2]的填写规范未能找到, 请联系设计人员检查或者点击[否]忽略此错误!")
                    .arg(table->Caption(), field->Caption());
            if (OrviReporter().AskYesNo(question) == TOrviAnswer::Yes)
                RaiseOrviErrorFmt(QStringLiteral("表[%1]的数据项[%2]的填写规范未能找到, 请联系设计人员检查"),
                                  table->Caption(), field->Caption());
        }
    }
}

bool TOrviDesignCustomTemplateStruct::IsUUIDSysVar(const TOrviSystemVarDataSrc &ADataSrc)
{
    if (!IsOlderTemplate())
        return IsUuidCaption(ADataSrc.DataSpecCaption, Qt::CaseSensitive);
    QString caption;
    EnsureCatalog().GetDataSpecCaption(GlobalTemplateId, ADataSrc.DataSpecName, caption);
    return IsUuidCaption(caption, Qt::CaseInsensitive);
}

void TOrviDesignCustomTemplateStruct::UpdateClassInfoName(const QString &AName)
{
    if (Template())
        Template()->ClassTemplateInfo.Name = AName;
}

void TOrviDesignCustomTemplateStruct::UpdateClassInfoVersion(int AVersion)
{
    if (Template())
        Template()->ClassTemplateInfo.Version = AVersion;
}
