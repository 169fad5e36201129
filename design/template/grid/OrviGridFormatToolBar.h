#pragma once
// The formatting tool bar of the title dialogs (sheet settings and the grid
// outline): font and size boxes, bold, italic, underline, the six
// alignments, lock, wrap, merge and split, and the fill and font colour
// buttons with their colour popup. Every command acts on the selection of
// the grid it is given (the title grid of the active page); with no grid the
// commands do nothing and no action shows checked. Which buttons exist and
// show depends on the dialog: lock exists only in the outline, wrap and
// the font colour show only there, the fill button never shows.
// Main thread only.

#include <QtWidgets/QToolBar>

#include <cstdint>
#include <utility>
#include <vector>

class QAction;
class QComboBox;
class TGxColorBox;
class TGxColorToolButton;
class TGxCustomDataGrid;
class TGxPopupPanel;
class TGxToolButton;

enum TOrviFormatToolBarKind : std::uint8_t { ftkSheetSetting, ftkGridOutlook };

class TOrviGridFormatToolBar : public QToolBar
{
public:
    explicit TOrviGridFormatToolBar(TOrviFormatToolBarKind AKind, QWidget *AParent = nullptr);

    TGxCustomDataGrid *Grid() const { return FGrid; }
    // The grid the commands act on (borrowed; null for none); the boxes and
    // actions follow its current cell.
    void SetGrid(TGxCustomDataGrid *AGrid);
    // The boxes and actions follow AGrid's current cell and selection while
    // it is the bar's grid (takes the grid's current-changed and
    // selection-change events).
    void Follow(TGxCustomDataGrid &AGrid);
    // Fills the font box with the installed fonts when it is empty.
    void FillFonts();
    // The font box selects the current cell's font (no entry when it is not
    // listed) and the size box shows its size.
    void CurrentCellChanged();
    // Each checkable action is checked from the current cell.
    void UpdateActions();

    QComboBox *FontBox() const { return cbbFonts; }
    QComboBox *FontSizeBox() const { return cbbFontSize; }

private:
    struct TFormatAction;

    void CreateFontBoxes();
    void CreateActions(TOrviFormatToolBarKind AKind);
    void CreateColorButtons(TOrviFormatToolBarKind AKind);
    QAction *AddFormatAction(const TFormatAction &AEntry);
    void RunCommand(const TFormatAction &AEntry, bool AChecked);
    void FontSizeTextChanged(const QString &AText);
    void ColorDropDown(TGxToolButton *AButton);
    void ColorPopupClosed();

    TGxCustomDataGrid *FGrid = nullptr;
    bool FUpdating = false;
    QComboBox *cbbFonts = nullptr;
    QComboBox *cbbFontSize = nullptr;
    TGxColorToolButton *btnBackColor = nullptr;
    TGxColorToolButton *btnTextColor = nullptr;
    TGxPopupPanel *PopupPanel = nullptr;
    TGxColorBox *ColorBox = nullptr;
    TGxToolButton *FColorCaller = nullptr;
    std::vector<std::pair<QAction *, const TFormatAction *>> FCheckable;
};
