/*
 * Fills a drop-down with named colours and keeps the entry for a custom colour last, so that its
 * index is always count() - 1. Each colour entry carries its value as a uint in the item data,
 * which Color reads and SetColor searches. A user's pick arrives through the activated signal in
 * Choose, which settles the selection and then calls OnChange. FChosenIndex remembers the last
 * settled selection, for going back when the dialog is cancelled.
 */
#include "OrviChartColorEdit.h"

#include "ColorNames.h"
#include "CommonDialogs.h"

#include <QtGui/QPixmap>

#include <iterator>
#include <optional>
#include <vector>

namespace OrviChartColorEditP {

constexpr plat::TColor StandardColors[] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                           0x808000, 0x808080, 0xC0C0C0, 0x0000FF, 0x00FF00, 0x00FFFF,
                                           0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
// The last index taken, not a count: the loop that uses it includes it.
constexpr int LastSystemColorIndex = plat::COLOR_MENUBAR;

QPixmap Swatch(plat::TColor AColor)
{
    QPixmap swatch(16, 12);
    swatch.fill(plat::ToQColor(AColor));
    return swatch;
}

} // namespace OrviChartColorEditP

TOrviChartColorEdit::TOrviChartColorEdit(QWidget *AParent, TOrviColorEditItems AItems) : QComboBox(AParent)
{
    addItem(QStringLiteral("自定义"));
    std::vector<plat::TColor> colors(std::begin(OrviChartColorEditP::StandardColors),
                                     std::end(OrviChartColorEditP::StandardColors));
    if (AItems == TOrviColorEditItems::StandardAndSystem)
        for (int index = 0; index <= OrviChartColorEditP::LastSystemColorIndex; ++index)
            colors.push_back(plat::SystemColor(plat::TSysColorIndex(index)));
    // A colour without a name is left out. The first two characters of the name are cut off, so
    // "clRed" is listed as "Red".
    for (plat::TColor color : colors)
        if (const std::optional<QString> name = plat::ColorToIdent(color))
            AddColorItem(color, name->mid(2));
    // Qt selects the first item added to an empty combo box, so the selection is cleared to start
    // with no colour, matching FChosenIndex.
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &TOrviChartColorEdit::Choose);
}

plat::TColor TOrviChartColorEdit::Color() const
{
    const int index = currentIndex();
    return index >= 0 && index < CustomIndex() ? plat::TColor(itemData(index).toUInt()) : plat::clNone;
}

// Inserting at the custom entry's index pushes that entry down by one: with it alone at 0, the new
// colour takes 0 and it moves to 1. Earlier indexes do not shift, so FChosenIndex stays valid.
int TOrviChartColorEdit::AddColorItem(plat::TColor AColor, const QString &ACaption)
{
    const int index = CustomIndex();
    insertItem(index, QIcon(OrviChartColorEditP::Swatch(AColor)), ACaption, QVariant::fromValue(uint(AColor)));
    return index;
}

void TOrviChartColorEdit::SetColor(plat::TColor AValue)
{
    int index = -1;
    if (AValue != plat::clNone) {
        index = findData(QVariant::fromValue(uint(AValue)));
        if (index < 0 || index == CustomIndex()) {
            const plat::TColor color = plat::ColorToRGB(AValue);
            // An unlisted colour is stored as plain RGB and captioned with its hex code in
            // capitals, such as "#FF8000".
            index = AddColorItem(color, plat::ToQColor(color).name().toUpper());
        }
    }
    setCurrentIndex(index);
    FChosenIndex = index;
}

void TOrviChartColorEdit::Choose(int AIndex)
{
    if (AIndex == CustomIndex()) {
        const QColor initial = HasColor() ? plat::ToQColor(Color()) : QColor(Qt::white);
        const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(initial);
        if (!chosen) {
            // Returns before OnChange, since nothing was chosen.
            setCurrentIndex(FChosenIndex);
            return;
        }
        SetColor(plat::FromQColor(*chosen));
    } else {
        setCurrentIndex(AIndex);
        FChosenIndex = AIndex;
    }
    if (OnChange)
        OnChange();
}
