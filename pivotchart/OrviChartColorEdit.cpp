#include "OrviChartColorEdit.h"

#include "CommonDialogs.h"

#include <QtGui/QPixmap>

namespace OrviChartColorEditP {

struct TStandardColor
{
    plat::TColor Color;
    const char16_t *Caption;
};

constexpr TStandardColor StandardColors[] = {
    {0x000000, u"黑色"}, {0x000080, u"栗色"}, {0x008000, u"绿色"}, {0x008080, u"橄榄色"},
    {0x800000, u"深蓝色"}, {0x800080, u"紫色"}, {0x808000, u"蓝绿色"}, {0x808080, u"灰色"},
    {0xC0C0C0, u"银色"}, {0x0000FF, u"红色"}, {0x00FF00, u"亮绿色"}, {0x00FFFF, u"黄色"},
    {0xFF0000, u"蓝色"}, {0xFF00FF, u"紫红色"}, {0xFFFF00, u"浅绿色"}, {0xFFFFFF, u"白色"},
};

QPixmap Swatch(plat::TColor AColor)
{
    QPixmap swatch(16, 12);
    swatch.fill(plat::ToQColor(AColor));
    return swatch;
}

} // namespace OrviChartColorEditP

TOrviChartColorEdit::TOrviChartColorEdit(QWidget *AParent) : QComboBox(AParent)
{
    addItem(QStringLiteral("自定义"));
    for (const auto &standard : OrviChartColorEditP::StandardColors)
        AddColorItem(standard.Color, QString::fromUtf16(standard.Caption));
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &TOrviChartColorEdit::Choose);
}

plat::TColor TOrviChartColorEdit::Color() const
{
    const int index = currentIndex();
    return index >= 0 && index < CustomIndex() ? plat::TColor(itemData(index).toUInt()) : plat::clNone;
}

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
        const plat::TColor color = plat::ColorToRGB(AValue);
        index = findData(QVariant::fromValue(uint(color)));
        if (index < 0 || index == CustomIndex())
            index = AddColorItem(color, plat::ToQColor(color).name().toUpper());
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
