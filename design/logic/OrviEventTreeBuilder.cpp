#include "OrviEventTreeBuilder.h"

#include "ClientEventView.h"
#include "ClientFormulaManageView.h"
#include "CustomScriptView.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizClass.h"
#include "OrviCallerIntf.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientCodeBlockView.h"
#include "OrviClientEventInfo.h"
#include "OrviClientFormula.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviEventRegister.h"
#include "OrviException.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormCtrlDefineBaseView.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviPropDefine.h"
#include "OrviUpdateScope.h"
#include "OrviVornGridNaviTreeView.h"

#include <algorithm>

namespace OrviEventTreeBuilderP {

using TEventCreator = std::function<TOrviClientEventHandler *(TOrviClientFormula &)>;

// A node of one event: a fixed or state event (made on first use), a group,
// a root; its page is the event page of APageEvent, or, without one, of
// its caption.
class TOrviEventNodeBind : public TOrviNodeBind
{
public:
    TOrviEventNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                       QString ACaption, int AImageIndex, QString APageEvent, TEventCreator ACreator = {})
        : TOrviNodeBind(AOwner, ANode, AEvent), FCaption(std::move(ACaption)), FImageIndex(AImageIndex),
          FPageEvent(std::move(APageEvent)), FCreator(std::move(ACreator))
    {
    }

    void LoadInfo() override
    {
        if (!FEvent && FCreator)
            FEvent = FCreator(FOwner.Formula());
    }
    QString UpdateNodeCaption() override { return SetNodeCaption(FCaption, FImageIndex); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override
    {
        return FPageEvent.isEmpty() ? EventPage(FCaption, FCaption) : EventPage(FPageEvent);
    }

private:
    QString FCaption;
    int FImageIndex;
    QString FPageEvent;
    TEventCreator FCreator;
};

// An object raising a group's event: a form control (its define view), a
// field list or a table ("onFieldEvent"), a registered object (its class).
class TOrviEventObjNodeBind : public TOrviNodeBind
{
public:
    TOrviEventObjNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                          int AImageIndex, QString AClassCaption = QString())
        : TOrviNodeBind(AOwner, ANode, AEvent), FImageIndex(AImageIndex), FClassCaption(std::move(AClassCaption))
    {
    }

    QString UpdateNodeCaption() override
    {
        const TOrviFormCtrlDefine *define = CtrlDefine();
        int image = FImageIndex;
        if (define && dynamic_cast<const TOrviToolBarBtnDefine *>(define))
            image = define->ImageIndex() >= 0 ? define->ImageIndex() : 59;
        return SetNodeCaption(define ? define->Caption() : FEvent->GetObjCaption(), image);
    }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override
    {
        if (TOrviFormCtrlDefine *define = CtrlDefine()) {
            std::unique_ptr<TOrviFormCtrlDefineBaseView> view =
                TOrviFormCtrlDefineRegister::CreateDefineView(*define, nullptr);
            TOrviFormCtrlDefineBaseView &page = *view;
            std::unique_ptr<TOrviClientDefineBaseView> result = InitPage(std::move(view));
            page.InitDefine(define);
            return result;
        }
        if (!FClassCaption.isEmpty())
            return EventPage(FClassCaption, FClassCaption);
        return EventPage(QStringLiteral("onFieldEvent"));
    }

private:
    TOrviFormCtrlDefine *CtrlDefine() const
    {
        const auto *ctrl = dynamic_cast<const TOrviCtrlEventHandler *>(FEvent);
        return ctrl ? ctrl->FormCtrlDefine() : nullptr;
    }

    int FImageIndex;
    QString FClassCaption;
};

