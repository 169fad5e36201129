#pragma once
// What the sheet form's table manager asks of an object set: the options,
// the set-up steps it runs on every new set, the activation handshake and
// the walks it hands down (finish editing, realign, activate the view,
// column habits). The set kinds themselves, one per fill direction and one
// for file lists, register their makers in TOrviUserFormBizObjectSetClasses.
//
// The base turns the raw grid events of its cells into business events
// that name a record and a field, decides whether a cell may be edited,
// moves the current cell on Enter, keeps the values that the form's style
// file pre-fills, locks fields and answers the two script objects "sys表格区域"
// and "sys数据项". What a layout decides (which cell shows which record and
// field, the grids, the editor) is its subclasses'. Main thread only.

#include "OrviGridBizObjectSet.h"
#include "OrviGridSelectStatus.h"
#include "OrviResourceRule.h"
#include "OrviSentObjectMap.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class IOrviGridMapQuery;
class QWidget;
class TGxCanvas;
class TOrviBizObjectCols;
class TOrviComboItems;
class TOrviExTypeCellCtrlManager;
class TOrviGridArea;
struct TOrviStyleObject;
using TOrviStyleValueBuffer = std::vector<TOrviStyleObject>;
class TOrviQueryFuncDataSrc;
class TOrviSheetInfoList;
class TOrviUserFormBizObject;
class TOrviUserFormPopupMenuControllor;
enum TOrviDataSpecType : std::uint8_t;
class TGxCell;
class TGxComObject;
struct TGxGraphic;
class TGxCustomDataGrid;
class TOrviFormCustomTemplateStruct;
class TOrviFormImageCellHelper;
class TOrviUserFormBizObjectSet;

enum TOrviUserFormBizObjectSetOption : std::uint8_t {
    uboCopyStyle,
    uboAtLeastOneObj,
    uboAutoImgDBClick,
    uboAutoSize,
    uboFilerRow,
    uboRowSelect
};
// A set of 1 << TOrviUserFormBizObjectSetOption, bits 0 to 5.
using TOrviUserFormBizObjectSetOptionSet = std::uint8_t;

// The pristine copy of a form grid, which restores the template's styles.
using TOrviGetStyleGridProc = std::function<TGxCustomDataGrid &(TGxCustomDataGrid &AGrid)>;
using TOrviUserFormBizObjectSetEvent = std::function<void(TOrviUserFormBizObjectSet *ASet)>;

// The data-spec kinds of a form's fields, which the form's cells ask.
class IOrviUserFormBizObjectSet
{
public:
    static constexpr QUuid IID{0x7B3C0D53, 0x00D7, 0x4C23, 0xB4, 0x0E, 0x98, 0xB6, 0xB6, 0xB6, 0x75, 0xFF};

    virtual ~IOrviUserFormBizObjectSet() = default;
    virtual TOrviDataSpecType GetFieldDataSpecType(TOrviBizField *AField) = 0;
    virtual TOrviDataSpecType GetDataSpecType(TOrviQueryFuncDataSrc *ADataSrc) = 0;
};

using TOrviBizFieldEvent =
    std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *ABizField)>;
using TOrviGetBizCellComboItemsEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                          TOrviBizField *ABizField, TOrviComboItems &AItems)>;
using TOrviBizCellDrawEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                 TOrviBizField *ABizField, TGxCanvas &ACanvas, const QRect &ARect)>;
using TOrviBizCellDrawTextEvent =
    std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                       TGxCanvas &ACanvas, const QRect &ARect, const QString &AText, bool &ADefaultDraw)>;
using TOrviBizCellEditEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                 TOrviBizField *ABizField, bool &AllowEdit)>;
using TOrviBeforeSetFocusEvent = std::function<void(TOrviBizObjectSet *ASet, TGxCustomGrid *AGrid)>;
using TOrviBizCellEditChangeEvent = std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject,
                                                       TOrviBizField *ABizField, const QString &AEditText)>;
using TOrviBizCellTextChangingEvent =
    std::function<void(TOrviBizObjectSet *ASet, TOrviBizObject *ABizObject, TOrviBizField *ABizField,
                       const QString &ANewText, bool &Accept)>;

class TOrviUserFormBizObjectSet : public TOrviGridBizObjectSet, public IOrviUserFormBizObjectSet
{
public:
    TOrviUserFormBizObjectSet();
    ~TOrviUserFormBizObjectSet() override;

