#pragma once
// The filler of a sheet-grid form: it moves data between the form's data
// tables and its object sets (empty form, loaded data, initial values,
// checks, changes for a save and the save's answer, tables for charts and
// data sources) and reacts to what the user does in the grid cells: value
// changes (client events, charts, the form's changed mark, row and cell
// auto-size), cell buttons, drop-down items and typing into list-select
// cells. Deferred work goes through the view's GUI task list, so it runs
// after the current cell event.
//
// Typing into a field bound to a list select by keyboard settles for 100 ms,
// then opens the typing popup under the cell (or filters the open one); the
// popup deletes itself once closed, so the filler holds it by QPointer. A
// choice fills the fields the binding names; closing it without one moves on
// to the next input cell; another record becoming current closes it.
//
// The controller creates it with the form layout, then calls
// InitBizFormParam, InitBizTable, InitChartViewCtrl once and Init after every
// template set-up. The view, template structure, picture helper, analyser,
// manager, layout and chart controller are borrowed and outlive the filler.
// No error of a grid event's handler escapes into the grid. The control-based
// forms have a filler of the same name; this is the sheet form's. Main
// thread only.

#include "OrviBizTableSelectFunc.h"
#include "OrviCodeBlockContext.h"
#include "OrviNotRefIntfObject.h"

#include "JsonNode.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <exception>
#include <functional>
#include <memory>

class EOrviParamEmptyException;
class IOrviBizView;
class TDataListSelectExView;
class IOrviUserFormEventAnalyser;
class TOrviBizColGridMapItem;
class TOrviBizField;
class TOrviBizObject;
class TOrviBizObjectSet;
class TOrviBizObjectThreadList;
class TOrviChartShapeViewController;
class TOrviComboItems;
class TOrviCustomScriptBuffer;
class TOrviDataTable;
class TOrviDataSrcDefine;
class TOrviDataTableList;
class TOrviEditChangeTrigger;
class TOrviEventArgs;
class TOrviFieldMap;
class TOrviFormCustomTemplateStruct;
class TOrviFormDataTableList;
class TOrviFormImageCellHelper;
class TOrviListSelectQueryInfo;
class TOrviListSelectSpecQueryHelper;
class TOrviListSelectSpecSrc;
class TOrviParamBindManager;
class TOrviParamValueList;
class TOrviScriptEngine;
class TOrviTreeQueryDataSrc;
class TOrviUserFormBizObjectSet;
class TOrviUserFormBizTableManager;
class TOrviUserFormLayout;
class TOrviVertExBizTable;

namespace OrviUserFormFiller {

class TOrviUserFormFiller : public TOrviNotRefIntfObject, public IOrviBizTableSelectFunc
{
public:
    explicit TOrviUserFormFiller(TOrviUserFormLayout *AFormLayout);
    ~TOrviUserFormFiller() override;
    TOrviUserFormFiller(const TOrviUserFormFiller &) = delete;
    TOrviUserFormFiller &operator=(const TOrviUserFormFiller &) = delete;

    void InitBizFormParam(IOrviBizView *ABizForm, TOrviFormCustomTemplateStruct *ATemplate,
                          TOrviFormImageCellHelper *AImageCellHelper, IOrviUserFormEventAnalyser *AClientEventAnalyser);
    void InitBizTable(TOrviUserFormBizTableManager *ABizTableManager) { FBizTableManager = ABizTableManager; }
    // May be null: a form without charts.
    void InitChartViewCtrl(TOrviChartShapeViewController *AChartViewCtrl) { FChartViewCtrl = AChartViewCtrl; }
    // Hooks every object set of the manager.
    void Init();

