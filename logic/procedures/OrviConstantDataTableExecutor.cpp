#include "OrviConstantDataTableExecutor.h"

#include "OrviBizClass.h"
#include "OrviBizViewIntf.h"
#include "OrviCodeBlockContext.h"
#include "OrviConstantDataSrcProcedure.h"
#include "OrviDataInterchangeArgs.h"
#include "OrviDataRow.h"
#include "OrviDataSrcSelectViews.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFitlerInfo.h"
#include "OrviMessageLayer.h"
#include "OrviResourceRule.h"
#include "OrviScriptEngine.h"
#include "OrviTableMap.h"

#include <QtCore/QScopeGuard>

#include <array>
#include <utility>

TOrviConstantDataTableExecutor::TOrviConstantDataTableExecutor(TOrviConstantDataSrcProcedure &AProcedure)
    : TOrviDataSrcProcedureExecutor(AProcedure), FConstantDataSrcProcedure(AProcedure)
{
}

bool TOrviConstantDataTableExecutor::SelectDataTable(const QString &ATemplateName, TOrviTableMap &ATableMap,
                                                     std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    CheckDialogThread(QStringLiteral("数据选择对话框"));
    std::vector<int> chosen;
    if (!ExecuteDataTableSelectView(FBizForm->CreateBizPageService(), FConstantDataSrcProcedure.DataSrcDefine().IsMultiSelect,
                                    chosen, *ASrcTable, ATableMap, ATemplateName)) {
        ASrcTable.reset();
        return false;
    }
    KeepChosenRows(*ASrcTable, chosen);
    return true;
}

TOrviSelfSrcProcedureExecutor::TOrviSelfSrcProcedureExecutor(TOrviSelfSrcProcedure &AProcedure)
    : TOrviConstantDataTableExecutor(AProcedure), FProcedure(AProcedure)
{
}

bool TOrviSelfSrcProcedureExecutor::BuildDataSrcTable(IOrviBizView *AViewAccess, TOrviParamValueList *,
                                                      std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    const TOrviSelfData &define = FProcedure.DataSrcDefine();
    const TOrviFitlerInfo filterInfo(define.Filter(), define.IsIncludeHideRow);
    ASrcTable = AViewAccess->BuildSrcDataTable(define.ObjClassName, filterInfo);
    if (!ASrcTable)
        return false;
    if (!define.IsShowDlg)
        return true;
    IOrviBizClass *bizClass = AViewAccess->FindBizClass(define.ObjClassName);
    if (!bizClass)
        throw Exception(QStringLiteral("找不到本表单的表%1,请联系设计人员检查!").arg(define.ObjClassName));
    if (bizClass->GetFillDirection() == lfdNone)
        return true;
    auto *tableMap = dynamic_cast<TOrviTableMap *>(bizClass);
    if (!tableMap)
        throw Exception(QStringLiteral("构建明细表数据源%1时出错: 当前表单不是用户模板表单格式，请联系开发人员检查!")
                            .arg(bizClass->GetName()));
    return SelectDataTable(AViewAccess->TemplateName(), *tableMap, ASrcTable);
}

TOrviExternalDataTableExecutor::TOrviExternalDataTableExecutor(TOrviExternalDataSrcProcedure &AProcedure,
                                                               const QString &AProxyName,
                                                               const QString &ATemplatePrefix)
    : TOrviConstantDataTableExecutor(AProcedure), FProxyName(AProxyName), FTemplatePrefix(ATemplatePrefix)
{
}

bool TOrviExternalDataTableExecutor::BuildDataSrcTable(IOrviBizView *, TOrviParamValueList *,
                                                       std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    const TOrviInterchangeEventArgs *args = EventArgs();
    if (!args)
        return false;
    std::unique_ptr<TOrviTableMap> tableMap;
    args->BuildDataTable(ASrcTable, tableMap);
    FilterRows(*ASrcTable);
    if (!FConstantDataSrcProcedure.DataSrcDefine().IsShowDlg)
        return true;
    return SelectDataTable(FTemplatePrefix + args->GetDataName(), *tableMap, ASrcTable);
}