class TOrviBlockNodeBind : public TOrviNodeBind
{
public:
    TOrviBlockNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviClientEventHandler *AEvent,
                       TOrviClientCodeBlock *ABlock)
        : TOrviNodeBind(AOwner, ANode, AEvent), FBlock(ABlock)
    {
    }

    QString UpdateNodeCaption() override { return SetNodeCaption(FBlock->Caption, -1); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override
    {
        std::unique_ptr<TOrviClientCodeBlockView> view = CreateCodeBlockView(*FBlock, nullptr);
        TOrviClientCodeBlockView &page = *view;
        std::unique_ptr<TOrviClientDefineBaseView> result = InitPage(std::move(view));
        page.InitCodeBlock(*FBlock);
        // A built-in block saved as a user block takes its place in the event.
        page.OnCodeBlockSaved = [this](TOrviClientCodeBlock &ABlock) { FBlock = &ABlock; };
        return result;
    }

private:
    TOrviClientCodeBlock *FBlock;
};

class TOrviScriptNodeBind : public TOrviNodeBind
{
public:
    using TOrviNodeBind::TOrviNodeBind;

    QString UpdateNodeCaption() override { return SetNodeCaption(QStringLiteral("表单函数"), 31); }
    std::unique_ptr<TOrviClientDefineBaseView> GetPropertyPageView() override
    {
        auto view = std::make_unique<TCustomScriptView>();
        view->InitView(FOwner.Formula().ScriptFuncs().Script());
        return InitPage(std::move(view));
    }
};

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

} // namespace OrviEventTreeBuilderP

TOrviNodeBind::TOrviNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ABindNode, TOrviClientEventHandler *AEvent)
    : FOwner(AOwner), FBindNode(ABindNode), FEvent(AEvent)
{
    FBindNode.SetData(this);
}

QString TOrviNodeBind::SetNodeCaption(const QString &ACaption, int AImageIndex)
{
    FBindNode.SetCaption(ACaption);
    FBindNode.SetImageIndex(AImageIndex);
    return ACaption;
}

std::unique_ptr<TOrviClientDefineBaseView>
TOrviNodeBind::InitPage(std::unique_ptr<TOrviClientDefineBaseView> AView) const
{
    const TClientFormulaManageView &editor = FOwner.FormulaManagerView();
    AView->InitEvent(FEvent, FOwner.IsFormList());
    AView->InitBizPageService(editor.BizPageService());
    AView->InitParam(editor.Caller(), editor.DataSpecHelper(), &FOwner.Formula(), editor.PrivilegeManager(),
                     FOwner.BizTemplate());
    return AView;
}

std::unique_ptr<TOrviClientDefineBaseView> TOrviNodeBind::EventPage(const QString &AEventName) const
{
    auto view = std::make_unique<TClientEventView>();
    view->InitEventName(AEventName);
    return InitPage(std::move(view));
}

std::unique_ptr<TOrviClientDefineBaseView> TOrviNodeBind::EventPage(const QString &ACaption,
                                                                   const QString &ADesc) const
{
    auto view = std::make_unique<TClientEventView>();
    view->SetEventInfo(ACaption, ADesc);
    return InitPage(std::move(view));
}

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
TOrviNodeBind &TOrviEventTreeBuilder::Add(TGxTreeNode *AParent, TArgs &&...AArgs)
{
    TGxTreeNode &node = *FTree.Tree().AddNode(AParent);
    FBinds.push_back(std::make_unique<TBind>(*this, node, std::forward<TArgs>(AArgs)...));
    return *FBinds.back();
}

void TOrviEventTreeBuilder::AddFixedEvent(const QString &AEventName, const QString &ACaption, int AImageIndex,
                                          const TEventCreator &ACreator)
{
    TOrviClientEventHandler *event = FFormula.FindEventByName(AEventName);
    TOrviNodeBind &bind =
        Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, event, ACaption, AImageIndex, AEventName, ACreator);
    if (event)
        BuildCodeBlockNodeList(bind.BindNode(), *event);
}

void TOrviEventTreeBuilder::AddGroup(const QString &AEventName, const QString &ACaption, int AImageIndex,
                                     int AObjImageIndex)
{
    TGxTreeNode &group =
        Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, nullptr, ACaption, AImageIndex, AEventName)
            .BindNode();
    for (int i = 0; i < FFormula.Count(); ++i) {
        TOrviClientEventHandler *handler = FFormula.Items(i);
        if (handler->EventName() != AEventName)
            continue;
        TOrviNodeBind &obj = Add<OrviEventTreeBuilderP::TOrviEventObjNodeBind>(&group, handler, AObjImageIndex);
        BuildCodeBlockNodeList(obj.BindNode(), *handler);
    }
}

