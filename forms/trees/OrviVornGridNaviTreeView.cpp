/*
 * Draws a tree grid as a flat navigation menu. A tree cell paints its row background, then lets
 * the tree cell class draw the indentation part, then adds icon and caption, taking colours and
 * fonts from four style objects owned by the view. The cell asks the view at paint time which row
 * is current, which is under the mouse and whether the mouse is over the tree, so the view's event
 * handlers mainly request repaints. The styles hold no link to the view: a change made straight on
 * a style shows only at the next repaint.
 */
#include "OrviVornGridNaviTreeView.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxFixedCellStyle.h"
#include "GxTreeNode.h"
#include "ImageList.h"
#include "Screen.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtGui/QPolygon>
#include <QtWidgets/QLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

// Red goes into the lowest byte and blue into the third: (236, 241, 250) gives 0xFAF1EC. Each part
// must lie between 0 and 255, because a larger one would spill into its neighbour.
constexpr TColor NaviColor(int ARed, int AGreen, int ABlue)
{
    return TColor(ARed | (AGreen << 8) | (ABlue << 16));
}

// Widths in pixels. With a 16 pixel icon the caption starts 2 + 16 + 4 + 5 = 27 pixels right of
// the indentation, without one just 5.
constexpr int NaviGripWidth = 7, NaviCaptionGap = 5, NaviIconGap = 2, NaviIconTextGap = 4;
constexpr int NaviDefaultRowHeight = 30;
constexpr TColor NaviDefBgColor = NaviColor(236, 241, 250);
constexpr TColor NaviInnerFrameColor = NaviColor(235, 244, 253);
constexpr TColor NaviDropListColor = NaviColor(240, 240, 240);
constexpr TColor NaviDropCurrentColor = NaviColor(252, 253, 254);
constexpr int NaviDropTreeIndent = 30;

} // namespace

namespace OrviVornGridNaviTreeView {

// Copies the inherit flags along with the values, so an inherited font part stays inherited. The
// fields are set directly because the setters would clear the flags just copied.
void TOrviGridStyle::Assign(const TOrviGridStyle &ASource)
{
    FUseParentFontColor = ASource.FUseParentFontColor;
    FUseParentFontSize = ASource.FUseParentFontSize;
    FUseParentFontName = ASource.FUseParentFontName;
    FFontSize = ASource.FFontSize;
    FFontName = ASource.FFontName;
    FFontColor = ASource.FFontColor;
    FBgColor = ASource.FBgColor;
    FBorderColor = ASource.FBorderColor;
    FUseGradientBg = ASource.FUseGradientBg;
    FStartGradientColor = ASource.FStartGradientColor;
    FEndGradientColor = ASource.FEndGradientColor;
}

// The gradient colours and the border are kept, so SetUseGradientBg(true) brings the former
// gradient back.
void TOrviGridStyle::SetBgColor(TColor AValue)
{
    FBgColor = AValue;
    FUseGradientBg = false;
}

void TOrviGridStyle::SetFontColor(TColor AValue)
{
    FFontColor = AValue;
    FUseParentFontColor = false;
}

void TOrviGridStyle::SetFontSize(int AValue)
{
    FFontSize = AValue;
    FUseParentFontSize = false;
}

void TOrviGridStyle::SetFontName(const QString &AValue)
{
    FFontName = AValue;
    FUseParentFontName = false;
}

// Only the flags change. The stored colour, size and name remain but UpdateFont passes over them.
void TOrviGridStyle::UseDefFont()
{
    FUseParentFontColor = FUseParentFontSize = FUseParentFontName = true;
}

// The arguments come in holding the grid's font and colour, and inherited parts stay as they came.
// The size is in points, so DrawCaption calls this before it scales the font to pixels.
void TOrviGridStyle::UpdateFont(QFont &AFont, TColor &AFontColor) const
{
    if (!FUseParentFontColor)
        AFontColor = FFontColor;
    if (!FUseParentFontSize)
        AFont.setPointSize(FFontSize);
    if (!FUseParentFontName)
        AFont.setFamily(FFontName);
}

void TOrviGridStyle::Paint(QPainter &APainter, const QRect &ARect) const
{
    if (!FUseGradientBg) {
        TGxCanvasHelper::FillRect(APainter, ARect, FBgColor);
        return;
    }
    // In a 100 x 30 row the border takes the outermost ring of pixels, the light frame the next
    // ring, and the gradient the remaining 96 x 26. The extra -1 is there because drawRect with a
    // one-pixel pen covers one pixel more than the rectangle's width and height.
    APainter.save();
    APainter.setBrush(Qt::NoBrush);
    APainter.setPen(plat::ToQColor(FBorderColor));
    APainter.drawRect(ARect.adjusted(0, 0, -1, -1));
    APainter.setPen(plat::ToQColor(NaviInnerFrameColor));
    APainter.drawRect(ARect.adjusted(1, 1, -2, -2));
    APainter.restore();
    TGxCanvasHelper::PaintGradient(APainter, ARect.adjusted(2, 2, -2, -2), FStartGradientColor, FEndGradientColor);
}

// Accepts a plain style too: the grip fields then keep their present values, since only another
// active-row style has any to give.
void TOrviActiveRowStyle::Assign(const TOrviGridStyle &ASource)
{
    TOrviGridStyle::Assign(ASource);
    if (const auto *active = dynamic_cast<const TOrviActiveRowStyle *>(&ASource)) {
        FGripColor = active->FGripColor;
        FIsShowGripColor = active->FIsShowGripColor;
    }
}

} // namespace OrviVornGridNaviTreeView

