#pragma once
// The modal format-cells dialog of the data grid. It reads the grid's
// selection page by page, the first time each page is shown; every
// control records which attribute the user changed (not while the dialog
// fills controls itself); OK writes back only the pages that were loaded,
// and within them only the changed attributes.
//
// The selection is read over the cross product of its distinct columns
// and rows, held in the two process-wide scratch integer lists: with
// several ranges that includes cells in a selected row and column but in
// no range. Main thread only.

#include "GxCellStylePages.h"
#include "GxCellTypes.h"
#include "GxStyleRecord.h"

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QPainter;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QTabWidget;
class TGxBorderHelper;
class TGxCell;
class TGxColorBox;
class TGxColorComboBox;
class TGxCustomDataGrid;
class TGxGridSelection;
class TGxGridStyle;
class TGxIntList;
class TGxPopupPanel;
class TVornDataGrid;

// Counts the dialog's own updates of its controls.
class TGxUpdateStatusController
{
public:
    void BeginUpdate() { ++FUpdateRef; }
    void EndUpdate() { --FUpdateRef; }
    void EndAllUpdate() { FUpdateRef = 0; }
    bool IsUpdating() const { return FUpdateRef != 0; }

private:
    int FUpdateRef = 0;
};

// The page the dialog opens on when no page is asked for: the one active
// when the last dialog of the process closed.
TGxCellStylePageIndex &LastCellStylePage();

struct TGxNumberControls
{
    QListWidget *lstFig_Types = nullptr;
    QLabel *lblSample = nullptr;
    QLabel *Lbl_Fingure_Comment = nullptr;
    QStackedWidget *pgcNumber = nullptr;
    QLabel *lblDigit = nullptr;
    QLineEdit *edtDigit = nullptr;
    QToolButton *UpDownDigitUp = nullptr;
    QToolButton *UpDownDigitDown = nullptr;
    QLabel *lblFingureNegative = nullptr;
    QListWidget *lstNegative = nullptr;
    QLabel *lblCurrency = nullptr;
    QComboBox *cbbFingureCurency = nullptr;
    QLabel *lblType = nullptr;
    QListWidget *lstDateTime = nullptr;
    QLabel *lblArea = nullptr;
    QComboBox *cbbArea = nullptr;
    QCheckBox *chkUseTPerSeparator = nullptr;
    QListWidget *lstFraction = nullptr;
    QListWidget *lstSpecial = nullptr;
    QLineEdit *edtCustom = nullptr;
    QListWidget *lstCustom = nullptr;
};

struct TGxAlignmentControls
{
    QComboBox *cbbHornAlign = nullptr;
    QComboBox *cbbVertAlign = nullptr;
    QCheckBox *chkAutoWrap = nullptr;
    QCheckBox *chkZoomToFit = nullptr;
    QCheckBox *chkMergeCell = nullptr;
};

struct TGxFontControls
{
    QLineEdit *edtFontSelect = nullptr;
    QListWidget *lstFontSelect = nullptr;
    QLineEdit *edtFontShape = nullptr;
    QListWidget *lstFontShape = nullptr;
    QLineEdit *edtFontSize = nullptr;
    QListWidget *lstFontSize = nullptr;
    QComboBox *cbb_FontUnderLine = nullptr;
    TGxColorComboBox *cbbFontColor = nullptr;
    QCheckBox *chkFontDeteLine = nullptr;
    QLabel *pnlFontShow = nullptr;
};

struct TGxBorderControls
{
    // The button of each border entry, in the border helper's entry order.
    std::array<QToolButton *, 12> Buttons{};
    QToolButton *btn_BoderNone = nullptr;
    QToolButton *btn_BoderOuter = nullptr;
    QToolButton *btn_BoderInner = nullptr;
    QLabel *lblBoderInner = nullptr;
    QListWidget *lstBoderLineStyle = nullptr;
    TGxColorComboBox *cbb_BoderColor = nullptr;
    QWidget *pbBoder = nullptr;
};

