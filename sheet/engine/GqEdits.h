#pragma once
// A combo box that a program hands to the grid as the editor of a cell
// (through OnGetCellEditor): it selects the item equal to the cell's text
// (adding a missing text as a new item when asked), writes its text back,
// stores a picked item at once, and leaves navigation keys to the grid
// while its list is closed. Its items draw themselves: a selected item in
// the highlight colours, the others in the control's colours.

#include "GxCellEditor.h"

#include <QtWidgets/QComboBox>

class TGqComboBox : public QComboBox, public IGxCellEditor
{
public:
    explicit TGqComboBox(QWidget *AParent = nullptr);

    static const TGxEditorClass &Class();

    bool AutoAddNewText() const { return FAutoAddNewText; }
    void SetAutoAddNewText(bool AValue) { FAutoAddNewText = AValue; }

    void BindCell(TGxCell *) override {}
    void LoadCell(TGxCell *ACell) override;
    void SaveCell(TGxCell *ACell) override;
    void CancelMode() override { hidePopup(); }

protected:
    void keyPressEvent(QKeyEvent *AEvent) override;
    // Two frames in the control's colour over the edge hide the style's border.
    void paintEvent(QPaintEvent *AEvent) override;

private:
    // The user picked an item: the host saves it into the cell at once.
    void Picked();
    bool GoesToParent(int AKey) const;

    bool FAutoAddNewText = false;
};
