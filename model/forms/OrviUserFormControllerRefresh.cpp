// The controller's side of the form view: a new form again, a refreshed
// form, the state answers, the form's keys and state fields, and the
// client events the view hands on.

#include "OrviUserFormController.h"

#include "GxCustomDataGrid.h"
#include "OrviBizField.h"
#include "OrviClientFormula.h"
#include "OrviClipboardCtrl.h"
#include "OrviDeviceProxy.h"
#include "OrviException.h"
#include "OrviFieldMap.h"
#include "OrviFormPermission.h"
#include "OrviRangeForm.h"
#include "OrviShortCut.h"
#include "OrviTableMap.h"
#include "OrviUserFormBizObject.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormEventAnalyser.h"
#include "OrviUserFormFiller.h"
#include "OrviUserFormLayout.h"
#include "OrviUserTemplate.h"

#include <GxFormulaValue.h>

#include <QtCore/QScopeGuard>

namespace OrviUserFormControllerRefreshModule {

// Case is ignored, so "SYSLOCKED" matches "sysLocked". AName must end in a null character, as a
// string literal does, because its length is not passed.
bool IsName(const QString &ACaption, const char16_t *AName)
{
    return ACaption.compare(QString::fromUtf16(AName), Qt::CaseInsensitive) == 0;
}

} // namespace OrviUserFormControllerRefreshModule

// Opening and refreshing.

void TOrviUserFormController::OnInitNewFormData()
{
    // The handler reports through this flag whether it supplied the form's content. With no
    // handler, or one that leaves the flag false, the form is built empty.
    bool isHandled = false;
    if (OnInitNewForm)
        OnInitNewForm(*FForm, FLayout->ContentSheetInfoList(), isHandled);
    if (!isHandled) {
        FFormFiller->BuildEmptyForm();
        return;
    }
    // The handler's data is rendered first, because the loop below can only reach records that the
    // sets already hold.
    RenderFormData();
    FBizTableManager->ForAll(nullptr, [](void *, TOrviUserFormBizObjectSet *ASet) {
        for (int i = 0; i < ASet->GetObjectCount(); ++i) {
            // The cast is unchecked and relies on each set the manager walks holding
            // TOrviUserFormBizObject records.
            auto *record = static_cast<TOrviUserFormBizObject *>(ASet->GetBizObject(i));
            record->InitDataSpecValue();
            // Without this, the rendered records would keep whatever state rendering gave them and
            // not count as new.
            record->SetState(ldsNew);
        }
    });
}

void TOrviUserFormController::FinishOpen()
{
    // The opening events run with a selection already in place, and the edit permission is worked
    // out last, after the events have had their effect.
    AutoSelectFillField();
    RunOpeningEvents(TOrviOpenVariant::OpenForm);
    UpdateEditPermission();
}

void TOrviUserFormController::RefreshNew(const plat::JsonPtr &AInitValueListJo, bool IsOnlyUpdateData)
{
    try {
        FFormCodeCaption.clear();
        FFormFiller->BuildEmptyForm();
        FFormRunTimeReadOnly = false;
        // A data-only refresh stops after the initial values: the analyser, the selection and the
        // opening events are left alone.
        if (IsOnlyUpdateData) {
            FFormFiller->InitNewFormDefValues(AInitValueListJo);
            return;
        }
        // In the full refresh the analyser is ready before the initial values go in, and the
        // opening events come last, so they find the values and the selection in place.
        InitAnalyser();
        FFormFiller->InitNewFormDefValues(AInitValueListJo);
        AutoSelectFillField();
        RunOpeningEvents(TOrviOpenVariant::NewForm);
    } catch (std::exception &E) {
        // Errors from either path arrive here and are raised again with the text that says which
        // operation failed.
        ReraiseWithContext(QStringLiteral("恢复为新建时出错"), E);
    }
}

