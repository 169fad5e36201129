/*
 * Gives each node of the event tree its behaviour: caption, tool buttons, property page, and
 * adding, moving or deleting what it stands for. Group nodes create event handlers, object nodes
 * stand for one handler, and block nodes stand for a code block held by the event of their parent
 * node. An action changes the formula first, then the tree through the TOrviEventTreeBuilder, and
 * calls SetChanged; the order of sibling nodes has to match the order in the formula. The node's
 * data points back to its bind, which is how one bind reaches its siblings, parent and children.
 * Methods that add something return the bind to go on with, or null when the user cancelled or
 * nothing changed.
 */
#include "OrviNodeBinds_p.h"

#include "AddSysCtrlDefineView.h"
#include "BizClassFieldSelectView.h"
#include "ClientEventView.h"
#include "ClientFormulaManageView.h"
#include "CodeBlockSelectView.h"
#include "CustomScriptView.h"
#include "ExistCodeBlocksSelectView.h"
#include "FieldSelectView.h"
#include "GxTreeNode.h"
#include "ObjSelectView.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizClass.h"
#include "OrviBizViewClipboard.h"
#include "OrviCallerIntf.h"
#include "OrviClientCodeBlock.h"
#include "OrviClientCodeBlockView.h"
#include "OrviClientFormula.h"
#include "OrviCtrlDefineEventHelper.h"
#include "OrviCtrlDefineInfo.h"
#include "OrviCtrlEventHandler.h"
#include "OrviCustomScript.h"
#include "OrviEventRegister.h"
#include "OrviException.h"
#include "OrviExecute.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormCtrlDefineBaseView.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviGraphCodeBlock.h"
#include "OrviMessageLayer.h"
#include "OrviPropDefine.h"

#include <algorithm>

