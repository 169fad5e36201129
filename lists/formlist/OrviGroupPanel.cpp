/*
 * Sets a tree of groups beside a content frame and paints the tree's current row so that it merges
 * with that frame. The panel holds the two colours and pushes them into the tree: the background
 * becomes the current row's colour, the border colour goes to the view. The cell class reads both
 * back from the view while it paints, so a change of colour shows only after the viewport is
 * updated. A thin strip laid over the viewport draws the top edge while the tree has no nodes.
 */
#include "OrviGroupPanel.h"

#include "GxCanvas.h"
#include "GxCanvasHelper.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "Screen.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>

namespace OrviGroupPanelImpl {

// Red goes in the low byte: (209, 228, 240) gives 0xF0E4D1. The parts are not masked, so each must
// stay within 0 to 255 or it spills into the next one.
constexpr TColor GroupRgb(int ARed, int AGreen, int ABlue)
{
    return TColor(ARed | (AGreen << 8) | (ABlue << 16));
}

constexpr TColor GroupDefBorderColor = GroupRgb(209, 228, 240);
constexpr TColor GroupTreeBgColor = GroupRgb(223, 234, 248);
constexpr TColor GroupDefBgColor = GroupRgb(236, 241, 250);
constexpr TColor GroupHoverStart = GroupRgb(227, 239, 193);
constexpr TColor GroupHoverStop = GroupRgb(225, 237, 187);
constexpr TColor GroupHoverLineColor = GroupRgb(196, 222, 237);
constexpr int GroupPanelWidth = 300;
constexpr int GroupTreeWidth = 240;

// The tree's top strip: a line in the tree's background while it has no node.
class TOrviGroupTopStrip : public QWidget
{
public:
    // As a child of the viewport the strip lies above what the viewport paints and is deleted with
    // it.
    explicit TOrviGroupTopStrip(TOrviGroupPanelView &AView) : QWidget(AView.viewport()), FView(AView) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (FView.Tree().VirtualRoot()->HasChildren())
            return;
        QPainter painter(this);
        painter.setPen(plat::ToQColor(FView.Color()));
        painter.drawLine(0, 0, width() - 1, 0);
    }

private:
    TOrviGroupPanelView &FView;
};

// Auto-fill is needed because a plain child widget does not paint its own Window colour otherwise.
void FillPanel(QWidget &APanel, TColor AColor)
{
    QPalette colours = APanel.palette();
    colours.setColor(QPalette::Window, plat::ToQColor(AColor));
    APanel.setPalette(colours);
    APanel.setAutoFillBackground(true);
}

// A line from AFrom to ATo, both included.
void GroupLine(QPainter &APainter, TColor AColor, QPoint AFrom, QPoint ATo)
{
    APainter.setPen(plat::ToQColor(AColor));
    APainter.drawLine(AFrom, ATo);
}

} // namespace OrviGroupPanelImpl

using namespace OrviGroupPanelImpl;