    virtual TOrviUserFormBizObjectSetOptionSet GetOptions() const { return FOptions; }
    virtual void SetOptions(TOrviUserFormBizObjectSetOptionSet AValue) { FOptions = AValue; }
    bool HasOption(TOrviUserFormBizObjectSetOption AOption) const { return GetOptions() & (1u << AOption); }

    // Binds the set to its table map and grids: keeps the context (the page
    // record copied, the rest borrowed), binds the table map, makes the
    // fields and builds the grid map.
    virtual void Init(const TOrviBizPageService &ABizService, TOrviFormCustomTemplateStruct *ATemplateStruct,
                      TOrviTableMap *ATableMap, TOrviGetStyleGridProc AStyleGridLoader,
                      IOrviGridMapQuery *AGridMapQuery);
    // The form's sheets (borrowed), where the set finds its grids by name.
    void InitSheetInfoList(const TOrviSheetInfoList *ASheetInfoList) { FSheetInfoList = ASheetInfoList; }
    const TOrviSheetInfoList *SheetInfoList() const { return FSheetInfoList; }
    // Null when no sheet of that name holds a grid.
    TGxCustomDataGrid *FindFormGrid(const QString &AGridName) const;
    // Inside a load bracket: the records from the table's grid range, then
    // the style file's values are buffered.
    virtual void InitObjects();
    virtual void InitImageCellHelper(TOrviFormImageCellHelper *AImageCellHelper);
    // The render settings of multi-record sets; one-record sets have none.
    virtual void InitPivotParams(bool IsFloatingCfgView, bool IsCompactRowTitle, bool IsRowSubtotal,
                                 bool IsMergeRowTitleCell);
    // Renew, then with the flag the buffered style-file values again.
    virtual void InitData(bool InCludeStyleFileValue);

    void InitFieldList(const TOrviTableMap &ATableMap) override;
    TOrviBizField *AddSysKeyField(const QString &AName, TOrviFieldType AType) override;
    TOrviBizField *GetObjectIDField() const { return FObjectIDField; }
    TOrviBizField *GetRecOrderField() const { return FRecOrderField; }
    bool HasRecOrderField() const override { return FRecOrderField != nullptr; }
    bool HasObjectIDField() const override { return FObjectIDField != nullptr; }
    bool HasFormulaField() const;
    bool IsAutoCodeAndCreateOnSaveField(const TOrviBizField *ABizField) const;
    TOrviFormCustomTemplateStruct *TemplateStruct() const { return FTemplateStruct; }
    IOrviGridMapQuery *GridMapQuery() const { return FSrcGridMapQuery; }
    const TOrviBizPageService &BizPageService() const { return FBizPageService; }
    TOrviFormImageCellHelper *ImageCellHelper() const { return FImageCellHelper; }
    TOrviExTypeCellCtrlManager &ExTypeCellCtrlManager() const { return *FExTypeCellCtrlManager; }
    // What the last save sent, for its answer.
    TOrviSentObjectMap &SentObjects() { return FSentObjects; }

    virtual bool GetSelected() const { return FSelected; }
    virtual void SetSelected(bool AValue) { FSelected = AValue; }
    // When not yet selected: selected, and OnActive fires.
    void Activate();
    // OnBeforeSetFocus, then the grid takes the focus.
    void FocusGrid(TGxCustomGrid *AGrid);

    // The grid that holds the named print area; none when absent.
    virtual TGxCustomDataGrid *GetAreaGrid(const QString &AAreaName);
    bool IsInArea(const QString &AAreaName) { return GetAreaGrid(AAreaName) != nullptr; }
    virtual TGxCustomDataGrid *GetActiveGrid();
    // Where the set has the focus, to give it back later; none here.
    virtual TspRef<IOrviUserFormBizObjectSetSelectStatus> SaveSelectStatus();
    // What scripts reach the set by; none for a set without one.
    virtual TGxComObject *GetScriptObject() { return nullptr; }
    // The field's cells as a script object; the base does not support it.
    virtual TGxComObject *GetGridArea(TOrviBizField *AField);
    virtual QString GetMapTableType() const { return {}; }