struct TGxCellTypeControls
{
    QListWidget *lstCellType = nullptr;
    QStackedWidget *pgcCellType = nullptr;
    QCheckBox *chkCellTypeWrapText = nullptr;
    QLineEdit *edtCheckBoxTitle = nullptr;
    // The items editor and the column count move between sub-pages.
    QWidget *pnlItems = nullptr;
    QPlainTextEdit *mmoItems = nullptr;
    QPushButton *btnLoadItems = nullptr;
    QPushButton *btnSaveFile = nullptr;
    QPushButton *btnCellTypeRefresh = nullptr;
    QWidget *pnlColumnCount = nullptr;
    QLineEdit *edtRadioColumnCount = nullptr;
    QCheckBox *chkIsDropItemList = nullptr;
    QLineEdit *edtSetpValue = nullptr;
    QRadioButton *rbNumberSpin = nullptr;
    QRadioButton *rbDateSpin = nullptr;
    QRadioButton *rbTimeSpin = nullptr;
    QComboBox *cbbSpinUnit = nullptr;
    QLineEdit *edtBtnCaption = nullptr;
    TVornDataGrid *gridCellType = nullptr;
};

struct TGxFillControls
{
    TGxColorBox *colorBoxBgColor = nullptr;
    QWidget *pbPreColor = nullptr;
};

struct TGxProtectionControls
{
    QCheckBox *chkPtLockCell = nullptr;
    QCheckBox *chkPtHideCell = nullptr;
    QCheckBox *chkIsNotPrint = nullptr;
};

struct TGxOtherControls
{
    QLineEdit *edtCellName = nullptr;
    QPlainTextEdit *mmoCellPostil = nullptr;
    QPlainTextEdit *mmoCellNote = nullptr;
    QPlainTextEdit *mmoCellHint = nullptr;
};

class TGxGridStyleDialog : public QDialog
{
public:
    explicit TGxGridStyleDialog(QWidget *AParent = nullptr);
    ~TGxGridStyleDialog() override;

    // Each runs a new dialog on AGrid and answers whether OK applied it;
    // ADefPage is the start page and afterwards the page active at closing.
    static bool Execute(TGxCustomDataGrid &AGrid, TGxCellStylePageIndex &ADefPage);
    static bool Execute(TGxCustomDataGrid &AGrid);
    // Only the pages in APages have a tab.
    static bool Execute(TGxCustomDataGrid &AGrid, TGxCellStyleDialogPages APages, TGxCellStylePageIndex &ADefPage);

    // Takes the grid's selection and its distinct columns and rows.
    void LoadSelection(TGxCustomDataGrid &AGrid);
    // Removes "其他" unless the selection is one cell or one merged region
    // (a start there then opens on the number page), and makes the start
    // page active without loading it. Answers the page made active.
    TGxCellStylePageIndex OpenOn(TGxCellStylePageIndex APage);
    // The tab of page i shows exactly when i is in APages.
    void ShowPages(TGxCellStyleDialogPages APages);
    // Makes APage active and loads it, as a user's switch does.
    void ShowPage(TGxCellStylePageIndex APage);
    TGxCellStylePageIndex ActivePage() const;
    bool IsPageVisible(TGxCellStylePageIndex APage) const;
    bool IsPageLoaded(TGxCellStylePageIndex APage) const { return FUpdatedPage[APage]; }
    // Writes the changes of every loaded page; an exception goes to the
    // sheet's exception reporter and skips the pages after it.
    void ApplyChanges();

    bool IsSelectionACell() const { return FIsSelectionACell; }
    const TGxIntList &SelectColList() const { return *FSelectColList; }
    const TGxIntList &SelectRowList() const { return *FSelectRowList; }

    QTabWidget *PageControl() const { return pgcGridFormat; }
    QPushButton *OkButton() const { return btnOK; }
    QPushButton *CancelButton() const { return btnCancel; }
    const TGxNumberControls &NumberControls() const { return FNumber; }
    // The number format code the number page has chosen.
    const QString &CurFormateStr() const { return FCurFormateStr; }
    const TGxAlignmentControls &AlignmentControls() const { return FAlign; }
    const TGxFontControls &FontControls() const { return FFont; }
    const TGxBorderControls &BorderControls() const { return FBorder; }
    // Null until the border page was loaded.
    const TGxBorderHelper *BorderHelper() const { return FGridBorderHelper.get(); }
    const TGxCellTypeControls &CellTypeControls() const { return FCellType; }
    const TGxFillControls &FillControls() const { return FFill; }
    const TGxProtectionControls &ProtectionControls() const { return FProtection; }
    const TGxOtherControls &OtherControls() const { return FOther; }
    TGxPopupPanel *ColorPopup() const { return popPnlColor; }
    TGxColorBox *ColorBoxBorder() const { return colorBoxBorder; }

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    // The attributes the user changed.
    struct TModifyFlags
    {
        bool Fingure = false, Border = false, CellType = false, BgColor = false, HornAlign = false, VertAlign = false, AutoWrap = false, ZoomToFit = false,
             MergeCell = false, FontName = false, FontShape = false, FontSize = false, FontColor = false,
             FontDeleLine = false, FontUnderLine = false, LockCell = false, HideCell = false, NotPrintCell = false,
             CellName = false, CellPostil = false, CellHint = false, CellNote = false;
    };
    using TPageLoader = void (TGxGridStyleDialog::*)();