namespace OrviNodeBindsP {

// The delete question and failure of each object kind; "%1" is the object's caption.
struct TObjKindTexts
{
    const char16_t *Question;
    const char16_t *Failure;
};

// Indexed by the numeric value of TOrviObjKind, so the rows must stay in the order of that enum
// and a new kind needs its own row here.
constexpr TObjKindTexts ObjKindTexts[] = {
    {u"是否要删除数据项?", u"删除数据项失败!"},
    {u"是否要删除所选明细表事件?", u"删除失败!"},
    {u"是否要删除按钮[%1]?", u"删除按钮失败!"},
    {u"是否要删除定时器[%1]?", u"删除定时器失败!"},
    {u"是否要删除快捷键[%1]?", u"删除快捷键失败!"},
    {u"是否要删除剪贴板监听器[%1]?", u"删除剪贴板监听器!"},
    {u"是否要删除设备监听器[%1]?", u"删除设备监听器!"},
    {u"是否要删除[%1]?", u"删除[%1]失败!?"},
};

QString KindText(const char16_t *AText, const QString &ACaption)
{
    const QString text = QString::fromUtf16(AText);
    // Some texts have no place for a caption, and QString::arg prints a warning when it finds no
    // marker. With the caption "A", "是否要删除按钮[%1]?" becomes "是否要删除按钮[A]?", while "删除失败!" stays as
    // it is.
    return text.contains(QStringLiteral("%1")) ? text.arg(ACaption) : text;
}

bool IsCtrlKind(TOrviObjKind AKind)
{
    // Decides which objects get move buttons. A kind added to the enum later counts as a control
    // unless it is listed here.
    return AKind != TOrviObjKind::Fields && AKind != TOrviObjKind::Table && AKind != TOrviObjKind::Registered;
}

IOrviFormDesignerInfo &RequireDesignerInfo(IOrviCaller *ACaller)
{
    auto *designer = dynamic_cast<IOrviFormDesignerInfo *>(ACaller);
    // A null caller ends here as well, because dynamic_cast of a null pointer yields null.
    if (!designer)
        throw EOrviException(QStringLiteral("调用方不支持IOrviFormDesignerInfo，请联系开发人员检查!"));
    return *designer;
}

// The fields picker: several fields of more than one table (or of a table
// not found) in the template-wide picker, else the one-table picker.
bool PickFields(IOrviBizTemplate *ATemplate, std::vector<TOrviField *> &AFields)
{
    const auto classOf = [ATemplate](const TOrviField *AField) {
        // GetBizClass starts from the template and may replace owner with the table it finds; a
        // field it cannot place yields null.
        IOrviBizClass *owner = ATemplate;
        return TOrviBizTemplateHelper::GetBizClass(AField, owner) ? owner : nullptr;
    };
    IOrviBizClass *first = AFields.empty() ? nullptr : classOf(AFields.front());
    // An unplaced first field makes this false for a non-empty list, and an empty list makes it
    // true. Two fields of table A and one of table B give false and so lead to the template-wide
    // picker.
    const bool oneTable = std::all_of(AFields.begin(), AFields.end(), [&](const TOrviField *AField) {
        return first && classOf(AField) == first;
    });
    // The size test keeps a single field in the one-table picker even when its table was not
    // found. AFields is both the preselection and the result.
    if (AFields.size() > 1 && !oneTable)
        return TFieldSelectView::Execute(ATemplate, false, AFields);
    return TBizClassFieldSelectView::Execute(ATemplate, false, AFields);
}

// "请选择明细表": one of the template's detail tables; false without any.
bool PickDetailTable(IOrviBizTemplate *ATemplate, IOrviBizClass *&ATable)
{
    if (!TOrviBizTemplateHelper::HasDetailTable(ATemplate))
        return false;
    TOrviObjList tables;
    // Holds the preselected row on the way in and the user's row on the way out. It stays null
    // when ATable is null or matches none of the tables.
    void *selected = nullptr;
    for (int i = 0; i < ATemplate->GetObjPropDefineCount(); ++i) {
        IOrviBizClass *table = ATemplate->GetObjPropDefine(i)->BizClass();
        tables.push_back(table);
        if (ATable && table && table->IsSame(ATable))
            selected = table;
    }
    const TOrviViewInfo info{QStringLiteral("请选择明细表"), 280, 150, QStringLiteral("确定"), QStringLiteral("取消"),
                             false};
    const bool picked = TObjSelectView::SingleExecute(
        info, tables,
        [](TOrviObjGrid &AGrid) { AGrid.AddColumn(QStringLiteral("明细表"), lptString, 240, 0, true, QString()); },
        [](int AFirstCol, void *AObject, TOrviObjRow &ARow) {
            // The list holds untyped pointers that were stored as IOrviBizClass pointers, so they
            // must be cast back to exactly that type.
            ARow.SetValue(AFirstCol, static_cast<IOrviBizClass *>(AObject)->GetCaption());
        },
        selected);
    // Confirming without a row counts as no choice, and ATable keeps its old value.
    if (picked && selected)
        ATable = static_cast<IOrviBizClass *>(selected);
    return picked && selected;
}

// ---- event nodes

TOrviEventNodeBind::TOrviEventNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode,
                                       TOrviClientEventHandler *AEvent, TOrviEventNodeKind AKind, QString ACaption,
                                       int AImageIndex, QString APageEvent, TEventCreator ACreator)
    : TOrviNodeBind(AOwner, ANode, AEvent), FKind(AKind), FCaption(std::move(ACaption)), FImageIndex(AImageIndex),
      FPageEvent(std::move(APageEvent)), FCreator(std::move(ACreator))
{
}

void TOrviEventNodeBind::LoadInfo()
{
    // The handler is made only when the node is loaded, so events nobody opens add nothing to the
    // formula. Once FEvent is set, a later call creates no second one.
    if (!FEvent && FCreator)
        FEvent = FCreator(FOwner.Formula());
}

void TOrviEventNodeBind::UpdateToolBar()
{
    // A fixed event cannot be deleted itself; its delete button is listed but switched off, as it
    // refers to the blocks below the event.
    switch (FKind) {
    case TOrviEventNodeKind::Root: TOrviNodeBind::UpdateToolBar(); return;
    case TOrviEventNodeKind::Fixed: ShowBlockButtons({{etbDeleCodeBlock, QStringLiteral("删除公式"), false}}); return;
    // Copying and deleting do nothing on a call-centre event: not offered.
    case TOrviEventNodeKind::Voip: ShowBlockButtons({}); return;
    }
}

// ---- groups

TOrviGroupNodeBind::TOrviGroupNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode, TOrviGroupInfo AInfo)
    : TOrviNodeBind(AOwner, ANode, nullptr), FInfo(std::move(AInfo))
{
}

std::unique_ptr<TOrviClientDefineBaseView> TOrviGroupNodeBind::GetPropertyPageView()
{
    // Groups of registered objects carry an Item and show their own caption as title and
    // description; other groups are described through their event name.
    return FInfo.Item ? EventPage(FInfo.Caption, FInfo.Caption) : EventPage(FInfo.EventName);
}

