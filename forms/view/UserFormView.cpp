/*
 * Hosts one sheet form in a page: it loads the form, shows its toolbars and caption, saves it and
 * answers the names that scripts and buttons ask for. The form itself lives in a controller that
 * FormController creates on first need, so most methods must cope with none being there yet.
 * InitBizView fills it from a response; later loads go through Refresh and LoadForm, and both
 * paths end in UpdateViewState. Save wraps InnerSave, which commits open edits, runs the checks,
 * sends the delta and refreshes the view. The changed mark in the caption is kept in step with
 * these paths.
 */
#include "UserFormView.h"
#include "UserFormView_p.h"

#include "ApiView.h"
#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "OrviBizContentProcess.h"
#include "OrviBizViewTask.h"
#include "OrviCodeBlockContext.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFormPermission.h"
#include "OrviFormPersister.h"
#include "OrviMessageLayer.h"
#include "OrviNetResponse.h"
#include "OrviPageService.h"
#include "OrviProtocol.h"
#include "OrviRangeForm.h"
#include "OrviResponseCheck.h"
#include "OrviSheetInfo.h"
#include "OrviToolbarDycBtnUpdateHelper.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormApp.h"
#include "OrviUserFormController.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"
#include "ResourceManager.h"

#include <GxFormulaValue.h>
#include <GxGridCalcExpress.h>
#include <JsonNode.h>
#include <ScreenCursor.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QScopeGuard>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QFrame>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QVBoxLayout>

namespace UserFormViewImpl {

// The name under which FindData hands out the form's changes as JSON text.
const QString FormDeltaName = QStringLiteral("x-orvi-form-delta");

// The query of an address (before any bookmark) as text members, decoded;
// none for an address without name=value pairs.
plat::JsonPtr QueryValues(const QString &AUrl)
{
    // The bookmark is cut off first: "p?a=1&b=x%20y#top" leaves "a=1&b=x%20y". Only the first
    // question mark separates; later ones stay in the query.
    const QString query = AUrl.section(u'#', 0, 0).section(u'?', 1);
    plat::JsonPtr result;
    for (const QString &pair : query.split(u'&', Qt::SkipEmptyParts)) {
        // Created with the first pair only, so a null result tells InitValueListOf to look
        // elsewhere for values.
        if (!result)
            result = plat::TJsonNode::Object();
        // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. Only
        // the first "=" separates: "k=a=b" gives k the text "a=b", and a part without "=" gets an
        // empty text.
        result->SetString(TOrviProtocol::UrlDecode(pair.section(u'=', 0, 0)),
                          TOrviProtocol::UrlDecode(pair.section(u'=', 1)));
    }
    return result;
}

// The view's own texts rise again as the context of its step; a form-load
// error stays one, with its text.
[[noreturn]] void RaiseInContext(const QString &AContext, const std::exception &E)
{
    // Tested first, so a form-load error keeps its type and its own message without the context in
    // front.
    if (const auto *load = dynamic_cast<const EOrviFormLoadException *>(&E))
        throw EOrviFormLoadException(load->Message());
    if (const auto *orvi = dynamic_cast<const EOrviException *>(&E))
        throw EOrviException(AContext, *orvi);
    RaiseOrviErrorDetail(AContext, ExceptionMessage(E));
}

QString Quoted(QString AText)
{
    // Inner quotes are doubled: O'Brien becomes 'O''Brien'.
    AText.replace(u'\'', QStringLiteral("''"));
    return u'\'' + AText + u'\'';
}

// The controller's kind of form data for a content type.
TOrviFormContentType ContentTypeOf(const QString &AContentType)
{
    // The delta test must come before the JSON test: a type such as
    // "application/x-orvi-form-delta+json" contains both words and is a delta. A type with neither
    // is taken as a whole form.
    if (AContentType.contains(QStringLiteral("x-orvi-form-delta"), Qt::CaseInsensitive))
        return lctOrviDeltaForm;
    if (AContentType.contains(QStringLiteral("json"), Qt::CaseInsensitive))
        return lctNameValueJson;
    return lctOrviForm;
}

} // namespace UserFormViewImpl