    void CreatePages();
    void CreateNumberPage(QWidget &APage);
    void CreateNumberSubPages();
    void CreateNumberSharedControls();
    void ConnectNumberPage();
    void CreateAlignmentPage(QWidget &APage);
    void CreateFontPage(QWidget &APage);
    void CreateFontLists(QWidget &APage);
    void CreateBorderPage(QWidget &APage);
    void CreateBorderButtons(QWidget &APage);
    void CreateBorderPresets(QWidget &APage);
    void ConnectBorderPage();
    void CreateCellTypePage(QWidget &APage);
    void CreateCellTypeSubPages();
    void CreateItemControls();
    void CreateSpinControls(QWidget &APage);
    void ConnectCellTypePage();
    void CreateFillPage(QWidget &APage);
    void CreateProtectionPage(QWidget &APage);
    void CreateOtherPage(QWidget &APage);
    void CreateColorPopup();
    void ConnectAlignmentPage();
    void ConnectFontPage();
    void ConnectOtherPages();
    void FillFontList();

    // The user switched pages: the new page is read inside an update bracket.
    void LoadActivePage();
    // False when the page was read already; else marks it read.
    bool BeginPageLoad(TGxCellStylePageIndex APage);
    void LoadNumberPage();
    void LoadAlignmentPage();
    void LoadFontPage();
    void ShowFontStyle(std::uint32_t AStyleBits);
    void LoadBorderPage();
    void FillLineStyles();
    void LinkBorderButtons(bool AMultiRow, bool AMultiCol);
    void ApplyBorder();
    void LoadCellTypePage();
    void LoadCellTypeOptions(TGxCellType AKind);
    void lstCellTypeClick();
    // The preview grid's sample cell, of the kind the page shows.
    TGxCell &PreviewCell() const;
    void PreparePreviewCell(TGxCellType AKind);
    void PrepareButtonPreview();
    void PlaceItemControls(QWidget &APage, bool AColumnCount);
    void btnCellTypeRefreshClick();
    void NumberSpinClick();
    TGxCellType ActiveCellKind() const;
    int ItemColumnCount();
    void ApplyCellType();
    void ApplyCellKind(std::int32_t ACol, std::int32_t ARow, TGxCellType AKind, int AColumnCount);
    void btnLoadItemsClick();
    void btnSaveFileClick();
    void LoadFillPage();
    void LoadProtectionPage();
    void LoadOtherPage();
    void ApplyNumberFormat();
    void ApplyAlignment();
    void ApplyFont();
    void ApplyFontShape();
    void ApplyFill();
    void ApplyProtection();
    void ApplyOther();

    // Records AFlag unless the dialog is filling controls itself; answers
    // whether it was recorded.
    bool MarkModified(bool &AFlag);
    // A control handler that only marks AFlag.
    std::function<void()> Marker(bool &AFlag)
    {
        return [this, &AFlag] { MarkModified(AFlag); };
    }
    // Runs AProc with the controls' own changes not recorded.
    void Updating(const std::function<void()> &AProc);
    // Grayed when mixed; the user can leave that state but not return to it.
    static void SetCheckState(QCheckBox &ABox, bool AMixed, bool AChecked);
    // Every cell of the cross product, covered cells of merged regions
    // included; cells are made as needed.
    void ForCrossCells(const std::function<void(TGxCell &)> &AProc);
    // The cell at the first selected column and row when it exists.
    TGxCell *FirstCell() const;
    // What the selection answers for AAttrib: the current cell's real style.
    const TGxGridStyle &CurrentCellStyle(TGxStyleUsedAttrib AAttrib) const;
    bool OtherPageAllowed() const;