void TOrviGroupNodeBind::UpdateToolBar()
{
    TOrviEventToolBtnStates buttons{{etbAddEventObj, QStringLiteral("添加") + FInfo.ObjWord}};
    if (FInfo.Kind == TOrviObjKind::ToolBtn)
        buttons.push_back({etbEditSysEventObj, QStringLiteral("添加系统内置按钮")});
    if (FInfo.Kind == TOrviObjKind::Device)
        buttons.push_back({etbEditSysEventObj, QStringLiteral("添加系统设备监听器")});
    // Switched off because a group is not an object that can be deleted; the object nodes below it
    // offer the same button switched on.
    buttons.push_back({etbDeleEventObj, QStringLiteral("删除") + FInfo.ObjWord, false});
    FOwner.FormulaManagerView().SetToolButtons(buttons);
}

// Creates the handler for one new object, asking the user first where a choice is needed.
// FInfo.Creator must return the handler class that belongs to the kind, otherwise the reference
// casts throw std::bad_cast.
TOrviClientEventHandler *TOrviGroupNodeBind::NewObjEvent()
{
    TOrviClientFormula &formula = FOwner.Formula();
    switch (FInfo.Kind) {
    case TOrviObjKind::Fields: {
        std::vector<TOrviField *> fields;
        // Picking comes before creating, so a cancelled or empty choice leaves no unfinished
        // handler in the formula.
        if (!PickFields(FOwner.BizTemplate(), fields) || fields.empty())
            return nullptr;
        auto &handler = dynamic_cast<TOrviFieldsEventHandler &>(*FInfo.Creator(formula));
        handler.FieldList().AssignList(fields);
        return &handler;
    }
    case TOrviObjKind::Table: {
        IOrviBizClass *table = nullptr;
        // Same order as for fields: no handler exists until a table has been chosen.
        if (!PickDetailTable(FOwner.BizTemplate(), table))
            return nullptr;
        auto &handler = dynamic_cast<TOrviTableEventHandler &>(*FInfo.Creator(formula));
        handler.SetBizClass(table);
        return &handler;
    }
    case TOrviObjKind::ToolBtn: {
        auto &handler = dynamic_cast<TOrviToolBtnClickEventHandler &>(*FInfo.Creator(formula));
        int number = 0;
        auto btn = std::make_unique<TOrviToolBarBtnDefine>();
        // The same number variable goes into GetNewBtnName and then into the caption; a 3 in it
        // gives "按钮3".
        btn->SetName(formula.GetNewBtnName(FOwner.IsFormList(), number));
        btn->SetCaption(QStringLiteral("按钮%1").arg(number));
        handler.SetBtn(std::move(btn));
        return &handler;
    }
    case TOrviObjKind::Timer: {
        auto &handler = dynamic_cast<TOrviTimerEventHandler &>(*FInfo.Creator(formula));
        handler.Timer().SetCaption(formula.GetNewTimeCaption(handler.IsFormTimer()));
        handler.Timer().SetImageIndex(77);
        return &handler;
    }
    // Registered objects are chosen in the designer and may be several at once, so AddEventNode
    // sends them to AddRegisteredObjs before it gets here.
    case TOrviObjKind::Registered: return nullptr;
    default: return FInfo.Creator(formula);
    }
}

TOrviNodeBind *TOrviGroupNodeBind::AddEventNode()
{
    if (FInfo.Kind == TOrviObjKind::Registered)
        return AddRegisteredObjs();
    if (FInfo.Kind == TOrviObjKind::ToolBtn)
        FBindNode.Expand();
    TOrviClientEventHandler *handler = NewObjEvent();
    // Null means the user backed out, so the tree is left alone and the formula is not marked as
    // changed.
    if (!handler)
        return nullptr;
    TOrviNodeBind &bind = FOwner.BuildObjNode(*this, *handler);
    FOwner.SetChanged();
    return &bind;
}

// The designer picks the objects, each line "<id>=<caption>".
TOrviNodeBind *TOrviGroupNodeBind::AddRegisteredObjs()
{
    IOrviFormDesignerInfo &designer = RequireDesignerInfo(FOwner.FormulaManagerView().Caller());
    QStringList lines;
    if (!designer.SelectComponnetID(FInfo.Item->ClassName, lines))
        return nullptr;
    TOrviNodeBind *last = nullptr;
    for (const QString &line : lines) {
        // Splits at the first equals sign, so a caption may contain more of them: "7=a=b" gives
        // the id "7" and the caption "a=b". A line without one is taken whole as the id, with an
        // empty caption.
        const qsizetype equals = line.indexOf(u'=');
        last = equals < 0 ? &AddRegisteredObj(line, QString()) : &AddRegisteredObj(line.left(equals), line.mid(equals + 1));
    }
    // Marks the change once after the loop; an empty selection marks nothing and returns null.
    if (last)
        FOwner.SetChanged();
    return last;
}

