#pragma once
// Slim scroll bars over a grid whose own bars are hidden: a thin rounded
// thumb along the right edge and one along the bottom edge. The grid tells
// the bars its scroll information through its event sink; a bar scrolls the
// grid by handing it WM_VSCROLL or WM_HSCROLL with SB_THUMBPOSITION through
// the grid's message dispatch, at once.
//
// A bar is a child widget of the grid (no native window) painted with
// QPainter. Along the bar, pixels map linearly onto the scroll range; the
// thumb is the page's share of the bar, at least 10 pixels. A press beside
// the thumb pages towards the pointer every 300 ms with steps of 1, 2, 4...
// pixels until the thumb's centre reaches it. Main thread only.

#include <GxGridEventSink.h>
#include <Screen.h>
#include <Window.h>

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTimer;
class TGxCustomGrid;

enum class THVScrollBarType { Horz, Vert };

class THVScrollBar : public QWidget
{
public:
    static constexpr plat::TColor DefNormalColor = 0xA9A9A9;
    static constexpr plat::TColor DefClickColor = 0x7B8B6B;
    static constexpr int BarSize = 7;
    static constexpr int BarMargin = 3;

    explicit THVScrollBar(THVScrollBarType AType);
    ~THVScrollBar() override;

    // The bar becomes a child of the grid, which it scrolls.
    void Attach(TGxCustomGrid &AGrid);
    // Minimum, maximum, page and (when the mask has SIF_POS) position. A
    // page at least as long as the range hides the bar.
    void SetScrollInfo(const TScrollInfo &AInfo);

    THVScrollBarType Type() const { return FType; }
    plat::TColor ThumbNormalColor() const { return FNormal; }
    plat::TColor ThumbClickColor() const { return FClick; }
    // Each repaints a visible bar when the colour changes.
    void SetThumbNormalColor(plat::TColor AValue);
    void SetThumbClickColor(plat::TColor AValue);
    // The thumb's extent along the bar, in pixels.
    int ThumbTop() const { return FThumbTop; }
    int ThumbBottom() const { return FThumbBottom; }

protected:
    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;

private:
    void Layout();
    int Along(const QMouseEvent &AEvent) const;
    int ThumbLength() const { return FThumbBottom - FThumbTop; }
    // True when the thumb went all the way to APos.
    bool MoveThumbTo(int APos);
    void ScrollGrid();
    void PageTick();

    THVScrollBarType FType;
    QTimer *FTimer;
    QPointer<TGxCustomGrid> FGrid;
    int FMin = 0;
    int FLen = 0;
    int FPos = 0;
    int FPageSize = 0;
    int FThumbTop = 0;
    int FThumbBottom = 0;
    int FSize = 0;
    int FMousePos = 0;
    plat::UINT FScrollPos = 0;
    int FStep = 1;
    plat::TColor FNormal = DefNormalColor;
    plat::TColor FClick = DefClickColor;
    bool FDown = false;
};

// The two bars of one grid, placed as the class library aligned them: the
// horizontal bar along the bottom (7 pixels high, 3 above the edge), the
// vertical one along the right (7 wide, 3 from the edge) above a visible
// horizontal bar. The grid owns the bars; this object hears the grid's
// scroll information, and must go before the grid does.
class TOrviGridScrollBar : public QObject, public IGxGridEventSink
{
public:
    explicit TOrviGridScrollBar(TGxCustomGrid &AGrid);
    ~TOrviGridScrollBar() override;

    THVScrollBar &Horz() const { return *FHorz; }
    THVScrollBar &Vert() const { return *FVert; }
    // Both bars.
    void SetThumbNormalColor(plat::TColor AValue);
    void SetThumbClickColor(plat::TColor AValue);

    // IGxGridEventSink: bar 1 is the vertical one.
    void ScrollInfoChanged(TGxCustomGrid *Sender, std::int32_t ABar, std::int32_t AReserved,
                           const TScrollInfo &AScrollInfo) override;
    void CellValueChanged(TGxCustomGrid *, TGxCell *) override {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void Realign();
    std::shared_ptr<IGxGridEventSink> SinkRef();

    QPointer<TGxCustomGrid> FControl;
    QPointer<THVScrollBar> FHorz;
    QPointer<THVScrollBar> FVert;
};