void TOrviEventTreeBuilder::BuildCodeBlockNodeList(TGxTreeNode &AParentNode, TOrviClientEventHandler &AEvent)
{
    for (int i = 0; i < AEvent.GetCount(); ++i)
        Add<OrviEventTreeBuilderP::TOrviBlockNodeBind>(&AParentNode, &AEvent, AEvent.GetCodeBlock(i));
}

void TOrviEventTreeBuilder::BuildFormTree(bool IsHasStateNode)
{
    const TOrviUpdateScope update(FTree);
    FTree.Tree().Clear();
    const bool isForm = FBizTemplate && FBizTemplate->GetTemplateType() == QStringLiteral("form");
    AddFixedEvent(QStringLiteral("onNewForm"), QStringLiteral("新建打开表单后"), 14,
                  [](TOrviClientFormula &F) { return F.AddNewFormEvent(); });
    if (isForm) {
        AddFixedEvent(QStringLiteral("onOpenForm"), QStringLiteral("修改打开表单后"), 16,
                      [](TOrviClientFormula &F) { return F.AddOpenFormEvent(); });
        AddFixedEvent(QStringLiteral("onBeforeSave"), QStringLiteral("保存表单前"), 1,
                      [](TOrviClientFormula &F) { return F.AddBeforeSaveEvent(); });
        AddFixedEvent(QStringLiteral("onSavedForm"), QStringLiteral("保存表单后"), 2,
                      [](TOrviClientFormula &F) { return F.AddAfterSaveEvent(); });
    }
    AddFixedEvent(QStringLiteral("onActivateView"), QStringLiteral("表单激活"), 16,
                  [](TOrviClientFormula &F) { return F.AddActivateViewEvent(); });
    AddGroup(QStringLiteral("onValuedChanged"), QStringLiteral("值变化"), 58, 63);
    AddGroup(QStringLiteral("onToolBarBtnClick"), QStringLiteral("工具栏按钮单击"), 62, 59);
    AddGroup(QStringLiteral("onCellEllipsisBtnClick"), QStringLiteral("单元格按钮单击"), 60, 63);
    if (TOrviBizTemplateHelper::HasDetailTable(FBizTemplate)) {
        AddGroup(QStringLiteral("onDataListRowClick"), QStringLiteral("明细表数据行单击事件"), 65, 50);
        AddGroup(QStringLiteral("onDataListRowDblClick"), QStringLiteral("明细表数据行双击事件"), 65, 50);
    }
    AddRegisterGroups();
    AddGroup(QStringLiteral("onFormTimer"), QStringLiteral("定时器"), 113, 77);
    AddGroup(QStringLiteral("onFormShortCut"), QStringLiteral("快捷键"), 138, 139);
    AddGroup(QStringLiteral("onFormClipboardChanged"), QStringLiteral("系统剪贴板变化"), 24, 26);
    AddGroup(QStringLiteral("onDeviceNotify"), QStringLiteral("设备监听"), 85, -1);
    if (IsHasStateNode && isForm)
        AddStateNodes();
    AddVoipNodes();
    BindRegisteredEvents();
    UpdateNodeCaption();
}

void TOrviEventTreeBuilder::BuildFormListTree(bool HasDbClickRowEvent)
{
    const TOrviUpdateScope update(FTree);
    FTree.Tree().Clear();
    AddGroup(QStringLiteral("onFormListToolBarBtnClick"), QStringLiteral("工具栏按钮单击"), 62, 59);
    FBinds.back()->BindNode().Expand();
    if (HasDbClickRowEvent)
        AddFixedEvent(QStringLiteral("onFormListRowDbClick"), QStringLiteral("双击数据行"), 65,
                      [](TOrviClientFormula &F) { return F.AddFormListRowDbClickEvent(); });
    AddGroup(QStringLiteral("onFormListTimer"), QStringLiteral("定时器"), 113, 77);
    AddGroup(QStringLiteral("onFormListShortCut"), QStringLiteral("快捷键"), 138, 139);
    UpdateNodeCaption();
}

