#include "OrviEventTreeBuilder.h"

#include "ClientFormulaManageView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviCallerIntf.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientDefineBaseView.h"
#include "OrviClientEventInfo.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviEventRegister.h"
#include "OrviNodeBinds_p.h"
#include "OrviException.h"
#include "OrviPropDefine.h"
#include "OrviUpdateScope.h"
#include "OrviVornGridNaviTreeView.h"

#include <algorithm>

namespace OrviEventTreeBuilderP {

using OrviNodeBindsP::TOrviEventNodeBind;
using OrviNodeBindsP::TOrviEventNodeKind;
using OrviNodeBindsP::TOrviGroupInfo;
using OrviNodeBindsP::TOrviGroupNodeBind;
using OrviNodeBindsP::TOrviObjKind;
using F = TOrviClientFormula;

struct TGroupRow
{
    const char16_t *EventName;
    const char16_t *Caption;
    int ImageIndex;
    int ObjImageIndex;
    TOrviObjKind Kind;
    const char16_t *ObjWord;
    TOrviClientEventHandler *(*Creator)(F &);
};

const TGroupRow FormGroups[] = {
    {u"onValuedChanged", u"值变化", 58, 63, TOrviObjKind::Fields, u"数据项",
     [](F &A) { return A.AddValueChangedEvent(); }},
    {u"onToolBarBtnClick", u"工具栏按钮单击", 62, 59, TOrviObjKind::ToolBtn, u"按钮",
     [](F &A) { return A.AddToolbarBtnClickEvent(false); }},
    {u"onCellEllipsisBtnClick", u"单元格按钮单击", 60, 63, TOrviObjKind::Fields, u"数据项",
     [](F &A) { return A.AddCellEllipsisBtnClickEvent(); }},
};
const TGroupRow DetailRowGroups[] = {
    {u"onDataListRowClick", u"明细表数据行单击事件", 65, 50, TOrviObjKind::Table, u"明细表",
     [](F &A) { return A.AddDataListRowClickEvent(); }},
    {u"onDataListRowDblClick", u"明细表数据行双击事件", 65, 50, TOrviObjKind::Table, u"明细表",
     [](F &A) { return A.AddDataListRowDblClickEvent(); }},
};
const TGroupRow FormCtrlGroups[] = {
    {u"onFormTimer", u"定时器", 113, 77, TOrviObjKind::Timer, u"定时器", [](F &A) { return A.AddTimerEvent(true); }},
    {u"onFormShortCut", u"快捷键", 138, 139, TOrviObjKind::ShortCut, u"快捷键",
     [](F &A) { return A.AddShortCutEvent(true); }},
    {u"onFormClipboardChanged", u"系统剪贴板变化", 24, 26, TOrviObjKind::Clipboard, u"剪贴板监听器",
     [](F &A) { return A.AddClipboardChangedEvent(); }},
    {u"onDeviceNotify", u"设备监听", 85, -1, TOrviObjKind::Device, u"设备监听器",
     [](F &A) { return A.AddDeviceNotifyEvent(); }},
};
const TGroupRow FormListToolBar{u"onFormListToolBarBtnClick", u"工具栏按钮单击", 62, 59, TOrviObjKind::ToolBtn,
                                u"按钮", [](F &A) { return A.AddFormListToolbarBtnClickEvent(false); }};
const TGroupRow FormListCtrlGroups[] = {
    {u"onFormListTimer", u"定时器", 113, 77, TOrviObjKind::Timer, u"定时器",
     [](F &A) { return A.AddTimerEvent(false); }},
    {u"onFormListShortCut", u"快捷键", 138, 139, TOrviObjKind::ShortCut, u"快捷键",
     [](F &A) { return A.AddShortCutEvent(false); }},
};

TOrviGroupInfo GroupInfo(const TGroupRow &ARow)
{
    return {QString::fromUtf16(ARow.EventName), QString::fromUtf16(ARow.Caption), ARow.ImageIndex,
            ARow.ObjImageIndex, ARow.Kind, QString::fromUtf16(ARow.ObjWord), ARow.Creator, nullptr};
}

struct TVoipNode
{
    TOrviClientEventHandler *(TOrviClientFormula::*Getter)();
    int ImageIndex;
};

constexpr TVoipNode VoipNodes[] = {
    {&TOrviClientFormula::GetVoipIncomingCallEvent, 141},
    {&TOrviClientFormula::GetVoipCallSuccedEvent, 142},
    {&TOrviClientFormula::GetVoipCallReleasedEvent, 143},
    {&TOrviClientFormula::GetVoipAgentStateChangedEvent, 145},
    {&TOrviClientFormula::GetCmcOperateResultEvent, 41},
};

QString EventCaption(const QString &AEventName)
{
    const TOrviClientEventInfo *info = TOrviClientEventInfoList::Instance().FindEventInfo(AEventName);
    return info ? info->Caption : AEventName;
}

// The first state handler of the event watching the lock (AField none) or AField.
TOrviClientEventHandler *FindStateEvent(const TOrviClientFormula &AFormula, const QString &AEventName,
                                        const TOrviField *AField)
{
    for (int i = 0; i < AFormula.Count(); ++i) {
        auto *handler = dynamic_cast<TOrviStateEventHandler *>(AFormula.Items(i));
        if (handler && handler->EventName() == AEventName &&
            (AField ? !handler->IsLockedStateObj() && handler->StateObj() == AField : handler->IsLockedStateObj()))
            return handler;
    }
    return nullptr;
}

// Whether AHandler is an object of the group: of its event and, in a
// register group, of its item's class.
bool IsGroupObj(const TOrviGroupInfo &AInfo, const TOrviClientEventHandler &AHandler)
{
    if (AHandler.EventName() != AInfo.EventName)
        return false;
    if (!AInfo.Item)
        return true;
    const auto *single = dynamic_cast<const TOrviSingleObjEventHandler *>(&AHandler);
    return single && single->ObjClassName == AInfo.Item->ClassName;
}

bool IsInSubtree(const TGxTreeNode *ANode, const TGxTreeNode &ARoot)
{
    for (; ANode; ANode = ANode->Parent())
        if (ANode == &ARoot)
            return true;
    return false;
}

} // namespace OrviEventTreeBuilderP

