#include "OrviPreviewTemplateProcedure.h"

#include "OrviBizFormProcedureExecutor.h"
#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviDataRow.h"
#include "OrviDataSrcDefine.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviResourceRule.h"

namespace OrviPreviewTemplate {

TOrviTemplatePreviewer &Previewer()
{
    static TOrviTemplatePreviewer previewer;
    return previewer;
}

class TExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TExecutor(const TOrviPreviewTemplateDefine &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        TOrviDataSrcDefine *source = FProcedure.DataSrc();
        if (!source)
            return true;
        if (FProcedure.TemplateJson.isEmpty())
            throw EOrviException(QStringLiteral("TemplateJson属性表达式为空，请联系设计人员检查！"));
        if (FProcedure.StyleFileUrl.isEmpty())
            throw EOrviException(QStringLiteral("StyleFileUrl属性表达式为空，请联系设计人员检查！"));
        TOrviDataTable table;
        if (!FBizForm->BuildSrcDataTable(*FContext, *source, table) || table.GetDataRowCount() == 0)
            return true;
        const TOrviDataRow &row = *table.DataRows(0);
        const QString templateJson = row.GetAsString(table.GetDataColumnIndexByFieldCaption(QStringLiteral("模板JSON")));
        const QString styleFileUrl =
            row.GetAsString(table.GetDataColumnIndexByFieldCaption(QStringLiteral("样式文件地址")));
        if (!Previewer())
            throw EOrviDevMethodNoImpException(QStringLiteral("TTemplateDesignView"), QStringLiteral("PreviewTemplate"));
        Previewer()(FBizForm->CreateBizPageService(), templateJson, styleFileUrl);
        return true;
    }

private:
    const TOrviPreviewTemplateDefine &FProcedure;
};

} // namespace OrviPreviewTemplate

TOrviTemplatePreviewer SetTemplatePreviewer(TOrviTemplatePreviewer APreviewer)
{
    return std::exchange(OrviPreviewTemplate::Previewer(), std::move(APreviewer));
}

TOrviPreviewTemplateDefine::TOrviPreviewTemplateDefine() = default;

TOrviPreviewTemplateDefine::~TOrviPreviewTemplateDefine() = default;

plat::JsonPtr TOrviPreviewTemplateDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviClientProcedure::SaveToJson();
    if (FDataSrc)
        result->Set(QStringLiteral("srcObject"), FDataSrc->SaveToJson());
    result->SetString(QStringLiteral("templateJson"), TemplateJson);
    result->SetString(QStringLiteral("styleFileUrl"), StyleFileUrl);
    return result;
}

void TOrviPreviewTemplateDefine::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviClientProcedure::ReadFromJson(AProcedureJson);
    if (!AProcedureJson)
        return;
    FDataSrc = TOrviDataSrcDefineCreator::CreateDataSrcDefine(AProcedureJson->Get(QStringLiteral("srcObject")));
    TemplateJson = AProcedureJson->GetString(QStringLiteral("templateJson"));
    StyleFileUrl = AProcedureJson->GetString(QStringLiteral("styleFileUrl"));
}

TspRef<IOrviProcedureExecutor> TOrviPreviewTemplateDefine::CreateExecuter()
{
    return spNew<OrviPreviewTemplate::TExecutor>(*this);
}
