#include "OrviPrintProcedures.h"

#include "CurrentPrinter.h"
#include "IniFile.h"
#include "ObjSelectView.h"
#include "OrviBizFormProcedureExecutor.h"
#include "OrviCodeBlockContext.h"
#include "OrviEnumNames.h"
#include "OrviFormulaJson_p.h"
#include "OrviMessageLayer.h"
#include "OrviPath.h"
#include "OrviProcedureExecutors_p.h"
#include "OrviRunTimePrintItem.h"
#include "OrviSession.h"

#include <QtCore/QScopeGuard>

#include <utility>

namespace printprocs {

inline constexpr TOrviEnumName<TOrviPrintType> PrintTypeWords[] = {{ptSequence, u"Sequence"},
                                                                   {ptUserCustom, u"UserCustom"}};
inline constexpr TOrviEnumName<TOrviPageNumberType> PageNumberTypeWords[] = {{pntExpression, u"Expression"},
                                                                             {pntSeries, u"Series"}};
const QString SeriesText = QStringLiteral("连续");
constexpr std::uint32_t ColumnColor = 0xFFFFFF;

// The user checks the items to print and may change their first pages.
bool ChooseItems(TOrviPrintItemList &AItems)
{
    TOrviObjList objects;
    for (TOrviRunTimePrintItem &item : AItems)
        objects.push_back(&item);
    TOrviObjList checked = objects;
    int pageCol = 0;
    const auto declare = [&pageCol](TOrviObjGrid &AGrid) {
        AGrid.AddColumn(QStringLiteral("表格"), lptString, 200, ColumnColor, true, QString());
        pageCol = AGrid.AddColumn(QStringLiteral("首页页码"), lptString, 100, ColumnColor, false, QString());
        AGrid.InitColumnCombobox(pageCol, false, {SeriesText});
    };
    const auto load = [](int AFirstCol, void *AObject, TOrviObjRow &ARow) {
        const auto &item = *static_cast<TOrviRunTimePrintItem *>(AObject);
        ARow.SetValue(AFirstCol, item.Caption);
        ARow.SetValue(AFirstCol + 1, item.IsSeries ? SeriesText : QString::number(item.PageNumber));
    };
    const auto changed = [&pageCol](int, int ACol, void *AObject, TOrviObjectPropValue &AValue) {
        if (ACol != pageCol)
            return;
        auto &item = *static_cast<TOrviRunTimePrintItem *>(AObject);
        const QString text = AValue.AsString().trimmed();
        bool isNumber = false;
        const int page = text.toInt(&isNumber);
        if (text.compare(SeriesText, Qt::CaseInsensitive) == 0)
            item.IsSeries = true;
        else if (isNumber)
            item = TOrviRunTimePrintItem(item.ViewAreaName, item.Caption, page);
        else
            ShowHintMsg(QStringLiteral("请输入整数开始页码"), QStringLiteral("提示"));
    };
    const TOrviViewInfo info{QStringLiteral("请选择要打印的表格"), 426, 224, QStringLiteral("确定"),
                             QStringLiteral("取消"), false};
    if (!TObjSelectView::Execute(info, objects, declare, load, changed, checked))
        return false;
    TOrviPrintItemList kept;
    for (void *object : checked)
        kept.push_back(*static_cast<TOrviRunTimePrintItem *>(object));
    AItems = std::move(kept);
    return true;
}

class TOrviPrintExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviPrintExecutor(TOrviPrintDefine &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        const bool isPrinterChanged = SelectPrinter();
        const auto restore = qScopeGuard([isPrinterChanged] {
            if (isPrinterChanged)
                plat::CurrentPrinter::SetPrinterIndex(-1);
        });
        TOrviPrintItemList items = PrintItems();
        if (FProcedure.PrintType == ptUserCustom && items.size() > 1 && !ChooseItems(items))
            return true;
        FBizForm->Print(FContext.get(), CalcStrExpression(FProcedure.DocumentName), items,
                        !FProcedure.IsNotShowPrintDlg);
        return true;
    }

private:
    // The label's printer becomes current; false without a label.
    bool SelectPrinter()
    {
        const QString &label = FProcedure.PrinterLabel;
        if (label.isEmpty())
            return false;
        QString printer;
        const bool isConfigured =
            TOrviLocalPrinterConfig::FindPrinter(*FBizForm->GetSessionInfo(), label, printer) && !printer.isEmpty();
        if (!isConfigured)
            printer = label;
        const int index = int(plat::CurrentPrinter::Printers().indexOf(printer));
        if (index < 0)
            procedureexecutors::RaiseTop(
                isConfigured
                    ? QStringLiteral("打印机(%1)【%2】未找到，请联系实施人员配置打印机!").arg(label, printer)
                    : QStringLiteral("没有打印机被指定为【%1】，请联系实施人员配置打印机!").arg(label));
        plat::CurrentPrinter::SetPrinterIndex(index);
        return true;
    }

