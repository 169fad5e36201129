/*
 * Fills, sizes and drives the drop-down list of a combo cell. ShowPopup copies the combo items
 * into list rows, measures them through PopupWidth, places the window by the cell and then shows
 * the shadows for the same rectangle; HideDropList takes both away. Pointer moves go through RowAt
 * and SelectAt, and MoveSelection steps the same current row. The row height the delegate reports
 * is the one ShowPopup multiplies, so the two must stay equal.
 */
#include "PopupListBox.h"

#include "GxComboBoxCell.h"
#include "GxDropDown_p.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyledItemDelegate>

#include <algorithm>

namespace {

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
        // Only rows that are neither selected nor hot use the stock painting, so the style's own
        // highlight does not appear in this list.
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

} // namespace

TPopupListBox::TPopupListBox(TGxComboBoxCell &ACell, QWidget *AOwner)
    : QListWidget(AOwner), FCell(ACell), FShadows(std::make_unique<TGxPopupShadows>(this))
{
    GxMakePopup(*this);
    setMouseTracking(true);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TGxPopupListDelegate(this));
}

// Defined here because the header only forward-declares TGxPopupShadows, and unique_ptr needs the
// complete type to delete it.
TPopupListBox::~TPopupListBox() = default;

void TPopupListBox::ShowPopup()
{
    // Font and rows come first, since PopupWidth measures the rows in that font.
    setFont(FCell.RealFont());
    clear();
    for (std::int32_t i = 0; i < FComboItems.GetCount(); ++i)
        addItem(FComboItems.Item(i).Value);
    const int count = this->count();
    // With a limit of 8, 30 items give 8 rows and a height of 22 * 8 + 4 = 180; 5 items give 5
    // rows and 114.
    const int rows = FDropDownRows > 0 ? std::min(count, FDropDownRows) : count;
    const QString text = FCell.GetText();
    // An index of -1 leaves no current row, hence the check before scrolling below.
    setCurrentRow(text.isEmpty() ? FComboItems.GetItemIndex() : FComboItems.IndexOf(text));
    const QRect bounds = GxDropDownRect(FCell, PopupWidth(), ItemHeight * rows + 4);
    setGeometry(bounds);
    show();
    raise();
    // Scrolling waits for the final geometry, which decides how many rows are in view.
    if (currentItem())
        scrollToItem(currentItem());
    repaint();
    FShadows->Show(bounds);
}

int TPopupListBox::PopupWidth() const
{
    // Starting from the cell's width keeps the list from being narrower than the cell. Room for a
    // vertical scroll bar is reserved even when none appears.
    int width = FCell.GetViewRect().width();
    const QFontMetrics metrics(font());
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int i = 0; i < count(); ++i)
        width = std::max(width, metrics.horizontalAdvance(item(i)->text()) + 10 + scrollBar);
    return width;
}

void TPopupListBox::HideDropList()
{
    FShadows->Hide();
    hide();
}

int TPopupListBox::RowAt(const QPoint &AGlobal) const
{
    // indexAt expects viewport coordinates, not those of the framed widget.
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
    // Only the sign of AStep counts. With 5 rows, up from row 0 or from none gives 4, and down
    // from row 4 gives 0.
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
