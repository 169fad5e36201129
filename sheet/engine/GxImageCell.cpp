#include "GxImageCell.h"

#include <QtCore/QVariant>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const TGxCellClassOf<TGxImageCell> GxImageCellClass(QStringLiteral("TGxImageCell"));

} // namespace

const TGxCellClass &TGxImageCell::Class()
{
    return GxImageCellClass;
}

void TGxImageCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    PaintImage(ACanvas, ARect);
}

QVariant TGxImageCell::GetValue() const
{
    return QVariant(GetImageIndex());
}

void TGxImageCell::SetAsFloat(long double AValue)
{
    if (std::isnan(AValue))
        return;
    const long double rounded = std::nearbyint(std::clamp<long double>(AValue, INT32_MIN, INT32_MAX));
    SetAsInteger(std::int32_t(rounded));
}

void TGxImageCell::SetAsInteger(std::int32_t AValue)
{
    TGxCell::SetAsInteger(AValue);
    SetImageIndex(AValue);
}

void TGxImageCell::SetAsString(const QString &AValue)
{
    bool isInteger = false;
    const std::int32_t index = AValue.toInt(&isInteger);
    if (isInteger)
        SetAsInteger(index);
}

void TGxImageCell::SetValue(const QVariant &AValue)
{
    SetAsInteger(AValue.toInt());
}

// The value follows an index set directly (SetAsInteger already stored it).
void TGxImageCell::ImageIndexChanged()
{
    if (ValueType() != zvtInteger || TGxCell::GetAsInteger() != GetImageIndex())
        TGxCell::SetAsInteger(GetImageIndex());
}