TOrviEventTreeBuilder::TOrviEventTreeBuilder(TOrviClientFormula &AFormula, IOrviBizTemplate *ABizTemplate,
                                             TClientFormulaManageView &AFormulaManagerView,
                                             TOrviVornGridNaviTreeView &ATree, bool IsFormList)
    : FFormula(AFormula), FBizTemplate(ABizTemplate), FFormulaManagerView(AFormulaManagerView), FTree(ATree),
      FIsFormList(IsFormList)
{
}

TOrviEventTreeBuilder::~TOrviEventTreeBuilder() = default;

TOrviNodeBind *TOrviEventTreeBuilder::BindOf(const TGxTreeNode *ANode)
{
    return ANode ? static_cast<TOrviNodeBind *>(ANode->Data()) : nullptr;
}

template <class TBind, class... TArgs>
TBind &TOrviEventTreeBuilder::Add(TGxTreeNode *AParent, TArgs &&...AArgs)
{
    TGxTreeNode &node = *FTree.Tree().AddNode(AParent);
    auto bind = std::make_unique<TBind>(*this, node, std::forward<TArgs>(AArgs)...);
    TBind &result = *bind;
    FBinds.push_back(std::move(bind));
    return result;
}

void TOrviEventTreeBuilder::AddFixedEvent(const QString &AEventName, const QString &ACaption, int AImageIndex,
                                          const TEventCreator &ACreator)
{
    TOrviClientEventHandler *event = FFormula.FindEventByName(AEventName);
    TOrviNodeBind &bind = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
        nullptr, event, OrviEventTreeBuilderP::TOrviEventNodeKind::Fixed, ACaption, AImageIndex, AEventName, ACreator);
    if (event)
        BuildCodeBlockNodeList(bind.BindNode(), *event);
}

OrviNodeBindsP::TOrviGroupNodeBind &TOrviEventTreeBuilder::AddGroup(OrviNodeBindsP::TOrviGroupInfo AInfo)
{
    auto &group = Add<OrviNodeBindsP::TOrviGroupNodeBind>(nullptr, std::move(AInfo));
    for (int i = 0; i < FFormula.Count(); ++i)
        if (OrviEventTreeBuilderP::IsGroupObj(group.Info(), *FFormula.Items(i)))
            BuildObjNode(group, *FFormula.Items(i));
    group.BindNode().Collapse();
    return group;
}

TOrviNodeBind &TOrviEventTreeBuilder::BuildObjNode(OrviNodeBindsP::TOrviGroupNodeBind &AGroup,
                                                   TOrviClientEventHandler &AHandler)
{
    TOrviNodeBind &obj = Add<OrviNodeBindsP::TOrviEventObjNodeBind>(&AGroup.BindNode(), &AHandler, AGroup);
    BuildCodeBlockNodeList(obj.BindNode(), AHandler);
    obj.BindNode().Collapse();
    obj.UpdateNodeCaption();
    return obj;
}

void TOrviEventTreeBuilder::BuildCodeBlockNodeList(TGxTreeNode &AParentNode, TOrviClientEventHandler &AEvent)
{
    for (int i = 0; i < AEvent.GetCount(); ++i)
        BuildCodeBlockNode(AParentNode, AEvent, *AEvent.GetCodeBlock(i));
}