    // The number page; categories are the rows of lstFig_Types.
    enum TNumberKind { nkNumber, nkCurrency };
    int NumberCategory() const;
    void lstFig_TypesClick();
    void PlaceNumberControls(int ACategory);
    void RunNumberBuilder(int ACategory);
    void RunDigitBuilder();
    void UpDownDigitClick(int AStep);
    void edtDigitChange();
    void edtCustomChange();
    int Decimals() const;
    QString GetCurrencySymbol() const;
    void SelectNumberFormat(const QString &ACode);
    void ShowNumberSample(const QString &ACode);
    void BuildNumberFormats(const QString &ASymbol, const QString &APattern, const QString &ADecimal,
                            TNumberKind AKind);
    void FillNegativeList(const QString &ASymbol, const QString &APattern, const QString &ADecimal);
    void BuildNumberCategoryFormats();
    void BuildCurrencyFormats();
    void BuildAccountingFormat();
    void BuildPercentFormat();
    void BuildScientificFormat();
    void SetCodeEntries(int ACategory);
    void FillCodeList(QListWidget &AList, int ACategory);
    void ChooseListRow(const QListWidget &AList);
    void FillDateTimeFormats(int ACategory, bool ASelect);
    void FillDateFormats(bool ASelect);
    void FillTimeFormats(bool ASelect);
    void FillFractionFormats(bool ASelect);
    void FillSpecialFormats(bool ASelect);
    void ShowCustomFormat();
    void ShowNumberFormat(const QString &ACode);
    int RecogniseNumberFormat(const QString &ACode, int ADecimals);
    bool MatchCodeList(const QString &ACode, int ACategory);
    bool MatchAccounting(const QString &ACode);
    int MatchNumberVariants(const QString &ACode, int ADecimals);

    TGxGridBorderStyle GetCurrentLineStyle() const;
    void SetBorderSide(int AEntry, TGxGridBorderStyle AStyle, bool AOn, TColor AColor);
    void ToggleBorderSide(int AEntry, TGxGridBorderStyle AStyle, TColor AColor);
    void BorderPreset(std::initializer_list<int> AEntries);
    void PaintBorderPreview(QPainter &APainter);
    void PaintBorderEntry(QPainter &APainter, int AEntry, TGxGridBorderStyle AStyle, TColor AColor);
    void DrawBorderLine(QPainter &APainter, TGxGridBorderStyle AStyle, TColor AColor, QPoint AP1, QPoint AP2);

    void RefreshFontPreview();
    void ColorDropDown(TGxColorComboBox &ACombo);
    void ColorBoxBorderClick();
    void RefreshFillPreview();
    int FontListIndexOf(const QString &AName) const;

    TGxUpdateStatusController FUpdateController;
    TGxIntList *FSelectColList = nullptr;
    TGxIntList *FSelectRowList = nullptr;
    std::array<bool, GxCellStylePageCount> FUpdatedPage{};
    TModifyFlags FModify;
    // The cell-type page already wrote the wrap option.
    bool FHasSavedWrapText = false;
    bool FIsSelectionACell = false;
    bool FShown = false;
    QComboBox *FActveCombobox = nullptr;
    TGxGridSelection *FSelection = nullptr;
    TGxCustomDataGrid *FCurGrid = nullptr;

    QTabWidget *pgcGridFormat = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;
    TGxPopupPanel *popPnlColor = nullptr;
    TGxColorBox *colorBoxBorder = nullptr;
    TGxNumberControls FNumber;
    // The codes behind the rows of the list the current number category shows.
    std::array<QString, 51> FNumberFormatStrAry;
    std::array<TColor, 21> FNumberFontColorAry{};
    QString FCurFormateStr;
    // Formats the number page's samples.
    std::unique_ptr<TGxGridStyle> FGridStyle;
    TGxAlignmentControls FAlign;
    TGxFontControls FFont;
    TGxBorderControls FBorder;
    std::unique_ptr<TGxBorderHelper> FGridBorderHelper;
    // The preview's margin around its sample cells, and of its corner marks.
    int FLineDent = 8;
    int FAngleDent = 4;
    TGxCellTypeControls FCellType;
    QString FCurGridCurrentCellText;
    TGxFillControls FFill;
    TGxProtectionControls FProtection;
    TGxOtherControls FOther;
};
