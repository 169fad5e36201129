#include "PopupListBox.h"

#include "GxComboBoxCell.h"
#include "GxCustomGrid.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr Qt::WindowFlags GxPopupFlags =
    Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

// Rows 22 pixels high; the hot or selected row filled light grey, its value
// on one line two pixels in from the leading edge.
class TGxPopupListDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(AOption, AIndex).width(), TPopupListBox::ItemHeight);
    }

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        if (!AOption.state.testAnyFlags(QStyle::State_Selected | QStyle::State_MouseOver)) {
            QStyledItemDelegate::paint(APainter, AOption, AIndex);
            return;
        }
        APainter->save();
        APainter->fillRect(AOption.rect, QColor(240, 241, 245));
        APainter->setPen(AOption.palette.color(QPalette::Text));
        const QRect text = AOption.rect.adjusted(2, 0, -2, 0);
        const Qt::Alignment leading = AOption.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        APainter->drawText(text, int(leading | Qt::AlignVCenter | Qt::TextSingleLine), AIndex.data().toString());
        APainter->restore();
    }
};

std::unique_ptr<QWidget> GxMakeShadow(QWidget *AOwner)
{
    auto shadow = std::make_unique<QWidget>(AOwner, GxPopupFlags);
    shadow->setAttribute(Qt::WA_ShowWithoutActivating);
    shadow->setAutoFillBackground(true);
    QPalette palette = shadow->palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    shadow->setPalette(palette);
    return shadow;
}

} // namespace

TPopupListBox::TPopupListBox(TGxComboBoxCell &ACell, QWidget *AOwner)
    : QListWidget(AOwner), FCell(ACell), FRightShadow(GxMakeShadow(this)), FBottomShadow(GxMakeShadow(this))
{
    setWindowFlags(GxPopupFlags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TGxPopupListDelegate(this));
}

TPopupListBox::~TPopupListBox() = default;

void TPopupListBox::ShowPopup()
{
    setFont(FCell.RealFont());
    clear();
    for (std::int32_t i = 0; i < FComboItems.GetCount(); ++i)
        addItem(FComboItems.Item(i).Value);
    const int count = this->count();
    const int rows = FDropDownRows > 0 ? std::min(count, FDropDownRows) : count;
    const QString text = FCell.GetText();
    setCurrentRow(text.isEmpty() ? FComboItems.GetItemIndex() : FComboItems.IndexOf(text));
    const QRect bounds = PopupGeometry(PopupWidth(), ItemHeight * rows + 4);
    setGeometry(bounds);
    show();
    raise();
    if (currentItem())
        scrollToItem(currentItem());
    repaint();
    FRightShadow->setGeometry(bounds.right() + 1, bounds.top() + ShadowSize, ShadowSize, bounds.height());
    FBottomShadow->setGeometry(bounds.left() + ShadowSize, bounds.bottom() + 1, bounds.width() - ShadowSize,
                               ShadowSize);
    FRightShadow->show();
    FBottomShadow->show();
}

int TPopupListBox::PopupWidth() const
{
    int width = FCell.GetViewRect().width();
    const QFontMetrics metrics(font());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(item(i)->text()) + 10 + scrollBar);
    return width;
}

// Right edge on the button's, top one pixel below it; above the cell when
// the screen ends first; moved right when it would start left of the screen.
QRect TPopupListBox::PopupGeometry(int AWidth, int AHeight) const
{
    QWidget *viewport = FCell.Grid().viewport();
    const QRect local = FCell.GetButtonRect();
    const QRect button(viewport->mapToGlobal(local.topLeft()), local.size());
    int left = button.right() + 1 - AWidth + 1;
    int top = button.bottom() + 1 + 1;
    const QScreen *screen = viewport->screen();
    if (screen && top + AHeight > screen->geometry().bottom() + 1)
        top = button.top() + 1 - AHeight;
    if (left < 0)
        left += AWidth - FCell.GetViewRect().width();
    return QRect(left, top, AWidth, AHeight);
}

void TPopupListBox::HideDropList()
{
    FRightShadow->hide();
    FBottomShadow->hide();
    hide();
}

int TPopupListBox::RowAt(const QPoint &AGlobal) const
{
    const QModelIndex index = indexAt(viewport()->mapFromGlobal(AGlobal));
    return index.isValid() ? index.row() : -1;
}

void TPopupListBox::SelectAt(const QPoint &AGlobal)
{
    if (const int row = RowAt(AGlobal); row >= 0)
        setCurrentRow(row);
}

void TPopupListBox::MoveSelection(int AStep)
{
    const int count = this->count();
    if (count == 0)
        return;
    const int row = currentRow();
    if (AStep < 0)
        setCurrentRow(row <= 0 ? count - 1 : row - 1);
    else
        setCurrentRow(row < 0 || row >= count - 1 ? 0 : row + 1);
}

void TPopupListBox::mouseMoveEvent(QMouseEvent *AEvent)
{
    SelectAt(AEvent->globalPosition().toPoint());
    QListWidget::mouseMoveEvent(AEvent);
}
