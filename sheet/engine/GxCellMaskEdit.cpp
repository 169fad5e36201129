/*
 * Edits a cell's text in one of two inner controls, reached through a TGxTextEditAdapter so that
 * most of the code need not know which is in use. LoadCell picks the mode and fills in the text, a
 * change refits the editor and tells the grid, and SaveCell writes modified text back. Key presses
 * are caught by the event filter and pass the hooks, the navigation test and the character rules
 * before Deliver hands them to the control. Hooks may unbind the cell, so FCell is tested again
 * after them, and an adapter has to be fetched anew after SetModes.
 */
#include "GxCellMaskEdit.h"

#include "VclKeys.h"

#include "GxCanvas.h"
#include "GxCell.h"
#include "GxCustomGrid.h"
#include "GxDrawTextHelper.h"
#include "GxEditor.h"
#include "GxGridCommand.h"
#include "GxGridCommandFactory.h"
#include "GxGridStyle.h"
#include "GxTextEditAdapter.h"
#include "Screen.h"
#include "VclKeys.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

namespace {

const TGxEditorClassOf<TGxCellMaskEdit> GxCellMaskEditClass(QStringLiteral("TGxCellMaskEdit"));

// A cell's edit alignment: general puts numbers right and text left.
std::int32_t GxEditTextAlign(const TGxCell &ACell)
{
    const TGxGridHorzAlign align = ACell.GetRealStyle(uaAlignment).HorzAlign();
    if (align == haGeneral)
        return ACell.IsNumberValue() ? 2 : 0;
    // Enum value 1 becomes 0 (left), 2 becomes 1 (centre), and 3 or more becomes 2 (right).
    return std::clamp(std::int32_t(align) - 1, 0, 2);
}

bool GxIsFunctionKey(int AKey)
{
    return AKey >= Qt::Key_F1 && AKey <= Qt::Key_F12;
}

} // namespace

TGxCellMaskEdit::TGxCellMaskEdit(QWidget *AParent) : QWidget(AParent)
{
    setVisible(false);
    setFocusPolicy(Qt::StrongFocus);
    SetModes(false, false);
}

TGxCellMaskEdit::~TGxCellMaskEdit() = default;

const TGxEditorClass &TGxCellMaskEdit::Class()
{
    return GxCellMaskEditClass;
}

QWidget *TGxCellMaskEdit::EditControl() const
{
    return FMultiLine ? static_cast<QWidget *>(FPlain.get()) : static_cast<QWidget *>(FLine.get());
}

TGxCustomGrid *TGxCellMaskEdit::Grid() const
{
    return FCell ? &FCell->Grid() : nullptr;
}

void TGxCellMaskEdit::SetAlignment(std::int32_t AValue)
{
    if (AValue == FAlignment)
        return;
    FAlignment = AValue;
    ApplyAlignment();
}

void TGxCellMaskEdit::ApplyAlignment()
{
    const std::int32_t align = !FCell || FIsFormula ? 0 : std::clamp(GxEditTextAlign(*FCell), 0, 2);
    const Qt::Alignment flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    if (FLine)
        FLine->setAlignment(flags[align] | Qt::AlignVCenter);
    if (FPlain)
        FPlain->document()->setDefaultTextOption(QTextOption(flags[align]));
}

void TGxCellMaskEdit::SetPasswordChar(QChar AChar)
{
    FPasswordChar = AChar;
    // Going to one line first makes sure FLine exists and is in use. The style sheet takes the
    // character as a decimal code, so '*' becomes 42.
    SetModes(false, FIsFormula);
    FLine->setEchoMode(AChar.isNull() ? QLineEdit::Normal : QLineEdit::Password);
    FLine->setStyleSheet(AChar.isNull() ? QString()
                                        : QStringLiteral("QLineEdit { lineedit-password-character: %1 }")
                                              .arg(AChar.unicode()));
}

