#pragma once
// The run-time controller behind a sheet form page. The page's view owns
// it and hands it the business view and the parent of its content; the
// controller owns the layout (sheets and grids), the form read from the
// page's JSON, the template structure, the client formula, the event
// analyser and the filler that moves data between the form and its sets. It opens a form, answers the view's questions (may it save,
// is it changed, the caption), raises the form's client events and carries
// out the grid operations that client procedures ask of a form view.
//
// The form's object sets belong to the view's business-table manager,
// which the view hands over before Init; the controller borrows it. Later
// parts of the page come in through TOrviUserFormControllerHooks. Main
// thread only.

#include "OrviBizTableFuncs.h"
#include "OrviCellStyleCtrl.h"
#include "OrviDataAccessType.h"
#include "OrviForm.h"
#include "OrviNotRefIntfObject.h"
#include "OrviRunTimePrintItem.h"
#include "OrviTargetObjectFinder.h"
#include "JsonNode.h"
#include "spInterface.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QWidget;
class TFormExtraInfoPnl;
class TGxCustomDataGrid;
class TGxCustomGrid;
class IOrviExportExcelContentParams;
class IOrviSessionInfo;
class TOrviBizObjectSet;
struct TOrviBizPageService;
class TOrviBizView;
class TOrviChartShapeViewController;
class TOrviClientFormula;
class IOrviCodeBlockContext;
class TOrviEventArgs;
class TOrviField;
class TOrviFormAttachmentFiller;
class TOrviFormCustomTemplateStruct;
class TOrviDataTable;
class TOrviFormDataTableList;
class TOrviFormPermissions;
class TOrviImportMapConfigItem;
class TOrviFieldMap;
class TOrviSheetInfoList;
class TOrviShortCut;
class IOrviClipboardCtrl;
class IOrviDeviceProxy;
class TOrviRangeForm;
class TOrviRunSpecManager;
class TOrviUserFormBizObjectSet;
class TOrviUserFormBizTableManager;
class TOrviUserFormEventAnalyser;
class TOrviUserFormLayout;
class TOrviUserTemplate;
class TOrviWorkflow;
class TOrviWorkflowDefine;
class TVornGridPrinter;
class TOrviTimer;
class TOrviTimerManager;
namespace OrviUserFormFiller {
class TOrviUserFormFiller;
}

// Which opening events a form raises: a new form's or an opened one's.
enum class TOrviOpenVariant : std::uint8_t { NewForm, OpenForm };

// The kinds of form data the controller gives and takes.
enum TOrviFormContentType : std::uint8_t { lctOrviDeltaForm, lctNameValueJson, lctOrviForm };

// A form's simple workflow: the actions its permissions allow and the
// action list of an accepted action. Init runs each time the actions are
// asked for, with the form's current state.
class IOrviSimpleWorkflowProcess
{
public:
    virtual ~IOrviSimpleWorkflowProcess() = default;
    virtual void Init(TOrviBizObjectSet *AMainTableSet, TOrviRunSpecManager *ARunSpecManager,
                      TOrviWorkflowDefine &AWorkflowDefine, TOrviWorkflow *AWorkflow) = 0;
    virtual void GetWorkflowActionNameList(const TOrviFormPermissions &AFormPermissions, QStringList &ANames) = 0;
    // False when no action list came of it (cancelled, refused, unknown).
    virtual bool Execute(const QString &AActionName, plat::JsonPtr &AActionList) = 0;
    virtual bool IsTaskAction(const QString &AActionName) const = 0;
    virtual bool IsUnDo(const QString &AActionName) const = 0;
    // The field of the template's own table that holds the task state.
    virtual QString TaskStateField() const = 0;
    virtual QString GetCurTaskStateValue() const = 0;
    virtual QString GetPreTaskStateValue() const = 0;
};

// The pieces of the page that other parts of the client install.
struct TOrviUserFormControllerHooks
{
    // The form's simple-workflow process, given the page's service record
    // for its dialogs; none offers no actions.
    std::function<std::unique_ptr<IOrviSimpleWorkflowProcess>(const TOrviBizPageService &ABizPageService)>
        SimpleWorkflowProcess;
    // The form's "dataTableList" for name-value form data; none takes no data.
    std::function<plat::JsonPtr(TOrviUserTemplate &ATemplate, const plat::JsonPtr &ANameValueJo)>
        NameValueTableBuilder;

