// The form view's state actions: the dynamic buttons of its state fields
// and workflow actions, the lock, and moving through the managing list.
#include "UserFormView.h"
#include "UserFormView_p.h"

#include "OrviBizViewTask.h"
#include "OrviBizViewUrl.h"
#include "OrviFormPermission.h"
#include "OrviForm.h"
#include "OrviFormPersister.h"
#include "OrviSetFormOptionHelper.h"
#include "OrviStateFieldMap.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviUserFormController.h"

#include <QtCore/QScopedValueRollback>
#include <QtGui/QAction>

#include <vector>

namespace UserFormViewStateImpl {

// Builds the tool bar buttons for manual state fields and workflow actions, carries out state
// changes and the lock, and moves the view through its managing list. A state button looks its
// field up again by name, then ChangeState checks and asks, and ExecuteStateChange saves, sends
// the new value and refreshes the view. A workflow button commits its action together with the
// form. Next and previous are queued as a GUI task that later calls MoveToForm.
const QString WorkflowBtnPrefix = QStringLiteral("orviWorkflow_");

// The master table's state fields that get a button: shown and switched by hand.
std::vector<TOrviStateFieldMap *> ManualStateFields(const TOrviUserFormController &AForm)
{
    std::vector<TOrviFieldMap *> fields;
    AForm.GetStateProps(fields);
    std::vector<TOrviStateFieldMap *> result;
    for (TOrviFieldMap *field : fields) {
        auto *state = dynamic_cast<TOrviStateFieldMap *>(field);
        if (state && state->Visible && state->TriggerType() == lttManual)
            result.push_back(state);
    }
    return result;
}

// Searches the same filtered list the buttons are made from, so a field that is no longer visible
// or manual is not found, and a click on its old button does nothing.
TOrviStateFieldMap *FindStateField(const TOrviUserFormController &AForm, const QString &AFieldName)
{
    for (TOrviStateFieldMap *field : ManualStateFields(AForm))
        if (field->Name() == AFieldName)
            return field;
    return nullptr;
}

// Moves a view to the next or previous form of its managing list once the
// code that asked has finished. Two moves of one view are the same task.
class TOrviNextFormTask : public TOrviBizViewGuiTask
{
public:
    // The form ID is stored when the move is asked for, so the neighbour is later looked up from
    // that form.
    TOrviNextFormTask(const TspRef<IOrviBizViewTaskContext> &AContext, const QString &ACurFormID, bool IsNext)
        : TOrviBizViewGuiTask(AContext), FCurFormID(ACurFormID), FIsNext(IsNext)
    {
    }

    // Neither the direction nor the form ID is compared: a "previous" asked for after a "next" of
    // the same view counts as the same task. Tasks of another type fail the cast and differ.
    bool IsSameTask(OrviThreadIntfs::IThreadTask *ATask) override
    {
        auto *other = dynamic_cast<TOrviNextFormTask *>(ATask);
        return other && other->FTaskContext->GetBizView() == FTaskContext->GetBizView();
    }

protected:
    void DoExecute() override
    {
        if (auto *view = dynamic_cast<TUserFormView *>(FTaskContext->GetBizView()))
            view->MoveToForm(FCurFormID, FIsNext);
    }

private:
    QString FCurFormID;
    bool FIsNext;
};

} // namespace UserFormViewStateImpl

// The dynamic buttons.

