/*
 * Holds the fixed table of client events with their captions and help texts, and looks entries up
 * by event name. The table is filled once, when Instance() is first called, with the longer help
 * texts put together by the local helper functions. GetEventCaption takes the name from a handler,
 * finds the entry and falls back to the name itself.
 */
#include "OrviClientEventInfo.h"

#include "OrviClientEventHandler.h"

#include <QtCore/QStringList>

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The data interchange text of clipboard and device data, with an example.
QString DataInterchangeHelp()
{
    // The example must keep to the rules stated before it: version 1, a data name, and rows whose
    // keys are the same and in the same order. Both rows here have 商品 and then 数量.
    return QStringLiteral("数据格式为JSON文本，以产品对象\"quillgrid\"开头，其中\"version\"为1，\"dataName\"为数据名称，"
                          "后面是数据行数组\"dataSet\"，每行的键相同且顺序一致，例如：") +
           LineBreak +
           QStringLiteral("{\"quillgrid\":{\"version\":1,\"dataName\":\"订单\"},"
                          "\"dataSet\":[{\"商品\":\"笔\",\"数量\":2},{\"商品\":\"纸\",\"数量\":5}]}");
}

// Two sentences particular to the event come first, a line each, followed by the shared
// description of the data format.
QString DataSrcHelp(const QString &AFirst, const QString &ASecond)
{
    return AFirst + LineBreak + ASecond + LineBreak + DataInterchangeHelp();
}

// A call-centre event's help: what raises it, then its parameters a line each.
QString ParamsHelp(const QString &AHeading, const QStringList &AParamLines)
{
    // The doubled break leaves an empty line between the heading and the parameter block. The
    // lines are joined, not terminated, so the text ends without a break.
    return AHeading + LineBreak + LineBreak + QStringLiteral("事件参数: ") + LineBreak + AParamLines.join(LineBreak);
}

QString AgentStateHelp()
{
    // Giving both texts to one arg() call fills %1 and %2 in a single pass, so the line reads
    // "[座席状态]" first and "[座席状态常量]" later. The bracketed name has to match the parameter that the
    // event's handler defines.
    return ParamsHelp(QStringLiteral("座席状态改变事件: 当座席状态发生变会时会触发此事件"),
                      {QStringLiteral("  [%1]:整数类型，表示座席状态。可以通过[%2]进行匹配")
                           .arg(QStringLiteral("座席状态"), QStringLiteral("座席状态常量"))});
}

QString OperateResultHelp()
{
    // The three lines follow the order in which the handler for this event lists its parameters:
    // 操作类型, 返回值, 错误信息.
    return ParamsHelp(QStringLiteral("通讯操作结果通知事件: 当通讯操作返回时会触发此事件"),
                      {QStringLiteral("  [%1]:整数类型，表示操作类型。可以通过 [%2] 进行匹配")
                           .arg(QStringLiteral("操作类型"), QStringLiteral("通讯操作类型常量")),
                       QStringLiteral("  [%1]:整数类型，表示操作返回值, 0表示成功。").arg(QStringLiteral("返回值")),
                       QStringLiteral("  [%1]:文本类型，描述了错误信息，当 [%2] 为非0时,此值才有意义。")
                           .arg(QStringLiteral("错误信息"), QStringLiteral("返回值"))});
}

} // namespace

const TOrviClientEventInfoList &TOrviClientEventInfoList::Instance()
{
    // A local static is built on the first call and lives until the program ends, so pointers from
    // FindEventInfo into this constant list can be kept.
    static const TOrviClientEventInfoList list;
    return list;
}

