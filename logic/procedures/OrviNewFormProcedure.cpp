#include "OrviNewFormProcedure.h"

#include "OrviBizViewUrl.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviFormProcedureExecutor.h"
#include "OrviListForm.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviParamValueBuilder.h"
#include "OrviParamValueList.h"
#include "OrviProtocol.h"
#include "OrviScriptEngine.h"
#include "OrviTableMap.h"
#include "OrviViewHooks.h"

#include <QtCore/QScopeGuard>

TOrviToolCmdCodeProcedure::TOrviToolCmdCodeProcedure(std::unique_ptr<TOrviToolCommand> AToolCmd)
    : FOwnedToolCmd(std::move(AToolCmd)), FToolCmd(FOwnedToolCmd.get())
{
}

TOrviToolCmdCodeProcedure::TOrviToolCmdCodeProcedure(TOrviToolCommand &AToolCmd) : FToolCmd(&AToolCmd) {}

TOrviNewFormProcedure::TOrviNewFormProcedure() : TOrviNewFormProcedure(std::make_unique<TOrviNewFormToolCmd>()) {}

TOrviNewFormProcedure::TOrviNewFormProcedure(std::unique_ptr<TOrviNewFormToolCmd> ANewFormCmd)
    : TOrviProcedureKind(std::unique_ptr<TOrviToolCommand>(std::move(ANewFormCmd)))
{
}

TOrviNewFormProcedure::TOrviNewFormProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : TOrviProcedureKind(static_cast<TOrviToolCommand &>(DataSrcDefineAs<TOrviNewFormToolCmd>(ADataSrcDefine)))
{
}

TOrviOpenFormProcedure::TOrviOpenFormProcedure() : TOrviProcedureKind(std::make_unique<TOrviOpenFormToolCmd>()) {}

TOrviOpenFormProcedure::TOrviOpenFormProcedure(TOrviDataSrcDefine &ADataSrcDefine)
    : TOrviProcedureKind(static_cast<TOrviDataSrcDefine &>(DataSrcDefineAs<TOrviOpenFormToolCmd>(ADataSrcDefine)))
{
}

TOrviOpenFormListProcedure::TOrviOpenFormListProcedure()
{
    SetTarget(QStringLiteral("page"));
}

namespace OrviNewFormModule {

// The template a procedure names: the view's own for "本模板" and "本表单".
QString TemplateOf(IOrviBizView &AView, const QString &ATemplateName)
{
    return OrviIsOwnTemplate(ATemplateName) ? AView.TemplateName() : ATemplateName;
}

TOrviPageService &PageServiceOf(IOrviBizView &AView)
{
    TOrviPageService *service = AView.GetPageService();
    if (!service)
        throw EOrviNullParamException(QStringLiteral("TOrviOpenFormExecutor.BuildDataSrcTable"),
                                      QStringLiteral("PageService"));
    return *service;
}

// Opens a blank form of the procedure's template with AParamList in its
// address; with a result configuration the dialog's answer, and its table.
class TOrviNewFormExecutor : public TOrviFormProcedureExecutor
{
public:
    explicit TOrviNewFormExecutor(TOrviNewFormProcedure &AProcedure)
        : TOrviFormProcedureExecutor(AProcedure), FProcedure(AProcedure)
    {
    }

    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override
    {
        AViewAccess->FinishEdit();
        std::unique_ptr<TOrviParamValueList> built;
        if (!AParamList && FProcedure.ParamBindManager().Count() > 0) {
            TOrviNewFormPerformer performer;
            performer.Init(*FContext, {});
            built = performer.BuildParamList(FProcedure);
            AParamList = built.get();
        }
        const QString templateName = TemplateOf(*AViewAccess, FProcedure.TemplateName());
        const QString url = TOrviCombinParamToUrl::Combin(
            TOrviFormUrl::GetNewFormUri(nullptr, *AViewAccess, templateName), AParamList);
        return OpenWithReservoir(FProcedure, *FContext, ASrcTable, [&](IOrviFormReturnDataReservoir *AReservoir) {
            return Opener().OpenFormByTarget(url, QString(), AReservoir, true, FProcedure.Target(), templateName);
        });
    }

