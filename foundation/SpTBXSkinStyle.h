#pragma once
// Paints tool bars, menus and tab bars with the skin that the skin manager
// has selected; everything else, and everything while no skin is
// registered, the base style paints.

#include <QtWidgets/QProxyStyle>

class TSpTBXSkinOptions;

class TSpTBXSkinStyle : public QProxyStyle
{
public:
    // Takes ABaseStyle (the application's default style when null).
    explicit TSpTBXSkinStyle(QStyle *ABaseStyle = nullptr);

    void drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                       const QWidget *AWidget = nullptr) const override;
    void drawControl(ControlElement AElement, const QStyleOption *AOption, QPainter *APainter,
                     const QWidget *AWidget = nullptr) const override;

private:
    bool PaintPrimitive(const TSpTBXSkinOptions &ASkin, PrimitiveElement AElement, const QStyleOption &AOption,
                        QPainter &APainter, const QWidget *AWidget) const;
    bool PaintControl(const TSpTBXSkinOptions &ASkin, ControlElement AElement, const QStyleOption &AOption,
                      QPainter &APainter, const QWidget *AWidget) const;
    void PaintMenuBarItem(const TSpTBXSkinOptions &ASkin, const QStyleOption &AOption, QPainter &APainter) const;
};
