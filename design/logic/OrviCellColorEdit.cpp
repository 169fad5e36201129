#include "OrviCellColorEdit.h"

#include "ColorSelectView.h"
#include "GxColorBox.h"
#include "Screen.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPixmap>

namespace OrviCellColorEditP {

QIcon ColorIcon(TColor AColor)
{
    QPixmap swatch(16, 12);
    swatch.fill(AColor == GxNoColor ? QColor(Qt::white) : plat::ToQColor(AColor));
    return QIcon(swatch);
}

QString ColorCaption(TColor AColor)
{
    return plat::ToQColor(AColor).name().toUpper();
}

} // namespace OrviCellColorEditP

TOrviCellColorEdit::TOrviCellColorEdit(QWidget *AParent) : QComboBox(AParent)
{
    addItem(QStringLiteral("自定义"));
    AddColorItem(GxNoColor, QStringLiteral("自动"), 0);
    for (const TColor color : GxColorPalette())
        AddColorItem(color, OrviCellColorEditP::ColorCaption(color), CustomIndex());
    Select(-1);
    connect(this, &QComboBox::activated, this, &TOrviCellColorEdit::Choose);
}

int TOrviCellColorEdit::AddColorItem(TColor AColor, const QString &ACaption, int AIndex)
{
    insertItem(AIndex, OrviCellColorEditP::ColorIcon(AColor), ACaption, QVariant::fromValue(uint(AColor)));
    return AIndex;
}

TColor TOrviCellColorEdit::Color() const
{
    const int index = currentIndex();
    return index >= 0 && index < CustomIndex() ? TColor(itemData(index).toUInt()) : GxNoColor;
}

void TOrviCellColorEdit::Select(int AIndex)
{
    const QSignalBlocker blocker(this);
    setCurrentIndex(AIndex);
    FChosenIndex = AIndex;
}

void TOrviCellColorEdit::SetColor(TColor AValue)
{
    int index = findData(QVariant::fromValue(uint(AValue)));
    if (index < 0 || index == CustomIndex())
        index = AddColorItem(AValue, OrviCellColorEditP::ColorCaption(AValue), CustomIndex());
    Select(index);
}

void TOrviCellColorEdit::ClearColor()
{
    Select(-1);
}

void TOrviCellColorEdit::Choose(int AIndex)
{
    if (AIndex == CustomIndex()) {
        TColorSelectView::TColor color = Color() == GxNoColor ? 0xFFFFFF : Color();
        if (!TOrviColorDlg::Execute(color)) {
            Select(FChosenIndex);
            return;
        }
        SetColor(color);
    } else {
        Select(AIndex);
    }
    if (OnChange)
        OnChange();
}