    // AOpen's answer and, when true, the reservoir's table with a result
    // configuration; true without one.
    template <class TOpen>
    static bool OpenWithReservoir(const TOrviNewFormProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                  std::unique_ptr<TOrviDataTable> &ASrcTable, const TOpen &AOpen)
    {
        if (!AProcedure.HasResultConfig()) {
            AOpen(nullptr);
            return true;
        }
        TOrviFormReturnDataReservoir reservoir(AProcedure, AContext);
        if (!AOpen(&reservoir))
            return false;
        ASrcTable = reservoir.TakeDataTable();
        return true;
    }

private:
    TOrviNewFormProcedure &FProcedure;
};

// Finds the form (by id, or by the conditions on the template's form list,
// the user choosing among several) and opens it; without one it creates a
// blank form when the command says so.
class TOrviOpenFormExecutor : public TOrviFormProcedureExecutor
{
public:
    explicit TOrviOpenFormExecutor(TOrviOpenFormProcedure &AProcedure)
        : TOrviFormProcedureExecutor(AProcedure), FProcedure(AProcedure)
    {
    }

    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &ASrcTable) override
    {
        try {
            QString formId;
            if (!FindFormId(*AViewAccess, AParamList, formId))
                return false;
            if (!formId.isEmpty())
                return OpenById(*AViewAccess, formId, ASrcTable);
            if (!FProcedure.OpenFormCmd().IsCreateWhenNoExist)
                return true;
            TOrviParamValueList initValues;
            BuildValues(FProcedure.OpenFormCmd().InitValueParamList(), initValues);
            TOrviNewFormExecutor creator(FProcedure);
            creator.Init(*FContext);
            return creator.BuildDataSrcTable(AViewAccess, &initValues, ASrcTable);
        } catch (std::exception &E) {
            ReraiseWithContext(QStringLiteral("打开表单操作出错!"), E);
        }
    }

private:
    const TOrviOpenFormToolCmd &Command() const { return FProcedure.OpenFormCmd(); }
    QString TemplateName(IOrviBizView &AView) const { return TemplateOf(AView, FProcedure.TemplateName()); }

    void BuildValues(const TOrviParamBindManager &ABindings, TOrviParamValueList &AValues)
    {
        if (FParamValueInvoker)
            FParamValueInvoker->BuildParamValueList(AValues, ABindings);
        else
            TOrviParamValueBuilder(*FContext).Build(ABindings, AValues);
    }

    // False when the user chose none of several forms; AFormId stays empty
    // when no form matches.
    bool FindFormId(IOrviBizView &AView, TOrviParamValueList *AParamList, QString &AFormId)
    {
        if (Command().OpenFormType != optByCondition) {
            AFormId = CalcStrExpression(Command().ParamBindFormID);
            if (AFormId.isEmpty())
                RaiseOrviError(QStringLiteral("打开表单ID为空, 请联系设计人员检查!"));
            return true;
        }
        TOrviParamValueList built;
        if (!AParamList) {
            BuildValues(FProcedure.ParamBindManager(), built);
            AParamList = &built;
        }
        try {
            return SelectFormId(AView, *AParamList, AFormId);
        } catch (std::exception &E) {
            ReraiseWithContext(QStringLiteral("查询表单总表时出错"), E, TOrviAppend::Append);
        }
    }

    bool SelectFormId(IOrviBizView &AView, const TOrviParamValueList &AParamList, QString &AFormId)
    {
        const QString url = TOrviCombinParamToUrl::Combin(
            TOrviFormUrl::GetFormListUri(nullptr, AView, TemplateName(AView)), &AParamList);
        TOrviPageService &service = PageServiceOf(AView);
        TOrviStringResponse response;
        TOrviGetFormExecutor::Execute(service, url, QString(), response);
        TOrviListForm list(TOrviConsole::No);
        list.ReadFromJsonStr(response.GetContent());
        const TOrviDataTable &table = *list.DataTable();
        if (table.GetDataRowCount() > 1)
            return OrviViewHooks().SelectListForm(service, response, AFormId);
        if (table.GetDataRowCount() == 1)
            AFormId = table.DataRows(0)->GetAsString(table.GetDataColumnIndex(list.TableMap()->ObjIdFieldName));
        return true;
    }