void TGxCellMaskEdit::SetModes(bool AMultiLine, bool AIsFormula)
{
    AMultiLine = AMultiLine && FPasswordChar.isNull();
    const bool swap = !EditControl() || AMultiLine != FMultiLine;
    FIsFormula = AIsFormula;
    if (!swap) {
        ApplyAlignment();
        return;
    }
    QString text;
    std::int32_t caret = 0;
    bool hadFocus = false;
    // The old control is read before FMultiLine changes, because EditControl() chooses by that
    // flag. On the very first call there is no control and the text stays empty.
    if (auto old = TGxTextEditAdapter::For(EditControl())) {
        text = old->Text();
        caret = old->SelStart();
        hadFocus = EditControl()->hasFocus();
    }
    FMultiLine = AMultiLine;
    if (FMultiLine && !FPlain) {
        FPlain = std::make_unique<QPlainTextEdit>(this);
        FPlain->setFrameShape(QFrame::NoFrame);
        FPlain->setTabChangesFocus(false);
        FPlain->installEventFilter(this);
        QObject::connect(FPlain.get(), &QPlainTextEdit::textChanged, this, [this] { Changed(); });
    } else if (!FMultiLine && !FLine) {
        FLine = std::make_unique<QLineEdit>(this);
        FLine->setFrame(false);
        FLine->installEventFilter(this);
        QObject::connect(FLine.get(), &QLineEdit::textChanged, this, [this] { Changed(); });
    }
    // FMultiLine has already changed, so a FocusOut caused by hiding comes from a control the
    // event filter no longer acts on, and EditKillFocus is not called for a mere swap.
    QWidget *other = FMultiLine ? static_cast<QWidget *>(FLine.get()) : static_cast<QWidget *>(FPlain.get());
    if (other)
        other->hide();
    QWidget *edit = EditControl();
    setFocusProxy(edit);
    edit->show();
    auto adapter = TGxTextEditAdapter::For(edit);
    adapter->SetText(text);
    adapter->SetSel(caret, caret);
    ApplyAlignment();
    PlaceEdit();
    if (hadFocus)
        edit->setFocus();
}

void TGxCellMaskEdit::BindCell(TGxCell *ACell)
{
    // FCell is set first: on unbinding, the text is cleared with no cell, so Changed() returns
    // without telling the grid.
    FCell = ACell;
    if (ACell)
        SetModes(ACell->IsWrapText(), FIsFormula);
    else
        TGxTextEditAdapter::For(EditControl())->SetText(QString());
}

void TGxCellMaskEdit::LoadCell(TGxCell *ACell)
{
    TGxCell *cell = ACell ? ACell : FCell;
    if (!cell)
        return;
    const QString text = cell->GetEditText();
    // The mode is set before the text because a QLineEdit holds a single line; text starting with
    // = counts as a formula even when it wraps.
    SetModes(text.contains(u'\n') || cell->IsWrapText(), text.startsWith(u'='));
    auto edit = TGxTextEditAdapter::For(EditControl());
    edit->SetText(text);
    Refit();
    edit->SetModified(false);
}

void TGxCellMaskEdit::SaveCell(TGxCell *ACell)
{
    TGxCell *cell = ACell ? ACell : FCell;
    auto edit = TGxTextEditAdapter::For(EditControl());
    if (!cell || !edit->Modified())
        return;
    TGxCustomGrid &grid = cell->Grid();
    const auto &command = TGxGridCommandFactory::Instance().InputCellValueCommand;
    if (grid.SupportCommand() && command)
        grid.ExecuteCommand(command(*cell, edit->Text()));
    else
        cell->SetEditText(edit->Text());
}

void TGxCellMaskEdit::Changed()
{
    if (!FCell)
        return;
    Refit();
    FCell->Grid().EditChange();
}

void TGxCellMaskEdit::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    PlaceEdit();
}

// The inner edit at left 2, as wide as the host less 4, at the fitted top
// and height (the whole height until fitted).
void TGxCellMaskEdit::PlaceEdit()
{
    if (QWidget *edit = EditControl()) {
        const int height = FEditHeight > 0 ? FEditHeight : this->height();
        edit->setGeometry(2, FEditHeight > 0 ? FEditTop : 0, std::max(width() - 4, 0), height);
    }
}

void TGxCellMaskEdit::Refit()
{
    // A host given no room (its cell is out of view) stays without room.
    if (!FCell || !dynamic_cast<TGxEditor *>(parentWidget()) || parentWidget()->width() == 0)
        return;
    if (FMultiLine)
        FitHeight();
    else
        FitWidth();
}

void TGxCellMaskEdit::FitHeight()
{
    TGxCustomGrid &grid = FCell->Grid();
    QWidget &host = *parentWidget();
    QString text = TGxTextEditAdapter::For(EditControl())->Text();
    if (text.isEmpty())
        text = QStringLiteral("A");
    const int textHeight = DrawTextHelper().CalcTextHeight(text, QRect(0, 0, std::max(width() - 4, 1), height()),
                                                           EditControl()->font(), plat::PixelsPerInch(), FMultiLine);
    int sum = 0;
    // Adds rows from the cell's own downwards until they cover the text: with rows of 20, a text
    // 50 high takes 60. The host is grown to that but not shrunk.
    for (std::int32_t row = FCell->GetRow(); row < grid.RowCount() && sum < textHeight; ++row)
        sum += grid.GetViewRowHeight(row);
    if (host.height() < sum - 1)
        host.resize(host.width(), sum);
    // Centres the text in the host: 50 high in 60 gives top (60 - 50) / 2 + 1 = 6 and height 51.
    FEditTop = (host.height() - textHeight) / 2 + 1;
    FEditHeight = textHeight + 1;
    PlaceEdit();
}

