#include "OrviTemplateStructDesignFixup.h"

#include "OrviCustomTemplateStruct.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviModelExceptions.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

namespace OrviStructDesignFixupModule {

// The binding's data source takes over the settings the structure answers
// for its kind; a source of another class than its kind is left alone.
void CopySpecSettings(TOrviDesignCustomTemplateStruct &AStruct, TOrviQueryFuncDataSrc &ADataSrc,
                      TOrviDataSpecType AKind)
{
    switch (AKind) {
    case lrtSystemVariant:
        if (auto *sysVar = dynamic_cast<TOrviSystemVarDataSrc *>(&ADataSrc); sysVar && AStruct.IsUUIDSysVar(*sysVar))
            sysVar->DataSpecCaption = QStringLiteral("UUID");
        break;
    case lrtAutoCode:
        if (auto *autoCode = dynamic_cast<TOrviAutoCodeQueryDataSrc *>(&ADataSrc))
            autoCode->IsCreateOnSave = AStruct.IsAutoCodeCreateOnSave(ADataSrc);
        break;
    case lrtListSelect:
        if (auto *listSelect = dynamic_cast<TOrviListSelectSpecSrc *>(&ADataSrc))
            listSelect->InputMode = AStruct.GetInputMode(ADataSrc);
        break;
    case lrtDropList:
        if (auto *dropList = dynamic_cast<TOrviDropListQueryDataSrc *>(&ADataSrc))
            dropList->IsAllowInput = AStruct.GetIsAllowInput(ADataSrc);
        break;
    case lrtTreeSelect:
        if (auto *tree = dynamic_cast<TOrviTreeQueryDataSrc *>(&ADataSrc)) {
            tree->IsAllowInput = AStruct.GetIsAllowInput(ADataSrc);
            tree->IsOnlySelectLeafNode = AStruct.GetIsOnlySelectLeafNode(*tree);
        }
        break;
    }
}

// False when the interface is gone; the family's errors pass as they are,
// any other as a plain error of the same text.
bool FindSpecKind(TOrviDesignCustomTemplateStruct &AStruct, const TOrviFieldSpecMap &ASpecMap,
                  TOrviDataSpecType &AKind)
{
    try {
        AKind = AStruct.GetDataSrcFuncType(ASpecMap);
        return true;
    } catch (const EOrviTemplateFuncNotFoundException &) {
        return false;
    } catch (const EOrviException &) {
        throw;
    } catch (const Exception &E) {
        throw Exception(E.Message());
    } catch (const std::exception &E) {
        throw Exception(QString::fromLocal8Bit(E.what()));
    }
}

void FixupToVersion1(TOrviDesignCustomTemplateStruct &AStruct)
{
    for (TOrviTableMap *table : *AStruct.GetTableMaps()) {
        if (AStruct.IsSysTable(table))
            continue;
        for (const auto &field : *table) {
            TOrviDataSpecType kind = lrtSystemVariant;
            if (field->HasSpec() && FindSpecKind(AStruct, *field->SpecMap(), kind))
                CopySpecSettings(AStruct, *field->SpecMap()->DataSrc(), kind);
        }
    }
    AStruct.UpdateClassInfoVersion(1);
}

} // namespace OrviStructDesignFixupModule

TOrviCustomTemplateStructDesignFixup::TOrviCustomTemplateStructDesignFixup()
{
    FFixupProcList.emplace(1, &OrviStructDesignFixupModule::FixupToVersion1);
    FMaxVersion = 1;
}

TOrviCustomTemplateStructDesignFixup::~TOrviCustomTemplateStructDesignFixup() = default;

void TOrviCustomTemplateStructDesignFixup::Fixup(TOrviUserTemplate &ATemplate, const TOrviFormClassInfo &AClassInfo)
{
    if (AClassInfo.Version != FMaxVersion)
        throw EOrviTopException::CreateFmt(
            QStringLiteral("客户端模板设计器的版本为%1, %2的版本为%3, 无法打开设计器，请联系设计人员升级服务器"), false,
            QString::number(FMaxVersion), AClassInfo.Name, QString::number(AClassInfo.Version));
    FRunSpecManager = std::make_unique<TOrviRunSpecManager>();
    FRunSpecManager->InitBizPageService(FBizPageService);
    TOrviDesignCustomTemplateStruct designStruct;
    designStruct.InitTemplate(&ATemplate);
    designStruct.UpdateClassInfoName(AClassInfo.Name);
    designStruct.InitRunSpecManager(FRunSpecManager.get());
    RunPasses(designStruct, 0);
}

void TOrviCustomTemplateStructDesignFixup::RunPasses(TOrviDesignCustomTemplateStruct &AStruct, std::size_t APass)
{
    for (;; ++APass) {
        if (APass > FFixupProcList.size())
            RaiseOrviError(QStringLiteral("内部升级模板结构格式出错，超出循环次数，请联系开发人员检查！"));
        const auto next = FFixupProcList.upper_bound(AStruct.Template()->ClassTemplateInfo.Version);
        if (next == FFixupProcList.end())
            return;
        next->second(AStruct);
    }
}
