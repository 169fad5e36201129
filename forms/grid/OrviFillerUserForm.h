#pragma once
// The filler of a control-based form: it builds the form's object sets from
// the template through the table manager, binds them to the form layout's
// master area and detail groups, shows data or an empty form, runs the
// form's client events on open and new, batches the assignments of client
// formulas into one refresh per touched set, builds list-select query
// bodies and local source tables for data specs, and, when a query
// parameter is empty, points the user at the field it names.
//
// A view calls Create, InitFormClient, InitFuncInterfaceResultBuilder,
// InitFormObject, InitClientFormulaRunner, then RenderFormData or
// BuildEmptyForm. The layout, the view, the form, the table manager and the
// event runner are borrowed and outlive the filler. The sheet forms have a
// filler of the same name; this is the control-based form's own. Main
// thread only.

#include "OrviAssignUpdateController.h"
#include "OrviBizTableSelectFunc.h"
#include "OrviCodeBlockContext.h"

#include "JsonNode.h"

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class EOrviParamEmptyException;
class IOrviBizView;
class IOrviCtrlDetailGroup;
class IOrviCtrlFormLayout;
class IOrviFitlerInfo;
class IOrviFuncInterfaceResultBuilder;
class IOrviUserFormEventRunner;
class TOrviBizField;
class TOrviCustomScriptBuffer;
class TOrviDataSrcDefine;
class TOrviDataTable;
class TOrviDataTableList;
class TOrviFormDataTableList;
class TOrviParamBindManager;
class TOrviParamValueList;
class TOrviFormObjectSet;
class TOrviRangeForm;
class TOrviScriptEngine;
namespace OrviFormBizTableManager {
class TOrviUserFormBizTableManager;
}

namespace OrviFillerUserForm {

// Told of every record that client formulas changed in a detail set.
class IOrviFormulaLisenter
{
public:
    virtual ~IOrviFormulaLisenter() = default;
    virtual void BizObjectChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject) = 0;
};

class TOrviUserFormFiller;

// The context of the code blocks a control-based form runs; it has no named
// values of its own.
class TOrviUserFormExecuteContext : public TOrviCodeBlockContext
{
public:
    TOrviUserFormExecuteContext(TOrviUserFormFiller &AFiller, IOrviBizView *ABizForm,
                                std::unique_ptr<TOrviEventArgs> AEventArgs);
    TOrviUserFormFiller &Filler() const { return FFiller; }
    QString GetValue(const QString &AName) override;

private:
    TOrviUserFormFiller &FFiller;
};

class TOrviUserFormFiller : public IOrviBizTableSelectFunc
{
public:
    using TManager = OrviFormBizTableManager::TOrviUserFormBizTableManager;

    explicit TOrviUserFormFiller(IOrviCtrlFormLayout &AFormLayout);
    ~TOrviUserFormFiller() override;
    TOrviUserFormFiller(const TOrviUserFormFiller &) = delete;
    TOrviUserFormFiller &operator=(const TOrviUserFormFiller &) = delete;

    void InitFormObject(TOrviRangeForm *AForm, TManager *ABizTableManager);
    void InitFormClient(IOrviBizView *AFormClient) { FFormClient = AFormClient; }
    void InitFuncInterfaceResultBuilder(IOrviFuncInterfaceResultBuilder *ABuilder)
    {
        FFuncInterfaceResultBuilder = ABuilder;
    }
    IOrviFuncInterfaceResultBuilder *FuncInterfaceResultBuilder() const { return FFuncInterfaceResultBuilder; }
    void InitClientFormulaRunner(IOrviUserFormEventRunner *AClientFormulaTrigger)
    {
        FClientFormulaTrigger = AClientFormulaTrigger;
    }

    // Builds the sets, loads AFormData into them and shows them; then
    // "onOpenForm", the timers and "onActivateView".
    void RenderFormData(const TOrviDataTableList *AFormData);
    // Builds the sets; the members of AInitValueList go into the editable
    // master fields of their captions; then "onNewForm", the timers and
    // "onActivateView".
    void BuildEmptyForm(const plat::JsonPtr &AInitValueList);
    void Refresh();
    // The form takes the server's answer, the sets follow it, the layout
    // shows them, and the form's data tables are emptied.
    void RefreshAfterSave(const QString &AUpdatedData, const QString &ADataContentType);
    void SaveChangedData(TOrviFormDataTableList &ADataTableList);
    void ActivateView();
    void DeActivateView();
    void LocateTo(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                  bool IsNotSetFocus, const QString &ALocationInfo);
    IOrviCtrlDetailGroup *FindDetailGroup(TOrviBizObjectSet *ABizObjectSet) const;
    bool CheckFill() const { return true; }
    // Every set bound in the context's engine, the trigger set as its
    // trigger record, the arguments as "事件参数", the template's script
    // functions loaded. The context works on a copy of AEventArgs.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs);
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(std::unique_ptr<TOrviEventArgs> AEventArgs);