void TOrviUserFormController::RefreshForm(const QString &AFormDataJson, bool IsOnlyUpdateData)
{
    // Parsing comes before anything is changed, so if it throws, the form and its flags are still
    // as they were.
    const plat::JsonPtr formJo = plat::TJsonNode::Parse(AFormDataJson);
    // From here on the permission is recalculated on every way out, after the opening events or
    // after an error. This matters because editing is opened up just below.
    const auto permission = qScopeGuard([this] { UpdateEditPermission(); });
    FFormRunTimeReadOnly = false;
    // Editing is allowed while the form is refilled. The guard above puts the real permission in
    // force afterwards.
    if (FBizTableManager)
        FBizTableManager->UpdateAllowEdit(true);
    // The form's data is replaced before the caption, the analyser and the grid are updated, since
    // they follow it.
    FForm->UpdateData(formJo);
    UpdateFormCodeCaption();
    if (!IsOnlyUpdateData)
        InitAnalyser();
    ReRenderForm();
    if (!IsOnlyUpdateData) {
        AutoSelectFillField();
        RunOpeningEvents(TOrviOpenVariant::OpenForm);
    }
}

void TOrviUserFormController::ReRenderForm()
{
    try {
        // The form is emptied before the data is drawn, unlike in UpdateStateProps, which renders
        // over what is already there.
        FFormFiller->BuildEmptyForm();
        RenderFormData();
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("更新表单窗体数据出错"), E);
    }
}

void TOrviUserFormController::UpdateStateProps(const QString &AStatePropsJson, bool &AIsPermssionChanged)
{
    // The lock is read before the update, which may overwrite it. The flag returned is true for a
    // change in either direction, locking or unlocking, and says nothing about other fields.
    const bool wasLocked = FForm->IsLocked;
    FForm->UpdateMasterTableData(AStatePropsJson);
    AIsPermssionChanged = wasLocked != FForm->IsLocked;
    if (FBizTableManager)
        FBizTableManager->UpdateAllowEdit(true);
    RenderFormData();
    // This follows the rendering, because UpdateAllowEdit(true) above opened the tables for the
    // time of the update.
    UpdateEditPermission();
}

void TOrviUserFormController::AutoSelectFillField()
{
    TGxCustomDataGrid *grid = FLayout->TopGrid();
    if (!grid || !FBizTableManager)
        return;
    FBizTableManager->AutoSelect();
    // The view scrolls back to the first column that is not fixed. With two fixed columns, 0 and
    // 1, the left column becomes 2.
    grid->SetLeftCol(grid->FixedColCount());
}

void TOrviUserFormController::HookMainSetProps()
{
    TOrviBizObjectSet *master = FBizTableManager ? FBizTableManager->GetMainBizObjectSet() : nullptr;
    if (!master)
        return;
    // The hook keeps a pointer to this controller, so the controller must live as long as the set
    // can call it.
    master->OnGetPropValueHook = [this](TOrviBizObjectSet *, TOrviBizObject *, const QString &ACaption,
                                        TGxFormulaValue &AValue, bool &AHandled) {
        using OrviUserFormControllerRefreshModule::IsName;
        // The request is taken as handled until no name matches. For other captions the flag goes
        // back to false and AValue is left unchanged.
        AHandled = true;
        // The answer comes from CanEdit and not directly from the form's lock flag.
        if (IsName(ACaption, u"sysLocked"))
            AValue = BooleanValue(!CanEdit());
        else if (IsName(ACaption, u"sysFormID"))
            AValue = TextValue(GetFormID());
        else if (IsName(ACaption, u"sysNeedSave"))
            AValue = BooleanValue(IsNeedSave());
        else
            AHandled = false;
    };
}

// The form's keys.

QString TOrviUserFormController::GetFormID() const
{
    // This and the getters below that read FForm or the template give a neutral answer while there
    // is none: an empty string, version 0, false or lfsPage.
    return FForm ? FForm->FormID() : QString();
}

std::int32_t TOrviUserFormController::GetFormVersion() const
{
    return FForm ? FForm->Version() : 0;
}

QString TOrviUserFormController::FormUrl() const
{
    return FForm ? FForm->Url() : QString();
}

QString TOrviUserFormController::GetTemplateName() const
{
    return Template() ? Template()->GetName() : QString();
}

