/*
 * Turns tables of system buttons and the registered devices into handlers of a client formula.
 * InitParam comes first: it keeps the formula, gathers its existing handlers of the helper's event
 * and lets the subclass list the controls it knows. An add then looks the name up in that list,
 * returns the handler already present, or creates one, fills it from the definition and records it
 * in the group. That shared group is what stops a control from being added twice.
 */
#include "OrviCtrlDefineEventHelper.h"

#include "OrviClientFormula.h"
#include "OrviClientFormulaHelper.h"
#include "OrviCtrlDefineInfo.h"
#include "OrviCtrlEventHandler.h"
#include "OrviDeviceDefine.h"
#include "OrviFormCtrlDefine.h"
#include "OrviSystemCodeBlockList.h"
#include "OrviTemplatePrivilege.h"

#include <algorithm>

// ---- the group and the base

TOrviCtrlEventHandler *TOrviCtrlEventGroup::FindEventByBtnName(const QString &ACtrlName) const
{
    // Names are compared exactly, case included, and the first match wins if two handlers have the
    // same one.
    for (TOrviCtrlEventHandler *handler : FItems)
        if (handler->GetObjName() == ACtrlName)
            return handler;
    return nullptr;
}

// Call it again to move the helper to another formula only with care: the group is replaced here,
// while the control list is filled by InitCtrlList. The subclass's flags must already be set,
// because InitCtrlList reads them.
void TOrviCtrlDefineEventHelper::InitParam(const TOrviTemplatePrivilegeList *APrivilegeManager,
                                           TOrviClientFormula &AClientFormula)
{
    FPrivilegeManager = APrivilegeManager;
    FClientFormula = &AClientFormula;
    // A snapshot: handlers that other code adds to the formula later are not seen, and those added
    // by this helper must be put into the group by hand.
    FEventGroup = TOrviClientFormulaHelper::GetFormToolBtnEventGroup(GetBtnEventName(), AClientFormula);
    InitCtrlList();
}

// Null means that the page doesn't offer this control, either because no table has it or because a
// flag kept its row out.
const TOrviCtrlDefineInfo *TOrviCtrlDefineEventHelper::FindCtrlDefineInfo(const QString &ACtrlName) const
{
    for (const TOrviCtrlDefineInfo *info : FSysCtrlDefineList)
        if (info->CtrlName == ACtrlName)
            return info;
    return nullptr;
}

bool TOrviCtrlDefineEventHelper::HasAdded(const TOrviCtrlDefineInfo &ABtnDefineInfo) const
{
    return FEventGroup.FindEventByBtnName(ABtnDefineInfo.CtrlName) != nullptr;
}

bool TOrviCtrlDefineEventHelper::IsInList(const QString &ACtrlName,
                                          const std::vector<const TOrviCtrlDefineInfo *> &ASysCtrlList)
{
    return std::any_of(ASysCtrlList.begin(), ASysCtrlList.end(),
                       [&ACtrlName](const TOrviCtrlDefineInfo *AInfo) { return AInfo->CtrlName == ACtrlName; });
}

// ---- toolbar buttons

TOrviCtrlEventHandler *TOrviToolBarBtnHelper::AddCtrlEvent(const QString &ACtrlName)
{
    // Callers of this form can't tell a new button from an old one; those who must know call
    // AdjustToolBarBtnClickEvent themselves.
    bool isNew = false;
    return AdjustToolBarBtnClickEvent(ACtrlName, isNew, true);
}

// Returns the button's handler, or null when the name is unknown or the privilege is lacking.
// IsNew is true only if this call made the handler. InsertFirst matters only for a new one; an
// existing button keeps its place and settings.
TOrviCtrlEventHandler *TOrviToolBarBtnHelper::AdjustToolBarBtnClickEvent(const QString &ACtrlName, bool &IsNew,
                                                                         bool InsertFirst)
{
    IsNew = false;
    const TOrviCtrlDefineInfo *info = FindCtrlDefineInfo(ACtrlName);
    if (!info)
        return nullptr;
    // Tested before the privilege, so a button already in the formula is returned even if the list
    // doesn't grant it.
    if (TOrviCtrlEventHandler *existing = EventGroup().FindEventByBtnName(ACtrlName))
        return existing;
    if (!IsGranted(*info))
        return nullptr;
    TOrviCtrlEventHandler *handler = NewBtnEvent(InsertFirst);
    // A missing system block doesn't stop the button: it is still created, without that action.
    if (TOrviClientCodeBlock *block = TOrviSystemCodeBlockList::SystemCodeBlockList().FindBlock(info->SysBlockCaption))
        handler->Add(block);
    InitBtn(*handler, *info);
    // Without this a second call with the same name would not find the handler and would add the
    // button again.
    Group().Add(handler);
    IsNew = true;
    return handler;
}