// Creates the table manager and the button helper, which later methods use without a null check,
// and lays out the toolbar, a dividing line and the content panel. The controller is not made
// here; it later gets pnlContent as the place for its form.
TUserFormView::TUserFormView(QWidget *AOwner)
    : TOrviFormFillBaseView(AOwner), FBizTableManager(std::make_unique<TOrviUserFormBizTableManager>(this)),
      FDycBtnUpdateHelper(std::make_unique<TOrviToolbar2000DycBtnUpdateHelper>())
{
    SetCaption(QStringLiteral("表单"));
    resize(861, 551);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolBarComm = new QToolBar(this);
    toolBarComm->setFloatable(false);
    toolBarComm->setMovable(false);
    layout->addWidget(toolBarComm);
    CreateExportButton();
    FDycBtnUpdateHelper->InitToolBar(toolBarComm);
    auto *borderTop = new QFrame(this);
    borderTop->setFrameShape(QFrame::HLine);
    borderTop->setFixedHeight(1);
    layout->addWidget(borderTop);
    pnlContent = new QWidget(this);
    layout->addWidget(pnlContent, 1);
}

TUserFormView::~TUserFormView()
{
    // FormController registered FUserFormApp as a raw pointer. It is withdrawn here because the
    // members are destroyed only after this body has run.
    SetIntentReceiver(nullptr);
}

plat::JsonPtr TUserFormView::InitValueListOf(const QString &AResponseUrl, const plat::JsonPtr &AFormJo,
                                            bool IsUseLocalBuffer)
{
    // The two sources are not merged: with a local buffer, any value in the address's query
    // replaces the form's whole initValueList. A list that is no JSON object is ignored, and the
    // result may be null.
    plat::JsonPtr result = IsUseLocalBuffer ? UserFormViewImpl::QueryValues(AResponseUrl) : plat::JsonPtr();
    if (!result && AFormJo) {
        const plat::JsonPtr initValues = AFormJo->Get(QStringLiteral("initValueList"));
        if (initValues && initValues->IsKind(plat::TJsonKind::Object))
            result = initValues;
    }
    return result;
}

QString TUserFormView::SaveUrlOf(const QString &AViewFullUrl, const QString &AFormUrl)
{
    // The form's address is completed against the view's address first, so a relative one can be
    // compared. It is accepted when it shares the view's origin or belongs to a platform server;
    // any other raises an error before InnerSave sends anything.
    const QString url = TOrviProtocol::GetFullUrl(AViewFullUrl, AFormUrl);
    if (!IsSameOrigin(url, AViewFullUrl) && !IsPlatformServerUrl(url))
        RaiseOrviErrorFmt(QStringLiteral("保存地址[%1]不属于当前平台服务器, 请联系开发人员检查!"), url);
    return url;
}

QString TUserFormView::LeftBarSkinOf(const QString &ACatalogId)
{
    // Built as a node, so quoting the ID is left to the JSON writer.
    const plat::JsonPtr skin = plat::TJsonNode::Object();
    skin->SetString(QStringLiteral("linkID"), ACatalogId);
    return skin->AsJson();
}

bool TUserFormView::FindData(const QString &AName, TGxFormulaValue &AData)
{
    // The first two names are answered without an open form; all the others need one. The
    // controller's own states come next and win over the names listed below them. False means the
    // name is unknown here, which differs from a known flag whose value is false.
    if (AName == u"prop_isFormListView") {
        AData = BooleanValue(false);
        return true;
    }
    if (AName == UserFormViewImpl::FormDeltaName) {
        AData = TextValue(FormDeltaText());
        return true;
    }
    if (!FFormController || !FFormController->Form())
        return false;
    const TOrviUserFormController &form = *FFormController;
    bool state = false;
    if (form.FindBoolStateValue(AName, state)) {
        AData = BooleanValue(state);
        return true;
    }
    if (AName == u"templateName" || AName == u"sysFormID" || AName == u"orviFormStyle") {
        AData = TextValue(AName == u"templateName" ? form.GetTemplateName()
                          : AName == u"sysFormID"  ? form.GetFormID()
                                                   : FormStyleToStr(form.GetFormStyle()));
        return true;
    }
    const std::optional<bool> flag = FindFlag(AName);
    if (flag)
        AData = BooleanValue(*flag);
    return flag.has_value();
}