TOrviNodeBind &TOrviEventTreeBuilder::BuildCodeBlockNode(TGxTreeNode &AParentNode, TOrviClientEventHandler &AEvent,
                                                         TOrviClientCodeBlock &ACodeBlock)
{
    TOrviNodeBind &bind = Add<OrviNodeBindsP::TOrviBlockNodeBind>(&AParentNode, &AEvent, &ACodeBlock);
    bind.UpdateNodeCaption();
    return bind;
}

void TOrviEventTreeBuilder::BuildFormTree(bool IsHasStateNode)
{
    using namespace OrviEventTreeBuilderP;
    const TOrviUpdateScope update(FTree);
    FTree.Tree().Clear();
    const bool isForm = FBizTemplate && FBizTemplate->GetTemplateType() == QStringLiteral("form");
    AddFixedEvent(QStringLiteral("onNewForm"), QStringLiteral("新建打开表单后"), 14,
                  [](TOrviClientFormula &A) { return A.AddNewFormEvent(); });
    if (isForm) {
        AddFixedEvent(QStringLiteral("onOpenForm"), QStringLiteral("修改打开表单后"), 16,
                      [](TOrviClientFormula &A) { return A.AddOpenFormEvent(); });
        AddFixedEvent(QStringLiteral("onBeforeSave"), QStringLiteral("保存表单前"), 1,
                      [](TOrviClientFormula &A) { return A.AddBeforeSaveEvent(); });
        AddFixedEvent(QStringLiteral("onSavedForm"), QStringLiteral("保存表单后"), 2,
                      [](TOrviClientFormula &A) { return A.AddAfterSaveEvent(); });
    }
    AddFixedEvent(QStringLiteral("onActivateView"), QStringLiteral("表单激活"), 16,
                  [](TOrviClientFormula &A) { return A.AddActivateViewEvent(); });
    for (const TGroupRow &row : FormGroups)
        AddGroup(GroupInfo(row));
    if (TOrviBizTemplateHelper::HasDetailTable(FBizTemplate))
        for (const TGroupRow &row : DetailRowGroups)
            AddGroup(GroupInfo(row));
    AddRegisterGroups();
    for (const TGroupRow &row : FormCtrlGroups)
        AddGroup(GroupInfo(row));
    if (IsHasStateNode && isForm)
        AddStateNodes();
    AddVoipNodes();
    BindRegisteredEvents();
    UpdateNodeCaption();
}

void TOrviEventTreeBuilder::BuildFormListTree(bool HasDbClickRowEvent)
{
    using namespace OrviEventTreeBuilderP;
    const TOrviUpdateScope update(FTree);
    FTree.Tree().Clear();
    AddGroup(GroupInfo(FormListToolBar)).BindNode().Expand();
    if (HasDbClickRowEvent)
        AddFixedEvent(QStringLiteral("onFormListRowDbClick"), QStringLiteral("双击数据行"), 65,
                      [](TOrviClientFormula &A) { return A.AddFormListRowDbClickEvent(); });
    for (const TGroupRow &row : FormListCtrlGroups)
        AddGroup(GroupInfo(row));
    UpdateNodeCaption();
}

void TOrviEventTreeBuilder::BuildScriptTree(TOrviVornGridNaviTreeView &AScriptTree)
{
    const TOrviUpdateScope update(AScriptTree);
    AScriptTree.Tree().Clear();
    TGxTreeNode &node = *AScriptTree.Tree().AddNode(nullptr);
    FBinds.push_back(std::make_unique<OrviNodeBindsP::TOrviScriptNodeBind>(*this, node, nullptr));
    FBinds.back()->UpdateNodeCaption();
}

void TOrviEventTreeBuilder::AddRegisterGroups()
{
    FOutObjEventGroupList.clear();
    if (!FEventRegister)
        return;
    for (const TOrviEventTypeRegisterItem &item : FEventRegister->RegisterList())
        FOutObjEventGroupList.push_back(&AddGroup({item.EventName, item.ClassCaption + item.EventCaption,
                                                   item.EventImageIndex, item.ClassImageIndex,
                                                   OrviNodeBindsP::TOrviObjKind::Registered, item.ClassCaption,
                                                   {}, &item}));
}