    // Every set, in manager order, initialised as new inside its load
    // bracket and recalculated; value changes raise nothing meanwhile.
    void BuildEmptyForm();
    // Every set emptied and recalculated inside its update bracket.
    void ClearData();
    // Inside one update of the manager, each set from the table of its
    // caption (a set without one is left alone), renewed on request; an
    // extendable detail table, or a cross table's row headings, then end
    // with one empty record unless IsReport. Then every set recalculates
    // and formula values are fixed up against the tables.
    void RenderFormData(const TOrviDataTableList &AFormData, bool IsNeedRenewBiztable, bool IsReport);
    // The master fields named by the list take its values; each field whose
    // value changed then runs the value-change step. Errors come with the
    // context "对表单赋初始值时出错"; an ignore ends silently.
    void InitNewFormDefValues(const TOrviParamValueList *ADefValues);
    void InitNewFormDefValues(const plat::JsonPtr &AInitValue);
    // The first set that fails ends the check (its checker has told the user).
    bool CheckFill();
    // One delta table per set, in manager order.
    void SaveChangedData(TOrviFormDataTableList &ADataTableList);
    // The save's answer, inside one update of the manager.
    void UpdateByDeltaData(const TOrviDataTableList &AUpdateDataTableSet);
    // The table of every set but the cross tables, hidden rows included;
    // the list should own its tables.
    void BuildFormData(TOrviDataTableList &AFormData);
    // An empty name raises "获取本表单数据源时，数据源名为空"; an unknown one
    // raises the manager's error.
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName, bool IsIncludeHideRow);
    void SetNoChanged();
    void SetSingleFillerChangeState(bool AIsChanged) { (void)AIsChanged; }

    // A code-block context of the view with every set in its engine and the
    // template's script functions; the arguments are no script object. The
    // first keeps a copy of the arguments; the second has value-changed
    // arguments of the record's set when a record is given.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs);
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(TOrviBizObject *ATriggerBizObject,
                                                       TOrviBizField *ATriggerBizField);

    // The table of a data source run in the context; no source gives none
    // and true. A list-select run of ADataSpecField's binding learns the
    // field. An empty parameter goes to HandleParamEmptyError.
    bool BuildDataSrcTable(IOrviCodeBlockContext &AContent, TOrviFieldMap *ADataSpecField,
                           std::unique_ptr<TOrviDataTable> &ADataTable, const TOrviDataSrcDefine *ADataSrc);
    // A parameter naming a grid cell of the form: the cell is located, shows
    // "<caption>值为空,请检查!" and the action ends silently (an ignore);
    // otherwise AException is raised again.
    [[noreturn]] void HandleParamEmptyError(const EOrviParamEmptyException &AException,
                                            const TOrviEventArgs *AEventArgs);

    // Grid events of the sets.
    void DoObserveBizCellValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                      TOrviBizField *ABizField);
    void DoCellButtonClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    void DoGetCellComboItems(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviComboItems &AItems,
                             TOrviBizField *ABizField);
    void DoObserverBizCellEditChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                      TOrviBizField *ABizField, const QString &AEditText);
    void DoObserverBizCellTextChanging(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                       TOrviBizField *ABizField, const QString &ANewText, bool &Accept);
    void DoObserverEditKillFocus(TOrviBizObjectSet *ABizObjectSet) { (void)ABizObjectSet; }
    // Closes the typing popup.
    void DoBizObjectSelected(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject);
    // The settled text of the tagged record and field.
    void DoTriggerEditChanged(TOrviEditChangeTrigger *Sender, const QString &AEditText);
    // Save the set's column layout to the user's habit file, unless the set
    // is updating or maps more than one template table.
    void DoVertBizColWidthChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizColGridMapItem *ABizCol, int AWidth);
    void DoVertBizColMoved(TOrviBizObjectSet *ABizObjectSet, TOrviBizColGridMapItem *ABizCol);

    // The cell-button step of a queued button task: a field with a data spec
    // opens its selection (a tree or a list), any other runs the analyser's.
    void ExecuteCellButton(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField);

    // The open typing popup, or null.
    TDataListSelectExView *ListSelectPrompter() const;

    // The master record for the master's class; a detail set's selected record.
    TOrviBizObject *GetSelectBizObject(const QString &ABizClassName) override;

    // A set's data changed: after a value change, and on every change a set reports.
    std::function<void(TOrviBizObjectSet *ABizObjectSet)> OnBizTableChange;