std::optional<bool> TUserFormView::FindFlag(const QString &AName)
{
    // The caller must have checked that a form is open: the controller and the permissions are
    // used here without a test.
    const TOrviUserFormController &form = *FFormController;
    IOrviBizViewManager *manager = ManagerView();
    const TOrviFormPermissions &permissions = *form.Permissions();
    // Each value is a function, so only the flag asked for is worked out. The functions capture
    // locals by reference and must not outlive this call. Without a manager the flags for the
    // previous and next form are simply false.
    const std::pair<const char16_t *, std::function<bool()>> flags[] = {
        {u"sysLocked", [&] { return form.IsLocked(); }},
        {u"sysReadOnly", [&] { return form.IsLocked() || form.IsReadOnly(); }},
        {u"prop_isAutoSize", [&] { return form.IsAutoSize(); }},
        {u"prop_hasVertTable", [&] { return FBizTableManager->HasVertTable(); }},
        {u"prop_hasHorzTable", [&] { return FBizTableManager->HasHorzTable(); }},
        {u"prop_isSingle", [&] { return form.IsSingleForm(); }},
        {u"prop_hasPreForm", [&] { return manager && manager->HasPreForm(form.GetFormID()); }},
        {u"prop_hasNextForm", [&] { return manager && manager->HasNextForm(form.GetFormID()); }},
        {u"prop_canNextForm", [&] { return manager && GetIsDlg() && !form.IsNewForm(); }},
        {u"prop_canAddAccessory", [&] { return form.AllowEditAttachment(); }},
        {u"prop_canSave", [&] { return form.CanSave(); }},
        {u"prop_canNew",
         [&] { return !form.IsSingleForm() && !form.IsNonpersistent() && permissions.CanCreate(); }},
    };
    for (const auto &[name, value] : flags)
        if (AName == QStringView(name))
            return value();
    // No value, as opposed to false, tells FindData that the name is not one of these.
    return std::nullopt;
}

QString TUserFormView::FormDeltaText()
{
    try {
        // No controller, an empty delta and an exception all end in the same error below, so a
        // caller never receives an empty text.
        const QString delta = FFormController ? FFormController->GetDeltaFormJsonStr() : QString();
        if (!delta.isEmpty())
            return delta;
    } catch (const std::exception &) {
        // Told below as the name's own failure.
    }
    RaiseOrviErrorFmt(QStringLiteral("获取表单[%1]数据时失败，请检查！"), UserFormViewImpl::FormDeltaName);
}

bool TUserFormView::SetData(const QString &AName, const TGxFormulaValue &AValue)
{
    // sysLocked is the only name that can be set. Other names, or no open form, give false.
    if (AName != u"sysLocked" || !FFormController || !FFormController->Form())
        return false;
    const bool locking = TGxGridCalcExpress::ConvertToBoolean(AValue);
    return ChangeState(nullptr, FFormController->GetLockedFieldName(), locking,
                       locking ? QStringLiteral("确定锁定表单吗?") : QStringLiteral("确定解锁吗？"),
                       QStringLiteral("锁定"));
}

// Saving.

bool TUserFormView::Save()
{
    // Committing edits processes waiting events and a question may be open, so a second Save can
    // arrive while the first still runs; it is turned away. The rollback clears the flag on each
    // way out, exceptions included.
    if (FIsSaving)
        return false;
    const QScopedValueRollback saving(FIsSaving, true);
    // A form that cannot be saved has nothing to wait for, so this counts as success.
    if (!FFormController || !FFormController->CanSave())
        return true;
    try {
        bool isPermissionChanged = false;
        const bool saved = InnerSave(isPermissionChanged);
        UpdateToolBars(isPermissionChanged, true);
        // These events run only after InnerSave has returned, when its save bracket is closed and
        // the view is refreshed. An exception from them also goes to the handler below and gives
        // false.
        if (saved)
            FFormController->DoAfterSaveFormEvents();
        return saved;
    } catch (const std::exception &E) {
        HandleException(E);
        return false;
    }
}

