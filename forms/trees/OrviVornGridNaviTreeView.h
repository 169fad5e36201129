#pragma once
// The navigation tree: a tree view drawn like a menu. The current row is
// painted with the active-row style (a framed gradient by default, with an
// optional grip bar), the row under the mouse with the hover colour, rows
// of parent nodes with the parent-node colour and the others with the
// plain-row style. Expand marks are triangles, shown only while the mouse
// is over the tree or it has the focus. The view owns its four styles.
//
// The styles live in the namespace of their unit: the grid XML document has
// a style class of the same name.

#include "VornTreeView.h"

#include <QtGui/QFont>

#include <memory>

namespace OrviVornGridNaviTreeView {

// The look of one kind of row.
class TOrviGridStyle
{
public:
    TOrviGridStyle() = default;
    virtual ~TOrviGridStyle() = default;
    TOrviGridStyle(const TOrviGridStyle &) = delete;
    TOrviGridStyle &operator=(const TOrviGridStyle &) = delete;

    virtual void Assign(const TOrviGridStyle &ASource);

    TColor BgColor() const { return FBgColor; }
    // Also turns the gradient off.
    virtual void SetBgColor(TColor AValue);
    // Each setter also stops inheriting that part of the grid's font.
    void SetFontColor(TColor AValue);
    void SetFontSize(int AValue);
    void SetFontName(const QString &AValue);
    void UseDefFont();
    // Applies the parts that are not inherited.
    void UpdateFont(QFont &AFont, TColor &AFontColor) const;

    bool UseParentFontColor() const { return FUseParentFontColor; }
    bool UseParentFontSize() const { return FUseParentFontSize; }
    bool UseParentFontName() const { return FUseParentFontName; }
    TColor FontColor() const { return FFontColor; }
    int FontSize() const { return FFontSize; }
    const QString &FontName() const { return FFontName; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor AValue) { FBorderColor = AValue; }
    bool UseGradientBg() const { return FUseGradientBg; }
    void SetUseGradientBg(bool AValue) { FUseGradientBg = AValue; }
    TColor StartGradientColor() const { return FStartGradientColor; }
    void SetStartGradientColor(TColor AValue) { FStartGradientColor = AValue; }
    TColor EndGradientColor() const { return FEndGradientColor; }
    void SetEndGradientColor(TColor AValue) { FEndGradientColor = AValue; }

    // The background or the framed gradient over ARect.
    void Paint(QPainter &APainter, const QRect &ARect) const;

private:
    bool FUseParentFontColor = true;
    bool FUseParentFontSize = true;
    bool FUseParentFontName = true;
    int FFontSize = 9;
    QString FFontName;
    TColor FFontColor = 0;
    TColor FBgColor = 0xFFFFFF;
    TColor FBorderColor = 0;
    bool FUseGradientBg = false;
    TColor FStartGradientColor = 0xFFFFFF;
    TColor FEndGradientColor = 0xFFFFFF;
};

// The current row's style, with a grip bar at the row's left edge.
class TOrviActiveRowStyle : public TOrviGridStyle
{
public:
    void Assign(const TOrviGridStyle &ASource) override;

    TColor GripColor() const { return FGripColor; }
    void SetGripColor(TColor AValue) { FGripColor = AValue; }
    bool IsShowGripColor() const { return FIsShowGripColor; }
    void SetIsShowGripColor(bool AValue) { FIsShowGripColor = AValue; }

private:
    TColor FGripColor = 0;
    bool FIsShowGripColor = false;
};

} // namespace OrviVornGridNaviTreeView

class TOrviVornGridNaviTreeView;

class TOrviNaviTreeCell : public TGxTreeViewCell
{
public:
    static const TGxCellClass &Class();

    void DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override;
    void DrawExpandBox(TGxCanvas &ACanvas, const QPoint &ACenter, bool AExpanded) override;

protected:
    // The row's background, painted before the tree part, the icon and the
    // caption; ACoord.y() is the row.
    virtual void DrawRowBackground(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord);
    TOrviVornGridNaviTreeView &View() const;
    bool IsCurrentRow() const;
    bool IsHoverRow() const;

private:
    const OrviVornGridNaviTreeView::TOrviGridStyle &FontStyle(const TGxTreeNode &ANode) const;
    void DrawIcon(TGxCanvas &ACanvas, QRect &ARect, TGxTreeNode &ANode) const;
    void DrawCaption(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode) const;
};

class TOrviVornGridNaviTreeView : public TVornTreeView
{
public:
    using TOrviGridStyle = OrviVornGridNaviTreeView::TOrviGridStyle;
    using TOrviActiveRowStyle = OrviVornGridNaviTreeView::TOrviActiveRowStyle;

    explicit TOrviVornGridNaviTreeView(QWidget *AOwner = nullptr);
    ~TOrviVornGridNaviTreeView() override;

    // A tree filling AParent, background RGB(236,241,250), not editable.
    static TOrviVornGridNaviTreeView *CreateDef(QWidget &AParent);

    // The grid's and the control's background.
    void SetBgColor(TColor AValue);
    TColor HotTrackColor() const { return FHotTrackStyle->BgColor(); }
    void SetHotTrackColor(TColor AValue);
    TColor ParentNodeColor() const { return FParentNodeStyle->BgColor(); }
    void SetParentNodeColor(TColor AValue);
    bool IsSelectedBold() const { return FIsSelectBold; }
    void SetIsSelectedBold(bool AValue);
    // The current row keeps the active look under the mouse.
    bool PriorityDrawActiveRow() const { return FPriorityDrawActiveRow; }
    void SetPriorityDrawActiveRow(bool AValue);
    bool IsMouseHot() const { return FIsMouseHot; }

    TOrviActiveRowStyle &ActiveRowStyle() const { return *FActiveRowStyle; }
    TOrviGridStyle &NotActiveRowStyle() const { return *FNotActiveRowStyle; }
    TOrviGridStyle &ParentNodeStyle() const { return *FParentNodeStyle; }
    TOrviGridStyle &HotTrackStyle() const { return *FHotTrackStyle; }

    void DoCellMouseEnter(TGxCell &ACell) override;
    void DoCellMouseLeave(TGxCell &ACell) override;

protected:
    void enterEvent(QEnterEvent *AEvent) override;
    void leaveEvent(QEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;

private:
    void SetMouseHot(bool AValue);

    bool FIsMouseHot = false;
    bool FIsSelectBold = false;
    bool FPriorityDrawActiveRow = true;
    std::unique_ptr<TOrviActiveRowStyle> FActiveRowStyle;
    std::unique_ptr<TOrviGridStyle> FNotActiveRowStyle;
    std::unique_ptr<TOrviGridStyle> FParentNodeStyle;
    std::unique_ptr<TOrviGridStyle> FHotTrackStyle;
};

// A drop-down form of matches: at least 300 x 150 (400 x 200 at first),
// Tahoma 8 on the button face, AGrid (a child of AForm) filling it with the
// look of a list of matches: no fixed cells, tree indent 30, light grey rows
// whose current and hovered row are almost white without a grip bar, the
// parent-node colour the list's own, Excel 2010 style without tree lines,
// and the current row drawn as any other under the mouse.
void InitNaviDropList(QWidget &AForm, TOrviVornGridNaviTreeView &AGrid);