void TOrviExternalDataTableExecutor::FilterRows(TOrviDataTable &ATable)
{
    const QString filter = FConstantDataSrcProcedure.DataSrcDefine().Filter();
    if (ATable.GetDataRowCount() == 0 || filter.isEmpty())
        return;
    TOrviScriptEngine &engine = FContext->GetScriptEngine();
    TOrviDataTableCalcProxy proxy(ATable);
    engine.AddObject(FProxyName, &proxy);
    const auto unbind = qScopeGuard([this, &engine] { engine.RemoveObject(FProxyName); });
    for (int row = ATable.GetDataRowCount() - 1; row >= 0; --row) {
        proxy.CalcIndex = row;
        if (!FContext->CalcBool(filter))
            ATable.Delete(row);
    }
}

TOrviCliboardSrcProcedureExecutor::TOrviCliboardSrcProcedureExecutor(TOrviCliboardSrcProcedure &AProcedure)
    : TOrviExternalDataTableExecutor(AProcedure, QStringLiteral("剪贴板数据源"), QStringLiteral("orviClipboard_"))
{
}

const TOrviInterchangeEventArgs *TOrviCliboardSrcProcedureExecutor::EventArgs()
{
    return dynamic_cast<const TOrviClipboardChangedEventArgs *>(FContext->GetEventArgs());
}

TOrviEventDataSrcProcedureExecutor::TOrviEventDataSrcProcedureExecutor(TOrviEventDataSrcProcedure &AProcedure)
    : TOrviExternalDataTableExecutor(AProcedure, QStringLiteral("设备数据源"), QStringLiteral("orviDevice_"))
{
}

const TOrviInterchangeEventArgs *TOrviEventDataSrcProcedureExecutor::EventArgs()
{
    return dynamic_cast<const TOrviDeviceEventDataArgs *>(FContext->GetEventArgs());
}

TOrviMessageDlgProcedureExecutor::TOrviMessageDlgProcedureExecutor(TOrviMessageDlgProcedure &AProcedure)
    : TOrviDataSrcProcedureExecutor(AProcedure), FProcedure(AProcedure)
{
}

namespace {

// The button that closes the question dialog with a modal result.
constexpr std::array<std::pair<int, TOrviMsgDlgBtn>, 11> MessageDlgResultButtons{{
    {mrOk, mbOK},
    {mrCancel, mbCancel},
    {mrAbort, mbAbort},
    {mrRetry, mbRetry},
    {mrIgnore, mbIgnore},
    {mrYes, mbYes},
    {mrNo, mbNo},
    {mrAll, mbAll},
    {mrNoToAll, mbNoToAll},
    {mrYesToAll, mbYesToAll},
    {mrClose, mbClose},
}};

TOrviMsgDlgBtn MessageDlgResultButton(int AModalResult)
{
    for (const auto &[modalResult, button] : MessageDlgResultButtons)
        if (modalResult == AModalResult)
            return button;
    throw Exception(QStringLiteral("询问对话框的返回值ID:%1未处理, 请联系开发人员检查！").arg(AModalResult));
}

} // namespace

bool TOrviMessageDlgProcedureExecutor::BuildDataSrcTable(IOrviBizView *, TOrviParamValueList *,
                                                         std::unique_ptr<TOrviDataTable> &ASrcTable)
{
    const TOrviMessageDlgDataSrcDefine &define = FProcedure.DataSrcDefine();
    if (define.BtnList().Count() == 0)
        throw Exception(QStringLiteral("询问对话框的按钮为空，请联系设计人员检查！"));
    const TOrviMsgDlgBtn button = MessageDlgResultButton(AskQuestion());
    const TOrviMsgDlgButtonDefine *buttonDefine = define.BtnList().FindBtnDefine(button);
    if (!buttonDefine)
        throw EOrviNotHandleEnumException<TOrviMsgDlgBtn>(QStringLiteral("构建询问对话框返回值"), button,
                                                          OrviMsgDlgBtnNames);
    const QString value = CalcStrExpression(buttonDefine->Value);
    ASrcTable = std::make_unique<TOrviDataTable>();
    const QString column = QStringLiteral("返回值");
    ASrcTable->AddColumn(column, column, lftString);
    ASrcTable->AddDataRow()->SetAsString(0, value);
    return true;
}

int TOrviMessageDlgProcedureExecutor::AskQuestion()
{
    CheckDialogThread(QStringLiteral("询问对话框"));
    const TOrviMessageDlgDataSrcDefine &define = FProcedure.DataSrcDefine();
    const QString caption = CalcStrExpression(define.ViewCaption);
    const QString message = CalcStrExpression(define.Msg);
    return TOrviMessageLayerSafe::ShowLayer(message, caption, mtConfirmation, define.BtnList().GetDlgBtns(),
                                            define.DefBtn);
}