// Sends the form's changes and takes the server's answer into the form. False means that the user,
// an event, the fill check or an empty delta stopped it; failures of the request are left to
// Save's handler. AIsPermissionChanged is cleared first, so it is valid after an early return too.
bool TUserFormView::InnerSave(bool &AIsPermissionChanged)
{
    AIsPermissionChanged = false;
    TOrviUserFormController &form = *FFormController;
    if (!form.CanSave())
        return true;
    // Must precede the checks and the delta, or text still in an open cell editor would be missing
    // from both.
    FinishEdit();
    if (HasAssignValueTask()
        && !UserFormViewImpl::AskYes(QStringLiteral("当前还有赋值操作未完成，数据有可能不完整，是否确定保存？"), mbNo))
        return false;
    // Set only after the question, and held until the method returns.
    const auto restore = UserFormViewImpl::WaitCursor();
    // The events run before the fill check, so values they fill in are checked as well. If the
    // events refuse, the check is not run.
    if (!form.DoBeforeSaveFormEvents() || !form.CheckFill())
        return false;
    {
        // The bracket lives only in this block, so it ends before the refresh, and also on an
        // early return or an exception.
        const std::unique_ptr<TOrviFormSaveBracket> bracket = form.BeginSave();
        // One string serves both ways: it goes into SaveForm as the delta and is then given to
        // UpdateOnSaved together with the content type.
        QString answer = form.GetDeltaFormJsonStr();
        if (answer.isEmpty())
            return false;
        QString contentType;
        TOrviFormSaver::SaveForm(*this, SaveUrlOf(GetFullUrl(), form.FormUrl()), answer, contentType);
        form.UpdateOnSaved(answer, contentType, AIsPermissionChanged);
    }
    AfterSaveRefresh(AIsPermissionChanged);
    return true;
}

void TUserFormView::AfterSaveRefresh(bool AIsPermissionChanged)
{
    // Shared by a save and by UpdateFormData, and run once the form has taken its new data. The
    // address is read from the form again, and the star leaves the caption.
    SetIsChanged(false);
    UpdateUrl(GetFullUrl(FFormController->FormUrl()));
    ResetCaption();
    BroadcastUpdate();
    UpdateToolBars(AIsPermissionChanged, true);
    FFormController->UpdatgeFormExInfo();
}

void TUserFormView::BroadcastUpdate()
{
    // The manager is optional; the general notice goes out without it too.
    if (IOrviBizViewManager *manager = ManagerView())
        manager->FormSaved(TemplateName(), GetFormID(), FFormController->GetCatalogID());
    BroadcastFormUpdated();
}

void TUserFormView::UpdateFormData(const QString &AContentType, const plat::JsonPtr &AData)
{
    // Nothing open to take the data.
    if (!FFormController || !FFormController->Form())
        return;
    // The data comes from the caller, so no request is sent, but the view is refreshed and the
    // after-save events run as after a save.
    FFormController->UpdateFormData(UserFormViewImpl::ContentTypeOf(AContentType), AData);
    AfterSaveRefresh(false);
    FFormController->DoAfterSaveFormEvents();
}

bool TUserFormView::GetFormData(const QString &AContentType, plat::JsonPtr &AData)
{
    FinishEdit();
    // Uses FormController and so creates the controller when there is none, unlike UpdateFormData,
    // which then does nothing.
    AData = FormController().GetFormData(UserFormViewImpl::ContentTypeOf(AContentType));
    return true;
}

bool TUserFormView::CheckForm()
{
    FinishEdit();
    // Without a form there is nothing to object to, so the check passes.
    return !FFormController || FFormController->CheckFill();
}

void TUserFormView::SetSavedFlag()
{
    if (!FFormController)
        return;
    // Clears the changed state and the star without sending anything.
    FFormController->SetNoChanged();
    ResetCaption();
}

bool TUserFormView::GetIsChanged()
{
    return FFormController && FFormController->GetIsChanged();
}

void TUserFormView::FinishEdit()
{
    // A locked form takes no edits, so there is nothing to commit.
    if (FFormController && FFormController->IsLocked())
        return;
    FBizTableManager->FinishEdit();
    // Lets events queued by the commit run before the caller reads the form. Other actions can
    // also start here, which is why Save guards itself with FIsSaving.
    QCoreApplication::processEvents();
}

void TUserFormView::StopFormEdit()
{
    // Unlike FinishEdit, it neither looks at the lock nor processes events.
    FBizTableManager->FinishEdit();
}

// Closing.

bool TUserFormView::CanClose()
{
    // Ends the edit first, so that a value just typed counts as a change when the base class
    // decides whether to ask. Forms that are locked or cannot be saved close without that
    // question.
    StopFormEdit();
    if (!FFormController || !FFormController->CanSave() || FFormController->IsLocked())
        return true;
    return TOrviFormFillBaseView::CanClose();
}

QString TUserFormView::GetCheckSaveHint()
{
    if (!IsTemplateChanged())
        return TOrviFormFillBaseView::GetCheckSaveHint();
    return QStringLiteral("模板%1已被修改，是否还保存对%2的更改?")
        .arg(TemplateName(), UserFormViewImpl::Quoted(GetCaption()));
}