    // An item per configured area the view has.
    TOrviPrintItemList PrintItems()
    {
        TOrviPrintItemList result;
        for (const TOrviPrintItemConfig *item : FProcedure.PrintItemConfigList) {
            const TOrviPrintItemConfig &config = *item;
            QString caption;
            if (!FBizForm->GetContentViewAreaCaption(config.ViewAreaName, caption))
                continue;
            if (config.PageNumberType == pntSeries) {
                result.emplace_back(config.ViewAreaName, caption);
                continue;
            }
            const std::optional<int> page =
                procedureexecutors::CalcTruncatedInt(*FContext, config.PageNumberExpression);
            if (!page)
                RaiseOrviErrorFmt(QStringLiteral("计算开始页码(%1)的结果非整数，请联系设计人员检查"),
                                  config.PageNumberExpression);
            result.emplace_back(config.ViewAreaName, caption, *page);
        }
        return result;
    }

    TOrviPrintDefine &FProcedure;
};

class TOrviPreviewExecutor : public TOrviBizProcessBaseExecutor
{
public:
    explicit TOrviPreviewExecutor(TOrviPreviewProcedure &AProcedure) : FProcedure(AProcedure) {}

protected:
    bool DoExecute(TOrviParamValueList *) override
    {
        QString areaName;
        if (!ChooseArea(areaName))
            return true;
        FBizForm->Preview(FContext.get(), CalcStrExpression(FProcedure.DocumentName), areaName);
        return true;
    }

private:
    // Among several areas the user picks one; false when he cancels.
    bool ChooseArea(QString &AAreaName)
    {
        std::vector<std::pair<QString, QString>> areas;
        for (const QString &name : FProcedure.PreviewItemList)
            if (QString caption; FBizForm->GetContentViewAreaCaption(name, caption))
                areas.emplace_back(name, caption);
        if (areas.size() <= 1) {
            AAreaName = areas.empty() ? QString() : areas.front().first;
            return true;
        }
        TOrviObjList objects;
        for (auto &area : areas)
            objects.push_back(&area);
        void *chosen = nullptr;
        const TOrviViewInfo info{QStringLiteral("请选择要预览的表格"), 300, 150, QStringLiteral("预览"),
                                 QStringLiteral("取消"), false};
        const bool isChosen = TObjSelectView::SingleExecute(
            info, objects,
            [](TOrviObjGrid &AGrid) { AGrid.AddColumn(QStringLiteral("表格"), lptString, 200, ColumnColor, true, QString()); },
            [](int AFirstCol, void *AObject, TOrviObjRow &ARow) {
                ARow.SetValue(AFirstCol, static_cast<std::pair<QString, QString> *>(AObject)->second);
            },
            chosen);
        if (isChosen && chosen)
            AAreaName = static_cast<std::pair<QString, QString> *>(chosen)->first;
        return isChosen && chosen;
    }

    TOrviPreviewProcedure &FProcedure;
};

} // namespace printprocs

QString TOrviLocalPrinterConfig::GetPrinterConfigFile(IOrviSessionInfo &ASessionInfo)
{
    return TOrviPath::GetPathObj().GetUserPath(ASessionInfo.GetDomainPath()) + QStringLiteral("LocalPrinter.conf");
}

bool TOrviLocalPrinterConfig::FindPrinter(IOrviSessionInfo &ASessionInfo, const QString &ALabel, QString &APrinter)
{
    if (ALabel.isEmpty())
        return false;
    const plat::TIniFile config(GetPrinterConfigFile(ASessionInfo));
    const QString section = QStringLiteral("printer");
    if (!config.ValueExists(section, ALabel))
        return false;
    APrinter = config.ReadString(section, ALabel, QString());
    return true;
}

QString TOrviLocalPrinterConfig::GetPrinter(IOrviSessionInfo &ASessionInfo, const QString &ALabel)
{
    QString printer;
    if (!FindPrinter(ASessionInfo, ALabel, printer))
        RaiseOrviErrorFmt(QStringLiteral("本地打印配置文件中未找到【%1】的打印机标签"), ALabel);
    return printer;
}