    // The field and record that a grid cell shows; null when none.
    virtual TOrviBizField *GetCellBizField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    virtual TOrviBizObject *GetCellBizObject(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    // Whether the user may type into the grid cell.
    bool CanEditCell(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    // The cell after Enter, given the grid's proposed target.
    virtual QPoint GetNextEditCell(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QPoint ATarget);
    bool GetQueryCellCanEdit(TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    void TriggerCellEditChange(TOrviBizObject *ABizObject, TOrviBizField *ABizField, const QString &AEditText);
    // Only for a record's picture cell of the field: the picture replaced,
    // or the source's picture copied (a cut empties the source cell).
    // Also makes the popup controller with the first menu.
    void InitPopupMenu() override;
    // The field's own entries at the position (read-only: viewing only).
    virtual void UpdatePopupMenuAtCell(TGxCustomGrid *AGrid, TOrviBizField *AField, bool IsPosReadOnly,
                                       TOrviBizObject *ABizObject);
    virtual void ReplaceCellImage(TOrviBizObject *ABizObject, TOrviBizField *ABizField, const TGxGraphic &APicture);
    virtual void CopyCellImage(TOrviBizObject *ABizObject, TOrviBizField *ABizField, bool IsCut, TGxCell &ASrcCell);

    void SetAllowEdit(bool AValue) override;
    // Inside a load bracket the fields renew and every record is recreated;
    // then the removed records are forgotten, as they are gone from the data.
    void Renew() override;
    // The ids of records removed since the last save (none here).
    virtual void GetRemovedObject(QStringList &) const {}
    virtual void ClearRemovedObject() {}
    // Every cell of every record null (formulas removed); the set changed.
    virtual void ClearData();
    // "sys表格区域" and "sys数据项" (any case) answer the script objects.
    bool HookGetPropValue(TOrviBizObject *ABizObject, const QString &ACaption, TGxFormulaValue &AValue) override;
    // Only a grid printer prints or previews, and only the grid of a print
    // area the set has; printing also needs its parameters.
    void Preview(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea,
                 QObject *APrinterContainer) override;
    void Print(IOrviBizObjectExceuteContext *AContext, const QString &APrintArea, QObject *APrinterContainer,
               IOrviPrintParams *APrintParams) override;
    void FinishEdit() override;
    void Resize() override;
    virtual void ActivateView(bool IsAcitve) { (void)IsAcitve; }
    // The field's locked flag; every record's cell of it is told whether
    // it may now be edited.
    virtual void LockData(TOrviBizField *ABizField, bool AIsLocked);
    virtual void DoPrimaryKeyChanged(TOrviBizField *AField, TOrviBizObject *ABizObject);
    virtual void DoObjectValueChanged(TOrviBizObject *ABizObject, TOrviBizField *AField);
    virtual void JumpToNext(TOrviBizField *ABizField) { (void)ABizField; }
    virtual bool IsEditing() { return false; }
    virtual QRect GetScreenEditRect() { return {}; }
    virtual void SetCellEditorText(const QString &AText, bool IsFinishEdit);
    virtual void CancelEdit() {}

    // Column habits, which only vertical tables keep.
    virtual bool IsOnlyMapedOneTable() const { return false; }
    virtual void LoadColUserHabitFromFile(const QString &AFileName) { (void)AFileName; }

    // Grid events.
    void DoCellTextChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QString &ANewText,
                            bool &AAccept) override;
    void DoCellGetComboItems(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow,
                             TGxComboItems &AItems) override;
    void DoCellButtonClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoCellCanEdit(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override;
    void DoCellCanSelect(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override;
    void DoCellDblClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoCellClick(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoDrawCell(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                    std::int32_t ARow, TGqCustomDrawStage AStage, bool &ADefaultDraw) override;
    void DoDrawCellText(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                        std::int32_t ARow, const QString &AText, bool &ADefaultDraw) override;
    void DoMoveCurrent(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, QPoint &ATarget,
                       TGridDir ADirection) override;
    void DoGridDragFill(TGxCustomGrid *AGrid, const QRect &ASourRange, const QRect &ADestRange,
                        bool &AAllow) override;
    void DoMouseUp(TGxCustomGrid *AGrid, Qt::MouseButton AButton, plat::TShiftState AShift, int X, int Y) override;
    void DoEditChange(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoEditKillFocus(TGxCustomGrid *AGrid, QWidget *AFocusedWnd) override;
    void DoCurrentChanged(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow) override;
    void DoCurrentChanging(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow, bool &AAllow) override;
    void DoGridResize(TGxCustomGrid *AGrid) override;
    void DoCellCustomCopy(TGxCustomGrid *AGrid, TGxCell &ASource, TGxCell &ADest, TGxGridPasteMode APasteMode,
                          bool ACutSource) override;
    void DoClipboardBitmapPaste(TGxCustomGrid *AGrid, const QRect &ARange, const TOrviClipboardBitmapGettor &AGettor,
                                bool &AHandled) override;

    // IOrviUserFormBizObjectSet.
    TOrviDataSpecType GetFieldDataSpecType(TOrviBizField *AField) override;
    TOrviDataSpecType GetDataSpecType(TOrviQueryFuncDataSrc *ADataSrc) override;

    // Events written through virtual setters, so that a set made of parts
    // (the cross table) hands them to the parts the grid calls.
    const TOrviUserFormBizObjectSetEvent &OnActive() const { return FOnActive; }
    virtual void SetOnActive(TOrviUserFormBizObjectSetEvent AValue) { FOnActive = std::move(AValue); }
    const TOrviBeforeSetFocusEvent &OnBeforeSetFocus() const { return FOnBeforeSetFocus; }
    virtual void SetOnBeforeSetFocus(TOrviBeforeSetFocusEvent AValue) { FOnBeforeSetFocus = std::move(AValue); }
    const TOrviBizCellDrawEvent &OnBizCellDraw() const { return FOnBizCellDraw; }
    virtual void SetOnBizCellDraw(TOrviBizCellDrawEvent AValue) { FOnBizCellDraw = std::move(AValue); }
    const TOrviBizCellEvent &OnBizObjectDbClick() const { return FOnBizObjectDbClick; }
    virtual void SetOnBizObjectDbClick(TOrviBizCellEvent AValue) { FOnBizObjectDbClick = std::move(AValue); }
    const TOrviBizObjectEvent &OnBizObjectSelected() const { return FOnBizObjectSelected; }
    virtual void SetOnBizObjectSelected(TOrviBizObjectEvent AValue) { FOnBizObjectSelected = std::move(AValue); }
    const TOrviBizFieldEvent &OnCellButtonClick() const { return FOnCellButtonClick; }
    virtual void SetOnCellButtonClick(TOrviBizFieldEvent AValue) { FOnCellButtonClick = std::move(AValue); }
    const TOrviBizCellEditEvent &OnCellCanEdit() const { return FOnCellCanEdit; }
    virtual void SetOnCellCanEdit(TOrviBizCellEditEvent AValue) { FOnCellCanEdit = std::move(AValue); }
    const TOrviGetBizCellComboItemsEvent &OnGetCellComboItems() const { return FOnGetCellComboItems; }
    virtual void SetOnGetCellComboItems(TOrviGetBizCellComboItemsEvent AValue)
    {
        FOnGetCellComboItems = std::move(AValue);
    }
    const TOrviBizCellEditChangeEvent &OnCellEditChange() const { return FOnCellEditChange; }
    virtual void SetOnCellEditChange(TOrviBizCellEditChangeEvent AValue) { FOnCellEditChange = std::move(AValue); }
    TOrviBizCellEvent OnBizCellClick;
    TOrviBizCellDrawTextEvent OnBizCellTextDraw;
    TOrviBizCellTextChangingEvent OnCellTextChanging;
    TOrviBizCellEvent OnDbClick;
    TOrviUserFormBizObjectSetEvent OnEditKillFocus;

protected:
    virtual void SetContext(const TOrviBizPageService &ABizService, TOrviFormCustomTemplateStruct *ATemplateStruct,
                            IOrviGridMapQuery *AGridMapQuery);
    virtual void BuildGridMap(const TOrviGetStyleGridProc &AStyleGridLoader) { (void)AStyleGridLoader; }
    virtual void InitObjectsInRange(const QRect &ALoadGridRange) { (void)ALoadGridRange; }
    virtual void DoBizObjectSelected(TOrviBizObject *ABizObject);
    virtual void DoBizCellClick(TOrviBizObject *ABizObject, TOrviBizField *ABizField);
    // With uboRowSelect, at each drawing stage of a record's field cell.
    virtual void DoRowSelectDraw(TGxCustomGrid *AGrid, TGxCanvas &ACanvas, const QRect &ARect, std::int32_t ACol,
                                 std::int32_t ARow, TGqCustomDrawStage AStage)
    {
        (void)AGrid, (void)ACanvas, (void)ARect, (void)ACol, (void)ARow, (void)AStage;
    }
    // The buffered values of the style file, by record index.
    virtual void InitStyleValueBuffer();
    virtual void ApplyStyleValueBuffer();
    TOrviUserFormBizObject *UserFormObject(int AIndex) const;
    // The grid shows its selection frame unless the field or the grid's
    // sheet hides it.
    void UpdateSelectionFrame(TGxCustomGrid *AGrid, const TOrviBizField *AField) const;
    bool IsDropFilling() const { return FIsDropfillIng; }

private:
    // The field of a cell that the set, the cell's style and the field let
    // the user change (formulas never); null otherwise.
    TOrviBizField *EditableCellField(TGxCustomGrid *AGrid, std::int32_t ACol, std::int32_t ARow);
    // The field's data source; null without one (or without a template).
    TOrviQueryFuncDataSrc *DataSpecSource(const TOrviBizField &AField) const;
    // Whether typing is allowed by the field's data source.
    bool CanTypeDataSpec(const TOrviBizField &AField) const;
    // The template fills the field itself (system variables, auto codes
    // made on opening).
    bool IsTemplateFilled(TOrviBizField &AField) const;
    bool IsPlainInputField(const TOrviBizField &AField) const;
    void PopupAt(TGxCustomGrid *AGrid, const QPoint &ACoord, int X, int Y);

    TOrviUserFormBizObjectSetEvent FOnActive;
    TOrviBeforeSetFocusEvent FOnBeforeSetFocus;
    TOrviBizCellDrawEvent FOnBizCellDraw;
    TOrviBizCellEvent FOnBizObjectDbClick;
    TOrviBizObjectEvent FOnBizObjectSelected;
    TOrviBizFieldEvent FOnCellButtonClick;
    TOrviBizCellEditEvent FOnCellCanEdit;
    TOrviGetBizCellComboItemsEvent FOnGetCellComboItems;
    TOrviBizCellEditChangeEvent FOnCellEditChange;
    TOrviBizField *FObjectIDField = nullptr;
    TOrviBizField *FRecOrderField = nullptr;
    TOrviSentObjectMap FSentObjects;
    TOrviUserFormBizObjectSetOptionSet FOptions = 0;
    bool FSelected = false;
    bool FIsDropfillIng = false;
    std::unique_ptr<TOrviGridArea> FGridArea;
    std::unique_ptr<TOrviBizObjectCols> FObjectCols;
    std::unique_ptr<TOrviStyleValueBuffer> FStyleValueBuffer;
    std::unique_ptr<TOrviExTypeCellCtrlManager> FExTypeCellCtrlManager;
    std::unique_ptr<TOrviUserFormPopupMenuControllor> FPopupMenuCtrlor;
    IOrviGridMapQuery *FSrcGridMapQuery = nullptr;
    const TOrviSheetInfoList *FSheetInfoList = nullptr;
    TOrviBizPageService FBizPageService;
    TOrviFormImageCellHelper *FImageCellHelper = nullptr;
    TOrviFormCustomTemplateStruct *FTemplateStruct = nullptr;
};

// The set kinds the manager makes, by fill direction, and the file list.
enum TOrviUserFormBizObjectSetKind : std::uint8_t { uskSingle, uskVertEx, uskHorzEx, uskCross, uskFileList };

class TOrviUserFormBizObjectSetClasses
{
public:
    using TFactory = std::function<std::unique_ptr<TOrviUserFormBizObjectSet>()>;

    TOrviUserFormBizObjectSetClasses() = delete;

    // An empty factory removes the kind. Answers the kind's factory before.
    static TFactory Register(TOrviUserFormBizObjectSetKind AKind, TFactory AFactory);
    // A new set of the kind; a kind nobody registered raises
    // EOrviDevMethodNoImpException.
    static std::unique_ptr<TOrviUserFormBizObjectSet> Create(TOrviUserFormBizObjectSetKind AKind);
};
