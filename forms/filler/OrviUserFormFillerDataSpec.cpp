// The data-spec half of the sheet form's filler: drop-down items, typing
// into list-select cells with its popup, the cell button of a field with a
// data spec (list or tree selection), the fill that follows a choice, and
// empty parameters.

#include "OrviUserFormFiller.h"

#include "ApiView.h"
#include "DataListSelectExView.h"
#include "OrviAssignValueExecutor.h"
#include "OrviAssignValueProcedure.h"
#include "OrviBizCell.h"
#include "OrviBizField.h"
#include "OrviBizObject.h"
#include "OrviBizViewIntf.h"
#include "OrviComboItems.h"
#include "OrviCustomTemplateStruct.h"
#include "OrviDataSpecQueryHelper.h"
#include "OrviDataSpecResult.h"
#include "OrviDataSrcProcedure.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviDataSrcProcedureExecutor.h"
#include "OrviDataTable.h"
#include "OrviEditChangeTrigger.h"
#include "OrviException.h"
#include "OrviExceptionMessage.h"
#include "OrviFieldMap.h"
#include "OrviGridCell.h"
#include "OrviParamValueBuilder.h"
#include "OrviParamValueList.h"
#include "OrviPopupMenuView.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviQueryInfo.h"
#include "OrviRunSpecManager.h"
#include "OrviUserFormBizObjectSet.h"
#include "OrviUserFormBizTableManager.h"
#include "OrviUserFormEventAnalyserIntf.h"
#include "OrviUserFormParamBizCellFinder.h"
#include "OrviUserTemplateDesignHelper.h"
#include "OrviValueChangedEventArgs.h"
#include "TreeDataListSelectView.h"

namespace OrviUserFormFiller {

// An assign-value step made from a field's binding: the binding's fill
// items and data source, borrowed for the step.
class TOrviUserFormFiller::TDataSpecAssignValueProcedureWrapper : public TOrviAssignValueProcedure
{
public:
    explicit TDataSpecAssignValueProcedureWrapper(TOrviFieldSpecMap &ASpecMap)
        : TOrviAssignValueProcedure(ASpecMap.GetCustomFillManager(), ASpecMap.DataSrc())
    {
        if (const auto *listSelect = dynamic_cast<const TOrviListSelectDataSrc *>(ASpecMap.DataSrc()))
            TOrviFieldListSelectDataSpecFillFixer::FixedFillDestTableFuncType(*listSelect,
                                                                             ASpecMap.GetCustomFillManager());
    }
};

TDataListSelectExView *TOrviUserFormFiller::ListSelectPrompter() const
{
    return FDataListSelectEditPrompter.data();
}

// Drop-down items.

void TOrviUserFormFiller::DoGetCellComboItems(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                              TOrviComboItems &AItems, TOrviBizField *ABizField)
{
    if (!CanEditField(ABizField) || !ABizField->HasDataSpec() || !FTemplate)
        return;
    try {
        const TOrviQueryFuncDataSrc &source = *ABizField->FieldMap()->SpecMap()->DataSrc();
        QString params;
        if (source.ParamBindManager().Count() > 0) {
            const TOrviValueChangedEventArgs args(ABizObjectSet, ABizField, ABizObject);
            const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(&args);
            TOrviListSelectQueryInfo body(false);
            if (!BuildParamValues(*context, source.ParamBindManager(), body.ParamValueList()))
                return;
            params = body.SaveToJsonJo()->AsJson();
        }
        const TOrviDropListSpecResult *result = FTemplate->RunSpecManager().GetDropListSpec(source, params, nullptr);
        if (!result)
            return;
        AItems.SetDropItemCount(result->DropDownCount);
        AItems.Clear();
        result->GetValueList([&AItems](const QString &AValue) { AItems.Add(AValue, QString()); },
                             ABizField->IsMustFill() ? TOrviDropListSpecResult::TAddEmptyFirst::No
                                                     : TOrviDropListSpecResult::TAddEmptyFirst::Yes);
    } catch (const std::exception &E) {
        HandleEventError(E);
    }
}

// Typing into list-select cells.

TOrviListSelectSpecSrc *TOrviUserFormFiller::FuzzyInputSrc(const TOrviBizField *ABizField)
{
    TOrviFieldSpecMap *spec = ABizField && ABizField->FieldMap() ? ABizField->FieldMap()->SpecMap() : nullptr;
    auto *source = spec ? dynamic_cast<TOrviListSelectSpecSrc *>(spec->DataSrc()) : nullptr;
    if (!source || !FTemplate || FTemplate->GetDataSrcFuncType(*spec) != lrtListSelect)
        return nullptr;
    const TOrviInputMode mode = FTemplate->GetInputMode(*source);
    return mode == imKeyboard || mode == imKeyboardAndDialogSelect ? source : nullptr;
}

void TOrviUserFormFiller::DoObserverBizCellEditChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                                       TOrviBizField *ABizField, const QString &AEditText)
{
    if (!ABizObjectSet || !FuzzyInputSrc(ABizField))
        return;
    if (!FEditChangeTrigger) {
        FEditChangeTrigger = std::make_unique<TOrviEditChangeTrigger>();
        FEditChangeTrigger->OnTriggerEvent = [this](TOrviEditChangeTrigger *ASender, const QString &AText) {
            DoTriggerEditChanged(ASender, AText);
        };
    }
    FEditChangeTrigger->SetObjTag1(ABizObject);
    FEditChangeTrigger->SetObjTag2(ABizField);
    FEditChangeTrigger->EditChange(AEditText);
}