void TUserFormView::UpdateDycBtns()
{
    TOrviToolbar2000DycBtnUpdateHelper &helper = *FDycBtnUpdateHelper;
    helper.BeginUpdate();
    // Ends the update on the early return below and on an exception too, so BeginUpdate is not
    // left unmatched.
    const auto endUpdate = qScopeGuard([&helper] { helper.EndUpdate(); });
    if (!FFormController || !FFormController->Form())
        return;
    TOrviUserFormController &form = *FFormController;
    // One running index serves both loops, so the workflow buttons follow the state buttons. With
    // a start index of 4 and two state fields, those take 4 and 5 and the first workflow action
    // takes 6.
    int index = helper.GetStartIndex();
    // Edit permission governs the state buttons alone; the workflow actions further down are added
    // without it.
    if (form.Permissions()->CanEdit()) {
        for (TOrviStateFieldMap *field : UserFormViewStateImpl::ManualStateFields(form)) {
            const QString name = field->Name();
            // The caption names what a click will do, not the present state: a field that is now
            // true shows CancelCaption.
            const QString caption = form.GetBoolStateValue(name) ? field->CancelCaption : field->DoCaption;
            // The name is captured by value because the handler outlives this loop. Holding the
            // name and not the field pointer lets the click find the field afresh.
            QAction *item = helper.AddBtn(index++, name, caption, -1, [this, name] { StateBtnClick(name); });
            item->setEnabled(field->Editable);
        }
    }
    QStringList actions;
    form.GetSimpleWorkflowActions(actions);
    for (const QString &action : actions) {
        // An action reads "name=caption", split at the first equals sign; later ones stay in the
        // caption. "submit=A=B" gives the button name "orviWorkflow_submit" and the caption "A=B".
        const QString name = UserFormViewStateImpl::WorkflowBtnPrefix + action.section(u'=', 0, 0);
        helper.AddBtn(index++, name, action.section(u'=', 1), -1, [this, name] { WorkflowBtnClick(name); });
    }
}

void TUserFormView::StateBtnClick(const QString &AFieldName)
{
    TOrviStateFieldMap *field =
        FFormController ? UserFormViewStateImpl::FindStateField(*FFormController, AFieldName) : nullptr;
    if (!field)
        return;
    // The click asks for the opposite of the present value, which makes the question use the same
    // caption the button shows.
    const bool value = !FFormController->GetBoolStateValue(AFieldName);
    const QString caption = value ? field->DoCaption : field->CancelCaption;
    ChangeState(field, AFieldName, value, QStringLiteral("确定执行%1吗").arg(caption), field->Caption());
}

// State changes and the lock.

bool TUserFormView::ChangeState(TOrviStateFieldMap *AField, const QString &AFieldName, bool AValue,
                                const QString &AQuestion, const QString &AOperation)
{
    // A question's messages may bring a second click or lock: it waits for none.
    if (FIsChangingState)
        return false;
    // Restores the flag on each way out, exceptions included; otherwise one failed change would
    // block later ones.
    const QScopedValueRollback changing(FIsChangingState, true);
    TOrviUserFormController &form = *FFormController;
    if (!form.Permissions()->CanEdit())
        return false;
    if (form.IsNonpersistent()) {
        ShowHintMsg(QStringLiteral("纯查询模板表单不能执行状态改变事件!"), QStringLiteral("提示"));
        return false;
    }
    // A cell still being edited is completed first, so the comparison and the question that follow
    // work on the form's final values.
    FinishEdit();
    // When the form already has the wanted value there is no question and the answer is false. The
    // question defaults to No.
    if (AValue == form.GetBoolStateValue(AFieldName) || !UserFormViewImpl::AskYes(AQuestion, mbNo))
        return false;
    try {
        ExecuteStateChange(AField, AFieldName, AValue, AOperation);
        return true;
    } catch (const std::exception &E) {
        HandleException(E);
        return false;
    }
}

void TUserFormView::ExecuteStateChange(TOrviStateFieldMap *AField, const QString &AFieldName, bool AValue,
                                       const QString &AOperation)
{
    TOrviUserFormController &form = *FFormController;
    if (AFieldName.isEmpty())
        return;
    if (!form.Permissions()->CanEdit()) {
        ShowHintMsg(QStringLiteral("当前表单未拥有编辑权限，无法执行【%1】操作").arg(AOperation), QStringLiteral("提示"));
        return;
    }
    // A null field stands for the lock, which has a field name to set but no state field map; both
    // form events are told so.
    const bool isLock = !AField;
    // The form's event can refuse the change here, before anything has been saved or sent.
    if (!form.DoStateChangingEvent(AField, isLock))
        return;
    bool isSavePermissionChanged = false;
    // Pending changes, or a form not saved yet, are saved first, and a failed save stops the state
    // change. Where saving is not allowed, the change goes on without it.
    if (form.CanSave() && (form.GetIsChanged() || form.IsNewForm())) {
        if (!InnerSave(isSavePermissionChanged))
            return;
        form.DoAfterSaveFormEvents();
    }
    // Worked out after the save, so the form ID and, below, the form version are read as the save
    // left them.
    const QString url = SaveUrlOf(GetFullUrl(), TOrviFormSaver::FormOptionsUrl(*this, TemplateName(), GetFormID()));
    QString stateProps;
    TOrviFormSaver::SetFormOptions(
        *this, url, TOrviSetFormOptionHelper::GetSetFormOptionJson(AFieldName, AValue, form.GetFormVersion()),
        stateProps);
    bool isStatePermissionChanged = false;
    form.UpdateStateProps(stateProps, isStatePermissionChanged);
    SetSavedFlag();
    // The save and the state change can each alter the permissions, so the two flags are joined;
    // passing one alone would leave the tool bars unaware of the other.
    UpdateToolBars(isSavePermissionChanged || isStatePermissionChanged, true);
    BroadcastUpdate();
    form.DoStateChangedEvent(AField, isLock);
}