void TGxCellMaskEdit::FitWidth()
{
    TGxCustomGrid &grid = FCell->Grid();
    QWidget &host = *parentWidget();
    const QRect cellRect = FCell->GetViewRect();
    // Measuring needs a canvas with a live painter; the one-pixel image is there only to supply
    // one.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    TGxCanvas canvas(painter);
    canvas.FontPixelsPerInch = plat::PixelsPerInch();
    const QString text = TGxTextEditAdapter::For(EditControl())->Text();
    const int textWidth = DrawTextHelper().CalcCellTextWidth(canvas, text, cellRect.height(), EditControl()->font(), false);
    // Takes whole columns from the cell's own until the text fits: with columns of 64, a text 150
    // wide takes three, 192. One is then taken off unless the span is at most one column and the
    // grid shows cell edges, which leaves 191.
    int sum = 0;
    std::int32_t col = FCell->GetCol();
    for (; col < grid.ColCount() && sum < textWidth; ++col)
        sum += grid.GetViewColWidth(col);
    if (!(col <= FCell->GetCol() + 1 && grid.IsShowCellEdge()))
        sum -= 1;
    FitHeight();
    // A span narrower than the editor, or no wider than the cell, leaves the host's place and
    // width alone, so shortening the text does not narrow it.
    if (sum < width() || sum <= cellRect.width())
        return;
    // Left text grows rightwards, centred text both ways, right text leftwards. For a cell at 100,
    // 64 wide, and a span of 191 the left edge is 101, 100 - 127 / 2 = 37, or 100 + 64 - 191 =
    // -27.
    int left = cellRect.left() + 1;
    if (FAlignment == 1 || GxEditTextAlign(*FCell) == 1)
        left = cellRect.left() - (sum - cellRect.width()) / 2;
    else if (!FIsFormula && GxEditTextAlign(*FCell) == 2)
        left = cellRect.left() + cellRect.width() - sum;
    const int lockX = grid.CalcViewLockX();
    // A span that crosses the left limit or the client's right edge is cut there and the text
    // wraps instead. The geometry is set before SetModes and FitHeight, as the height of wrapped
    // text depends on the width. A password editor stays on one line even here.
    if (left < lockX) {
        host.setGeometry(lockX + 1, host.y(), cellRect.right() + 1 - (lockX + 1), host.height());
        SetModes(true, FIsFormula);
        FitHeight();
    } else if (left + sum > grid.ClientWidth()) {
        host.setGeometry(left, host.y(), grid.ClientWidth() - left, host.height());
        SetModes(true, FIsFormula);
        FitHeight();
    } else {
        host.setGeometry(left, host.y(), sum, host.height());
    }
}

// Decides whether a key leaves the text. Left, Right, Home and End do so only where the caret has
// no further to go: Left at position 3 moves the caret, Left at 0 with nothing selected goes to
// the grid.
bool TGxCellMaskEdit::GoesToGrid(int AKey, Qt::KeyboardModifiers AShift) const
{
    const auto edit = TGxTextEditAdapter::For(EditControl());
    const std::int32_t caret = edit->SelStart(), length = std::int32_t(edit->Text().size());
    const bool noSelection = edit->SelLength() == 0;
    switch (AKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return !AShift.testFlag(Qt::AltModifier);
    case Qt::Key_End:
        return !FMultiLine && noSelection && caret == length;
    case Qt::Key_Home:
        return !FMultiLine && noSelection && caret == 0;
    case Qt::Key_Left:
        return noSelection && caret == 0;
    case Qt::Key_Right:
        return noSelection && caret == length;
    case Qt::Key_Up:
        return !FMultiLine || FPlain->textCursor().blockNumber() == 0;
    case Qt::Key_Down:
        return !FMultiLine || FPlain->textCursor().blockNumber() == FPlain->document()->blockCount() - 1;
    default:
        return GxIsFunctionKey(AKey);
    }
}

// The key-down half: the hooks, then the grid's keys. True when consumed.
bool TGxCellMaskEdit::KeyDown(QKeyEvent &AEvent)
{
    const int key = AEvent.key();
    const plat::TShiftState shift = plat::ShiftState(AEvent.modifiers());
    // A hook eats the key by setting code to 0. A key with no virtual code starts at 0, which is
    // why original is compared too; otherwise it would count as eaten.
    const int original = plat::VirtualKey(key);
    int code = original;
    FCell->Grid().EditKeyDown(code, shift);
    if (code != 0 && FCell)
        FCell->EditorKeyDown(code, shift);
    if ((original != 0 && code == 0) || !FCell)
        return true;
    if (GoesToGrid(key, AEvent.modifiers())) {
        QKeyEvent forwarded(QEvent::KeyPress, key, AEvent.modifiers(), AEvent.text());
        QCoreApplication::sendEvent(&FCell->Grid(), &forwarded);
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && AEvent.modifiers().testFlag(Qt::AltModifier)) {
        TypeLineBreak();
        return true;
    }
    return false;
}

