#include "GqEdits.h"

#include "GxCell.h"
#include "GxEditor.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyledItemDelegate>

namespace {

const TGxEditorClassOf<TGqComboBox> GqComboBoxClass(QStringLiteral("TGqComboBox"));

// An item: its rectangle filled in the highlight or the control's colour,
// the text 2 pixels in from the left.
class TGqComboItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *APainter, const QStyleOptionViewItem &AOption, const QModelIndex &AIndex) const override
    {
        const bool selected = AOption.state.testFlag(QStyle::State_Selected);
        const QPalette &colors = AOption.palette;
        APainter->fillRect(AOption.rect, colors.color(selected ? QPalette::Highlight : QPalette::Base));
        if (!AIndex.isValid())
            return;
        APainter->setPen(colors.color(selected ? QPalette::HighlightedText : QPalette::Text));
        APainter->drawText(AOption.rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                           AIndex.data(Qt::DisplayRole).toString());
    }
};

} // namespace

TGqComboBox::TGqComboBox(QWidget *AParent) : QComboBox(AParent)
{
    setEditable(true);
    setFrame(false);
    setMaxVisibleItems(8);
    setInsertPolicy(QComboBox::NoInsert);
    setItemDelegate(new TGqComboItemDelegate(this));
    QObject::connect(this, &QComboBox::activated, this, [this] { Picked(); });
}

const TGxEditorClass &TGqComboBox::Class()
{
    return GqComboBoxClass;
}

void TGqComboBox::LoadCell(TGxCell *ACell)
{
    if (!ACell)
        return;
    const QString text = ACell->GetText();
    if (!FAutoAddNewText) {
        setCurrentIndex(findText(text, Qt::MatchExactly));
        setEditText(text);
        return;
    }
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        setCurrentIndex(-1);
        return;
    }
    int index = findText(trimmed, Qt::MatchExactly);
    if (index < 0) {
        addItem(trimmed);
        index = count() - 1;
    }
    setCurrentIndex(index);
}

void TGqComboBox::SaveCell(TGxCell *ACell)
{
    if (ACell)
        ACell->SetText(currentText());
}

void TGqComboBox::Picked()
{
    if (auto *host = dynamic_cast<TGxEditor *>(parentWidget()))
        host->SaveBoundCell();
}

bool TGqComboBox::GoesToParent(int AKey) const
{
    const QLineEdit *edit = lineEdit();
    const int caret = edit ? edit->cursorPosition() : 0;
    const bool atEnd = !edit || (caret == edit->text().size() && !edit->hasSelectedText());
    const bool atStart = !edit || (caret == 0 && !edit->hasSelectedText());
    switch (AKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    case Qt::Key_End:
    case Qt::Key_Right:
        return atEnd;
    case Qt::Key_Home:
    case Qt::Key_Left:
        return atStart;
    default:
        return AKey >= Qt::Key_F1 && AKey <= Qt::Key_F12;
    }
}

// While the list is closed, navigation keys (not Alt+Up or Alt+Down, which
// drop the list) belong to the host and its grid.
void TGqComboBox::keyPressEvent(QKeyEvent *AEvent)
{
    const bool dropKey = AEvent->modifiers().testFlag(Qt::AltModifier) &&
                         (AEvent->key() == Qt::Key_Up || AEvent->key() == Qt::Key_Down);
    if (!view()->isVisible() && !dropKey && parentWidget() && GoesToParent(AEvent->key())) {
        QKeyEvent forwarded(QEvent::KeyPress, AEvent->key(), AEvent->modifiers(), AEvent->text());
        QCoreApplication::sendEvent(parentWidget(), &forwarded);
        return;
    }
    QComboBox::keyPressEvent(AEvent);
}

void TGqComboBox::paintEvent(QPaintEvent *AEvent)
{
    QComboBox::paintEvent(AEvent);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Base));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawRect(rect().adjusted(1, 1, -2, -2));
}