// Workflow actions: a commit of the action with the form's changes, to the
// view's own address, without the save events.
void TUserFormView::WorkflowBtnClick(const QString &ABtnName)
{
    if (!FFormController)
        return;
    FinishEdit();
    const auto restore = UserFormViewImpl::WaitCursor();
    try {
        TOrviUserFormController &form = *FFormController;
        if (!form.CheckFill())
            return;
        // Cuts the prefix off again: "orviWorkflow_submit" yields "submit". An empty result ends
        // the click without a commit.
        QString answer = form.GetExecuteWorkflowJson(ABtnName.mid(UserFormViewStateImpl::WorkflowBtnPrefix.size()));
        if (answer.isEmpty())
            return;
        QString contentType;
        // The variable answer carries the request into SaveForm and is read as the reply
        // afterwards, which is why UpdateOnSaved gets it next.
        TOrviFormSaver::SaveForm(*this, SaveUrlOf(GetFullUrl(), GetFullUrl()), answer, contentType);
        bool isPermissionChanged = false;
        form.UpdateOnSaved(answer, contentType, isPermissionChanged);
        AfterSaveRefresh(isPermissionChanged);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// Next and previous form.

bool TUserFormView::NextForm()
{
    return QueueMoveToForm(true);
}

bool TUserFormView::PreForm()
{
    QueueMoveToForm(false);
    return false;
}

// Needs a managing list and a form ID, otherwise nothing is queued. True means the move was
// queued, not that another form is open.
bool TUserFormView::QueueMoveToForm(bool IsNext)
{
    const QString formID = GetFormID();
    if (!ManagerView() || formID.isEmpty())
        return false;
    const auto context = spNew<TOrviBizViewTaskContext>(*this, QStringLiteral("加载更多数据"));
    AddGUITask(spNew<UserFormViewStateImpl::TOrviNextFormTask>(context, formID, IsNext),
               TOrviGuiTaskList::gtReplaceLast | TOrviGuiTaskList::gtSkipRunning);
    return true;
}

void TUserFormView::MoveToForm(const QString &AFormID, bool IsNext)
{
    IOrviBizViewManager *manager = ManagerView();
    QString formID = AFormID;
    // The manager takes the current ID and puts the neighbour's in its place. At the end of the
    // list the method stops here, before it touches an edit or saves anything.
    if (!manager || !(IsNext ? manager->GetNextForm(formID) : manager->GetPreForm(formID)))
        return;
    FinishEdit();
    // FinishEdit comes first so that an open edit counts as a change. If the save fails, the view
    // stays on the present form.
    if (GetIsChanged() && !Save())
        return;
    // The close event is raised after the save and can still keep the form open.
    if (!FFormController->DoCloseFormEvent())
        return;
    // A neighbour can itself be a new form; it is opened with an empty address and the flag true,
    // where a stored form gets its address and false.
    if (TOrviForm::IsNewForm(formID)) {
        LoadForm(QString(), true, false);
        return;
    }
    LoadForm(GetFullUrl(TOrviFormUrl::GetFormUri(nullptr, *this, OrviUrlPathSegment(TemplateName()),
                                                 OrviUrlPathSegment(formID))),
             false, false);
}