// Alt+Enter: several lines from now on, with a line break at the caret.
void TGxCellMaskEdit::TypeLineBreak()
{
    SetModes(true, FIsFormula);
    TGxTextEditAdapter::For(EditControl())->ReplaceSelection(QStringLiteral("\n"));
    // Marked by hand so that SaveCell writes the text, whatever flag the control had after a swap.
    TGxTextEditAdapter::For(EditControl())->SetModified(true);
}

bool TGxCellMaskEdit::CharAllowed(QChar AChar)
{
    const char16_t code = AChar.unicode();
    if (code >= 32 && code <= 255) {
        QChar key = AChar;
        if (!FCell->CanEditAcceptKey(key)) {
            QApplication::beep();
            return false;
        }
    }
    // Backspace (8), Ctrl+V (22), Ctrl+X (24) and typed characters need an editable cell; Ctrl+C
    // (3) passes, so text can be copied from one that is read-only.
    if ((code == 8 || code == 22 || code == 24 || (code >= 32 && code <= 63733)) && !FCell->CanEdit())
        return false;
    return !(code == 9 || code == 27 || (code == 13 && !FMultiLine));
}

// The character half of a key: the grid's and the cell's hooks, which may
// change or drop it, then the editor's own rules. False drops it.
bool TGxCellMaskEdit::CharTyped(QChar &AChar)
{
    FCell->Grid().EditKeyPress(AChar);
    if (AChar != QChar() && FCell)
        FCell->EditorKeyPress(AChar);
    return AChar != QChar() && FCell && CharAllowed(AChar);
}

void TGxCellMaskEdit::Paste()
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.contains(u'\r') && text.contains(u'\n'))
        SetModes(true, FIsFormula);
    auto edit = TGxTextEditAdapter::For(EditControl());
    edit->ReplaceSelection(text);
    edit->SetModified(true);
}

// Hands the key to the inner edit (a character the hooks changed as typed
// text), then offers a typed printable character to the cell.
void TGxCellMaskEdit::Deliver(QObject *AWatched, QKeyEvent &AEvent, std::optional<QChar> AChar)
{
    // sendEvent comes back through eventFilter; the flag lets the key pass to the control instead
    // of starting over.
    FDelivering = true;
    if (AChar && AChar != plat::KeyChar(AEvent)) {
        // Key 0 with only text makes the control insert the replacement, say A for a typed a, and
        // not act on the original key.
        QKeyEvent changed(QEvent::KeyPress, 0, Qt::NoModifier, QString(*AChar));
        QCoreApplication::sendEvent(AWatched, &changed);
    } else {
        QCoreApplication::sendEvent(AWatched, &AEvent);
    }
    FDelivering = false;
    if (FCell && AChar && AChar->unicode() >= 32) {
        QChar typed = *AChar;
        FCell->EditorTextTyped(typed);
    }
}

bool TGxCellMaskEdit::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (FDelivering || !FCell || AWatched != EditControl())
        return QWidget::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::KeyPress: {
        auto &event = static_cast<QKeyEvent &>(*AEvent);
        if ((event.key() != 0 && KeyDown(event)) || !FCell)
            return true;
        std::optional<QChar> typed = plat::KeyChar(event);
        if (typed && !CharTyped(*typed))
            return true;
        // Ctrl+V goes through Paste rather than the control's own handling, so that pasted line
        // breaks can bring in the multi-line edit first.
        if (typed && typed->unicode() == 22)
            Paste();
        else
            Deliver(AWatched, event, typed);
        // Consumed, because Deliver or Paste has already acted on the key; passing it on would
        // type it twice.
        return true;
    }
    case QEvent::KeyRelease: {
        auto &event = static_cast<QKeyEvent &>(*AEvent);
        const plat::TShiftState shift = plat::ShiftState(event.modifiers());
        const int original = plat::VirtualKey(event.key());
        int code = original;
        FCell->Grid().EditKeyUp(code, shift);
        if (code != 0 && FCell)
            FCell->EditorKeyUp(code, shift);
        return original != 0 && code == 0;
    }
    case QEvent::FocusOut:
        FCell->Grid().EditKillFocus(QApplication::focusWidget());
        break;
    default:
        break;
    }
    return QWidget::eventFilter(AWatched, AEvent);
}
