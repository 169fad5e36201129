#pragma once
// The workbook control: any number of grid sheets filling the client area
// one above the other, the active one shown, and a tab strip at the bottom
// with one tab per visible sheet, the new-sheet tab "*" and the active
// sheet's horizontal scroll bar. The sheets share one command history, one
// picture list, one evaluator with one user-function list, and the event
// handlers set here. Main thread only.
//
// Grid events reach every sheet through SetSheetEvent: the handler is kept
// and assigned to each sheet present and to each sheet attached later. Name
// the sheets' own event: the control's OnGetCellText, OnSetCellText,
// OnCellTextChanging, OnDrawCellText and OnCompleteEdit are the sheets'
// W-variants (&TGxGridEvents::OnGetCellTextW ...), OnCellGetComboItems is
// OnCellGetComboItems2, and OnSheetMouseDown ... OnSheetDblClick are the
// sheets' OnMouseDown ... OnDblClick.

#include "GxBaseCustomControl.h"
#include "GxCustomGrid.h"
#include "GxFixedCellStyle.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QIODevice;
class QMenu;
class TGxFormulaFunctionCaller;
class TGxGridCalcExpress;
class TGxGridExcelRW;
class TGxTabScrollControl;
class TGxUserFunctionList;
class TVornGridCommandHistory;
class TVornGridSheet;
struct TGxFormulaValue;

class TVornSheetControl : public TGxBaseCustomControl
{
public:
    explicit TVornSheetControl(QWidget *AParent = nullptr);
    ~TVornSheetControl() override;

    // Sheets. NewSheet returns 0 and creates nothing when OnBeforeNewSheet
    // cancels; an empty name is generated from SheetBaseName.
    std::int32_t NewSheet(const QString &AName);
    std::int32_t NewSheet2(bool AActivate, const QString &AName);
    std::int32_t InsertSheet(std::int32_t AIndex, const QString &AName, bool AActivate);
    // Numbers count on from the highest used and never come back.
    QString UniqueSheetName(const QString &APrefix);
    void Delete(std::int32_t AIndex);
    void DeleteAll();
    TVornGridSheet *FindNextSheet(TVornGridSheet *ACurSheet, bool AGoForward, bool ACheckTabVisible) const;
    void SelectNextSheet(bool AGoForward, bool ACheckTabVisible);
    TVornGridSheet *GetSheetByName(const QString &AName) const;
    TVornGridSheet *GetSheetByCaption(const QString &ACaption) const { return GetSheetByName(ACaption); }
    bool FindSheetIndex(const QString &ASheetName, std::int32_t &ASheetIndex) const;
    std::int32_t IndexOfSheetName(const QString &ASheetName) const;
    // None for an index outside the list.
    TVornGridSheet *GetSheet(std::int32_t AIndex) const;
    std::int32_t SheetCount() const { return std::int32_t(FSheets.size()); }
    std::int32_t IndexOfSheet(const TVornGridSheet *ASheet) const;
    TVornGridSheet *ActiveSheet() const { return FActiveSheet; }
    void SetActiveSheet(TVornGridSheet *AValue);
    std::int32_t ActiveSheetIndex() const;
    void SetActiveSheetIndex(std::int32_t AValue);
    std::int32_t TabIndex() const;
    void SetTabIndex(std::int32_t AValue);
    TVornGridSheet *EditingSheet() const { return FEditingGrid; }
    void BeginUpdate() { ++FUpdateLock; }
    void EndUpdate();
    bool IsUpdating() const { return FUpdateLock > 0; }
    TGxFormulaValue Calc(const QString &AExprs);
    // The page-setup dialog on the active sheet's page setup; false without
    // an active sheet or when cancelled.
    bool ShowPageSetupDialog();
    void ShowTabNameEditor();
    void HideTabNameEditor(bool AAccept);
    TGxTabScrollControl &TabSet() const { return *FTabSet; }

