/*
 * Saves the form to a file or loads it from one, with a map configuration stored beside the file
 * settings. The base procedure handles the shared JSON and leaves the form of "mapConfig" to
 * ReadMapConfig and SaveMapConfig, which the save and load kinds override. The executors take the
 * file name from the first parameter, ask the user to confirm it and pass it to the business view.
 */
#include "OrviFormFileProcedure.h"

#include "OrviBizClass.h"
#include "OrviBizViewIntf.h"
#include "OrviImportMapConfig.h"
#include "OrviReporter.h"

#include <QtCore/QFileInfo>

TOrviFormFileProcedure::TOrviFormFileProcedure() = default;

TOrviFormFileProcedure::~TOrviFormFileProcedure() = default;

// Created on first use, even from a const method. The class definition is set again on each call,
// so the configuration follows the current template, or has none without a template; go through
// this method and not through FMapConfig.
TOrviImportMapConfigItem &TOrviFormFileProcedure::MapConfig() const
{
    if (!FMapConfig)
        FMapConfig = std::make_unique<TOrviImportMapConfigItem>();
    FMapConfig->SetClassDefine(BizTemplate() ? BizTemplate()->GetBizClassPropDefine() : nullptr);
    return *FMapConfig;
}

plat::JsonPtr TOrviFormFileProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviFileProcedure::SaveToJson();
    result->Set(QStringLiteral("mapConfig"), SaveMapConfig(MapConfig()));
    return result;
}

void TOrviFormFileProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviFileProcedure::ReadFromJson(AProcedureJson);
    // Names resolve against the template only.
    if (!BizTemplate()) {
        // Drops entries from an earlier read, which would otherwise survive.
        MapConfig().Clear();
        return;
    }
    // Called without JSON too, with a null map, so the override must cope with that.
    ReadMapConfig(MapConfig(), *BizTemplate(),
                  AProcedureJson ? AProcedureJson->Get(QStringLiteral("mapConfig")) : plat::JsonPtr());
}

void TOrviSaveFormFileProcedure::ReadMapConfig(TOrviImportMapConfigItem &AMapConfig, const IOrviBizTemplate &ATemplate,
                                                const plat::JsonPtr &AMapJo) const
{
    TOrviImportMapJson::ReadSaveForm(AMapConfig, ATemplate, AMapJo);
}

plat::JsonPtr TOrviSaveFormFileProcedure::SaveMapConfig(const TOrviImportMapConfigItem &AMapConfig) const
{
    return TOrviImportMapJson::SaveSaveForm(AMapConfig);
}

TspRef<IOrviProcedureExecutor> TOrviSaveFormFileProcedure::CreateExecuter()
{
    return CreateFormFileExecuter<TOrviSaveFormFileExecutor>();
}

void TOrviLoadFormFileProcedure::ReadMapConfig(TOrviImportMapConfigItem &AMapConfig, const IOrviBizTemplate &ATemplate,
                                                const plat::JsonPtr &AMapJo) const
{
    TOrviImportMapJson::ReadLoadForm(AMapConfig, ATemplate, AMapJo);
}

plat::JsonPtr TOrviLoadFormFileProcedure::SaveMapConfig(const TOrviImportMapConfigItem &AMapConfig) const
{
    return TOrviImportMapJson::SaveLoadForm(AMapConfig);
}

TspRef<IOrviProcedureExecutor> TOrviLoadFormFileProcedure::CreateExecuter()
{
    return CreateFormFileExecuter<TOrviLoadFormFileExecutor>();
}

bool TOrviSaveFormFileExecutor::DoExecute(TOrviParamValueList *AParamList)
{
    QString fileName = GetFirstParamValue(AParamList);
    if (!fileName.isEmpty()) {
        // Makes the question name the full path: "a.dat" in the working folder /tmp/work is shown
        // and saved as "/tmp/work/a.dat".
        fileName = QFileInfo(fileName).absoluteFilePath();
        if (OrviReporter().AskYesNo(QStringLiteral("确定要保存表单到文件[%1]吗?").arg(fileName)) != TOrviAnswer::Yes)
            return true;
    }
    FBizForm->SaveToFile(fileName, FFormmat);
    return true;
}

bool TOrviLoadFormFileExecutor::DoExecute(TOrviParamValueList *AParamList)
{
    // Three cases: no name goes straight to the view, an existing file needs a yes, and a missing
    // one offers to choose again or give up.
    QString fileName = GetFirstParamValue(AParamList);
    if (!fileName.isEmpty() && QFileInfo::exists(fileName)) {
        if (OrviReporter().AskYesNo(QStringLiteral("确定加载文件[%1]内容到表单吗?").arg(fileName)) != TOrviAnswer::Yes)
            return true;
    } else if (!fileName.isEmpty()) {
        if (OrviReporter().AskYesNo(
                QStringLiteral("加载到表单的文件[%1]不存在, 点击[是]重选加载文件，点击[否]取消加载操作?").arg(fileName))
            != TOrviAnswer::Yes)
            return true;
        // The missing name is dropped, so the view gets the same call as without a parameter.
        fileName.clear();
    }
    FBizForm->LoadFromFile(fileName, FFormmat);
    return true;
}