TOrviNodeBind &TOrviGroupNodeBind::AddRegisteredObj(const QString &AObjID, const QString &AObjName)
{
    // The event name of the group must lead to a TOrviSingleObjEventHandler, otherwise the cast
    // throws. Marking the formula as changed is left to the caller.
    auto &handler = dynamic_cast<TOrviSingleObjEventHandler &>(*FOwner.Formula().AddObjEvent(FInfo.EventName));
    handler.ObjID = AObjID;
    handler.ObjName = AObjName;
    handler.ObjClassName = FInfo.Item->ClassName;
    return FOwner.BuildObjNode(*this, handler);
}

TOrviNodeBind *TOrviGroupNodeBind::FindRegisteredObj(const QString &AObjID) const
{
    for (int i = 0; i < FBindNode.ChildCount(); ++i) {
        TOrviNodeBind *obj = TOrviEventTreeBuilder::BindOf(FBindNode.FindItem(i));
        // Children with another kind of handler give null here and are passed over; the first
        // child with the id wins.
        const auto *handler = dynamic_cast<const TOrviSingleObjEventHandler *>(obj->GetEventHandler());
        if (handler && handler->ObjID == AObjID)
            return obj;
    }
    return nullptr;
}

// Chooses the list of built-in controls by event name and template type. Null means the group has
// none to offer, and AddSysEventNode then does nothing.
std::unique_ptr<TOrviCtrlDefineEventHelper> TOrviGroupNodeBind::SysCtrlList() const
{
    const QString type = FOwner.BizTemplate() ? FOwner.BizTemplate()->GetTemplateType() : QString();
    const TClientFormulaManageView &editor = FOwner.FormulaManagerView();
    if (FInfo.EventName == QStringLiteral("onToolBarBtnClick")) {
        auto helper = std::make_unique<TOrviFormToolbarBtnHelper>();
        helper->HasHorzFill = editor.HasHorzFill();
        // Without a template the type is empty, so the buttons count as nonpersistent here, while
        // the form list branch below returns null.
        helper->IsNonpersistent = type != QStringLiteral("form");
        return helper;
    }
    if (FInfo.EventName == QStringLiteral("onFormListToolBarBtnClick")) {
        if (type == QStringLiteral("statics"))
            return std::make_unique<TOrviStatQuerySysToolBarBtnHelper>();
        if (type != QStringLiteral("form"))
            return nullptr;
        auto helper = std::make_unique<TOrviFormlistToolbarBtnHelper>();
        helper->IsTreeDisplay = editor.IsTreeDisplay();
        return helper;
    }
    if (FInfo.EventName == QStringLiteral("onDeviceNotify"))
        return std::make_unique<TOrviDeviceEventHelper>();
    return nullptr;
}

bool TOrviGroupNodeBind::RemoveUnchosenSysCtrls(const TOrviCtrlDefineEventHelper &AList,
                                                const std::vector<const TOrviCtrlDefineInfo *> &AChosen,
                                                bool &AChanged)
{
    // Runs backwards because RemoveObj takes the node out of the tree. Going forwards, removing
    // child 1 of 3 would move child 2 into its place and the loop would step over it.
    for (int i = FBindNode.ChildCount() - 1; i >= 0; --i) {
        // The static cast relies on a group having only object nodes as children.
        auto *obj = static_cast<TOrviEventObjNodeBind *>(TOrviEventTreeBuilder::BindOf(FBindNode.FindItem(i)));
        const QString name = obj->GetEventHandler()->GetObjName();
        // Keeps the user's own controls and the built-in ones still chosen. A child without a name
        // falls through and is removed along with the built-in ones that were unticked.
        if (!name.isEmpty() && (!AList.IsSysCtrl(name) || TOrviCtrlDefineEventHelper::IsInList(name, AChosen)))
            continue;
        // RemoveObj shows the warning itself. AChanged keeps the removals made before the failure,
        // so the caller still marks the formula. After a successful removal obj must not be used
        // again.
        if (!obj->RemoveObj(QStringLiteral("删除按钮失败!")))
            return false;
        AChanged = true;
    }
    return true;
}