TOrviClientEventInfoList::TOrviClientEventInfoList()
{
    const QString timerHelp = QStringLiteral("在指定时间间隔内触发指定操作");
    const QString shortCutHelp = QStringLiteral("指通过某些特定的按键、按键顺序或按键组合来触发对应的系统操作");
    // The first text of an entry is its key and must agree with the name the handler is
    // constructed with, odd spellings such as "onValuedChanged" and "onVoipCallSucced" included.
    // Changing one side alone makes GetEventCaption show the raw name. Captions are not unique:
    // both tool bar events are called "工具栏按钮单击", so a caption cannot identify an event.
    FItems = {
        {"onToolBarBtnClick", "工具栏按钮单击", "表单工具栏按钮单击事件", ""},
        {"onFormListToolBarBtnClick", "工具栏按钮单击", "总表工具栏按钮单击事件", ""},
        {"onStateValueEdit", "状态改变", "", ""},
        {"onStateValueChanging", "状态改变前", "状态改变前触发的事件", ""},
        {"onStateValueChanged", "状态改变后", "状态改变后触发的事件", ""},
        {"onFieldEvent", "数据项", "", ""},
        {"onCloseForm", "关闭表单", "关闭表单前事件",
         QStringLiteral("关闭表单触发在关闭标签，对话框，或者是上一章，下一章等当前表单操作结束的时候, "
                        "在此事件中可以做一些打开其他表单，或者保存动作等") +
             LineBreak},
        {"onNewForm", "表单新建", "新建表单后事件", "事件触发在新建表单后"},
        {"onOpenForm", "表单打开后", "打开表单后事件", "事件触发在打开表单后"},
        {"onFormShow", "窗体显示", "窗体打开时事件", ""},
        {"onBeforeSave", "保存前", "保存表单前事件", ""},
        {"onSavedForm", "表单保存后", "", ""},
        {"onActivateView", "表单激活", "激活表单，新建或者打开表单后和切换标签页到表单会触发此事件", ""},
        {"onDeActivateView", "表单退出激活", "切换到其他标签页时会触发此事件", ""},
        {"onCellExBtnClick", "单元格按钮单击", "", ""},
        {"onCellBtnClick", "单元格按钮单击", "", ""},
        {"onCellEllipsisBtnClick", "单元格按钮单击", "单元格省略按钮单击事件", ""},
        {"onValuedChanged", "值改变", "单元格值改变事件", ""},
        {"onDataListRowDblClick", "明细表数据行双击事件", "明细表双击事件",
         "鼠标在明细表数据区域中双击时，如果双击的数据项为只读时触发此事件，否则进入编辑状态"},
        {"onDataListRowClick", "明细表数据行单击事件", "明细表单击事件",
         "当明细表活动行发生变化时触发该事件，不管是鼠标单击引起的还是方向键移动光标引起的，只要发生变化都触发，"
         "但如果行没有改变不触发"},
        {"onFormListRowDbClick", "双击行", "总表中数据行双击事件", "在此事件中一般添加打开表单操作"},
        {"onFormTimer", "定时器", "", timerHelp},
        {"onFormListTimer", "定时器", "", timerHelp},
        {"onFormShortCut", "快捷键", "", shortCutHelp},
        {"onFormListShortCut", "快捷键", "", shortCutHelp},
        {"onFormClipboardChanged", "剪贴板变化", "",
         DataSrcHelp(QStringLiteral("通过监控剪板贴中的文本，当文本是栖格剪板贴数据格式，且剪板贴监控对象数据名称匹配时，"
                                    "就会触发此事件。"),
                     QStringLiteral("您可以在赋值操作中使用【剪贴板数据源】进行赋值。"))},
        {"onDeviceNotify", "设备监听", "",
         DataSrcHelp(QStringLiteral("通过监控其他设备数据通知，当得到指定设备通知，且数据合法，就会触发此事件。"),
                     QStringLiteral("您可以在赋值操作中使用【设备数据源】进行赋值。"))},
        {"onVoipCallBack", "通讯", "", "您可以在下面监听来电通知，座席咨询，座席转接等等的操作结果"},
        {"onVoipIncomingCall", "来电通知", "来电事件", "来电回调"},
        {"onVoipClientUnregiested", "取消接受回调", "", ""},
        {"onVoipCallSucced", "通话开始", "", ""},
        {"onVoipCallReleased", "通话结束", "", ""},
        {"onAgentStateChanged", "座席状态变化", "", AgentStateHelp()},
        {"OnCMCOperateResult", "通讯操作结果通知", "", OperateResultHelp()},
        {"OnVoipError", "Voip错误提醒", "", "Voip操作在执行过程中可能会出错，你可以在这里针对不同的操作错误进行相应的处理"},
    };
}

const TOrviClientEventInfo *TOrviClientEventInfoList::FindEventInfo(const QString &AEventName) const
{
    // Letter case is ignored because the names mix "on" and "On": "onvoiperror" finds
    // "OnVoipError". The scan stops at the first match, so a second entry differing only in case
    // would never be found.
    for (const TOrviClientEventInfo &item : FItems)
        if (item.Event.compare(AEventName, Qt::CaseInsensitive) == 0)
            return &item;
    return nullptr;
}

QString TOrviClientEventInfoList::GetEventCaption(const TOrviClientEventHandler *AEventHandler) const
{
    if (!AEventHandler)
        return QString();
    const TOrviClientEventInfo *info = FindEventInfo(AEventHandler->EventName());
    // "onBeforeSave" gives "保存前", while an event without an entry still gets a visible text, its
    // own name. Only a null handler, or an unlisted event with an empty name, gives an empty one.
    return info ? info->Caption : AEventHandler->EventName();
}