void TOrviUserFormFiller::DoTriggerEditChanged(TOrviEditChangeTrigger *Sender, const QString &AEditText)
{
    auto *field = static_cast<TOrviBizField *>(Sender->ObjTag2());
    if (FuzzyInputSrc(field))
        ShowListSelectPrompter(static_cast<TOrviBizObject *>(Sender->ObjTag1()), field, AEditText);
}

void TOrviUserFormFiller::DoObserverBizCellTextChanging(TOrviBizObjectSet *, TOrviBizObject *,
                                                        TOrviBizField *ABizField, const QString &ANewText,
                                                        bool &Accept)
{
    const TOrviListSelectSpecSrc *source = FuzzyInputSrc(ABizField);
    Accept = !source || !source->RestrictedInput
             || (FDataListSelectEditPrompter && FDataListSelectEditPrompter->IsValidFuzzyText(ANewText));
}

void TOrviUserFormFiller::DoBizObjectSelected(TOrviBizObjectSet *, TOrviBizObject *)
{
    if (FDataListSelectEditPrompter)
        FDataListSelectEditPrompter->CancelPopup();
}

void TOrviUserFormFiller::ShowListSelectPrompter(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                                                 const QString &AFilterText)
{
    if (FDataListSelectEditPrompter) {
        FDataListSelectEditPrompter->FuzzySearch(AFilterText);
        return;
    }
    try {
        OpenListSelectPrompter(ABizObject, ABizField, *FuzzyInputSrc(ABizField), AFilterText);
    } catch (const EOrviIgnoreException &) {
    } catch (const EOrviClosePageException &E) {
        HandleEventError(E);
    } catch (std::exception &E) {
        try {
            ReraiseWithContext(QStringLiteral("模糊查询出错"), E);
        } catch (const std::exception &AWrapped) {
            HandleEventError(AWrapped);
        }
    }
}