using OrviVornGridNaviTreeView::TOrviGridStyle;

namespace {

// Switches the style to gradient mode. A later SetBgColor on it ends that mode, which is how
// InitNaviDropList gets flat rows.
void SetGradient(TOrviGridStyle &AStyle, TColor AStart, TColor AEnd, TColor ABorder)
{
    AStyle.SetUseGradientBg(true);
    AStyle.SetStartGradientColor(AStart);
    AStyle.SetEndGradientColor(AEnd);
    AStyle.SetBorderColor(ABorder);
}

} // namespace

const TGxCellClass &TOrviNaviTreeCell::Class()
{
    static const TGxCellClassOf<TOrviNaviTreeCell> cellClass(QStringLiteral("TOrviNaviTreeCell"));
    return cellClass;
}

// The cast is unchecked, so the cell must sit in a navigation tree. DrawContent tests that before
// it calls the helpers that rely on it.
TOrviVornGridNaviTreeView &TOrviNaviTreeCell::View() const
{
    return static_cast<TOrviVornGridNaviTreeView &>(Grid());
}

bool TOrviNaviTreeCell::IsCurrentRow() const
{
    return View().CurRow() == GetRow();
}

bool TOrviNaviTreeCell::IsHoverRow() const
{
    return View().HotTrackRow() == GetRow();
}

// The row first, then the tree part of the cell as the tree view draws it
// (its expand mark is ours), then the icon and the caption.
void TOrviNaviTreeCell::DrawContent(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord)
{
    TGxTreeNode *node = TreeNode();
    // A cell without a node, or in another kind of grid, falls back to the plain tree-view
    // drawing.
    if (!node || !dynamic_cast<TOrviVornGridNaviTreeView *>(&Grid())) {
        TGxTreeViewCell::DrawContent(ACanvas, ARect, ACoord);
        return;
    }
    QPainter &painter = ACanvas.Painter();
    painter.save();
    painter.setClipRect(ARect, Qt::IntersectClip);
    DrawRowBackground(ACanvas, ARect, ACoord);
    // Splits the cell at the text indent: for a cell from 0 to 199 and an indent of 40, the tree
    // part gets 0 to 39 and the rest begins at 40. An indent wider than the cell is capped at
    // right + 1, which leaves the rest empty.
    QRect rest = ARect;
    rest.setLeft(std::min(ARect.right() + 1, ARect.left() + CalcTextIndent()));
    QRect lines = ARect;
    lines.setRight(rest.left() - 1);
    // Skips the direct base class on purpose of drawing: TGxTreeViewCell would add its own icon
    // and highlighted caption, which are drawn differently below.
    TGxTreeCell::DrawContent(ACanvas, lines, ACoord);
    // Must precede DrawCaption, because it moves the left edge of the rest past the icon.
    DrawIcon(ACanvas, rest, *node);
    DrawCaption(ACanvas, rest, *node);
    painter.restore();
}