    bool OpenById(IOrviBizView &AView, const QString &AFormId, std::unique_ptr<TOrviDataTable> &ASrcTable)
    {
        const QString templateName = TemplateName(AView);
        const QString url = TOrviFormUrl::GetFormUri(nullptr, AView, templateName, AFormId);
        const QString style = TOrviProtocol::ParamEncode(CalcStrExpression(Command().StyleName));
        const QString headers = style.isEmpty() ? QString() : QStringLiteral("%1:%2").arg(u"X-Quillgrid-FormStyle", style);
        return TOrviNewFormExecutor::OpenWithReservoir(
            FProcedure, *FContext, ASrcTable, [&](IOrviFormReturnDataReservoir *AReservoir) {
                return Opener().OpenFormByTarget(url, headers, AReservoir, false, FProcedure.Target(), templateName);
            });
    }

    TOrviOpenFormProcedure &FProcedure;
};

// The template's form list with the parameters in its address, by target.
class TOrviOpenFormListExecutor : public TOrviFormProcedureExecutor
{
public:
    explicit TOrviOpenFormListExecutor(TOrviOpenFormListProcedure &AProcedure)
        : TOrviFormProcedureExecutor(AProcedure), FProcedure(AProcedure)
    {
    }

    bool BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *AParamList,
                           std::unique_ptr<TOrviDataTable> &) override
    {
        const QString templateName = TemplateOf(*AViewAccess, FProcedure.TemplateName());
        const QString url = TOrviCombinParamToUrl::Combin(
            TOrviFormUrl::GetFormListUri(nullptr, *AViewAccess, templateName), AParamList);
        Opener().OpenFormByTarget(url, QString(), nullptr, false, FProcedure.Target(), templateName);
        return true;
    }

private:
    TOrviOpenFormListProcedure &FProcedure;
};

} // namespace OrviNewFormModule

TspRef<IOrviProcedureExecutor> TOrviNewFormProcedure::CreateExecuter()
{
    return spNew<OrviNewFormModule::TOrviNewFormExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviOpenFormProcedure::CreateExecuter()
{
    return spNew<OrviNewFormModule::TOrviOpenFormExecutor>(*this);
}

TspRef<IOrviProcedureExecutor> TOrviOpenFormListProcedure::CreateExecuter()
{
    return spNew<OrviNewFormModule::TOrviOpenFormListExecutor>(*this);
}

TOrviFormReturnDataReservoir::TOrviFormReturnDataReservoir(const TOrviNewFormProcedure &ANewFormProcedure,
                                                           IOrviCodeBlockContext &AContext)
    : FNewFormProcedure(ANewFormProcedure), FContext(AContext)
{
}

TOrviFormReturnDataReservoir::~TOrviFormReturnDataReservoir() = default;

std::unique_ptr<TOrviDataTable> TOrviFormReturnDataReservoir::TakeDataTable()
{
    return std::move(FDataTable);
}

QString TOrviFormReturnDataReservoir::GetReturnDataName()
{
    const TOrviFormResultConfig *config = FNewFormProcedure.ResultConfig();
    return config ? config->ObjClassName : QString();
}

void TOrviFormReturnDataReservoir::SaveDataTable(TOrviDataTable &AFormMainTable,
                                                 std::unique_ptr<TOrviDataTable> ADataTable)
{
    FDataTable = std::move(ADataTable);
    const TOrviFormResultConfig *config = FNewFormProcedure.ResultConfig();
    const QString filter = config ? config->Filter() : QString();
    if (FDataTable && !filter.isEmpty() && !FNewFormProcedure.TemplateName().isEmpty())
        FilterRows(AFormMainTable, filter);
}

void TOrviFormReturnDataReservoir::FilterRows(TOrviDataTable &AFormMainTable, const QString &AFilter)
{
    TOrviScriptEngine &engine = FContext.GetScriptEngine();
    const QString templateName = FNewFormProcedure.TemplateName();
    TOrviDataTableCalcProxy master(AFormMainTable);
    engine.AddObject(templateName, &master);
    const auto unbindMaster = qScopeGuard([&] { engine.RemoveObject(templateName); });
    if (FDataTable.get() == &AFormMainTable) {
        if (!FContext.CalcBool(AFilter))
            FDataTable->Clear();
        return;
    }
    const QString rowName = QStringLiteral("%1.%2").arg(templateName, FDataTable->GetTableCaption());
    TOrviDataTableCalcProxy row(*FDataTable);
    engine.AddObject(rowName, &row);
    const auto unbindRow = qScopeGuard([&] { engine.RemoveObject(rowName); });
    for (int index = FDataTable->GetDataRowCount() - 1; index >= 0; --index) {
        row.CalcIndex = index;
        if (!FContext.CalcBool(AFilter))
            FDataTable->Delete(index);
    }
}
