#pragma once
// The colour edit of the chart editors: a drop-down list of the sixteen
// standard colours (with the named system colours where asked for) and
// "自定义", which asks the colour dialog (plat::Dialogs()) for any other
// colour. Colours are listed by the class library's names without "cl". Nothing selected is the none
// colour (clNone). OnChange fires when the user picks a colour; setting one
// by code fires nothing.

#include "Screen.h"

#include <QtWidgets/QComboBox>

#include <functional>

enum class TOrviColorEditItems { Standard, StandardAndSystem };

class TOrviChartColorEdit : public QComboBox
{
public:
    explicit TOrviChartColorEdit(QWidget *AParent = nullptr,
                                 TOrviColorEditItems AItems = TOrviColorEditItems::Standard);

    plat::TColor Color() const;
    bool HasColor() const { return Color() != plat::clNone; }
    // A colour that is not listed is listed before "自定义"; clNone selects nothing.
    void SetColor(plat::TColor AValue);
    // What a pick of the item at AIndex does: "自定义" asks the colour
    // dialog starting at the current colour, and a cancelled dialog keeps it.
    void Choose(int AIndex);

    std::function<void()> OnChange;

private:
    int CustomIndex() const { return count() - 1; }
    int AddColorItem(plat::TColor AColor, const QString &ACaption);

    int FChosenIndex = -1;
};