// Picks one background. A current row with priority is active; otherwise hover wins, then a row
// that is not current gets the parent colour or the plain style. A current row without priority
// and without the mouse falls through to the active look. The node is used unchecked, as
// DrawContent has tested it.
void TOrviNaviTreeCell::DrawRowBackground(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &)
{
    QPainter &painter = ACanvas.Painter();
    const TGxTreeNode &node = *TreeNode();
    const TOrviVornGridNaviTreeView &view = View();
    const bool current = IsCurrentRow(), hover = IsHoverRow();
    if (!current || !view.PriorityDrawActiveRow()) {
        if (hover) {
            TGxCanvasHelper::FillRect(painter, ARect, view.HotTrackColor());
            return;
        }
        if (!current) {
            if (node.HasChildren())
                TGxCanvasHelper::FillRect(painter, ARect.adjusted(-1, -1, 1, 1), view.ParentNodeColor());
            else
                view.NotActiveRowStyle().Paint(painter, ARect);
            return;
        }
    }
    const auto &active = view.ActiveRowStyle();
    active.Paint(painter, ARect);
    // Painted after the style so that the bar lies over the row's left 7 pixels.
    if (active.IsShowGripColor())
        TGxCanvasHelper::FillRect(painter, QRect(ARect.left(), ARect.top(), NaviGripWidth, ARect.height()),
                                  active.GripColor());
}

// The current row beats the hovered one here whatever PriorityDrawActiveRow says. With that flag
// off, a current row under the mouse has the hover background but the active row's font.
const TOrviGridStyle &TOrviNaviTreeCell::FontStyle(const TGxTreeNode &ANode) const
{
    const TOrviVornGridNaviTreeView &view = View();
    if (IsCurrentRow())
        return view.ActiveRowStyle();
    if (IsHoverRow())
        return view.HotTrackStyle();
    return ANode.HasChildren() ? view.ParentNodeStyle() : view.NotActiveRowStyle();
}

// ARect is changed for the caption: a 16 pixel wide icon moves its left edge by 2 + 16 + 4 = 22.
// When icons are off, no list is set or the index is outside the list, it stays as it was and the
// caption takes the icon's place.
void TOrviNaviTreeCell::DrawIcon(TGxCanvas &ACanvas, QRect &ARect, TGxTreeNode &ANode) const
{
    TOrviVornGridNaviTreeView &view = View();
    const plat::TImageList *images = view.ImageList();
    if (!view.ShowNodeIcon() || !images || ANode.ImageIndex() < 0 || ANode.ImageIndex() >= images->Count())
        return;
    const int top = ARect.top() + (ARect.height() - images->Height()) / 2;
    images->Draw(ANode.ImageIndex(), &ACanvas.Painter(), ARect.left() + NaviIconGap, top, 0);
    ARect.setLeft(ARect.left() + NaviIconGap + images->Width() + NaviIconTextGap);
}

void TOrviNaviTreeCell::DrawCaption(TGxCanvas &ACanvas, const QRect &ARect, const TGxTreeNode &ANode) const
{
    QFont font = ACanvas.Font;
    TColor colour = ACanvas.FontColor;
    FontStyle(ANode).UpdateFont(font, colour);
    // Weight is decided here alone: a bold grid font turns plain unless the row is current and
    // IsSelectedBold is on.
    font.setBold(IsCurrentRow() && View().IsSelectedBold());
    const QFont pixelFont = TGxCanvas::ScaledFont(font, ACanvas.FontPixelsPerInch);
    QPainter &painter = ACanvas.Painter();
    painter.setFont(pixelFont);
    painter.setPen(plat::ToQColor(colour));
    const QString caption = ANode.Caption();
    // Measured on the scaled font, the one being painted, or the vertical centring would be off.
    const int height = QFontMetrics(pixelFont).height();
    const QRect text(ARect.left() + NaviCaptionGap, ARect.top() + (ARect.height() - height) / 2,
                     std::max(0, ARect.width() - NaviCaptionGap), height);
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption);
}

