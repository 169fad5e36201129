#include "OrviFormProcedurePerformer.h"

#include "OrviBizViewIntf.h"
#include "OrviClientProcedure.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviParamBindManager.h"
#include "OrviParamValueList.h"

bool OrviIsOwnTemplate(const QString &ATemplateName)
{
    return ATemplateName == u"本模板" || ATemplateName == u"本表单";
}

void TOrviFormProcedurePerformer::BuildParamValues(TOrviParamValueList &AParamValues,
                                                   const TOrviParamBindManager *AParamBindList)
{
    if (AParamBindList)
        TOrviProcedurePerformer::BuildParamValueList(AParamValues, *AParamBindList);
}

std::unique_ptr<TOrviParamBindManager> TOrviFormProcedurePerformer::GetSysParaBindList(const QString &ASysParamId) const
{
    return FSysParaBindListProc ? FSysParaBindListProc(ASysParamId) : nullptr;
}

bool TOrviNewFormPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    NewFormProcedure = &AProcedure;
    const std::unique_ptr<TOrviParamValueList> params = BuildParamList(AProcedure);
    return PrepareExecutor(AProcedure)->Execute(params.get());
}

std::unique_ptr<TOrviParamValueList> TOrviNewFormPerformer::BuildParamList(TOrviClientProcedure &AProcedure)
{
    const auto &settings = SettingsOf<IOrviNewFormSettings>(AProcedure, "IOrviNewFormSettings");
    std::unique_ptr<TOrviParamValueList> result;
    if (OrviIsOwnTemplate(settings.GetTemplateName()))
        result = FViewAccess->GetDefulatParamList();
    if (!result)
        result = std::make_unique<TOrviParamValueList>();
    if (const QString sysParamId = settings.GetSysParamBindId(); !sysParamId.isEmpty()) {
        if (const std::unique_ptr<TOrviParamBindManager> bindings = GetSysParaBindList(sysParamId))
            BuildParamValues(*result, bindings.get());
    } else {
        BuildParamValues(*result, &settings.GetNewFormParamBindList());
    }
    return result;
}

bool TOrviParamFormPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    auto &config = SettingsOf<IProcedureParamConfig>(AProcedure, "IProcedureParamConfig");
    const std::unique_ptr<TOrviParamValueList> params = BuildParamList(config.GetParamBindList());
    return PrepareExecutor(AProcedure, this)->Execute(params.get());
}

std::unique_ptr<TOrviParamValueList> TOrviParamFormPerformer::BuildParamList(const TOrviParamBindManager &AParamBindList)
{
    if (AParamBindList.Count() == 0)
        return nullptr;
    auto result = std::make_unique<TOrviParamValueList>();
    BuildParamValues(*result, &AParamBindList);
    return result;
}

bool TOrviDelFormPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    auto &config = SettingsOf<IProcedureParamConfig>(AProcedure, "IProcedureParamConfig");
    TOrviParamValueList params;
    const TspRef<IOrviProcedureExecutor> executor = PrepareExecutor(AProcedure);
    if (config.GetParamBindList().Count() == 0)
        return true;
    BuildParamValues(params, &config.GetParamBindList());
    return executor->Execute(&params);
}

bool TOrviOpenFormListFormPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    const std::unique_ptr<TOrviParamValueList> params = FViewAccess->GetDefulatParamList();
    return PrepareExecutor(AProcedure)->Execute(params.get());
}

bool TOrviMakeCallPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    const auto &settings = SettingsOf<IOrviCallNumberSetting>(AProcedure, "IOrviCallNumberSetting");
    TOrviParamBindManager bindings;
    bindings.AddParamBind(QStringLiteral("电话号码"), settings.GetNumber(), true);
    TOrviParamValueList params;
    BuildParamValues(params, &bindings);
    return PrepareExecutor(AProcedure)->Execute(&params);
}

bool TOrviFilePerformer::Execute(TOrviClientProcedure &AProcedure)
{
    const QString expression = SettingsOf<IOrviFileNameSetting>(AProcedure, "IOrviFileNameSetting").GetFileName();
    std::unique_ptr<TOrviParamValueList> params;
    if (!expression.isEmpty()) {
        QString fileName;
        try {
            fileName = Context->CalcString(expression);
        } catch (std::exception &E) {
            ReraiseWithContextFmt(QStringLiteral("解析文件路径表达式[%1]出错!"), E, TOrviAppend::NoAppend, expression);
        }
        params = std::make_unique<TOrviParamValueList>();
        params->SetValue(QStringLiteral("fileName"), fileName);
    }
    return PrepareExecutor(AProcedure)->Execute(params.get());
}

bool TOrviLoginFormPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    TOrviParamValueList params;
    return PrepareExecutor(AProcedure)->Execute(&params);
}

bool TOrviNoParamPerformer::Execute(TOrviClientProcedure &AProcedure)
{
    const TspRef<IOrviProcedureExecutor> executor = PrepareExecutor(AProcedure);
    return executor ? executor->Execute(nullptr) : true;
}