    // Brackets of client formulas' assignments; only the outermost end
    // refreshes, once per touched set.
    void DoStartAssignValueToBizTable(TOrviBizObjectSet *ABizTable);
    void DoAssignValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *AField,
                              bool IsSilent);
    void DoEndAssignValueToBizTable(TOrviBizObjectSet *ABizTable);

    // The list-select query body of the bindings as JSON text ("" without
    // bindings). False when it failed; the user has been told.
    bool GetBuildQueryInfo(TOrviBizObjectSet *ATriggerBizObjectSet, TOrviBizObject *ATriggerBizObject,
                           QString &AQueryInfo, const TOrviParamBindManager *AParamBindManager,
                           TOrviBizField *ATriggerBizField);
    bool BuildQueryParamList(IOrviCodeBlockContext &AExecuteContext, const TOrviParamBindManager &AParamBindManager,
                             TOrviParamValueList &AQueryParamList);
    // A new table of the records of the form table of that class name (those
    // its detail group shows) that pass the filter.
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName, const IOrviFitlerInfo &AFitlerInfo);
    // The data source's table for the view; no table and true without a
    // definition. AContext must be a code-block context.
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, const TOrviDataSrcDefine *ADataSrcDefine,
                           std::unique_ptr<TOrviDataTable> &ADataTable);

    // The master record for the master table's class name, else none.
    TOrviBizObject *GetSelectBizObject(const QString &ABizClassName) override;
    bool HasDataSpec(const TOrviBizField &AField) const;
    // Each listener once.
    void AddFormulaLisenter(IOrviFormulaLisenter *AListener);
    void RemoveFormulaLisenter(IOrviFormulaLisenter *AListener);

    bool NeedOpenAddedBizObject() const { return FNeedOpenAddedBizObject; }
    void SetNeedOpenAddedBizObject(bool AValue) { FNeedOpenAddedBizObject = AValue; }
    // The first record added while the flag was set.
    TOrviBizObject *List1stAddedBizObject() const { return FList1stAddedBizObject; }
    void SetList1stAddedBizObject(TOrviBizObject *AValue) { FList1stAddedBizObject = AValue; }

    std::function<void()> OnDataChanged;

private:
    void BuildForm(const TOrviDataTableList *AFormData);
    void BindBizObjectSetEvents(TOrviFormObjectSet &ASet);
    void BindDetailGroups();
    void FillInitValues(const TOrviParamValueList &AInitValues);
    void ShowForm(void (IOrviUserFormEventRunner::*AFormEvent)());
    void DoFinalUpdateByAssignValue(const TOrviAssignedInfo &aAssignedInfo);
    void RefreshBizTable(TOrviAssignedInfoItem &aAssignedInfoItem);
    void BeginLayoutUpdate(TOrviBizObjectSet *ABizTable);
    void EndLayoutUpdate(TOrviBizObjectSet *ABizTable);
    void RunValueChanged(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *AField);
    void DataChanged();
    // Points the user at the empty parameter's field and ends silently, or
    // raises E again when no field is found.
    [[noreturn]] void HandleParamEmpty(IOrviBizObjectExceuteContext &AContext, const EOrviParamEmptyException &E);
    void LoadScriptFuncs(TOrviScriptEngine &AEngine);

    bool FNeedOpenAddedBizObject = false;
    TOrviBizObject *FList1stAddedBizObject = nullptr;
    TManager *FBizTableManager = nullptr;
    TOrviRangeForm *FFormObject = nullptr;
    IOrviCtrlFormLayout &FFormLayout;
    IOrviBizView *FFormClient = nullptr;
    std::vector<IOrviFormulaLisenter *> FFormulaAssignListenserList;
    IOrviUserFormEventRunner *FClientFormulaTrigger = nullptr;
    TOrviAssignUpdateController FAssignUpdateController;
    IOrviFuncInterfaceResultBuilder *FFuncInterfaceResultBuilder = nullptr;
    // The template's script functions, compiled once per script document
    // (held, so that a new document is never mistaken for it).
    std::unique_ptr<TOrviCustomScriptBuffer> FScriptFuncs;
};

} // namespace OrviFillerUserForm