private:
    void HookBizObjectSet(TOrviUserFormBizObjectSet &ASet);
    // Header menu, and column habits when the table maps one template table.
    void HookVertColumns(TOrviVertExBizTable &ASet);
    bool IsLocked(const TOrviBizField *ABizField) const;
    bool CanEditField(const TOrviBizField *ABizField) const;
    void BuildEmptySet(TOrviBizObjectSet &ASet);
    void ClearSet(TOrviUserFormBizObjectSet &ASet);
    void RenderSet(TOrviBizObjectSet &ASet, const TOrviDataTableList &AFormData, bool IsNeedRenewBiztable,
                   bool IsReport);
    void WriteDefValues(const TOrviParamValueList &ADefValues);
    void QueueAutoSize(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    void QueueRowAutoSize(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject);
    bool IsAutoRowHeightForDetailGrid() const;
    void RunValueChangedSteps(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    void BizTableChanged(TOrviBizObjectSet *ABizObjectSet);
    // The one answer to a handler's error: a close-page closes the view, an
    // ignore is dropped, any other is shown.
    void HandleEventError(const std::exception &E);
    void SaveColUserHabit(TOrviBizObjectSet *ABizObjectSet);
    TspRef<IOrviCodeBlockContext> PrepareContext(const TspRef<IOrviCodeBlockContext> &AContext);
    void LoadScriptFuncs(TOrviScriptEngine &AEngine);

    // The data-spec half (OrviUserFormFillerDataSpec.cpp).
    class TDataSpecAssignValueProcedureWrapper;
    // A field bound to a list select that takes typing; its binding, else null.
    TOrviListSelectSpecSrc *FuzzyInputSrc(const TOrviBizField *ABizField);
    void ShowListSelectPrompter(TOrviBizObject *ABizObject, TOrviBizField *ABizField, const QString &AFilterText);
    void OpenListSelectPrompter(TOrviBizObject *ABizObject, TOrviBizField *ABizField, TOrviListSelectSpecSrc &ASrc,
                                const QString &AFilterText);
    void DoPrompterSelected(TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                            std::unique_ptr<TOrviDataTable> ADataTable);
    // False when a parameter is empty and was shown on its cell.
    bool BuildParamValues(IOrviCodeBlockContext &AContext, const TOrviParamBindManager &AParamBinds,
                          TOrviParamValueList &AParamValues);
    void ExecuteDataSpecButton(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                               TOrviBizField *ABizField);
    void ExecuteListSelect(IOrviCodeBlockContext &AContext, TOrviBizField &ABizField);
    void ExecuteTreeSelect(IOrviCodeBlockContext &AContext, TOrviBizObject *ABizObject, TOrviBizField &ABizField,
                           const TOrviTreeQueryDataSrc &ASrc);
    void AssignDataTable(IOrviCodeBlockContext &AContext, TOrviDataTable *ADataTable, TOrviFieldMap &AFieldMap);

    // Shared with the queued row tasks, which may outlive the filler.
    std::shared_ptr<TOrviBizObjectThreadList> FAutoSizeBizRowList;
    bool FIsIgnoreChanged = false;
    IOrviBizView *FBizForm = nullptr;
    TOrviFormImageCellHelper *FImageCellHelper = nullptr;
    IOrviUserFormEventAnalyser *FClientEventAnalyser = nullptr;
    TOrviUserFormBizTableManager *FBizTableManager = nullptr;
    TOrviUserFormLayout *FFormLayout;
    TOrviFormCustomTemplateStruct *FTemplate = nullptr;
    TOrviChartShapeViewController *FChartViewCtrl = nullptr;
    // The template's script functions, compiled once per script document
    // (held, so that a new document is never mistaken for it).
    std::unique_ptr<TOrviCustomScriptBuffer> FScriptFuncs;
    std::unique_ptr<TOrviEditChangeTrigger> FEditChangeTrigger;
    // The popup's query body (with page information) and its run, which
    // outlive the popup they feed.
    std::unique_ptr<TOrviListSelectQueryInfo> FPrompterQueryInfo;
    std::unique_ptr<TOrviListSelectSpecQueryHelper> FPrompterQueryHelper;
    QPointer<TDataListSelectExView> FDataListSelectEditPrompter;
    // Owns nothing: the queued button tasks see through it whether the
    // filler still exists.
    std::shared_ptr<TOrviUserFormFiller> FSelf;
};

} // namespace OrviUserFormFiller