TOrviNodeBind *TOrviGroupNodeBind::AddSysEventNode()
{
    FBindNode.Expand();
    std::unique_ptr<TOrviCtrlDefineEventHelper> list = SysCtrlList();
    if (!list)
        return nullptr;
    list->InitParam(FOwner.FormulaManagerView().PrivilegeManager(), FOwner.Formula());
    std::vector<const TOrviCtrlDefineInfo *> chosen;
    // The dialog returns the full set the user wants, not just the additions. With A and B present
    // and B and C chosen, A is removed, B stays and C is added.
    if (!TAddSysCtrlDefineView::Execute(QStringLiteral("添加系统") + UpdateNodeCaption(), *list, chosen))
        return nullptr;
    bool changed = false;
    RemoveUnchosenSysCtrls(*list, chosen, changed);
    TOrviNodeBind *last = nullptr;
    for (const TOrviCtrlDefineInfo *info : chosen) {
        // Controls that were already there keep their handler with its code blocks.
        if (list->HasAdded(*info))
            continue;
        if (TOrviCtrlEventHandler *handler = list->AddCtrlEvent(info->CtrlName)) {
            last = &FOwner.BuildObjNode(*this, *handler);
            changed = true;
        }
    }
    // Confirming the dialog without a difference leaves the formula unmarked.
    if (!changed)
        return nullptr;
    FOwner.UpdateNodeCaption();
    FOwner.SetChanged();
    // The group stands in when the page on show may have been removed.
    return last ? last : this;
}

// ---- objects

TOrviEventObjNodeBind::TOrviEventObjNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode,
                                             TOrviClientEventHandler *AEvent, TOrviGroupNodeBind &AGroup)
    : TOrviNodeBind(AOwner, ANode, AEvent), FGroup(AGroup)
{
}

// Null for handlers without a control, such as those of fields and detail tables. Caption, image
// and property page use this result to tell the two sorts apart.
TOrviFormCtrlDefine *TOrviEventObjNodeBind::CtrlDefine() const
{
    const auto *ctrl = dynamic_cast<const TOrviCtrlEventHandler *>(FEvent);
    return ctrl ? ctrl->FormCtrlDefine() : nullptr;
}

QString TOrviEventObjNodeBind::UpdateNodeCaption()
{
    const TOrviFormCtrlDefine *define = CtrlDefine();
    int image = FGroup.Info().ObjImageIndex;
    // A toolbar button shows its own image, where 0 is a valid index and only a negative one falls
    // back to 59. Other objects use the image of their group.
    if (define && dynamic_cast<const TOrviToolBarBtnDefine *>(define))
        image = define->ImageIndex() >= 0 ? define->ImageIndex() : 59;
    return SetNodeCaption(define ? define->Caption() : FEvent->GetObjCaption(), image);
}

std::unique_ptr<TOrviClientDefineBaseView> TOrviEventObjNodeBind::GetPropertyPageView()
{
    if (TOrviFormCtrlDefine *define = CtrlDefine()) {
        std::unique_ptr<TOrviFormCtrlDefineBaseView> view = TOrviFormCtrlDefineRegister::CreateDefineView(*define, nullptr);
        // Taken before the pointer is moved away. InitPage returns the same object, so the
        // reference stays valid for the call of InitDefine.
        TOrviFormCtrlDefineBaseView &page = *view;
        std::unique_ptr<TOrviClientDefineBaseView> result = InitPage(std::move(view));
        // Runs after InitPage, so the page already has its event, formula and template when the
        // definition arrives.
        page.InitDefine(define);
        return result;
    }
    if (FGroup.Info().Item)
        return EventPage(FGroup.Info().Item->ClassCaption, FGroup.Info().Item->ClassCaption);
    return EventPage(QStringLiteral("onFieldEvent"));
}

void TOrviEventObjNodeBind::UpdateToolBar()
{
    const TOrviGroupInfo &info = FGroup.Info();
    TOrviEventToolBtnStates buttons{{etbAddEventObj, QStringLiteral("添加") + info.ObjWord}};
    if (info.Kind == TOrviObjKind::ToolBtn)
        buttons.push_back({etbEditSysEventObj, QStringLiteral("添加系统内置按钮")});
    // Only these two kinds have something to pick again; EditEventObj returns false for the
    // others.
    if (info.Kind == TOrviObjKind::Fields || info.Kind == TOrviObjKind::Table)
        buttons.push_back({etbEditEventObj, QStringLiteral("修改") + info.ObjWord});
    buttons.push_back({etbDeleEventObj, QStringLiteral("删除") + info.ObjWord});
    if (IsCtrlKind(info.Kind))
        AddMoveButtons(buttons);
    ShowBlockButtons(buttons);
}