plat::JsonPtr TOrviPrintItemConfig::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("viewAreaName"), ViewAreaName);
    result->SetString(QStringLiteral("pageNumberType"), EnumToName(printprocs::PageNumberTypeWords, PageNumberType));
    if (PageNumberType == pntExpression)
        result->SetString(QStringLiteral("pageNumberExpression"), PageNumberExpression);
    return result;
}

void TOrviPrintItemConfig::ReadFromJson(const plat::JsonPtr &AItemJson)
{
    ViewAreaName = AItemJson->GetString(QStringLiteral("viewAreaName"));
    PageNumberType = AItemJson->GetString(QStringLiteral("pageNumberType")).compare(u"Expression", Qt::CaseInsensitive) == 0
                         ? pntExpression
                         : pntSeries;
    PageNumberExpression =
        PageNumberType == pntExpression ? AItemJson->GetString(QStringLiteral("pageNumberExpression")) : QString();
}

plat::JsonPtr TOrviPrintProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviNoParamProcedure::SaveToJson();
    result->SetString(QStringLiteral("documentName"), DocumentName);
    return result;
}

void TOrviPrintProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviNoParamProcedure::ReadFromJson(AProcedureJson);
    DocumentName = AProcedureJson ? AProcedureJson->GetString(QStringLiteral("documentName")) : QString();
}

plat::JsonPtr TOrviPrintDefine::SaveToJson() const
{
    plat::JsonPtr result = TOrviPrintProcedure::SaveToJson();
    plat::JsonPtr items = plat::TJsonNode::Array();
    for (const TOrviPrintItemConfig *item : PrintItemConfigList)
        items->Append(item->SaveToJson());
    result->Set(QStringLiteral("printList"), items);
    result->SetString(QStringLiteral("printType"), EnumToName(printprocs::PrintTypeWords, PrintType));
    result->SetString(QStringLiteral("printerLabel"), PrinterLabel);
    result->SetBoolean(QStringLiteral("isNotShowDialog"), IsNotShowPrintDlg);
    return result;
}

void TOrviPrintDefine::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviPrintProcedure::ReadFromJson(AProcedureJson);
    const plat::JsonPtr json = AProcedureJson ? AProcedureJson : plat::TJsonNode::Object();
    PrintItemConfigList.Clear();
    if (const plat::JsonPtr items = json->Get(QStringLiteral("printList")); IsFormulaJsonKind(items, plat::TJsonKind::Array))
        for (const plat::JsonPtr &item : items->Elements())
            if (IsFormulaJsonKind(item, plat::TJsonKind::Object))
                PrintItemConfigList.AddItem().ReadFromJson(item);
    PrintType = NameToEnumDef(printprocs::PrintTypeWords, json->GetString(QStringLiteral("printType")), ptUserCustom);
    PrinterLabel = json->GetString(QStringLiteral("printerLabel"));
    IsNotShowPrintDlg = true;
    json->ReadBoolean(QStringLiteral("isNotShowDialog"), IsNotShowPrintDlg);
}

TspRef<IOrviProcedureExecutor> TOrviPrintDefine::CreateExecuter()
{
    return spNew<printprocs::TOrviPrintExecutor>(*this);
}

plat::JsonPtr TOrviPreviewProcedure::SaveToJson() const
{
    plat::JsonPtr result = TOrviPrintProcedure::SaveToJson();
    plat::JsonPtr names = plat::TJsonNode::Array();
    for (const QString &name : PreviewItemList)
        names->Append(plat::TJsonNode::String(name));
    result->Set(QStringLiteral("previewList"), names);
    return result;
}

void TOrviPreviewProcedure::ReadFromJson(const plat::JsonPtr &AProcedureJson)
{
    TOrviPrintProcedure::ReadFromJson(AProcedureJson);
    PreviewItemList.clear();
    const plat::JsonPtr names = AProcedureJson ? AProcedureJson->Get(QStringLiteral("previewList")) : plat::JsonPtr();
    if (IsFormulaJsonKind(names, plat::TJsonKind::Array))
        for (const plat::JsonPtr &name : names->Elements())
            PreviewItemList << name->AsString();
}

TspRef<IOrviProcedureExecutor> TOrviPreviewProcedure::CreateExecuter()
{
    return spNew<printprocs::TOrviPreviewExecutor>(*this);
}
