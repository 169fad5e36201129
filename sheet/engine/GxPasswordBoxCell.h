#pragma once
// The password cell: shows an asterisk for each character, stores what is
// typed as text (never as a number), never lets its value be copied, and
// edits through the grid's one password editor, shared by all its
// password cells.

#include "GxCellMaskEdit.h"
#include "GxStdCells.h"

class TGxPasswordBoxCell : public TGxBaseEditCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 16; }
    QString FormatDisplayText(bool ADisplayText, TColor &AColor) const override;
    // Dropped with goCellNotMaintainData.
    void SetInputText(const QString &AText) override;
    bool CanCopyValue() const override { return false; }
    // The grid's custom editor for the cell, else its password editor.
    QWidget *GetEditorControl() override;
};

// The grid's password editor: its mask edit echoing "*".
class TGxPasswordMaskEdit : public TGxCellMaskEdit
{
public:
    explicit TGxPasswordMaskEdit(QWidget *AParent = nullptr);

    static const TGxEditorClass &Class();
};