bool TOrviEventObjNodeBind::EditEventObj()
{
    if (auto *fields = dynamic_cast<TOrviFieldsEventHandler *>(FEvent)) {
        std::vector<TOrviField *> list;
        // Works on a copy, so cancelling the picker or emptying the list leaves the handler's
        // fields as they were.
        fields->FieldList().AssignToList(list);
        if (!PickFields(FOwner.BizTemplate(), list) || list.empty())
            return false;
        fields->FieldList().AssignList(list);
    } else if (auto *table = dynamic_cast<TOrviTableEventHandler *>(FEvent)) {
        // Starts with the current table so that the picker can preselect it; the handler is
        // changed only after a confirmed choice.
        IOrviBizClass *chosen = table->BizClass();
        if (!PickDetailTable(FOwner.BizTemplate(), chosen))
            return false;
        table->SetBizClass(chosen);
    } else {
        return false;
    }
    UpdateNodeCaption();
    FOwner.SetChanged();
    return true;
}

QString TOrviEventObjNodeBind::DeleteQuestion() const
{
    return KindText(ObjKindTexts[int(FGroup.Info().Kind)].Question, FBindNode.Caption());
}

QString TOrviEventObjNodeBind::DeleteFailure() const
{
    return KindText(ObjKindTexts[int(FGroup.Info().Kind)].Failure, FBindNode.Caption());
}

bool TOrviEventObjNodeBind::DelNode()
{
    // The failure text is built from the node's caption before RemoveObj starts, so it does not
    // depend on the node still being there.
    return QueryYesNoMsg(DeleteQuestion(), QStringLiteral("询问")) && RemoveObj(DeleteFailure());
}

bool TOrviEventObjNodeBind::RemoveObj(const QString &AFailure)
{
    // Extract hands over ownership of the handler. An empty result means the formula did not hold
    // it, and the tree is then left unchanged.
    std::unique_ptr<TOrviClientEventHandler> removed = FOwner.Formula().Extract(FEvent);
    if (!removed) {
        ShowWarningMsg(AFailure, QStringLiteral("警告"));
        return false;
    }
    TClientFormulaManageView &editor = FOwner.FormulaManagerView();
    // The page on show may still hold a pointer to this handler from InitPage, so the editor takes
    // it over and frees it later instead of it dying at the end of this method.
    editor.DeferFree(std::move(removed));
    FOwner.SetChanged();
    // Kept as the last step: nothing of this bind is touched after its node has been deleted.
    FOwner.DeleteNode(FBindNode);
    return true;
}

bool TOrviEventObjNodeBind::MoveTo(bool IsUp)
{
    TGxTreeNode *sibling = IsUp ? FBindNode.PrevSibling() : FBindNode.NextSibling();
    if (!sibling)
        return false;
    // The formula is reordered first, using the neighbour's handler as the target, and then the
    // node, so that both orders match. Without a neighbour neither is touched.
    FOwner.Formula().MoveEvent(FEvent, TOrviEventTreeBuilder::BindOf(sibling)->GetEventHandler());
    return SwapWithSibling(IsUp);
}

// ---- code blocks

TOrviBlockNodeBind::TOrviBlockNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ANode,
                                       TOrviClientEventHandler *AEvent, TOrviClientCodeBlock *ABlock)
    : TOrviNodeBind(AOwner, ANode, AEvent), FBlock(ABlock)
{
}

QString TOrviBlockNodeBind::UpdateNodeCaption()
{
    return SetNodeCaption(FBlock->Caption, -1);
}

TOrviNodeBind *TOrviBlockNodeBind::EventBind() const
{
    // A block node has to sit directly below the node of its event. Adding and pasting on a block
    // go to that parent, so the new block becomes a sibling and not a child.
    return TOrviEventTreeBuilder::BindOf(FBindNode.Parent());
}

void TOrviBlockNodeBind::UpdateToolBar()
{
    TOrviEventToolBtnStates buttons{{etbCopyCodeBlock, QString()}, {etbDeleCodeBlock, QStringLiteral("删除公式")}};
    AddMoveButtons(buttons);
    ShowBlockButtons(buttons);
}

TOrviNodeBind *TOrviBlockNodeBind::AddCodeBlock(bool IsAddRefBlock)
{
    return EventBind()->AddCodeBlock(IsAddRefBlock);
}

TOrviNodeBind *TOrviBlockNodeBind::PasteCodeBlock()
{
    return EventBind()->PasteCodeBlock();
}