void TUserFormView::DoClose(TCloseAction &AAction)
{
    // The base class may change AAction, so it is tested only afterwards, and the form's close
    // event runs only for a close that goes through.
    TOrviFormFillBaseView::DoClose(AAction);
    // caFree comes only with the messenger's before-close notice.
    if (AAction == caFree && FFormController && FFormController->Form())
        FFormController->DoCloseFormEvent();
}

QWidget *TUserFormView::GetMainToolBarCtrl()
{
    return toolBarComm;
}

TOrviBizObjectSet *TUserFormView::GetMainBizObjectSet()
{
    return FBizTableManager->GetMainBizObjectSet();
}

TOrviBizObjectSet *TUserFormView::ActiveBizObjectSet()
{
    return FBizTableManager->ActiveBizObjectSet();
}

TOrviBizObjectSet *TUserFormView::FindBizObjectSet(const QString &ABizClassName)
{
    return FBizTableManager->FindFormObjectSet(ABizClassName);
}

// Opening and loading.

TOrviUserFormController &TUserFormView::FormController()
{
    if (FFormController)
        return *FFormController;
    // Created once and registered to receive intents. The view remains its owner, and the
    // destructor withdraws the registration.
    if (!FUserFormApp) {
        FUserFormApp = TOrviProxy::Create<TOrviUserFormApp>(Handle());
        SetIntentReceiver(FUserFormApp.get());
    }
    // The handlers below capture this view, which owns the controller. They are set before the
    // controller is handed out, so that a first Init already finds them.
    FFormController = std::make_unique<TOrviUserFormController>(*this, pnlContent);
    FFormController->InitBizTableMananger(FBizTableManager.get());
    FFormController->OnStatInfoChnaged = [this](const QString &AValue) { DoShowStatusInfo(AValue, 2); };
    FFormController->OnChanged = [this] { DoFormChanged(); };
    FFormController->OnInitNewForm = [this](TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList,
                                            bool &IsHandled) { DoInitNewForm(ARangeForm, AGridList, IsHandled); };
    FUserFormApp->InitEventAnalyser(&FFormController->EventAnalyser());
    return *FFormController;
}

void TUserFormView::InitBizView(TOrviStringResponse &AData, const plat::JsonPtr &AContent, const QString &)
{
    try {
        // The view is about to take new content, so notices about older changes no longer matter.
        // A controller kept from an earlier load may still carry the star, which is removed below.
        ClearChangedFlags();
        if (FFormController && FFormController->CanSave())
            ResetCaption();
        TOrviUserFormController &form = FormController();
        // Kept in a member because NewForm and LoadForm start new forms from the same values
        // later.
        FInitValueListJo = InitValueListOf(AData.Url(), AContent, IsUseLocalBuffer());
        const auto restore = UserFormViewImpl::WaitCursor();
        form.Init(AContent, FInitValueListJo, FirstAccessType());
        UpdateViewState();
        FBizTableManager->Resize();
        // Reached only after a successful load. A special access type, such as the datF5 set by
        // AskReloadChangedTemplate, therefore holds for one load and survives a failed one.
        SetFirstAccessType(datComm);
    } catch (const EOrviClosePageException &E) {
        // A request to close the page is handled here and goes no further; other errors are raised
        // again with the context of opening.
        HandleException(E);
    } catch (const std::exception &E) {
        UserFormViewImpl::RaiseInContext(QStringLiteral("打开表单出错，请重新打开!"), E);
    }
}

void TUserFormView::UpdateViewState()
{
    // With both arguments false the event analyser is left alone, and just the attachment and
    // dynamic buttons are updated.
    UpdateToolBars(false, false);
    FFormController->UpdatgeFormExInfo();
    UpdateDisplayCaption();
    UpdateLeftBarSkin();
}

void TUserFormView::NewForm()
{
    // A new form needs the template of an open one.
    if (FFormController && FFormController->Form())
        FFormController->RefreshNew(FInitValueListJo, false);
}