QString TOrviUserFormController::GetClassTemplateName() const
{
    return FForm ? FForm->ClassTemplateName() : QString();
}

QString TOrviUserFormController::GetCatalogID() const
{
    return Template() ? Template()->CatalogID : QString();
}

TOrviFormStyle TOrviUserFormController::GetFormStyle() const
{
    return Template() ? Template()->FormStyle : lfsPage;
}

bool TOrviUserFormController::IsSingleForm() const
{
    return Template() && Template()->IsSingleTemp();
}

bool TOrviUserFormController::IsAutoSize() const
{
    // FClientFormula must be set before this is asked, as there is no neutral answer for its
    // absence.
    return FClientFormula->FormConfig.IsAutoRowHeightForDetailGrid;
}

QString TOrviUserFormController::GetLockedFieldName() const
{
    const TOrviTableMap *master = Template() ? Template()->GetMasterTableMap() : nullptr;
    return master ? master->LockedFieldName : QString();
}

// State fields.

void TOrviUserFormController::GetStateProps(std::vector<TOrviFieldMap *> &AStateList) const
{
    // The list is emptied even without a template, so entries from an earlier call do not survive.
    AStateList.clear();
    if (Template())
        Template()->GetStateFieldList(AStateList);
}

bool TOrviUserFormController::IsStateProp(const QString &APropCaption, TOrviFieldMap *&AStateProp) const
{
    const TOrviTableMap *master = Template() ? Template()->GetMasterTableMap() : nullptr;
    // AStateProp is set even when the result is false: a caption that belongs to an ordinary field
    // leaves a non-null pointer. Callers must go by the result.
    AStateProp = master ? master->FindFieldMapByCaption(APropCaption) : nullptr;
    return AStateProp && AStateProp->GetFieldKind() == lfkState;
}

bool TOrviUserFormController::FindBoolStateValue(const QString &APropCaption, bool &AStateValue) const
{
    TOrviFieldMap *stateProp = nullptr;
    // On false, AStateValue keeps the caller's value, so "not a state field" can be told apart
    // from a state that is off.
    if (!IsStateProp(APropCaption, stateProp))
        return false;
    // The search goes by caption, but the value is read by the field's name.
    AStateValue = GetBoolStateValue(stateProp->Name());
    return true;
}

bool TOrviUserFormController::GetBoolStateValue(const QString &AFieldName) const
{
    // The locked field is answered from the form's lock, not from its cell in the master record.
    if (AFieldName == GetLockedFieldName())
        return IsLocked();
    TOrviBizObject *master = FBizTableManager ? FBizTableManager->GetMainBizObject() : nullptr;
    TOrviBizField *field = master ? master->FieldList().Find(AFieldName) : nullptr;
    // A missing record or field also gives false, so this result alone does not show that the
    // field exists.
    return field && master->GetCellByField(field)->AsBoolean();
}

// Client events the view hands on.

void TOrviUserFormController::DoObserveBizCellValueChanged(TOrviBizObjectSet *ABizObjectSet,
                                                           TOrviBizObject *ABizObject, TOrviBizField *ABizField)
{
    FFormFiller->DoObserveBizCellValueChanged(ABizObjectSet, ABizObject, ABizField);
}

void TOrviUserFormController::ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData)
{
    // Only a TOrviClipboardCtrl is passed on. Another implementation of the interface is ignored.
    // DeviceEventAction treats devices the same way.
    if (auto *clipboard = dynamic_cast<TOrviClipboardCtrl *>(&AClipboardCtrl))
        FClientBizEventAnalyser->RunClipboardEvent(*clipboard, AClipboardData);
}

void TOrviUserFormController::DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData)
{
    if (auto *device = dynamic_cast<TOrviDeviceProxy *>(&ADevice))
        FClientBizEventAnalyser->RunDeviceNotifyEvent(*device, AEventData);
}

void TOrviUserFormController::ShortCutAction(TOrviShortCut &AShortCut)
{
    FClientBizEventAnalyser->RunShortCut(AShortCut);
}
