#pragma once
// The image cell: its value is the index of an image of the grid's image
// list, and it shows that image and no text. Numbers round to an index, a
// text counts only when it is a decimal integer, Booleans and date-times
// are ignored; an index set directly becomes the value too.

#include "GxCell.h"

class TGxImageCell : public TGxCell
{
public:
    static const TGxCellClass &Class();

    std::int32_t GetCellType() const override { return 8; }
    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;

    long double GetAsFloat() const override { return GetImageIndex(); }
    std::int32_t GetAsInteger() const override { return GetImageIndex(); }
    QString GetAsString() const override { return QString::number(GetImageIndex()); }
    bool GetAsBoolean() const override { return GetImageIndex() >= 0; }
    double GetAsDateTime() const override { return 0; }
    QVariant GetValue() const override;

    void SetAsFloat(long double AValue) override;
    void SetAsInteger(std::int32_t AValue) override;
    void SetAsString(const QString &AValue) override;
    void SetAsBoolean(bool) override {}
    void SetAsDateTime(double) override {}
    void SetValue(const QVariant &AValue) override;
    void ImageIndexChanged() override;
};
