#pragma once
// The list that a combo cell drops down: a frameless, top-most list window
// that never takes the activation, with a grey shadow strip along its right
// and bottom edges. It shows the values of its combo items in rows of 22
// pixels, the hot (or selected) row filled light grey, and follows the
// pointer. The cell owns it and runs the modal loop around it.

#include "GxComboItems.h"

#include <QtWidgets/QListWidget>

#include <memory>

class TGxComboBoxCell;
class TGxPopupShadows;

class TPopupListBox : public QListWidget
{
public:
    static constexpr int ItemHeight = 22;

    TPopupListBox(TGxComboBoxCell &ACell, QWidget *AOwner);
    ~TPopupListBox() override;

    TGxComboBoxCell &Cell() const { return FCell; }
    TGxComboItems &ComboItems() { return FComboItems; }
    // Rows shown at most; 0 or less shows every row.
    int DropDownRows() const { return FDropDownRows; }
    void SetDropDownRows(int AValue) { FDropDownRows = AValue; }

    // Fills the rows, sizes and places the list under the cell's button
    // (above it near the screen's bottom) and shows it with its shadows.
    void ShowPopup();
    // Hides list and shadows without activating anything.
    void HideDropList();
    // The row under a screen point; -1 for none.
    int RowAt(const QPoint &AGlobal) const;
    void SelectAt(const QPoint &AGlobal);
    // One row up (-1) or down (1), wrapping; from none, up gives the last.
    void MoveSelection(int AStep);
    const TGxPopupShadows &Shadows() const { return *FShadows; }

protected:
    void mouseMoveEvent(QMouseEvent *AEvent) override;

private:
    int PopupWidth() const;

    TGxComboBoxCell &FCell;
    int FDropDownRows = 0;
    TGxComboStringList FComboItems;
    std::unique_ptr<TGxPopupShadows> FShadows;
};