    // Pictures shared by every sheet.
    std::int32_t AddImage(const TGxGraphic *AImage);
    std::int32_t LoadImage(const QString &AFileName);
    void ReplaceImage(std::int32_t AIndex, const QString &AFileName);
    void ReplaceImage(std::int32_t AIndex, const TGxGraphic *ANewImage);
    bool ImageIndexValid(std::int32_t AIndex) const;
    std::int32_t ImageCount() const;
    const TGxGraphic *GetImage(std::int32_t AIndex) const;
    virtual void ClearImages();
    TGxGraphicList &ImageList();

    // Files: the workbook format and BIFF8 .xls.
    void LoadFromFile(const QString &AFileName, bool AAutoCalcFormula);
    void LoadFromStream(QIODevice &AStream, bool AAutoCalcFormula);
    void SaveToFile(const QString &AFileName, bool ASaveFixedCells);
    void SaveToStream(QIODevice &AStream, bool ASaveFixedCells);
    void LoadFromExcel(const QString &AFileName, bool AAutoCaculateFormula);
    void LoadExcelFromStream(QIODevice &AStream);
    void SaveToExcel(const QString &AFileName);
    void SaveExcelToStream(QIODevice &AStream);
    const QString &FileName() const { return FFileName; }

    // Properties.
    bool ShowTabset() const;
    void SetShowTabset(bool AValue);
    bool ShowNewTab() const { return FShowNewTab; }
    void SetShowNewTab(bool AValue);
    bool IsSheetProtected() const { return FIsSheetProtected; }
    void SetIsSheetProtected(bool AValue);
    TGxGridVisualStyle VisualStyle() const { return FVisualStyle; }
    void SetVisualStyle(TGxGridVisualStyle AValue);
    bool ShowDefaultPopupMenu() const { return FShowDefaultPopupMenu; }
    void SetShowDefaultPopupMenu(bool AValue);
    QMenu *DefaultPopupMenu() const { return FDefaultPopupMenu; }
    void SetDefaultPopupMenu(QMenu *AValue) { FDefaultPopupMenu = AValue; }
    QMenu *PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu *AValue);
    QMenu *TabsetPopupMenu() const;
    void SetTabsetPopupMenu(QMenu *AValue);
    std::int32_t HorzScrollBarLength() const;
    void SetHorzScrollBarLength(std::int32_t AValue);
    const QString &SheetBaseName() const { return FSheetBaseName; }
    void SetSheetBaseName(const QString &AValue) { FSheetBaseName = AValue; }
    bool DisableEditSheetName() const { return FDisableEditSheetName; }
    void SetDisableEditSheetName(bool AValue) { FDisableEditSheetName = AValue; }
    bool IsExportExcelFormula() const { return FIsExportExcelFormula; }
    void SetIsExportExcelFormula(bool AValue) { FIsExportExcelFormula = AValue; }
    TVornGridCommandHistory &CommandHistory() const { return *FCommandHistory; }
    TGxUserFunctionList &UserFunctions() const { return *FUserFunctions; }
    TGxGridCalcExpress &CalcExpress() const { return *FCalcExpress; }

    // The strip's colours, in the order TabTop..., TabBottom..., arrow,
    // outer border, inner border, text.
    enum TGxTabColor : std::uint8_t {
        tcTopStart, tcTopEnd, tcBottomStart, tcBottomEnd, tcNavgArrow, tcOuterBorder, tcInnerBorder, tcText
    };
    TColor TabColor(TGxTabColor AWhich) const { return FTabColors[AWhich]; }
    void SetTabColor(TGxTabColor AWhich, TColor AValue);

    // Grid events relayed to every sheet (see the opening comment).
    template <class TGrid, class TEvent> void SetSheetEvent(TEvent TGrid::*AEvent, TEvent AHandler)
    {
        auto apply = [AEvent, AHandler](TVornGridSheet &ASheet) { static_cast<TGrid &>(ASheet).*AEvent = AHandler; };
        QByteArray key(typeid(TGrid).name());
        key.append(reinterpret_cast<const char *>(&AEvent), sizeof(AEvent));
        StoreSheetEvent(key, std::move(apply));
    }

    std::function<void(TVornSheetControl *)> OnChange;
    std::function<void(TVornSheetControl *, bool &ACancel)> OnBeforeNewSheet;
    std::function<void(TVornSheetControl *, TVornGridSheet *)> OnNewSheet;
    std::function<void(TVornSheetControl *, std::int32_t ASheetIndex, const QString &AOldSheetName)> OnSheetNameChange;
    using TTabSetMouseEvent =
        std::function<void(TVornSheetControl *, Qt::MouseButton, Qt::KeyboardModifiers, std::int32_t ATabIndex)>;
    TTabSetMouseEvent OnTabSetMouseDown, OnTabSetMouseUp;
    std::function<void(TVornSheetControl *, TGxFormulaFunctionCaller &, TGxFormulaValue &)> OnCallFunction;

    // When not updating, the strip's current tab's sheet becomes active.
    virtual void SyncActiveSheetFromTab();