// Each pre-bound event's object is added to its group when missing; the
// last one is made current, expanded with its group.
void TOrviEventTreeBuilder::BindRegisteredEvents()
{
    if (!FEventRegister)
        return;
    TOrviNodeBind *last = nullptr;
    for (const TOrviBindEvent &bindEvent : FEventRegister->BindEventList()) {
        const auto group = std::find_if(
            FOutObjEventGroupList.begin(), FOutObjEventGroupList.end(), [&bindEvent](const auto *AGroup) {
                return AGroup->Info().Item->EventName == bindEvent.EventName &&
                       AGroup->Info().Item->ClassName == bindEvent.ClassName;
            });
        if (group == FOutObjEventGroupList.end())
            throw EOrviException(QStringLiteral("%1的事件%2未找到,请联系开发人员检查!")
                                     .arg(bindEvent.ClassName, bindEvent.EventName));
        last = (*group)->FindRegisteredObj(bindEvent.ObjectID);
        if (!last)
            last = &(*group)->AddRegisteredObj(bindEvent.ObjectID,
                                               OrviNodeBindsP::RequireDesignerInfo(FFormulaManagerView.Caller())
                                                   .GetComponentNameByID(bindEvent.ObjectID));
    }
    if (!last)
        return;
    last->BindNode().Expand();
    last->BindNode().Parent()->Expand();
    FTree.ChangeCurrent(QPoint(FTree.TreeColumn(), last->BindNode().RowIndex()), true, false);
}

void TOrviEventTreeBuilder::AddStateNodes()
{
    using OrviEventTreeBuilderP::FindStateEvent;
    using OrviEventTreeBuilderP::TOrviEventNodeKind;
    TGxTreeNode &root =
        Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, nullptr, TOrviEventNodeKind::Root,
                                                       QStringLiteral("状态改变"), 64, QStringLiteral("onStateValueEdit"))
            .BindNode();
    const auto addPair = [this, &root](const QString &ACaption, TOrviField *AField) {
        const auto addOne = [&](const QString &AEventName, const QString &ASuffix,
                                TOrviClientEventHandler *(TOrviClientFormula::*AAdd)()) {
            Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
                &root, FindStateEvent(FFormula, AEventName, AField), TOrviEventNodeKind::Fixed, ACaption + ASuffix,
                -1, AEventName, [AField, AAdd](TOrviClientFormula &A) {
                    TOrviClientEventHandler *event = (A.*AAdd)();
                    static_cast<TOrviStateEventHandler *>(event)->UpdateStateBind(AField, !AField);
                    return event;
                });
        };
        addOne(QStringLiteral("onStateValueChanging"), QStringLiteral("前"),
               &TOrviClientFormula::AddStateChangingEvent);
        addOne(QStringLiteral("onStateValueChanged"), QStringLiteral("后"),
               &TOrviClientFormula::AddStateChangedEvent);
    };
    addPair(QStringLiteral("锁定"), nullptr);
    const IOrviBizClass *master = FBizTemplate ? FBizTemplate->GetMasterBizClass() : nullptr;
    for (int i = 0; master && i < master->GetBasePropDefineCount(); ++i) {
        TOrviField *field = master->GetBasePropDefine(i);
        if (field->GetFieldKind() == lfkState)
            addPair(field->Caption(), field);
    }
}

void TOrviEventTreeBuilder::AddVoipNodes()
{
    using OrviEventTreeBuilderP::TOrviEventNodeKind;
    TGxTreeNode &root = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, nullptr, TOrviEventNodeKind::Root,
                                                                       QStringLiteral("通讯"), 140,
                                                                       QStringLiteral("onVoipCallBack"))
                            .BindNode();
    for (const OrviEventTreeBuilderP::TVoipNode &voip : OrviEventTreeBuilderP::VoipNodes) {
        TOrviClientEventHandler *event = (FFormula.*voip.Getter)();
        TOrviNodeBind &bind = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
            &root, event, TOrviEventNodeKind::Voip, OrviEventTreeBuilderP::EventCaption(event->EventName()),
            voip.ImageIndex, event->EventName());
        BuildCodeBlockNodeList(bind.BindNode(), *event);
    }
}

void TOrviEventTreeBuilder::UpdateNodeCaption()
{
    for (const std::unique_ptr<TOrviNodeBind> &bind : FBinds)
        bind->UpdateNodeCaption();
}

void TOrviEventTreeBuilder::SetChanged()
{
    FFormulaManagerView.SetChanged();
}

void TOrviEventTreeBuilder::DeleteNode(TGxTreeNode &ANode)
{
    const auto dropped = std::stable_partition(FBinds.begin(), FBinds.end(), [&ANode](const auto &ABind) {
        return !OrviEventTreeBuilderP::IsInSubtree(&ABind->BindNode(), ANode);
    });
    for (auto it = dropped; it != FBinds.end(); ++it)
        FFormulaManagerView.DeferFree(std::move(*it));
    FBinds.erase(dropped, FBinds.end());
    FFormulaManagerView.DeferFree(ANode.Delete(false));
}

void TOrviEventTreeBuilder::ReplaceBlock(const TOrviClientCodeBlock &AOld, TOrviClientCodeBlock &ANew)
{
    for (const std::unique_ptr<TOrviNodeBind> &bind : FBinds)
        if (auto *block = dynamic_cast<OrviNodeBindsP::TOrviBlockNodeBind *>(bind.get());
            block && block->Block() == &AOld)
            block->SetBlock(ANew);
}
