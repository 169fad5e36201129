#pragma once
// The colour picker of the format-cells dialog: an optional "Auto" button
// above a 56-colour palette of 8 columns, 5 rows, a 7-pixel gap and 2 more
// rows. A press picks the colour under the point; Auto answers the
// no-colour value 0x1FFFFFFF. Main thread only.

#include "GxStyleRecord.h"

#include <QtWidgets/QWidget>

#include <array>
#include <functional>

inline constexpr int GxPaletteSize = 56;
inline constexpr TColor GxNoColor = 0x1FFFFFFF;
// The process-wide palette (0x00BBGGRR), row by row.
const std::array<TColor, GxPaletteSize> &GxColorPalette();

class TGxColorBox : public QWidget
{
public:
    static constexpr int AutoIndex = -1;
    static constexpr int NoCellIndex = -2;

    explicit TGxColorBox(QWidget *AParent = nullptr);

    // -1 for the Auto button, 0..55 for a palette cell, -2 for gaps and
    // margins (client pixels).
    int HitTest(int X, int Y) const;
    int ActiveIndex() const { return FActive; }
    // Below -1 ignored; above 55 selects Auto; a change fires OnChange.
    void SetActiveIndex(int AValue);
    // The active cell's colour, 0x1FFFFFFF for Auto.
    TColor ActiveColor() const;
    // The first cell of that colour, else Auto.
    void SetActiveColor(TColor AValue);
    bool ShowAuto() const { return FAuto; }
    // Grows or shrinks the box by the Auto row, except while loading.
    void SetShowAuto(bool AValue);
    bool Global() const { return FGlobal; }
    // True copies the process-wide palette into the box's own colours.
    void SetGlobal(bool AValue);
    // While the owner restores stored settings no size follows ShowAuto.
    void SetLoading(bool AValue) { FLoading = AValue; }

    std::function<void()> OnChange;
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;

private:
    struct TLayout;
    TLayout Layout(int ACellHeightSlack) const;
    int AutoHeight() const;
    QRect AutoRect() const;
    TColor CellColor(int AIndex) const;

    bool FGlobal = true;
    std::array<TColor, GxPaletteSize> FColors{};
    bool FAuto = true;
    int FActive = AutoIndex;
    bool FLoading = false;
};
