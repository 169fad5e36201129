#pragma once
// The colour edit of the cell style dialog: a drop-down list of "自动" (the
// no-colour value), the grid's 56-colour palette and "自定义", which asks
// the colour dialog (TOrviColorDlg) for any other colour; a colour not in
// the palette is listed before "自定义". Nothing selected shows no colour.
// OnChange fires when the user picks a colour; setting one by code, or
// clearing, fires nothing.

#include "GxStyleRecord.h"

#include <QtWidgets/QComboBox>

#include <functional>

class TOrviCellColorEdit : public QComboBox
{
public:
    explicit TOrviCellColorEdit(QWidget *AParent = nullptr);

    // The no-colour value when "自动" or nothing is selected.
    TColor Color() const;
    void SetColor(TColor AValue);
    void ClearColor();
    // What a pick of the item at AIndex does; a cancelled dialog keeps the
    // previous choice and fires nothing.
    void Choose(int AIndex);

    std::function<void()> OnChange;

private:
    int CustomIndex() const { return count() - 1; }
    int AddColorItem(TColor AColor, const QString &ACaption, int AIndex);
    void Select(int AIndex);

    int FChosenIndex = -1;
};