void TOrviNaviTreeCell::DrawExpandBox(TGxCanvas &ACanvas, const QPoint &ACenter, bool AExpanded)
{
    const TOrviVornGridNaviTreeView &view = View();
    // No mark is drawn while the mouse is away and the focus is elsewhere, so changes of either
    // must repaint the tree.
    if (!view.IsMouseHot() && !view.hasFocus())
        return;
    QPainter &painter = ACanvas.Painter();
    painter.save();
    const int x = ACenter.x(), y = ACenter.y();
    // An open node gets a dark triangle with its right angle at the lower right; a closed one gets
    // a triangle pointing right, filled with the view's own colour so that only its outline stands
    // out.
    if (AExpanded) {
        painter.setPen(plat::ToQColor(NaviColor(38, 38, 38)));
        painter.setBrush(plat::ToQColor(NaviColor(89, 89, 89)));
        painter.drawPolygon(QPolygon({QPoint(x + 2, y - 3), QPoint(x + 2, y + 2), QPoint(x - 3, y + 2)}));
    } else {
        painter.setPen(plat::ToQColor(NaviColor(165, 165, 165)));
        painter.setBrush(plat::ToQColor(view.Color()));
        painter.drawPolygon(QPolygon({QPoint(x - 2, y - 4), QPoint(x + 2, y), QPoint(x - 2, y + 4)}));
    }
    painter.restore();
}

TOrviVornGridNaviTreeView::TOrviVornGridNaviTreeView(QWidget *AOwner)
    : TVornTreeView(AOwner), FActiveRowStyle(std::make_unique<TOrviActiveRowStyle>()),
      FNotActiveRowStyle(std::make_unique<TOrviGridStyle>()), FParentNodeStyle(std::make_unique<TOrviGridStyle>()),
      FHotTrackStyle(std::make_unique<TOrviGridStyle>())
{
    // The base constructor has already given the tree column its own cell class, so the column has
    // to be set again after this change.
    FTreeCellClass = &TOrviNaviTreeCell::Class();
    SetTreeColumnCellClass(TreeColumn());
    SetDefaultRowHeight(NaviDefaultRowHeight);
    // Turns off the accordion click and the base class's redrawing of hovered rows. The hovered
    // row is still recorded, and the mouse handlers below redraw it.
    SetHotTrack(false);
    SetShowTreeLine(false);
    SetRowVisible(0, false);
    setFrameShape(QFrame::NoFrame);
    SetExpandRowCount(0);
    SetShowDefaultPopupMenu(false);
    // Only these two styles start with a gradient; the parent and hover styles keep the flat white
    // default until a colour is set.
    SetGradient(*FActiveRowStyle, NaviColor(220, 235, 252), NaviColor(193, 219, 252), NaviColor(125, 162, 206));
    SetGradient(*FNotActiveRowStyle, NaviColor(250, 250, 251), NaviColor(229, 229, 229), NaviColor(217, 217, 217));
}

TOrviVornGridNaviTreeView::~TOrviVornGridNaviTreeView() = default;