void TOrviBlockNodeBind::CopyCodeBlock()
{
    TClientFormulaManageView &editor = FOwner.FormulaManagerView();
    // The order matters: only when this block's page is on show may the page be committed,
    // otherwise the edits of another page would be stored. Committing first puts unsaved edits
    // into FBlock, so the clipboard gets the current state.
    if (!editor.IsShowing(*this) || !editor.CommitCurView()) {
        ShowHintMsg(QStringLiteral("复制失败，请检查当前打开的视图不是代码块视图！"), QStringLiteral("提示"));
        return;
    }
    TOrviBizViewClipboard::SaveClientCodeBlock(FBlock);
}

bool TOrviBlockNodeBind::DelNode()
{
    if (!QueryYesNoMsg(QStringLiteral("是否要删除操作[%1]?").arg(FBlock->Caption), QStringLiteral("询问")))
        return false;
    // Checked before anything changes, so a block the event no longer holds leads to a warning and
    // an unchanged tree.
    if (!FEvent->Contains(FBlock)) {
        ShowWarningMsg(QStringLiteral("删除操作失败!"), QStringLiteral("警告"));
        return false;
    }
    // The block stays in the formula and in the other events holding it.
    FEvent->Remove(FBlock);
    FOwner.SetChanged();
    FOwner.DeleteNode(FBindNode);
    return true;
}

bool TOrviBlockNodeBind::MoveTo(bool IsUp)
{
    int index = 0;
    // Ends with index equal to the count when the event does not hold the block, which the range
    // test below turns into false.
    while (index < FEvent->GetCount() && FEvent->GetCodeBlock(index) != FBlock)
        ++index;
    // With three blocks, moving the first up gives target -1 and moving the last down gives 3;
    // both are refused before the event or the tree changes.
    const int target = IsUp ? index - 1 : index + 1;
    if (index >= FEvent->GetCount() || target < 0 || target >= FEvent->GetCount())
        return false;
    FEvent->MoveBlock(index, target);
    return SwapWithSibling(IsUp);
}

// A condition block whose first step is no assignment is shown as a graph.
std::unique_ptr<TOrviClientDefineBaseView> TOrviBlockNodeBind::GetPropertyPageView()
{
    // The type name is compared as well as the class, and the count is tested before First is
    // used. A block that meets the conditions is replaced in the formula merely by opening its
    // page.
    if (auto *condition = dynamic_cast<TOrviConditionCodeBlock *>(FBlock);
        condition && condition->GetCodeTemplateType() == QStringLiteral("conditionBlock") &&
        condition->ExecuteList().Count() > 0 &&
        !dynamic_cast<const TOrviAssignValueProcedure *>(condition->ExecuteList().First()->ExecuteProcedure())) {
        auto graph = std::make_unique<TOrviGraphCodeBlock>();
        graph->ConvertFrom(*condition);
        // Set separately after the conversion, so the node keeps the name the user knows.
        graph->Caption = condition->Caption;
        // The trees are switched over while both blocks still exist; the next call gives the graph
        // to the formula in place of the condition block, after which condition must not be used.
        FOwner.FormulaManagerView().ReplaceBlockInTrees(*condition, *graph);
        FOwner.Formula().ReplaceCodeBlock(std::move(graph), condition);
    }
    // Reads FBlock and not condition, because the block may have just been replaced above.
    std::unique_ptr<TOrviClientCodeBlockView> view = CreateCodeBlockView(*FBlock, nullptr);
    TOrviClientCodeBlockView &page = *view;
    std::unique_ptr<TOrviClientDefineBaseView> result = InitPage(std::move(view));
    // A built-in block saved as a user block takes its place in both trees.
    page.OnCodeBlockSaved = [this](TOrviClientCodeBlock &ABlock) {
        // A save that kept the same block needs no swap. The callback holds this bind, so the page
        // must not report a save after the bind is gone.
        if (&ABlock != FBlock)
            FOwner.FormulaManagerView().ReplaceBlockInTrees(*FBlock, ABlock);
    };
    return result;
}

// ---- the script

std::unique_ptr<TOrviClientDefineBaseView> TOrviScriptNodeBind::GetPropertyPageView()
{
    auto view = std::make_unique<TCustomScriptView>();
    // The script comes from the formula itself and not from an event handler.
    view->InitView(FOwner.Formula().ScriptFuncs().Script());
    return InitPage(std::move(view));
}

} // namespace OrviNodeBindsP

// ---- the base

TOrviNodeBind::TOrviNodeBind(TOrviEventTreeBuilder &AOwner, TGxTreeNode &ABindNode, TOrviClientEventHandler *AEvent)
    : FOwner(AOwner), FBindNode(ABindNode), FEvent(AEvent)
{
    // The node stores a plain pointer to this bind, so the bind must stay at its address for as
    // long as the node can be asked for it.
    FBindNode.SetData(this);
}