// Paints only its own background: the current row in the panel's colour
// between lines, the row under the mouse as a gradient between lines, any
// other row not at all.
class TOrviGroupPanelView::TOrviGroupPanelItem : public TOrviNaviTreeCell
{
public:
    static const TGxCellClass &Class()
    {
        static const TGxCellClassOf<TOrviGroupPanelItem> cellClass(QStringLiteral("TOrviGroupPanelItem"));
        return cellClass;
    }

protected:
    void DrawRowBackground(TGxCanvas &ACanvas, const QRect &ARect, const QPoint &ACoord) override
    {
        // The cast holds only while this cell class is used in a TOrviGroupPanelView, which sets
        // it for its own tree column.
        auto &view = static_cast<TOrviGroupPanelView &>(View());
        QPainter &painter = ACanvas.Painter();
        const QPoint bottomLeft(ARect.left() - 1, ARect.bottom()), bottomRight(ARect.right(), ARect.bottom());
        const QPoint topLeft(ARect.left() - 1, ARect.top()), topRight(ARect.right(), ARect.top());
        painter.save();
        // The current row is tested first, so it keeps its look under the mouse. The fill leaves
        // out the first and last pixel row for the lines: a cell covering y 40 to 59 is filled
        // from 41 to 58, with lines at 40 and 59.
        if (IsCurrentRow()) {
            TGxCanvasHelper::FillRect(painter, ARect.adjusted(0, 1, 0, -1), view.ActiveRowStyle().BgColor());
            GroupLine(painter, view.BorderColor(), bottomLeft, bottomRight);
            // The first row below the fixed ones gets no line on top.
            if (ACoord.y() != view.FixedRowCount())
                GroupLine(painter, view.BorderColor(), topLeft, topRight);
        } else if (IsHoverRow()) {
            TGxCanvasHelper::PaintGradient(painter, ARect, GroupHoverStart, GroupHoverStop,
                                           QPainter::CompositionMode_Source);
            GroupLine(painter, GroupHoverLineColor, bottomLeft, bottomRight);
            GroupLine(painter, GroupHoverLineColor, topLeft, topRight);
        }
        painter.restore();
    }
};

TOrviGroupPanelView::TOrviGroupPanelView(QWidget *AOwner)
    : TOrviVornGridNaviTreeView(AOwner), FRightBorder(new TOrviGroupTopStrip(*this))
{
    // Virtual calls made while the base constructor runs do not reach this class's override, so
    // the cell class is chosen here, before the tree column is given its cell class.
    InitTreeCellClass();
    SetTreeColumnCellClass(TreeColumn());
    // Over the first pixel row; it lets the rows show through once the tree has nodes.
    FRightBorder->setGeometry(0, 0, viewport()->width(), 1);
    FRightBorder->show();
}

void TOrviGroupPanelView::InitTreeCellClass()
{
    FTreeCellClass = &TOrviGroupPanelItem::Class();
}

void TOrviGroupPanelView::resizeEvent(QResizeEvent *AEvent)
{
    TOrviVornGridNaviTreeView::resizeEvent(AEvent);
    // The strip is in no layout, so its width has to follow the viewport by hand.
    FRightBorder->setGeometry(0, 0, viewport()->width(), 1);
}

TOrviGroupPanel::TOrviGroupPanel(QWidget *AOwner) : QFrame(AOwner), FBorderColor(GroupDefBorderColor)
{
    setFrameShape(QFrame::NoFrame);
    resize(GroupPanelWidth, height());
    auto *layout = new QHBoxLayout(this);
    // The margin of one pixel leaves the panel's own background visible around both panes.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    FGroupView = new TOrviGroupPanelView(this);
    FGroupView->setFixedWidth(GroupTreeWidth);
    FGroupView->SetBorderColor(FBorderColor);
    FGroupView->ActiveRowStyle().SetUseGradientBg(false);
    FGroupView->SetBgColor(GroupTreeBgColor);
    layout->addWidget(FGroupView);
    FContentPnl = new QFrame(this);
    FContentPnl->setFrameShape(QFrame::NoFrame);
    layout->addWidget(FContentPnl, 1);
    // Called last because it also colours the tree and the content panel; before they exist its
    // null checks would skip them.
    SetBgColor(GroupDefBgColor);
}

void TOrviGroupPanel::SetBgColor(TColor AValue)
{
    FBgColor = AValue;
    FillPanel(*this, AValue);
    if (FContentPnl)
        FillPanel(*FContentPnl, AValue);
    if (FGroupView) {
        FGroupView->ActiveRowStyle().SetBgColor(AValue);
        FGroupView->viewport()->update();
    }
}

// The view keeps its own copy of the colour for its cells; setting it through the panel keeps the
// two equal.
void TOrviGroupPanel::SetBorderColor(TColor AValue)
{
    FBorderColor = AValue;
    if (FGroupView) {
        FGroupView->SetBorderColor(AValue);
        FGroupView->viewport()->update();
    }
}