    // Output: the export window "导出选择" over the form's sets, as CSV or
    // as Excel with its parameters (none exports nothing), and the form-file
    // value converter of a mapping (none keeps the data as they are).
    std::function<void(const TspRef<IOrviSessionInfo> &ASessionInfo, TOrviUserTemplate &ATemplate,
                       TOrviUserFormBizTableManager &ABizTableManager, bool IsCSV,
                       IOrviExportExcelContentParams *AExcelContentParam)>
        ExportChooser;
    std::function<plat::JsonPtr(const plat::JsonPtr &AFormValueJson, const TOrviImportMapConfigItem &AFormat,
                                bool IsSaveFileConver)>
        FormFileValueConverter;
};

TOrviUserFormControllerHooks &OrviUserFormControllerHooks();

// While it lives, the view's GUI queue and the form's running timers wait,
// so that nothing changes the sets between the delta taken and the save's
// answer applied; when it goes they go on as before, also after a failed
// post.
class TOrviFormSaveBracket
{
public:
    TOrviFormSaveBracket(TOrviBizView &AViewAccess, TOrviTimerManager *ATimers);
    ~TOrviFormSaveBracket();
    TOrviFormSaveBracket(const TOrviFormSaveBracket &) = delete;
    TOrviFormSaveBracket &operator=(const TOrviFormSaveBracket &) = delete;

private:
    TOrviBizView &FViewAccess;
    bool FWasGUITasksActive;
    TOrviTimerManager *FTimers;
    std::vector<TOrviTimer *> FPausedTimers;
};

// Named by the run-time operations of client procedures.
class IOrviBizClass;
class IOrviFitlerInfo;
class TOrviDataSrcDefine;
class TOrviDataTable;
class TOrviExtraObjectList;
class TOrviGridBizObject;
class TOrviMultiBizObjectSet;
class TOrviVertExBizTable;
struct TGxFormulaValue;