// Three ways to be granted: the button needs no privilege, no list was given, or the list has the
// privilege. So s_exit, with an empty name, passes any list, while s_lock needs "lock" to be found
// in it.
bool TOrviToolBarBtnHelper::IsGranted(const TOrviCtrlDefineInfo &AInfo) const
{
    return AInfo.PrivilegeName.isEmpty() || !PrivilegeManager() || PrivilegeManager()->FindByType(AInfo.PrivilegeName);
}

void TOrviToolBarBtnHelper::InitBtn(TOrviCtrlEventHandler &AHandler, const TOrviCtrlDefineInfo &AInfo) const
{
    auto btn = std::make_unique<TOrviToolBarBtnDefine>();
    btn->SetName(AInfo.CtrlName);
    btn->SetCaption(AInfo.CtrlCaption);
    btn->SetDesc(AInfo.CtrlDesc);
    btn->SetImageIndex(AInfo.ImageIndex);
    btn->IsAddToMenu = AInfo.IsAddToMenu;
    btn->AutoCheck = AInfo.AutoCheck;
    btn->Checked = AInfo.Checked;
    // With a list the button is tied to the privilege found there; without one just the name is
    // stored.
    if (PrivilegeManager())
        btn->SetPrivilege(PrivilegeManager(), PrivilegeManager()->FindByType(AInfo.PrivilegeName));
    else
        btn->SetPrivilegeName(AInfo.PrivilegeName);
    // The cast is unchecked, so each NewBtnEvent must create a TOrviToolBtnClickEventHandler. The
    // handler takes over the button.
    static_cast<TOrviToolBtnClickEventHandler &>(AHandler).SetBtn(std::move(btn));
}