QString TOrviNodeBind::SetNodeCaption(const QString &ACaption, int AImageIndex)
{
    FBindNode.SetCaption(ACaption);
    FBindNode.SetImageIndex(AImageIndex);
    // Hands the caption back so that the overrides of UpdateNodeCaption can return it in one step.
    return ACaption;
}

// The common last step for the pages built here: it passes on the event, the services of the
// editor, the formula and the template. FEvent may be null, as it is for groups.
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

// Describes the page by event name, for events the view can look up itself; the other overload
// takes ready texts.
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

TOrviNodeBind *TOrviNodeBind::AddCodeBlock(bool IsAddRefBlock)
{
    // Nodes without a handler, such as groups, cannot hold blocks, so no picker opens.
    if (!FEvent)
        return nullptr;
    TOrviClientFormula &formula = FOwner.Formula();
    const TOrviScope scope = FOwner.FormulaManagerView().BlockScope();
    TOrviClientCodeBlock *block = nullptr;
    // Only the picker for existing blocks can set this; a newly made block is never treated as a
    // reference.
    bool isRef = false;
    const bool picked = IsAddRefBlock ? TExistCodeBlocksSelectView::Execute(formula, scope, isRef, block)
                                      : TCodeBlockSelectView::Execute(formula, scope, block);
    return picked && block ? AddBlockToEvent(*block, isRef) : nullptr;
}

TOrviNodeBind *TOrviNodeBind::PasteCodeBlock()
{
    std::unique_ptr<TOrviClientCodeBlock> block;
    // The event is tested first, so the clipboard is not read for a node that cannot take a block.
    if (!FEvent || !TOrviBizViewClipboard::LoadClientCodeBlock(FOwner.BizTemplate(), block) || !block)
        return nullptr;
    // The formula becomes the owner of the pasted block and the event only refers to it. It is
    // passed as no reference, so it gets a caption of its own.
    return AddBlockToEvent(*FOwner.Formula().AddCodeBlock(std::move(block)), false);
}

TOrviNodeBind *TOrviNodeBind::AddBlockToEvent(TOrviClientCodeBlock &ABlock, bool IsRefBlock)
{
    // A reference is the same block shown under another event, so renaming it would change its
    // caption there too; only a new or pasted block gets a fresh one.
    if (!IsRefBlock)
        ABlock.Caption = FOwner.Formula().GetNewBlockCaption(ABlock.Caption);
    FEvent->Add(&ABlock);
    // Built after the block has joined the event, so node and event agree before the change is
    // marked.
    TOrviNodeBind &bind = FOwner.BuildCodeBlockNode(FBindNode, *FEvent, ABlock);
    FBindNode.Expand();
    FOwner.SetChanged();
    return &bind;
}

bool TOrviNodeBind::MoveTo(bool IsUp)
{
    (void)IsUp;
    // Nodes that do not override this have a fixed place; false tells the caller that nothing
    // moved.
    return false;
}

bool TOrviNodeBind::SwapWithSibling(bool IsUp)
{
    // Moves only the node. The callers reorder the formula beforehand, and the change is marked
    // once the node has moved too.
    if (!(IsUp ? FBindNode.UpMove() : FBindNode.DownMove()))
        return false;
    FOwner.SetChanged();
    return true;
}

void TOrviNodeBind::UpdateToolBar()
{
    // The empty list clears the buttons left over from the node selected before.
    FOwner.FormulaManagerView().SetToolButtons({});
}

void TOrviNodeBind::ShowBlockButtons(TOrviEventToolBtnStates AExtra)
{
    // These three come first for each node that can take blocks, followed by the caller's own; an
    // empty AExtra leaves just these.
    TOrviEventToolBtnStates buttons{{etbAddCodeBlock, QStringLiteral("添加公式")},
                                    {etbRefCodeBlock, QStringLiteral("引用公式")},
                                    {etbPasteCodeBlock, QString()}};
    buttons.insert(buttons.end(), AExtra.begin(), AExtra.end());
    FOwner.FormulaManagerView().SetToolButtons(buttons);
}

void TOrviNodeBind::AddMoveButtons(TOrviEventToolBtnStates &AButtons) const
{
    // A lone node gets neither button. Otherwise both are listed and switched by position: the
    // first of two nodes has up off and down on.
    if (!FBindNode.PrevSibling() && !FBindNode.NextSibling())
        return;
    AButtons.push_back({etbUp, QString(), FBindNode.PrevSibling() != nullptr});
    AButtons.push_back({etbDown, QString(), FBindNode.NextSibling() != nullptr});
}