class TOrviUserFormController : public TOrviNotRefIntfObject,
                                public IOrviDetailTableRowFunc,
                                public IOrviDetailTableColFunc,
                                public IOrviBizTableFilterFunc,
                                public IOrviRowPagebreakFunc,
                                public IOrviAutoRowHeightFunc,
                                public IOrviTargetObjectFinder,
                                public IOrviFormCtrl
{
public:
    TOrviUserFormController(TOrviBizView &AViewAccess, QWidget *AContentParent);
    ~TOrviUserFormController() override;
    TOrviUserFormController(const TOrviUserFormController &) = delete;
    TOrviUserFormController &operator=(const TOrviUserFormController &) = delete;

    // The view's sets, borrowed.
    void InitBizTableMananger(TOrviUserFormBizTableManager *ABizTableManager);
    // Reads the form, sets its template up and shows its data (a new form
    // empty, with AInitValueListJo's values), then runs the opening events.
    // The fixed-assignment check answering fprCancelFixed closes the page
    // (EOrviClosePageException with result 2) before anything is set up.
    // IsIniting holds throughout.
    void Init(const plat::JsonPtr &AFormJson, const plat::JsonPtr &AInitValueListJo,
              TOrviDataAccessType ADataAccessType);
    bool IsIniting() const { return FIsIniting; }

    // Delta: the commit of every set's changes; name-value: the master's
    // fields, "className" and one array of its non-empty records per detail
    // table. None without a form; another kind raises
    // "现在只支持获取Json, Delta格式的数据, 请联系开发人员检查!".
    plat::JsonPtr GetFormData(TOrviFormContentType AContentType);
    // The delta as compact text; empty when nothing was built.
    QString GetDeltaFormJsonStr();
    // The view holds it from GetDeltaFormJsonStr until UpdateOnSaved has
    // run or the post failed.
    std::unique_ptr<TOrviFormSaveBracket> BeginSave();
    // Delta: as a save answer; name-value: the builder's tables are shown.
    // Another kind raises "现在只支持Json, Delta格式的更新数据, 请联系开发人员检查".
    void UpdateFormData(TOrviFormContentType AContentType, const plat::JsonPtr &AUpdateFormData);
    // The form takes the save answer; a delta (IsDeltaContentType) goes into
    // the sets' records, a whole form is shown again. An answer the form
    // cannot take raises before the sets change. AIsPermssionChanged: the
    // permissions or the lock differ from before.
    void UpdateOnSaved(const QString &AUpdateFormJsonStr, const QString &AFormContentType,
                       bool &AIsPermssionChanged);
    // The name-value data (through the form-file converter when AFormat is
    // given) as indented UTF-8 JSON with CR LF lines after the byte-order
    // mark, written to a temporary file renamed over AFormFile (its folder
    // made; "创建目录[<folder>]时出错" when it cannot be).
    void SaveToFile(const QString &AFormFile, const TOrviImportMapConfigItem *AFormat = nullptr);
    // A file over 64 MiB (refused unread), holding no JSON object, or whose
    // detail tables are no arrays of objects raises
    // "文件<file>不是正确的表单格式，请检查!"; otherwise its data (converted
    // back when AFormat is given) are shown as name-value data, then
    // OnChanged fires. The form stays as it was until the builder's tables
    // are complete.
    void LoadFromFile(const QString &AFormFile, const TOrviImportMapConfigItem *AFormat = nullptr);

    // The opening events: call-centre registration, "onNewForm" or
    // "onOpenForm", the form timers, then ActivateView.
    void RunOpeningEvents(TOrviOpenVariant AVariant);
    void ActivateView();
    void DeActivateView();

    // Events raised for the view; a form without a before-save event may be
    // saved.
    bool DoBeforeSaveFormEvents();
    void DoAfterSaveFormEvents();
    bool DoCloseFormEvent();
    bool DoStateChangingEvent(TOrviField *AStateField, bool AIsLockField);
    bool DoStateChangedEvent(TOrviField *AStateField, bool AIsLockField);
    // Row clicks of multi-record tables; none while the form opens.
    void DoMultiBizObjectClick(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    void DoMultiBizObjectSetDbClickChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                           TOrviBizField *ABizField);

    // The filler's code-block context: every set in its engine.
    TspRef<IOrviCodeBlockContext> CreateExceuteContext(const TOrviEventArgs *AEventArgs);

    // The workflow actions the permissions allow; none while the template's
    // workflow is disabled. The process is made on first use.
    void GetSimpleWorkflowActions(QStringList &AActionNames);
    // The commit of an action the process accepts, with its "actionList":
    // a locked form sends no data tables; otherwise the changes go along,
    // the task-state field of the master's first row set to the previous
    // state for an undo and to the current one for a task action. Empty
    // when refused.
    QString GetExecuteWorkflowJson(const QString &AFuncName);

    // Rules.
    bool CanSave() const;
    bool CanEdit() const;
    bool IsNeedSave() const;
    bool GetIsChanged() const;
    void SetNoChanged();
    // Required and valid cells; the first failing set has told the user.
    bool CheckFill();
    bool IsNonpersistent() const;
    bool IsNewForm() const;
    bool IsReadOnly() const { return FFormRunTimeReadOnly; }
    void SetIsReadOnly(bool Value);
    // "只读" sets the run-time read-only flag; other names are not the
    // controller's.
    void SetPropValue(const QString &APropName, bool AValue);
    bool IsLocked() const;
    const TOrviFormPermissions *Permissions() const;

    // "新建:", "编辑:" or "查看:" and the template's caption, the form code in
    // brackets; a non-persistent or report template shows its caption alone.
    QString GetCaption() const;
    void UpdateFormCodeCaption();

    // The statistics of the grid's selection ("" for fewer than two
    // counted cells).
    static QString GetSelectStatInfo(TGxCustomGrid &AGrid);
    // The delta kinds of a save answer: "application/x-orvi-form-delta+json"
    // or "application/json" contained in the type, any case; an empty
    // type is a delta too.
    static bool IsDeltaContentType(const QString &AFormContentType);


    // Row and column operations; read-only at run time leaves the marked
    // ones alone.
    void InsertRowsAtSelected(const QString &ABizClassName, bool IsUpInsert, int ACount) override;
    void DeleSelectRow(const QString &ABizClassName) override;
    void ClearRows(const QString &ABizClassName) override;
    void DeleRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                            const QString &ACondition) override;
    void RemoveEmptyObject(const QString &ABizClassName) override;
    void InsertColsAtSelected(const QString &ABizClassName, bool IsLeftInsert, int ACount) override;
    void DeleSelectCol(const QString &ABizClassName) override;
    // Only a vertically extended table has a filter row; others raise
    // "不支持<table type>的显示过滤行操作".
    void SetFilterRowVisible(const QString &ABizClassName, bool AVisible) override;
    void SetCurRowPagebreak(bool APageBreak) override;
    void SetAllRowPagebreak(bool APageBreak) override;
    // ARowNo counts the active grid's rows from 1 after its fixed rows.
    void SetRowPagebreak(int ARowNo, bool APageBreak) override;
    void AutoRowHeight(const QString &ABizClassName, TOrviBizObject *ABizObject) override;
    void AutoRowHeightByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                  const QString &ACondition) override;
    void AutoAllRowHeight(const QString &ABizClassName) override;
    // Merges need a multi-record table: others raise "不支持<table type>的合并单元格操作".
    void MergeCellAtAllRow(const QString &ABizClassName, int AStartCol, int AMergeSpan, bool IsTriggerValueChanged);

    // Run-time operations of client procedures (OrviUserFormControllerProcedures.cpp).
    // Tree operations of a vertically extended table; other tables: nothing.
    void AddChildNode(const QString &ABizClassName);
    void AddSlibingNode(const QString &ABizClassName);
    void UpSelectNodeLevel(const QString &ABizClassName);
    void DownSelectNodeLevel(const QString &ABizClassName);
    void UpMoveSelectNode(const QString &ABizClassName);
    void DownMoveSelectNode(const QString &ABizClassName);
    void DeleteSelectNode(const QString &ABizClassName);
    // The field's column shown or hidden (a master field's row); the field
    // is named by its name.
    void SetColVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible);
    void SetFieldMapVisible(const QString &ABizClassName, const QString &AFieldName, bool AVisible)
    {
        SetColVisible(ABizClassName, AFieldName, AVisible);
    }
    // The row (IsRow) or the column of the master field's cell.
    void SetMasterFieldPositionVisible(const QString &AFieldName, bool AVisible, bool IsRow);
    void SetDetailFieldColVisible(const QString &, const QString &, bool) {}
    // Styles: a grid row's or a grid cell's; a table's records meeting the
    // condition (all for an empty one) inside one update bracket of its set,
    // nothing for an empty set or without a style.
    void SetBizObjectStyle(TOrviBizObject *ABizObject, const TOrviCellStyleDefine *AStyle);
    void SetBizObjectSetStyle(IOrviBizObjectExceuteContext &AContext, const QString &ABizClassName,
                              const TOrviCellStyleDefine *AStyle, const QString &ACondition);
    void SetBizCellStyle(TOrviBizObject *ABizObject, TOrviBizField *AField, const TOrviCellStyleDefine *AStyle);
    // The record's grid cell of the field becomes the selection, its row
    // ATopRowOffset rows below the grid's top when given; with IsSetFocus
    // the set focuses the field. Without a record only the focus.
    void LocateBizField(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject, bool IsSetFocus,
                        std::optional<int> ATopRowOffset, TOrviBizField *AField);
    // The equal values of the template's merge fields, record after record.
    void MergeSameValue(const QString &ABizClassName);
    // The records meeting the condition (all for an empty one), inside one
    // update bracket.
    void MergeCellAtRowByCondition(const QString &ABizClassName, IOrviBizObjectExceuteContext &AContext,
                                   const QString &ACondition, int AStartCol, int AMergeSpan,
                                   bool IsTriggerValueChanged);
    // One record of a vertically extended table: the trigger when it is the
    // table's, else the selected one.
    void MergeCellAtSelectRow(const QString &ABizClassName, TOrviBizObject *ATriggerBizObject, int AStartCol,
                              int AMergeSpan, bool IsTriggerValueChanged);

    // "selfForm" is the controller itself; a "fieldStyle" control comes from
    // the layout; a name "[<table caption>.]<field caption>.style" is the
    // style control of that field (the master's without a table). None
    // otherwise.
    IOrviFormCtrl *FindFormCtrl(const QString &ACtrlClassName, const QString &ACtrlName);
    // The controller as the form control "selfForm": "只读" is its property.
    QString GetName() override { return QStringLiteral("selfForm"); }
    void SetProp(const QString &APropName, const TGxFormulaValue &AValue) override;

    // Data sources: a table of the form's records. A data-source definition
    // runs in AContext (a code-block context) and fills ADataTable; false
    // stops the code block.
    bool BuildSrcDataTable(IOrviBizObjectExceuteContext &AContext, TOrviDataSrcDefine &ADataSrcDefine,
                           TOrviDataTable &ADataTable);
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName, bool AIsIncludeHideRow);
    // The rows the filter expression keeps, each tested in an engine that
    // knows the form's sets; an error raises
    // "在对数据源进行过滤时出错:<message>，过滤表达式:\"<filter>\"".
    std::unique_ptr<TOrviDataTable> BuildSrcDataTable(const QString &ABizClassName, const IOrviFitlerInfo &AFitlerInfo);
    // The master's table, hidden rows included.
    std::unique_ptr<TOrviDataTable> BuildMainDataTable();
    // In a fresh engine that knows the form's sets and AEventArgs ("事件参数").
    TGxFormulaValue CalcExpression(const QString &AExpression, TOrviEventArgs *AEventArgs);
    IOrviBizClass *FindBizClass(const QString &ABizClassName) const;
    IOrviBizClass *FindBizClassByField(const TOrviField *AField) const;
    bool IsMainBizClass(const QString &ABizClassName) const;
    // The master record for the master's class, else the table's selected one.
    TOrviBizObject *GetSelect(const QString &ABizClassName);
    TOrviExtraObjectList &GetExtraObjectList(const QString &AName);

    // The records of the target table: the selected one (the trigger
    // without a table), all, or those meeting the condition (all for an
    // empty one). Without a table the last two raise "目标表为空, 请联系设计人员检查！".
    void Find(IOrviBizObjectExceuteContext &AContent, const TOrviTargetMatchInfo &AMatchInfo,
              TOrviBizObjectList &AList) override;

    // With items every found area's grid is printed, its numbering going on
    // from the item before: through the print dialog each, else all into
    // one job, each item's pages on its own grid's paper; an item without area
    // raises "还未配置表单的打印预览，请联系设计人员检查！". Without items the form's
    // single top grid is printed, else "还未配置表单的打印，请联系设计人员检查！".
    // Page macros are calculated in AContext; "TotalPages" is the pages of
    // all items. Without ADocName the job is named after the main record's
    // key values, each followed by "_", and the template.
    void Print(IOrviCodeBlockContext *AContext, const QString &ADocName, bool IsShowDlg,
               const TOrviPrintItemList &APrintItemList);
    // AViewAreaName, else the single top grid; none raises
    // "还未配置表单的打印预览，请联系设计人员检查！".
    void Preview(IOrviCodeBlockContext *AContext, const QString &ADocName, const QString &AViewAreaName);

    // Output: charts and export.
    // A debounced render of the charts bound to that table.
    void UpdateChartView(const QString &AChangedBizClassName);
    void ExportToExcel(IOrviExportExcelContentParams *AExcelContentParam);
    void ExportToCSV();
    // The form view's core: new and refreshed forms, state answers, the
    // form's keys and state fields, and the client events the view forwards.
    // A new form again: empty, with AInitValueListJo's values; with
    // IsOnlyUpdateData nothing else, otherwise the analyser set-up again,
    // the first fillable cell and the new-form events. Errors come with
    // "恢复为新建时出错".
    void RefreshNew(const plat::JsonPtr &AInitValueListJo, bool IsOnlyUpdateData);
    // The form's data again from AFormDataJson; without IsOnlyUpdateData the
    // analyser set-up runs before and the opening events after. A failing
    // render comes with "更新表单窗体数据出错"; editing follows CanEdit at the
    // end also then.
    void RefreshForm(const QString &AFormDataJson, bool IsOnlyUpdateData);
    // The master's data from the state answer; AIsPermssionChanged: the
    // lock flag changed.
    void UpdateStateProps(const QString &AStatePropsJson, bool &AIsPermssionChanged);
    // The top grid's first fillable cell, scrolled to its first free column.
    void AutoSelectFillField();
    QString GetFormID() const;
    std::int32_t GetFormVersion() const;
    QString FormUrl() const;
    QString GetTemplateName() const;
    QString GetClassTemplateName() const;
    QString GetCatalogID() const;
    TOrviFormStyle GetFormStyle() const;
    bool IsDlgForm() const { return GetFormStyle() == lfsDlg; }
    bool IsSingleForm() const;
    // The client formula's automatic row heights of detail grids.
    bool IsAutoSize() const;
    QString GetLockedFieldName() const;
    // The master table's state fields, in order.
    void GetStateProps(std::vector<TOrviFieldMap *> &AStateList) const;
    // The master field of that caption, when it is a state field.
    bool IsStateProp(const QString &APropCaption, TOrviFieldMap *&AStateProp) const;
    bool FindBoolStateValue(const QString &APropCaption, bool &AStateValue) const;
    // The lock flag for the locked field, else the master record's value.
    bool GetBoolStateValue(const QString &AFieldName) const;
    void DoObserveBizCellValueChanged(TOrviBizObjectSet *ABizObjectSet, TOrviBizObject *ABizObject,
                                      TOrviBizField *ABizField);
    void ClipboardAction(IOrviClipboardCtrl &AClipboardCtrl, const QString &AClipboardData);
    void DeviceEventAction(IOrviDeviceProxy &ADevice, const QString &AEventData);
    void ShortCutAction(TOrviShortCut &AShortCut);
    // The template's run-time data specs; none before the first open.
    TOrviRunSpecManager *FuncRunManager() const { return FRunSpecManager.get(); }
    OrviUserFormFiller::TOrviUserFormFiller &FormFiller() const { return *FFormFiller; }
    // May fill a new form's data tables itself (IsHandled).
    std::function<void(TOrviRangeForm &ARangeForm, const TOrviSheetInfoList &AGridList, bool &IsHandled)>
        OnInitNewForm;

    TOrviUserFormLayout &Layout() const { return *FLayout; }
    TOrviUserFormEventAnalyser &EventAnalyser() const { return *FClientBizEventAnalyser; }
    TOrviRangeForm *Form() const { return FForm.get(); }
    TOrviUserTemplate *Template() const;

    // The extra information under the form: its attachments and workflow.
    // The template has an attachment table and the form is not locked.
    bool AllowEditAttachment() const;
    // Uploads ADefAttachmentFile, or the files the open dialog gives (AFiler
    // its filter) when it is empty; nothing unless attachments may be edited.
    void AddAttachment(const QString &ADefAttachmentFile, const QString &AFiler);
    // The form's single top grid as "<ASaveFileName>.xls" among the
    // attachments; several grids raise
    // "添加表单到附件功能不支持多个表格，请联系设计人员检查！", none
    // "没有表格，请联系设计人员检查！", a name holding a folder
    // "附件文件名<name>不能包含路径，请检查!".
    void AddFormToAttachment(const QString &ASaveFileName);
    void SetAttachmentGridDelColVisible(bool AVisible);
    // The attachment tool bar and delete column are there while attachments
    // may be edited and the form can be.
    void UpdateAttachmentToolBar();
    // The workflow's cards, each page only with cards, and the attachments
    // when there are some or the form may take some; the area only when
    // either shows.
    void UpdatgeFormExInfo();
    TFormExtraInfoPnl &ExtraInfoPnl() const;

    std::function<void(const QString &AValue)> OnStatInfoChnaged;
    // A set's data changed.
    std::function<void()> OnChanged;