void TUserFormView::Refresh()
{
    TOrviPageService *service = GetPageService();
    // Open popups are closed first and a new Refresh is posted, because closing them is not
    // finished at this point. The posted call finds none left and goes on to load. A view that is
    // a dialog itself skips this.
    if (!GetIsDlg() && service && service->HasPageDlg()) {
        service->CloseAllPopupDlg();
        // Once the popups are gone.
        Link()->Post([this] { Refresh(); });
        return;
    }
    // Nothing open to load again.
    if (!FFormController || !FFormController->Form())
        return;
    try {
        // Loads data only, keeping the new or stored state the form has now.
        LoadForm(GetFullUrl(FFormController->FormUrl()), FFormController->IsNewForm(), true);
    } catch (const std::exception &E) {
        UserFormViewImpl::RaiseInContext(QStringLiteral("刷新表单出错"), E);
    }
}

void TUserFormView::LoadForm(const QString &AUrl, bool IsNew, bool IsOnlyData)
{
    const auto restore = UserFormViewImpl::WaitCursor();
    TOrviUserFormController &form = *FFormController;
    // A new form has no stored data to read, so it is started again from the initial values. A
    // stored one is read from its address, which is then taken from the form again. The controller
    // must exist.
    if (IsNew) {
        form.RefreshNew(FInitValueListJo, IsOnlyData);
    } else {
        QString formJson;
        TOrviFormReader::LoadForm(*GetPageService(), AUrl, formJson);
        form.RefreshForm(formJson, IsOnlyData);
        UpdateUrl(GetFullUrl(form.FormUrl()));
    }
    UpdateViewState();
}

void TUserFormView::DoInitNewForm(TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList, bool &IsHandled)
{
    // Without a handler IsHandled stays as the controller passed it.
    if (OnInitNewForm)
        OnInitNewForm(*this, ARangeForm, AGridList, IsHandled);
}

void TUserFormView::ReLoadView()
{
    TOrviFormFillBaseView::ReLoadView();
    // If the view was visible before its first load, showEvent came while there was no controller
    // and did nothing. The first-show work is made up for here.
    FormShow();
}

// Activation.

void TUserFormView::ActivateView()
{
    // The cases are tried in order: not loaded yet, template changed, form unchanged, form changed
    // in another page. The last offers a reload only for a stored form, as new and nonpersistent
    // ones have nothing to read again.
    if (!IsLoad()) {
        ReLoadView();
    } else if (IsTemplateChanged()) {
        if (AskReloadChangedTemplate())
            return;
    } else if (!IsFormChagned()) {
        FFormController->ActivateView();
        UpdateLeftBarSkin();
    } else if (!FFormController->IsNonpersistent() && !FFormController->IsNewForm()) {
        if (UserFormViewImpl::AskYes(
                QStringLiteral("表单[%1]已在其他页面修改，是否重新加载!").arg(TemplateName()), mbYes))
            Refresh();
    }
    // Cleared even when the user declined, so the same change is not asked about at each
    // activation. The early return above leaves the flags to InitBizView.
    ClearChangedFlags();
    if (TOrviPageService *service = GetPageService())
        service->GetImageService().Activate(true);
}

// True when the reload was asked for: the activation ends there.
bool TUserFormView::AskReloadChangedTemplate()
{
    // Read by the next InitBizView, so it must be set before ReLoadView.
    SetFirstAccessType(datF5);
    if (!UserFormViewImpl::AskYes(QStringLiteral("表单[%1]的模板已做修改，是否重新加载!").arg(TemplateName()), mbYes))
        return false;
    // CanClose may ask about unsaved changes. If it refuses, nothing is reloaded, yet the result
    // is still true and the activation ends.
    if (CanClose())
        ReLoadView();
    return true;
}

void TUserFormView::DeActivateView()
{
    if (!IsLoad() || !FFormController)
        return;
    // The form is told before the base class.
    FFormController->DeActivateView();
    TOrviFormFillBaseView::DeActivateView();
    WriteLog(QStringLiteral("UserFormView.DeActivateView"), TLogLevel::Info);
}

void TUserFormView::showEvent(QShowEvent *AEvent)
{
    TOrviFormFillBaseView::showEvent(AEvent);
    FormShow();
}

void TUserFormView::FormShow()
{
    // The first-show work needs both a controller and a visible view, which may come in either
    // order. showEvent and ReLoadView both call this, and the later one does the work, once only.
    if (FShowed || !FFormController || !isVisible())
        return;
    FShowed = true;
    FFormController->Layout().DoShow();
    FBizTableManager->Resize();
    SetFocus();
}

void TUserFormView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviFormFillBaseView::resizeEvent(AEvent);
    FBizTableManager->Resize();
    StoreDlgPosAndSize();
}