void TOrviUserFormFiller::OpenListSelectPrompter(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                                                 TOrviListSelectSpecSrc &ASrc, const QString &AFilterText)
{
    FPrompterQueryInfo->ParamValueList().Clear();
    const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(ABizObject, ABizField);
    if (!BuildParamValues(*context, ASrc.ParamBindManager(), FPrompterQueryInfo->ParamValueList()))
        return;
    auto *set = dynamic_cast<TOrviUserFormBizObjectSet *>(ABizObject->OwnerSet());
    FPrompterQueryHelper =
        std::make_unique<TOrviListSelectSpecQueryHelper>(FTemplate->RunSpecManager(), ASrc, FPrompterQueryInfo.get());
    auto *view = new TDataListSelectExView();
    FDataListSelectEditPrompter = view;
    view->InitBizPageService(FBizForm->CreateBizPageService());
    view->OnAutoCompeteTextEvent = [set](TDataListSelectExView &, const QString &AText) {
        if (set)
            set->SetCellEditorText(AText, false);
    };
    const QRect cell = set ? set->GetScreenEditRect() : QRect();
    view->PopupAndFilter(
        plat::TRect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1}, *FPrompterQueryHelper, AFilterText,
        [this, ABizObject, ABizField](std::unique_ptr<TOrviDataTable> ATable) {
            DoPrompterSelected(ABizObject, ABizField, std::move(ATable));
        },
        [this](TDataListSelectExView &) { FDataListSelectEditPrompter = nullptr; });
}

void TOrviUserFormFiller::DoPrompterSelected(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                                             std::unique_ptr<TOrviDataTable> ADataTable)
{
    auto *set = dynamic_cast<TOrviUserFormBizObjectSet *>(ABizObject->OwnerSet());
    if (!ADataTable) {
        if (set)
            set->JumpToNext(ABizField);
        return;
    }
    try {
        if (set)
            set->CancelEdit();
        const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(ABizObject, ABizField);
        AssignDataTable(*context, ADataTable.get(), *ABizField->FieldMap());
    } catch (const std::exception &E) {
        HandleEventError(E);
    }
}

// Parameter values and empty parameters.

bool TOrviUserFormFiller::BuildParamValues(IOrviCodeBlockContext &AContext, const TOrviParamBindManager &AParamBinds,
                                           TOrviParamValueList &AParamValues)
{
    try {
        return TOrviParamValueBuilder(AContext).Build(AParamBinds, AParamValues);
    } catch (const EOrviParamEmptyException &E) {
        HandleParamEmptyError(E, AContext.GetEventArgs());
    } catch (const EOrviIgnoreException &) {
        throw;
    } catch (const EOrviClosePageException &) {
        throw;
    } catch (const EOrviNavigateUrlException &) {
        throw;
    } catch (const std::exception &E) {
        throw EPlainError(ExceptionMessage(E));
    }
}

void TOrviUserFormFiller::HandleParamEmptyError(const EOrviParamEmptyException &AException,
                                                const TOrviEventArgs *AEventArgs)
{
    if (AEventArgs && AEventArgs->GetTriggerBizObject() && FBizTableManager) {
        TOrviBizField *field = nullptr;
        TOrviBizCell *cell = OrviFillerUserForm::TOrviUserFormParamBizCellFinder::GetBizCell(
            *FBizTableManager, this, field, AException.FExpression, AEventArgs);
        if (auto *gridCell = dynamic_cast<TOrviGridCell *>(cell)) {
            gridCell->Locate();
            gridCell->ShowPostil(QStringLiteral("%1值为空,请检查!").arg(field->FieldCaption()));
            RaiseIgnore();
        }
    }
    throw AException;
}

// The cell button of a field with a data spec.

void TOrviUserFormFiller::ExecuteCellButton(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                            TOrviBizField *ABizField)
{
    if (ABizField && ABizField->HasDataSpec())
        ExecuteDataSpecButton(ABizObjectSet, ABizObject, ABizField);
    else if (FClientEventAnalyser)
        FClientEventAnalyser->CellBtnClick(ABizObjectSet, ABizObject, ABizField);
}

