#include "OrviFormNavigateProcedures.h"

#include "FileLog.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviBizViewUrl.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataRow.h"
#include "OrviException.h"
#include "OrviFormPersister.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviPageService.h"
#include "OrviParamValueList.h"
#include "OrviPropValueConvert.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviThread.h"
#include "OrviToolCommand.h"

#include <GxFormulaValue.h>

namespace OrviFormNavigate {

// Navigates the view to AUrl unless its absolute form may not be opened.
void NavigateTo(IOrviBizView &AView, const QString &AUrl, const QString &ATarget)
{
    if (OrviIsOpenableUrl(AView.GetFullUrl(AUrl)))
        AView.Navatage(AUrl, QString(), ATarget, false);
}

// Posts a new form's commit on a worker; a failure is only logged.
class TOrviAsyncCommitTask : public TOrviTask
{
public:
    TOrviAsyncCommitTask(TOrviPageService &APageService, const QString &ACommitUrl, const QString &ACommitData)
        : FPageService(APageService), FCommitUrl(ACommitUrl), FCommitData(ACommitData)
    {
    }

protected:
    void DoExecute() override
    {
        QString contentType;
        TOrviFormSaver::SaveForm(FPageService, FCommitUrl, FCommitData, contentType);
    }
    void HandleError(const Exception &E) override
    {
        WriteLog(QStringLiteral("后台提交新表单[%1]失败: %2").arg(FCommitUrl, E.Message()), TLogLevel::Warn);
    }

private:
    TOrviPageService &FPageService;
    QString FCommitUrl;
    QString FCommitData;
};

class TCommitNewFormExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TCommitNewFormExecutor(const TOrviCommitNewFormProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override
    {
        const QString url = TOrviFormUrl::GetNewFormUri(nullptr, *FBizForm, FProcedure.TemplateName);
        TOrviCommitNewForm form(FProcedure.TemplateName);
        TOrviFormDeltDataTable &table = form.MainDataTable();
        table.Clear();
        table.ClearColumn();
        TOrviDataRow *row = table.AddDataRow();
        for (int i = 0; AParamList && i < AParamList->GetCount(); ++i) {
            table.AddColumn(AParamList->GetName(i), lftString);
            row->AutoLength();
            row->SetAsString(i, AParamList->GetAsString(i));
        }
        row->SetState(ldsNew);
        QString commit = form.ToCommitJsonStr();
        TOrviPageService *service = FBizForm->GetPageService();
        if (!service)
            throw EOrviNullParamException(QStringLiteral("TOrviCommitNewFormExecutor.DoExecute"),
                                          QStringLiteral("PageService"));
        if (FProcedure.IsAsync) {
            FBizForm->AddSyncTask(spNew<TOrviAsyncCommitTask>(*service, url, commit));
            return true;
        }
        QString contentType;
        TOrviFormSaver::SaveForm(*service, url, commit, contentType);
        return true;
    }

private:
    const TOrviCommitNewFormProcedure &FProcedure;
};

class TOpenFormListFormExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOpenFormListFormExecutor(const TOrviOpenFormListFormProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        auto *rows = dynamic_cast<IOrviFormListRowFunc *>(FBizForm);
        TOrviBizObject *record = rows ? rows->GetCurBizObject() : nullptr;
        if (!record)
            return false;
        FFormID = record->GetObjectID();
        const QString templateName = FBizForm->TemplateName();
        const QString url = TOrviFormUrl::GetFormUri(nullptr, *FBizForm, templateName, FFormID);
        TOrviFormOpener(*FContext).OpenFormByTarget(url, QString(), nullptr, false, FProcedure.Target, templateName);
        return true;
    }

private:
    const TOrviOpenFormListFormProcedure &FProcedure;
    QString FFormID;
};

class TOpenCatalogExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOpenCatalogExecutor(const TOrviOpenCatalogProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *AParamList) override
    {
        const QString list = TOrviFormUrl::GetFormListUri(nullptr, *FBizForm, QStringLiteral("文件夹"));
        NavigateTo(*FBizForm,
                   TOrviBizViewUrl::CombineUrl(TOrviCombinParamToUrl::Combin(list, AParamList), FProcedure.CatalogID),
                   QString());
        return true;
    }

private:
    const TOrviOpenCatalogProcedure &FProcedure;
};

class TOpenUrlExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOpenUrlExecutor(const TOrviOpenUrlProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        const QString address = CalcStrExpression(FProcedure.Url);
        if (address.isEmpty())
            return true;
        const QString url = TOrviProtocol::GetFullUrl(FBizForm->GetFullUrl(), address);
        TOrviPageService *service = FBizForm->GetPageService();
        if (service && OrviIsOpenableUrl(url))
            service->OpenUrl(url, QString(), QString(), false);
        return true;
    }

private:
    const TOrviOpenUrlProcedure &FProcedure;
};

class TDesignTemplateExecutor : public TOrviBizProcessBaseExecutor
{
protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        FTemplateFormID = TOrviPropValueConvert::ToStr(FBizForm->GetData(QStringLiteral("prop_tempFormId")));
        FClassTemplateName = TOrviPropValueConvert::ToStr(FBizForm->GetData(QStringLiteral("prop_tempTempName")));
        NavigateTo(*FBizForm, TOrviFormUrl::GetFormUri(nullptr, *FBizForm, FClassTemplateName, FTemplateFormID),
                   QStringLiteral("_blank"));
        return true;
    }

private:
    QString FTemplateFormID;
    QString FClassTemplateName;
};

} // namespace OrviFormNavigate

plat::JsonPtr TOrviCommitNewFormProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("templateName"), TemplateName);
    result->SetBoolean(QStringLiteral("isAsyncPost"), IsAsync);
    result->Set(QStringLiteral("initValueList"), FInitValueParamList.SaveToJson());
    return result;
}

void TOrviCommitNewFormProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    if (!AProcedureJson)
        return;
    TemplateName = AProcedureJson->GetString(QStringLiteral("templateName"));
    IsAsync = AProcedureJson->GetBoolean(QStringLiteral("isAsyncPost"));
    FInitValueParamList.ReadFromJson(AProcedureJson->Get(QStringLiteral("initValueList")));
}

TspRef<IOrviProcedureExecutor> TOrviCommitNewFormProcedure::CreateExecuter()
{
    return spNew<OrviFormNavigate::TCommitNewFormExecutor>(*this);
}

plat::JsonPtr TOrviOpenFormListFormProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("target"), Target);
    return result;
}

void TOrviOpenFormListFormProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    if (!AProcedureJson)
        return;
    std::int64_t formStyle = 0;
    if (AProcedureJson->ReadInteger(QStringLiteral("formStyle"), formStyle))
        Target = TOrviToolCommand::FormStyleTarget(formStyle);
    else
        Target = AProcedureJson->GetString(QStringLiteral("target"));
}

TspRef<IOrviProcedureExecutor> TOrviOpenFormListFormProcedure::CreateExecuter()
{
    return spNew<OrviFormNavigate::TOpenFormListFormExecutor>(*this);
}

plat::JsonPtr TOrviOpenCatalogProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("catalogCaption"), CatalogCaption);
    result->SetString(QStringLiteral("catalogId"), CatalogID);
    return result;
}

void TOrviOpenCatalogProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    if (!AProcedureJson)
        return;
    CatalogCaption = AProcedureJson->GetString(QStringLiteral("catalogCaption"));
    CatalogID = AProcedureJson->GetString(QStringLiteral("catalogId"));
}

TspRef<IOrviProcedureExecutor> TOrviOpenCatalogProcedure::CreateExecuter()
{
    return spNew<OrviFormNavigate::TOpenCatalogExecutor>(*this);
}

plat::JsonPtr TOrviOpenUrlProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    result->SetString(QStringLiteral("url"), Url);
    result->SetInteger(QStringLiteral("version"), 1);
    return result;
}

void TOrviOpenUrlProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    if (!AProcedureJson)
        return;
    Url = AProcedureJson->GetString(QStringLiteral("url"));
    if (!AProcedureJson->Contains(QStringLiteral("version")))
        Url = u'"' + Url + u'"';
}

TspRef<IOrviProcedureExecutor> TOrviOpenUrlProcedure::CreateExecuter()
{
    return spNew<OrviFormNavigate::TOpenUrlExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviDesignTemplateProcedure::CreateExecuter()
{
    return spNew<OrviFormNavigate::TDesignTemplateExecutor>();
}