void TUserFormView::SetFocus()
{
    // Without an active grid the view itself takes the focus.
    TOrviUserFormBizObjectSet *active = FBizTableManager->ActiveBizObjectSet();
    if (active && active->GetActiveGrid())
        active->FocusGrid(active->GetActiveGrid());
    else
        setFocus();
}

// Toolbars and caption.

void TUserFormView::UpdateToolBars(bool AIsPermissionChanged, bool IsFullUpdate)
{
    if (!FFormController)
        return;
    // New permissions need the event analyser set up again before the toolbar is updated from it.
    // Either argument triggers that update; the attachment and dynamic buttons follow each time.
    if (AIsPermissionChanged)
        FFormController->EventAnalyser().InitView();
    if (AIsPermissionChanged || IsFullUpdate)
        FFormController->EventAnalyser().UpdateToolBar();
    UpdateAttachmentToolBar();
    UpdateDycBtns();
}

void TUserFormView::DoFormChanged()
{
    // Called for changes in the form; a form that cannot be saved gets no star.
    if (!FFormController->GetIsChanged() || !FFormController->CanSave())
        return;
    // The caption is rewritten at the first change only: "Order" becomes "*Order" and stays so
    // until ResetCaption.
    if (!FCaptionIsChanged) {
        FCaptionIsChanged = true;
        UpdateDisplayCaption();
    }
    SetIsChanged(true);
}

void TUserFormView::UpdateDisplayCaption()
{
    const QString caption = FFormController->GetCaption();
    UpdateCaption(FCaptionIsChanged ? u'*' + caption : caption);
}

void TUserFormView::ResetCaption()
{
    FCaptionIsChanged = false;
    UpdateDisplayCaption();
}

void TUserFormView::UpdateLeftBarSkin()
{
    TOrviPageService *service = GetPageService();
    if (!HasLeftBar() || !FFormController || !service)
        return;
    // The bar's design state is switched off before the skin of the form's catalog is set.
    service->SetBarDesign(QStringLiteral("leftBar"), false);
    service->SetSideBarSkin(QStringLiteral("leftBar"), LeftBarSkinOf(FFormController->GetCatalogID()));
}

// What the view hands to its form.

TOrviRunSpecManager *TUserFormView::GetFuncRunManager()
{
    // Creates the controller if needed, so a caller gets one even before a form is loaded.
    return FormController().FuncRunManager();
}

QString TUserFormView::GetFormID()
{
    return FFormController ? FFormController->GetFormID() : QString();
}

QString TUserFormView::TemplateName()
{
    return FFormController ? FFormController->GetTemplateName() : QString();
}

int TUserFormView::PageImageIndex()
{
    const TOrviUserTemplate *form = FFormController ? FFormController->Template() : nullptr;
    // No template, and so no image, gives -1.
    return form ? TResourceManager::AppPageImage(form->ImgIndex) : -1;
}

bool TUserFormView::GetContentViewAreaCaption(const QString &AName, QString &ACaption)
{
    const TOrviSheetInfo *sheet =
        FFormController ? FFormController->Layout().ContentSheetInfoList().Find(AName) : nullptr;
    // ACaption is left as it was when no sheet has the name.
    if (sheet)
        ACaption = sheet->Caption();
    return sheet;
}

void TUserFormView::DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                         TOrviBizField *AField, bool IsSilent)
{
    // Silent assignments are not passed on, so the form's observers do not react to them.
    if (!IsSilent && FFormController)
        FFormController->DoObserveBizCellValueChanged(ABizObjectSet, ABizObject, AField);
}

TspRef<IOrviCodeBlockContext> TUserFormView::CreateExceuteContext(const TOrviEventArgs *AEventArgs)
{
    return FormController().CreateExceuteContext(AEventArgs);
}

void TUserFormView::ShortCutAction(TOrviShortCut &AShortCut)
{
    if (FFormController)
        FFormController->ShortCutAction(AShortCut);
}

void TUserFormView::ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData)
{
    if (FFormController)
        FFormController->ClipboardAction(AClipboardCtrl, AClipboardData);
}

void TUserFormView::DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData)
{
    if (FFormController)
        FFormController->DeviceEventAction(ADevice, AEventData);
}

void RegisterUserFormView()
{
    // Makes this class known as a content type view.
    RegisterContentTypeView<TUserFormView>();
}
