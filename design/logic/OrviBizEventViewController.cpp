/*
 * Fills an event tree whose nodes carry the handlers of a business formula, and opens the code
 * block editor with the references the controller holds. InitParam supplies those references, so
 * it has to run before OpenBizCodeBlock. The derived controller works on a clone of the template's
 * formula: UpdateEventTree binds old state handlers, then hangs the clone's handlers on the nodes,
 * and SaveFormula passes the clone to the command helper. The nodes borrow their handlers from
 * that clone and must not be used once the controller is gone.
 */
#include "OrviBizEventViewController.h"

#include "BizCodeBlockView.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviBizCodeBlock.h"
#include "OrviBizFormula.h"
#include "OrviFieldMap.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTemplateBuffer.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "OrviVornGridNaviTreeView.h"
#include "TableSelectView.h"

namespace OrviBizEventViewControllerP {

// The ids of the template tree's nodes.
enum TOrviTemplateEventNodeId { enSave = 1, enStateGroup = 2, enStateField = 3, enLocked = 4, enBeforeSave = 5 };

} // namespace OrviBizEventViewControllerP

TOrviBizEventViewController::TOrviBizEventViewController(TOrviBizFormula *ABizFormula)
    : FOpearteBizFormula(ABizFormula)
{
}

TOrviBizEventViewController::~TOrviBizEventViewController() = default;

void TOrviBizEventViewController::InitParam(TOrviUserTemplate *ATemplate, const TOrviBizPageService &ABizPageService,
                                            TOrviDataSpecHelper *ADataSpecHelper,
                                            const TOrviBizDefSrcList *ADefSrcList)
{
    FTemplate = ATemplate;
    FBizPageService = ABizPageService;
    FDataSpecHelper = ADataSpecHelper;
    FDefSrcList = ADefSrcList;
}

TOrviBizEventHandler *TOrviBizEventViewController::GetFixedNodeEvent(TGxTreeNode *AEventNode)
{
    return NodeHandler(AEventNode);
}

TOrviBizEventHandler *TOrviBizEventViewController::NodeHandler(const TGxTreeNode *ANode)
{
    // The node's data is an untyped pointer, so the cast holds only where the data is a handler or
    // null, as InitEventNode sets it.
    return ANode ? static_cast<TOrviBizEventHandler *>(ANode->Data()) : nullptr;
}

TTableSelectView &TOrviBizEventViewController::EnsureTableSelectView()
{
    if (FTableSelectView)
        return *FTableSelectView;
    // Built at the first code block and given the page service only then; a later InitParam does
    // not hand it a new one.
    FTableSelectView = std::make_unique<TTableSelectView>();
    FTableSelectView->InitBizPageService(FBizPageService);
    // The designed template is shown from memory, never as stored.
    FTableSelectView->OnBeforeLoadTemplateNode = [this](const QString &, const QString &AFormId, bool &IsLoad) {
        // FTemplate is read when the picker asks, so the lambda follows a later InitParam. A new
        // template is not held back.
        if (FTemplate && !FTemplate->IsNew() && AFormId == FTemplate->FormID())
            IsLoad = false;
    };
    FTableSelectView->InitPopupView({}, std::make_unique<TOrviUserTemplateBuffer>(FBizPageService).release(), true);
    return *FTableSelectView;
}

bool TOrviBizEventViewController::OpenBizCodeBlock(TOrviBizCodeBlock &ABizCodeBlock)
{
    TOrviBizCodeBlockEditArgs args;
    args.BizPageService = FBizPageService;
    args.SelfTemplate = FTemplate;
    args.DataSpecHelper = FDataSpecHelper;
    args.TableSelectView = &EnsureTableSelectView();
    args.CodeBlock = &ABizCodeBlock;
    args.DefSrcList = FDefSrcList;
    // For onSetFormOptions the flag is false whatever the controller answers; for other events the
    // virtual call decides.
    args.IsSelfFormDeltaData =
        ABizCodeBlock.EventName != QStringLiteral("onSetFormOptions") && IsSelfFormDeltaData();
    args.SelfFormDeltaDataLimitActions = GetSelfFormDeltaDataLimitActions();
    return TBizCodeBlockView::Execute(args);
}

void TOrviBizEventViewController::UpdateEventNodeCaption(TGxTreeNode &AEventNode)
{
    // The count is added to the note, not to the caption, so repeated calls do not pile up: the
    // note 锁定 with 2 blocks gives 锁定(2), and later 锁定(3).
    if (const TOrviBizEventHandler *handler = NodeHandler(&AEventNode))
        AEventNode.SetCaption(AEventNode.Note() + QStringLiteral("(%1)").arg(handler->Count()));
}