void TOrviUserFormFiller::ExecuteDataSpecButton(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                                TOrviBizField *ABizField)
{
    FTemplate->RunSpecManager().Clear();
    const TOrviValueChangedEventArgs args(ABizObjectSet, ABizField, ABizObject);
    const TspRef<IOrviCodeBlockContext> context = CreateExceuteContext(&args);
    const TOrviQueryFuncDataSrc *source = ABizField->FieldMap()->SpecMap()->DataSrc();
    if (const auto *tree = dynamic_cast<const TOrviTreeQueryDataSrc *>(source))
        ExecuteTreeSelect(*context, ABizObject, *ABizField, *tree);
    else
        ExecuteListSelect(*context, *ABizField);
}

void TOrviUserFormFiller::ExecuteListSelect(IOrviCodeBlockContext &AContext, TOrviBizField &ABizField)
{
    TOrviFieldMap &fieldMap = *ABizField.FieldMap();
    TOrviFieldSpecMap &spec = *fieldMap.SpecMap();
    if (FTemplate->GetDataSrcFuncType(spec) != lrtListSelect) {
        FTemplate->FixedFieldSpecMapDataSrc(spec);
        if (FTemplate->GetDataSrcFuncType(spec) != lrtListSelect)
            RaiseOrviErrorFmt(QStringLiteral("数据项【%1】的填写规范【%2】不是列表选择, 请联系开发人员检查!"),
                              ABizField.FieldCaption(), spec.DataSrc()->GetFullCaption());
    }
    std::unique_ptr<TOrviDataTable> table;
    if (BuildDataSrcTable(AContext, &fieldMap, table, spec.DataSrc()))
        AssignDataTable(AContext, table.get(), fieldMap);
}

void TOrviUserFormFiller::ExecuteTreeSelect(IOrviCodeBlockContext &AContext, TOrviBizObject *ABizObject,
                                            TOrviBizField &ABizField, const TOrviTreeQueryDataSrc &ASrc)
{
    TOrviListSelectQueryInfo body(false);
    if (!BuildParamValues(AContext, ASrc.ParamBindManager(), body.ParamValueList()))
        return;
    TOrviBizCell *cell = ABizObject ? ABizObject->GetCellByField(&ABizField) : nullptr;
    QString caption = cell ? cell->AsString() : QString();
    if (TTreeDataListSelectView::Execute(FTemplate->RunSpecManager(), ASrc, &body, FTemplate->GetTreeOpearteInfo(ASrc),
                                         caption)
        && cell)
        cell->SetAsString(caption);
}

bool TOrviUserFormFiller::BuildDataSrcTable(IOrviCodeBlockContext &AContent, TOrviFieldMap *ADataSpecField,
                                            std::unique_ptr<TOrviDataTable> &ADataTable,
                                            const TOrviDataSrcDefine *ADataSrc)
{
    ADataTable.reset();
    if (!ADataSrc)
        return true;
    try {
        const std::unique_ptr<TOrviDataSrcProcedure> procedure =
            TOrviDataSrcProcedureCreator::CreateSrcCopyProdure(ADataSrc);
        if (!procedure)
            return false;
        const TspRef<IOrviProcedureExecutor> executor = procedure->CreateExecuter();
        if (auto *listSelect = dynamic_cast<TOrviListSelectDataSrcProcedureExecutor *>(executor.get());
            listSelect && ADataSpecField)
            listSelect->InitDataSpecField(ADataSpecField);
        executor->Init(AContent);
        return dynamic_cast<IOrviDataSrcProcedureExecutor &>(*executor).ExecuteDataSrcTable(FBizForm, nullptr,
                                                                                             ADataTable);
    } catch (const EOrviParamEmptyException &E) {
        HandleParamEmptyError(E, AContent.GetEventArgs());
    }
}

void TOrviUserFormFiller::AssignDataTable(IOrviCodeBlockContext &AContext, TOrviDataTable *ADataTable,
                                          TOrviFieldMap &AFieldMap)
{
    TDataSpecAssignValueProcedureWrapper procedure(*AFieldMap.SpecMap());
    const auto executor = spNew<TOrviAssignValueExecutor>();
    executor->Init(AContext);
    executor->InitProcedure(procedure);
    executor->DoAssignValue(ADataTable);
}

} // namespace OrviUserFormFiller