namespace OrviCtrlDefineEventHelperModule {

// When a row of a form's table is present.
enum class TPresence { Always, Persistent, HorzFill, TreeDisplay };

// One button of a page's table, with the condition under which InitCtrlList offers it.
struct TBtnRow
{
    TOrviCtrlDefineInfo Info;
    TPresence Presence = TPresence::Always;
};

// Scoped enums keep the two flags of a row readable and stop them from being swapped or given as
// plain numbers.
enum class TMenu { No, Yes };
enum class TAutoCheck { No, Yes };

// Builds a row from literals. CtrlDesc and Checked are not set here and keep the defaults of
// TOrviCtrlDefineInfo.
TBtnRow Row(const char16_t *AName, const char16_t *ACaption, TMenu AMenu, const char16_t *ABlock, int AImage,
            const char16_t *APrivilege, TPresence APresence = TPresence::Always, TAutoCheck AAutoCheck = TAutoCheck::No)
{
    TBtnRow row;
    row.Info.CtrlName = QString::fromUtf16(AName);
    row.Info.CtrlCaption = QString::fromUtf16(ACaption);
    row.Info.ImageIndex = AImage;
    row.Info.PrivilegeName = QString::fromUtf16(APrivilege);
    row.Info.SysBlockCaption = QString::fromUtf16(ABlock);
    row.Info.IsAddToMenu = AMenu == TMenu::Yes;
    row.Info.AutoCheck = AAutoCheck == TAutoCheck::Yes;
    row.Presence = APresence;
    return row;
}

const std::vector<TBtnRow> &FormRows()
{
    using enum TPresence;
    // Built on the first call and kept until the program ends, so the control lists can refer to
    // the rows. The order of rows doesn't decide the toolbar's order; that follows from the order
    // in which callers name the buttons.
    static const std::vector<TBtnRow> rows = {
        Row(u"s_exit", u"退出", TMenu::No, u"exit", 5, u""),
        Row(u"s_addAccessory", u"添加附件", TMenu::No, u"addAccessory", 55, u"update", Persistent),
        Row(u"s_deleteRow", u"删除行", TMenu::No, u"delRow", 36, u"update"),
        Row(u"s_insertRowDown", u"向下插入行", TMenu::No, u"insertDownRow", 35, u"update"),
        Row(u"s_insertRowAbove", u"向上插入行", TMenu::No, u"insertUpRow", 34, u"update"),
        Row(u"s_deleteCol", u"删除列", TMenu::No, u"delCol", 37, u"update", HorzFill),
        Row(u"s_insertColRight", u"向右插入列", TMenu::No, u"insertRightCol", 33, u"update", HorzFill),
        Row(u"s_insertColLeft", u"向左插入列", TMenu::No, u"insertLeftCol", 32, u"update", HorzFill),
        Row(u"s_exportExcel", u"导出Excel", TMenu::No, u"exportToExcel", 7, u""),
        Row(u"s_preview", u"打印预览", TMenu::No, u"preview", 9, u""),
        Row(u"s_print", u"打印", TMenu::No, u"print", 8, u""),
        Row(u"s_lock", u"锁定", TMenu::No, u"lockForm", 10, u"lock", Persistent),
        Row(u"s_nextForm", u"下一张", TMenu::No, u"nextForm", -1, u"query", Persistent),
        Row(u"s_preForm", u"上一张", TMenu::No, u"preForm", -1, u"query", Persistent),
        Row(u"s_new", u"新建", TMenu::No, u"newFormInForm", 39, u"create", Persistent),
        Row(u"s_save", u"保存", TMenu::No, u"saveForm", 0, u"update", Persistent),
    };
    return rows;
}

const std::vector<TBtnRow> &FormListRows()
{
    // s_open and s_edit run the same block but ask for different privileges, "query" and "update",
    // so a user may be granted one without the other. Names repeat between the tables with other
    // blocks: s_new runs "newForm" here and "newFormInForm" in a form.
    static const std::vector<TBtnRow> rows = {
        Row(u"s_showCustomFilter", u"显示高级查询", TMenu::No, u"showCustomFilter", 54, u""),
        Row(u"s_pivotTable", u"数据透视表", TMenu::No, u"pivotTableView", 49, u""),
        Row(u"s_openDudedododQueryPage", u"DudeDodod", TMenu::No, u"openDudedododQuery", 83, u""),
        Row(u"s_quickEdit", u"快捷修改", TMenu::No, u"quickEdit", 41, u"update", TPresence::Always, TAutoCheck::Yes),
        Row(u"s_exportExcel", u"导出Excel", TMenu::No, u"exportToExcel", 7, u""),
        Row(u"s_batchImport", u"批量导入", TMenu::No, u"batchImport", 6, u"batchImport"),
        Row(u"s_refresh", u"刷新", TMenu::Yes, u"refresh", 19, u""),
        Row(u"s_lock", u"锁定", TMenu::No, u"lockFormlistForm", 10, u"lock"),
        Row(u"s_delete", u"删除", TMenu::Yes, u"delFormlistForm", 36, u"delete"),
        Row(u"s_open", u"查看", TMenu::Yes, u"openFormlistForm", 16, u"query"),
        Row(u"s_edit", u"编辑", TMenu::Yes, u"openFormlistForm", 16, u"update"),
        Row(u"s_newChild", u"新建子节点", TMenu::Yes, u"newChildForm", -1, u"create", TPresence::TreeDisplay),
        Row(u"s_new", u"新建", TMenu::No, u"newForm", 13, u"create"),
        Row(u"s_toggleFormListMultiCheck", u"多选", TMenu::No, u"toggleCheckFlagColVisible", -1, u"",
            TPresence::Always, TAutoCheck::Yes),
    };
    return rows;
}

const std::vector<TBtnRow> &StatQueryRows()
{
    // No row needs a privilege, so a privilege list never removes a button of this page.
    static const std::vector<TBtnRow> rows = {
        Row(u"s_pivotTable", u"数据透视表", TMenu::No, u"pivotTableView", 49, u""),
        Row(u"s_openDudedododQueryPage", u"DudeDodod", TMenu::No, u"openDudedododQuery", 83, u""),
        Row(u"s_refresh", u"刷新", TMenu::Yes, u"refresh", 19, u""),
        Row(u"s_exportExcel", u"导出Excel", TMenu::No, u"exportToExcel", 7, u""),
        Row(u"s_print", u"打印", TMenu::No, u"print", 8, u""),
        Row(u"s_preview", u"打印预览", TMenu::No, u"preview", 9, u""),
    };
    return rows;
}

} // namespace OrviCtrlDefineEventHelperModule