void TOrviBizEventViewController::InitEventNode(TGxTreeNode &ANode, const QString &ACaption, int AID,
                                                TOrviBizEventHandler *AHandler)
{
    ANode.SetCaption(ACaption);
    ANode.SetNote(ACaption);
    ANode.SetID(AID);
    ANode.SetData(AHandler);
    // Note and data have to be set by now, since the caption is put together from both; a null
    // handler leaves the bare caption.
    UpdateEventNodeCaption(ANode);
}

void TOrviBizEventViewController::NotifyChanged() const
{
    if (OnChagned)
        OnChagned();
}

TOrviUserTemplateBizEventViewController::TOrviUserTemplateBizEventViewController(
    TOrviTemplateBizFormula &ABizFormula, TOrviUserTemplateCommandHelper *ACommandHelper)
    : TOrviBizEventViewController(nullptr),
      FCloneFormula(static_cast<TOrviTemplateBizFormula *>(ABizFormula.Clone().release())),
      FTemplateCommandHelper(ACommandHelper)
{
    // The clone is a member and exists only after the base is built, so the base starts with null
    // and gets its formula here.
    SetOpearteBizFormula(FCloneFormula.get());
}

TOrviUserTemplateBizEventViewController::~TOrviUserTemplateBizEventViewController() = default;

void TOrviUserTemplateBizEventViewController::UpdateEventTree(TOrviVornGridNaviTreeView &ATreeView)
{
    using namespace OrviBizEventViewControllerP;
    FTreeView = &ATreeView;
    MigrateOldStateEvents();
    TGxTree &tree = ATreeView.Tree();
    if (TOrviBizEventHandler *beforeSave = FCloneFormula->GetOnBeforeSaveEvent(); beforeSave->Count() > 0)
        InitEventNode(*tree.AddNode(nullptr), QStringLiteral("保存表单前事件"), enBeforeSave, beforeSave);
    InitEventNode(*tree.AddNode(nullptr), QStringLiteral("保存表单后事件"), enSave, FCloneFormula->GetOnSaveEvent());
    FSetFormOptionNode = tree.AddNode(nullptr);
    InitEventNode(*FSetFormOptionNode, QStringLiteral("状态改变事件"), enStateGroup, nullptr);
    std::vector<TOrviFieldMap *> stateFields;
    if (Template())
        Template()->GetStateFieldList(stateFields);
    for (TOrviFieldMap *field : stateFields)
        InitEventNode(*tree.AddNode(FSetFormOptionNode), field->Caption(), enStateField,
                      FCloneFormula->GetStateFormOptionEvent(field));
    InitEventNode(*tree.AddNode(FSetFormOptionNode), QStringLiteral("锁定"), enLocked,
                  FCloneFormula->GetOnLockedEvent());
}

void TOrviUserTemplateBizEventViewController::MigrateOldStateEvents()
{
    std::vector<TOrviFieldMap *> stateFields;
    if (Template())
        Template()->GetStateFieldList(stateFields);
    for (int i = 0; i < FCloneFormula->Count(); ++i) {
        auto *handler = dynamic_cast<TOrviStateBizEventHandler *>(FCloneFormula->GetEventHandler(i));
        // Only a state handler with neither a state field nor the locked mark goes on. Each one
        // gets its own message and change notice, and all of them go to the first state field, or
        // to the locked state when there is no such field.
        if (!handler || handler->StateObj() || handler->IsLockedStateObj())
            continue;
        if (!stateFields.empty()) {
            ShowHintMsg(QStringLiteral("旧版本的状态改变事件默认调整到状态字段[%1]的改变事件!")
                            .arg(stateFields.front()->Caption()),
                        QStringLiteral("提示"));
            handler->UpdateStateBind(stateFields.front(), false);
        } else {
            ShowHintMsg(QStringLiteral("旧版本的状态改变事件默认调整到锁定状态字段的改变事件!"), QStringLiteral("提示"));
            handler->UpdateStateBind(nullptr, true);
        }
        NotifyChanged();
    }
}

bool TOrviUserTemplateBizEventViewController::SaveFormula()
{
    if (FTemplateCommandHelper)
        FTemplateCommandHelper->SaveBizformula(*FCloneFormula);
    return true;
}

TOrviBizEventHandler *TOrviUserTemplateBizEventViewController::GetFixedNodeEvent(TGxTreeNode *AEventNode)
{
    // The group node has no handler of its own, so choosing it moves the tree to its first child
    // and answers with that one's handler: the first state field's, or the locked node's when
    // there are no state fields.
    if (AEventNode && AEventNode == FSetFormOptionNode && FTreeView && AEventNode->FirstChild()) {
        TGxTreeNode *first = AEventNode->FirstChild();
        FTreeView->ChangeCurrent(QPoint(FTreeView->TreeColumn(), first->RowIndex()), true, false);
        return NodeHandler(first);
    }
    return TOrviBizEventViewController::GetFixedNodeEvent(AEventNode);
}
