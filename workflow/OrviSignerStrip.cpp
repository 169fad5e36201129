/*
 * Shows signer names as cells of a one-row table and lets them be dragged between strips. A left
 * press on a name starts a drag carrying its column number, while a module-level pointer remembers
 * the source strip. The receiving strip checks both, works out the target column and calls
 * OnDropSigner. No strip moves a name by itself: the owner does so with InsertName and DeleteName.
 */
#include "OrviSignerStrip.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHeaderView>

#include <algorithm>

namespace OrviSignerStripModule {

// The payload is the source column as decimal text, for example "3"; dropEvent parses it back.
const QString SignerMime = QStringLiteral("application/x-orvi-signer");
constexpr int NameWidth = 72;

// The strip being dragged from; drags never leave the process.
TOrviSignerStrip *DragSource = nullptr;

QBrush Tile(bool IsHot)
{
    return QBrush(IsHot ? QColor(0xCC, 0xE4, 0xF7) : QColor(0xF2, 0xF6, 0xFB));
}

} // namespace OrviSignerStripModule

TOrviSignerStrip::TOrviSignerStrip(QWidget *AParent) : QTableWidget(1, 1, AParent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Column 0 is a narrow margin that never counts as a name, hence the loops starting at 1.
    setColumnWidth(0, 8);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setAcceptDrops(true);
    setDragDropMode(DragDrop);
    setFixedHeight(26);
    connect(this, &QTableWidget::currentCellChanged, this, [this] { MarkCurrentSigner(); });
}

QStringList TOrviSignerStrip::Names() const
{
    QStringList result;
    // Entry i of the result belongs to column i + 1; a column without an item gives an empty
    // string, which keeps that relation.
    for (int col = 1; col < columnCount(); ++col)
        result << (item(0, col) ? item(0, col)->text() : QString());
    return result;
}

void TOrviSignerStrip::SetNameCell(int ACol, const QString &AName)
{
    auto *cell = new QTableWidgetItem(AName);
    // Enabled alone means neither editable nor draggable by Qt's own item dragging;
    // mousePressEvent starts the drag instead.
    cell->setFlags(Qt::ItemIsEnabled);
    cell->setTextAlignment(Qt::AlignCenter);
    setItem(0, ACol, cell);
}

void TOrviSignerStrip::AddName(const QString &AName)
{
    InsertName(columnCount(), AName, OrviSignerStripModule::NameWidth);
}

void TOrviSignerStrip::InsertName(int ACol, const QString &AName, int AWidth)
{
    // With three names columnCount() is 4, so 0 becomes 1 and 9 becomes 4, which appends. The
    // clamp needs at least one column, which holds because DeleteName refuses column 0 and
    // ClearNames keeps it.
    const int col = std::clamp(ACol, 1, columnCount());
    insertColumn(col);
    setColumnWidth(col, AWidth);
    SetNameCell(col, AName);
    setCurrentCell(0, col);
    MarkCurrentSigner();
}

int TOrviSignerStrip::IndexOfName(const QString &AName, Qt::CaseSensitivity ACase) const
{
    for (int col = 1; col < columnCount(); ++col)
        if (item(0, col) && item(0, col)->text().compare(AName, ACase) == 0)
            return col;
    return -1;
}

void TOrviSignerStrip::DeleteName(int ACol)
{
    if (!IsNameCol(ACol))
        return;
    removeColumn(ACol);
    MarkCurrentSigner();
}

void TOrviSignerStrip::ClearNames()
{
    setColumnCount(1);
}

void TOrviSignerStrip::MarkCurrentSigner()
{
    for (int col = 1; col < columnCount(); ++col)
        if (QTableWidgetItem *cell = item(0, col))
            cell->setBackground(OrviSignerStripModule::Tile(col == currentColumn()));
}

void TOrviSignerStrip::mousePressEvent(QMouseEvent *AEvent)
{
    QTableWidget::mousePressEvent(AEvent);
    const int col = columnAt(AEvent->position().toPoint().x());
    if (AEvent->button() != Qt::LeftButton || !IsNameCol(col))
        return;
    auto *data = new QMimeData;
    data->setData(OrviSignerStripModule::SignerMime, QByteArray::number(col));
    // exec() blocks until the drag ends and the drop is handled inside it, so the pointer is set
    // just for that span.
    OrviSignerStripModule::DragSource = this;
    QDrag drag(this);
    drag.setMimeData(data);
    drag.exec(Qt::MoveAction);
    OrviSignerStripModule::DragSource = nullptr;
}

void TOrviSignerStrip::mouseReleaseEvent(QMouseEvent *AEvent)
{
    QTableWidget::mouseReleaseEvent(AEvent);
    const int col = columnAt(AEvent->position().toPoint().x());
    if (AEvent->button() == Qt::RightButton && IsNameCol(col) && OnNameMenu) {
        // Made current before the callback so that the menu's owner can act on currentColumn().
        setCurrentCell(0, col);
        OnNameMenu(*this, AEvent->globalPosition().toPoint());
    }
}

bool TOrviSignerStrip::AcceptsDrag(const QDropEvent &AEvent) const
{
    // A missing OnCanDrop means drops are allowed. The DragSource test also protects the
    // dereference in dropEvent.
    return OrviSignerStripModule::DragSource && AEvent.mimeData()->hasFormat(OrviSignerStripModule::SignerMime) &&
           (!OnCanDrop || OnCanDrop());
}

void TOrviSignerStrip::dragEnterEvent(QDragEnterEvent *AEvent)
{
    if (AcceptsDrag(*AEvent))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TOrviSignerStrip::dragMoveEvent(QDragMoveEvent *AEvent)
{
    if (AcceptsDrag(*AEvent))
        AEvent->acceptProposedAction();
    else
        AEvent->ignore();
}

void TOrviSignerStrip::dropEvent(QDropEvent *AEvent)
{
    if (!AcceptsDrag(*AEvent))
        return AEvent->ignore();
    const int sourceCol = AEvent->mimeData()->data(OrviSignerStripModule::SignerMime).toInt();
    int targetCol = columnAt(AEvent->position().toPoint().x());
    // columnAt gives -1 right of the last cell, which here means append: with two names the target
    // is 3. A drop on the margin passes 0, which InsertName would turn into 1.
    if (targetCol < 0)
        targetCol = columnCount();
    AEvent->acceptProposedAction();
    // The base handler is not called, so Qt doesn't move any cell itself.
    if (OnDropSigner)
        OnDropSigner(*OrviSignerStripModule::DragSource, sourceCol, *this, targetCol);
}