void TOrviEventTreeBuilder::BuildScriptTree(TOrviVornGridNaviTreeView &AScriptTree)
{
    const TOrviUpdateScope update(AScriptTree);
    AScriptTree.Tree().Clear();
    TGxTreeNode &node = *AScriptTree.Tree().AddNode(nullptr);
    FBinds.push_back(std::make_unique<OrviEventTreeBuilderP::TOrviScriptNodeBind>(*this, node, nullptr));
    FBinds.back()->UpdateNodeCaption();
}

void TOrviEventTreeBuilder::AddRegisterGroups()
{
    FOutObjEventGroupList.clear();
    if (!FEventRegister)
        return;
    for (const TOrviEventTypeRegisterItem &item : FEventRegister->RegisterList()) {
        TGxTreeNode &group = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
                                 nullptr, nullptr, item.ClassCaption + item.EventCaption, item.EventImageIndex,
                                 QString())
                                 .BindNode();
        FOutObjEventGroupList.emplace_back(&group, &item);
        for (int i = 0; i < FFormula.Count(); ++i) {
            auto *handler = dynamic_cast<TOrviSingleObjEventHandler *>(FFormula.Items(i));
            if (!handler || handler->EventName() != item.EventName || handler->ObjClassName != item.ClassName)
                continue;
            TOrviNodeBind &obj = Add<OrviEventTreeBuilderP::TOrviEventObjNodeBind>(
                &group, handler, item.ClassImageIndex, item.ClassCaption);
            BuildCodeBlockNodeList(obj.BindNode(), *handler);
        }
    }
}

void TOrviEventTreeBuilder::BindRegisteredEvents()
{
    if (!FEventRegister)
        return;
    for (const TOrviBindEvent &bindEvent : FEventRegister->BindEventList()) {
        const auto group = std::find_if(
            FOutObjEventGroupList.begin(), FOutObjEventGroupList.end(), [&bindEvent](const auto &AGroup) {
                return AGroup.second->EventName == bindEvent.EventName &&
                       AGroup.second->ClassName == bindEvent.ClassName;
            });
        if (group == FOutObjEventGroupList.end())
            throw EOrviException(QStringLiteral("%1的事件%2未找到,请联系开发人员检查!")
                                     .arg(bindEvent.ClassName, bindEvent.EventName));
    }
}

void TOrviEventTreeBuilder::AddStateNodes()
{
    using OrviEventTreeBuilderP::FindStateEvent;
    TGxTreeNode &root = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, nullptr, QStringLiteral("状态改变"),
                                                                       64, QStringLiteral("onStateValueEdit"))
                            .BindNode();
    const auto addPair = [this, &root](const QString &ACaption, TOrviField *AField) {
        const auto addOne = [&](const QString &AEventName, const QString &ASuffix,
                                TOrviClientEventHandler *(TOrviClientFormula::*AAdd)()) {
            Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
                &root, FindStateEvent(FFormula, AEventName, AField), ACaption + ASuffix, -1, AEventName,
                [AField, AAdd](TOrviClientFormula &F) {
                    TOrviClientEventHandler *event = (F.*AAdd)();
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
    TGxTreeNode &root = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(nullptr, nullptr, QStringLiteral("通讯"), 140,
                                                                       QStringLiteral("onVoipCallBack"))
                            .BindNode();
    for (const OrviEventTreeBuilderP::TVoipNode &voip : OrviEventTreeBuilderP::VoipNodes) {
        TOrviClientEventHandler *event = (FFormula.*voip.Getter)();
        TOrviNodeBind &bind = Add<OrviEventTreeBuilderP::TOrviEventNodeBind>(
            &root, event, OrviEventTreeBuilderP::EventCaption(event->EventName()), voip.ImageIndex,
            event->EventName());
        BuildCodeBlockNodeList(bind.BindNode(), *event);
    }
}

void TOrviEventTreeBuilder::UpdateNodeCaption()
{
    for (const std::unique_ptr<TOrviNodeBind> &bind : FBinds)
        bind->UpdateNodeCaption();
}