private:
    void ResetForm();
    // The form view's core.
    void OnInitNewFormData();
    void FinishOpen();
    void HookMainSetProps();
    void ReRenderForm();
    void RenderFormData();
    plat::JsonPtr BuildNameValueJson() const;
    void InitTemplate(TOrviDataAccessType ADataAccessType);
    void InitAnalyser();
    void BindGrid(TGxCustomDataGrid &AGrid);
    void BindBizTables();
    // The toolbar items of the grid, the column settings of a vertical
    // table alone in its grid and its pivot view.
    void BuildDetailPopupMenu(TOrviBizObjectSet &ASet, const QString &ATriggerGridName, QMenu &AMenu);
    // Runs AAction, handing its error to the view.
    void Guarded(const std::function<void()> &AAction);
    void UpdateEditPermission();
    TOrviUserFormBizObjectSet &BizTable(const QString &ABizClassName) const;
    // The multi-record table of that name, else the error of the operation.
    template <class TSet>
    TSet &TableOfKind(const QString &ABizClassName, const QString &AOperation) const;
    TGxCustomDataGrid &ActiveGrid() const;
    // Run-time operations' helpers.
    void RunTreeOperation(const QString &ABizClassName, void (TOrviVertExBizTable::*AOperation)());
    // ARecord when it is the table's, else the table's selected record.
    static TOrviGridBizObject *RecordOrSelect(TOrviMultiBizObjectSet &ATable, TOrviBizObject *ARecord);
    // The habit file goes and the columns take the template's widths, shown.
    void ResetColUserHabit(TOrviVertExBizTable &ATable, const QString &AHabitFile);
    IOrviFormCtrl *FindFieldStyleCtrl(const QString &AFieldExpression);
    IOrviSimpleWorkflowProcess *WorkflowProcess();
    void SetTaskState(const QString &AActionName);
    QString PrintDocName(const QString &ADocName) const;
    // The form's own printer, made on first use, answering the macros.
    TVornGridPrinter &GridPrinter();
    std::unique_ptr<TVornGridPrinter> CreateItemPrinter(TGxCustomDataGrid &AGrid, const QString &ADocName);
    void CalcPrintMacro(const QString &AName, QString &AValue) const;
    void PrintItems(const QString &ADocName, bool IsShowDlg, const TOrviPrintItemList &APrintItemList);
    void PrintTopGrid(const QString &ADocName, bool IsShowDlg);

    // Extra information.
    void CreateExtraInfoPnl(QWidget *AContentParent);
    // Bound to the form's attachment table; none when its template has none.
    TOrviFormAttachmentFiller *AttachmentFiller() const;
    bool IsAttachmentChanged() const;
    void RenderAttachmentData();
    void SaveChangedAttachments(TOrviFormDataTableList &ATables);
    void UpdateAttachmentsOnSaved(bool IsDelta);
    bool RenderWorkflow();
    // The cards point into the form's workflow: gone with it.
    void ClearWorkflowCards();

    bool FFormRunTimeReadOnly = false;
    bool FIsIniting = false;
    QString FFormCodeCaption;
    TOrviBizView &FViewAccess;
    std::unique_ptr<TOrviUserFormLayout> FLayout;
    std::unique_ptr<TOrviRangeForm> FForm;
    std::unique_ptr<TOrviFormCustomTemplateStruct> FTemplateStruct;
    std::unique_ptr<TOrviClientFormula> FClientFormula;
    std::unique_ptr<TOrviUserFormEventAnalyser> FClientBizEventAnalyser;
    std::unique_ptr<OrviUserFormFiller::TOrviUserFormFiller> FFormFiller;
    TOrviUserFormBizTableManager *FBizTableManager = nullptr;
    std::unique_ptr<IOrviSimpleWorkflowProcess> FWorkflowProcess;
    std::unique_ptr<TVornGridPrinter> FGridPrinter;
    // Borrowed while a print or preview runs.
    IOrviCodeBlockContext *FCurPrintContext = nullptr;
    std::int32_t FPrintTotalPageCount = 0;

    // Output: charts, export and form files.
    // Made on the first template set-up; later ones hand it the template.
    void InitChartView(TOrviUserTemplate &ATemplate);
    // Every chart from all sets, old values cleared; nothing without charts.
    void RenderCharts();
    // The set's rows without hidden ones, owned by the caller; none for a
    // table the form lacks.
    TOrviDataTable *BuildChartSrcDataTable(const QString &ABizClassName) const;
    void Export(bool IsCSV, IOrviExportExcelContentParams *AExcelContentParam);
    static plat::JsonPtr ConvertFormFile(const plat::JsonPtr &AFormValueJson, const TOrviImportMapConfigItem *AFormat,
                                         bool IsSaveFileConver);
    std::unique_ptr<TOrviChartShapeViewController> FChartViewCtrl;
    // Owned; its parent is the content's until the layout takes it.
    QPointer<TFormExtraInfoPnl> FExtraInfoPnl;
    // Made for the first form with attachments.
    std::unique_ptr<TOrviFormAttachmentFiller> FAttachmentFiller;
    // The form view's core.
    std::unique_ptr<TOrviRunSpecManager> FRunSpecManager;
    // The master fields' style controls handed out, by field expression;
    // they go with the form.
    std::map<QString, std::unique_ptr<TOrviCellBaseStyleCtrl>> FMasterStyleCtrls;
};