// The view belongs to AParent as its Qt child. An existing layout is reused with its margins
// untouched; only a newly made one gets zero margins.
TOrviVornGridNaviTreeView *TOrviVornGridNaviTreeView::CreateDef(QWidget &AParent)
{
    auto *view = new TOrviVornGridNaviTreeView(&AParent);
    QLayout *layout = AParent.layout();
    if (!layout) {
        layout = new QVBoxLayout(&AParent);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(view);
    view->SetBgColor(NaviDefBgColor);
    view->SetAllowEdit(false);
    return view;
}

void TOrviVornGridNaviTreeView::SetBgColor(TColor AValue)
{
    TVornTreeView::SetBgColor(AValue);
    SetColor(AValue);
}

// Hovered rows are filled flat with this colour, so gradient settings on the hover style have no
// effect on them.
void TOrviVornGridNaviTreeView::SetHotTrackColor(TColor AValue)
{
    FHotTrackStyle->SetBgColor(AValue);
    viewport()->update();
}

void TOrviVornGridNaviTreeView::SetParentNodeColor(TColor AValue)
{
    FParentNodeStyle->SetBgColor(AValue);
    viewport()->update();
}

void TOrviVornGridNaviTreeView::SetIsSelectedBold(bool AValue)
{
    FIsSelectBold = AValue;
    viewport()->update();
}

void TOrviVornGridNaviTreeView::SetPriorityDrawActiveRow(bool AValue)
{
    FPriorityDrawActiveRow = AValue;
    viewport()->update();
}

void TOrviVornGridNaviTreeView::DoCellMouseEnter(TGxCell &ACell)
{
    // The base call records the hovered row first. With hot tracking off it asks for no repaint,
    // hence the explicit one here and in DoCellMouseLeave.
    TVornTreeView::DoCellMouseEnter(ACell);
    InvalidateRow(ACell.GetRow(), 1);
}

void TOrviVornGridNaviTreeView::DoCellMouseLeave(TGxCell &ACell)
{
    TVornTreeView::DoCellMouseLeave(ACell);
    InvalidateRow(ACell.GetRow(), 1);
}

void TOrviVornGridNaviTreeView::SetMouseHot(bool AValue)
{
    FIsMouseHot = AValue;
    // The whole viewport is redrawn because the expand marks of all visible rows appear or vanish
    // together.
    viewport()->update();
}

void TOrviVornGridNaviTreeView::enterEvent(QEnterEvent *AEvent)
{
    TVornTreeView::enterEvent(AEvent);
    SetMouseHot(true);
}

void TOrviVornGridNaviTreeView::leaveEvent(QEvent *AEvent)
{
    TVornTreeView::leaveEvent(AEvent);
    SetMouseHot(false);
}

void TOrviVornGridNaviTreeView::focusInEvent(QFocusEvent *AEvent)
{
    TVornTreeView::focusInEvent(AEvent);
    viewport()->update();
}

void TOrviVornGridNaviTreeView::focusOutEvent(QFocusEvent *AEvent)
{
    TVornTreeView::focusOutEvent(AEvent);
    viewport()->update();
}

void InitNaviDropList(QWidget &AForm, TOrviVornGridNaviTreeView &AGrid)
{
    AForm.setMinimumSize(300, 150);
    AForm.resize(400, 200);
    AForm.setFont(QFont(QStringLiteral("Tahoma"), 8));
    QPalette colours = AForm.palette();
    colours.setColor(QPalette::Window, plat::SysColor(plat::COLOR_BTNFACE));
    AForm.setPalette(colours);
    AForm.setAutoFillBackground(true);
    // AForm must not have a layout yet, as Qt does not replace an existing one.
    auto *layout = new QVBoxLayout(&AForm);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(&AGrid);
    AGrid.SetFixedRowCount(0);
    AGrid.SetFixedColCount(0);
    AGrid.SetTreeIndent(NaviDropTreeIndent);
    AGrid.SetBgColor(NaviDropListColor);
    AGrid.ActiveRowStyle().SetIsShowGripColor(false);
    // Setting a flat colour also ends the gradient from the constructor; the same happens to the
    // plain rows below.
    AGrid.ActiveRowStyle().SetBgColor(NaviDropCurrentColor);
    // Equal to the current row's colour, so both rows have the same background.
    AGrid.SetHotTrackColor(NaviDropCurrentColor);
    AGrid.SetParentNodeColor(NaviDropListColor);
    AGrid.NotActiveRowStyle().SetBgColor(NaviDropListColor);
    AGrid.SetVisualStyle(vsExcel2010);
    AGrid.SetShowTreeLine(false);
    AGrid.SetPriorityDrawActiveRow(false);
}