protected:
    virtual void Change();
    void resizeEvent(QResizeEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    friend class TVornGridSheet;
    class TSink;

    void StoreSheetEvent(const QByteArray &AKey, std::function<void(TVornGridSheet &)> AApply);
    std::int32_t CreateSheet(const QString &AName, std::int32_t AIndex);
    void AttachSheet(TVornGridSheet &ASheet);
    void DetachSheet(TVornGridSheet &ASheet);
    void ApplySheetOptions(TVornGridSheet &ASheet) const;
    void ChangeActiveSheet(TVornGridSheet *ASheet);
    void StartFormulaRefPick(TVornGridSheet &ASheet);
    void FinishFormulaRefPick(TVornGridSheet &APicker);
    void LayoutSheets();
    void BindCalcExpress();
    void CopyHorzScrollInfo(TVornGridSheet &ASheet, const TScrollInfo &AInfo);
    void ForEachSheet(const std::function<void(TVornGridSheet &)> &AFunc) const;
    void ReadExcelSheets(TGxGridExcelRW &AReader);
    void WriteExcelSheets(TGxGridExcelRW &AWriter) const;

    TVornGridSheet *FEditingGrid = nullptr;
    std::int32_t FUniqueNameID = 0;
    std::unique_ptr<TGxUserFunctionList> FUserFunctions;
    std::unique_ptr<TGxGridCalcExpress> FCalcExpress;
    TGxTabScrollControl *FTabSet = nullptr; // a child widget
    std::unique_ptr<TGxGraphicList> FImageList;
    std::vector<TVornGridSheet *> FSheets; // children, owned through Qt
    TVornGridSheet *FActiveSheet = nullptr;
    bool FInSetActiveSheet = false;
    std::unique_ptr<TVornGridCommandHistory> FCommandHistory;
    QString FFileName;
    std::int32_t FUpdateLock = 0;
    QMenu *FDefaultPopupMenu = nullptr;
    QMenu *FPopupMenu = nullptr;
    bool FDisableEditSheetName = false;
    bool FIsExportExcelFormula = false;
    bool FIsSheetProtected = true;
    bool FShowDefaultPopupMenu = false;
    QString FSheetBaseName = QStringLiteral("Sheet");
    bool FShowNewTab = true;
    bool FDestroying = false;
    TGxGridVisualStyle FVisualStyle = vsDefault;
    TColor FTabColors[8] = {0xFAE7D8, 0xF9E6D6, 0xF5D0B3, 0xF9E3D2, 0x8B4215, 0xC7A592, 0xFDF7F3, 0x8B4215};
    std::map<QByteArray, std::function<void(TVornGridSheet &)>> FSheetEvents;
    std::shared_ptr<TSink> FSink;
};