void TOrviFormToolbarBtnHelper::InitCtrlList()
{
    using OrviCtrlDefineEventHelperModule::TPresence;
    // A row is dropped if its condition isn't met. With IsNonpersistent true and HasHorzFill
    // false, 6 persistent and 3 column rows of the 16 go, leaving 7.
    for (const auto &row : OrviCtrlDefineEventHelperModule::FormRows())
        if ((row.Presence != TPresence::Persistent || !IsNonpersistent) &&
            (row.Presence != TPresence::HorzFill || HasHorzFill))
            AddSysCtrl(row.Info);
}

// The event made here must be the one GetBtnEventName gives; otherwise a later InitParam would not
// gather these buttons and they would be added again.
TOrviCtrlEventHandler *TOrviFormToolbarBtnHelper::NewBtnEvent(bool IsInsertFirst)
{
    return static_cast<TOrviCtrlEventHandler *>(ClientFormula().AddToolbarBtnClickEvent(IsInsertFirst));
}

void TOrviFormlistToolbarBtnHelper::InitCtrlList()
{
    using OrviCtrlDefineEventHelperModule::TPresence;
    // Without the tree display only s_newChild is dropped, leaving 13 of the 14 rows.
    for (const auto &row : OrviCtrlDefineEventHelperModule::FormListRows())
        if (row.Presence != TPresence::TreeDisplay || IsTreeDisplay)
            AddSysCtrl(row.Info);
}

TOrviCtrlEventHandler *TOrviFormlistToolbarBtnHelper::NewBtnEvent(bool IsInsertFirst)
{
    return static_cast<TOrviCtrlEventHandler *>(ClientFormula().AddFormListToolbarBtnClickEvent(IsInsertFirst));
}

void TOrviStatQuerySysToolBarBtnHelper::InitCtrlList()
{
    // Every row has the presence Always, so there is no condition to test.
    for (const auto &row : OrviCtrlDefineEventHelperModule::StatQueryRows())
        AddSysCtrl(row.Info);
}

// ---- devices

void TOrviDeviceEventHelper::InitCtrlList()
{
    // The definitions belong to the register, not to this vector, which holds only pointers and
    // can go at the end of the method.
    std::vector<const TOrviDeviceDefineInfo *> devices;
    TOrviSysDeviceDefineRegister::GetInstance().GetSysDeviceList(devices);
    for (const TOrviDeviceDefineInfo *device : devices)
        AddSysCtrl(*device);
}

// Works like the toolbar version but asks for no privilege, attaches no system block and leaves
// the handler's place to the formula.
TOrviCtrlEventHandler *TOrviDeviceEventHelper::AddCtrlEvent(const QString &ACtrlName)
{
    // The downcast holds because InitCtrlList puts nothing but device definitions into this
    // helper's list.
    const auto *info = static_cast<const TOrviDeviceDefineInfo *>(FindCtrlDefineInfo(ACtrlName));
    if (!info)
        return nullptr;
    if (TOrviCtrlEventHandler *existing = EventGroup().FindEventByBtnName(ACtrlName))
        return existing;
    auto *handler = static_cast<TOrviDeviceNotifyEventHandler *>(ClientFormula().AddDeviceNotifyEvent());
    // The device is part of the handler and is filled in place, unlike a button, which is built
    // apart and handed over.
    TOrviDeviceDefine &device = handler->DeviceDefine();
    device.SetName(info->CtrlName);
    device.SetCaption(info->CtrlCaption);
    device.SetDesc(info->CtrlDesc);
    device.DeviceName = info->DeviceName;
    device.DataName = info->DataName;
    // Recorded so that the next request for this device returns the same handler.
    Group().Add(handler);
    return handler;
}
