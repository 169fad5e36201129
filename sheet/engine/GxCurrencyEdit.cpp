/*
 * Edits a number as ledger digits, with the caret standing on a column instead of between
 * characters. An edit takes the digit string of the magnitude, changes it at the caret, parses it
 * back and stores it through SetEditValue, which raises the change callbacks; the sign is kept
 * apart. Keys are tried as navigation first and as edits only when not read-only. The grid's
 * variant loads the style and value from a cell, sends finishing keys and moves past the ends to
 * the grid, and writes back only a modified value.
 */
#include "GxCurrencyEdit.h"

#include "FormatSettings.h"
#include "GxCanvas.h"
#include "GxCurrencyLedger_p.h"
#include "GxCustomGrid.h"
#include "GxGridStyle.h"
#include "Screen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>

namespace {

const TGxEditorClassOf<TGxCurrencyEdit> GxCurrencyEditClass(QStringLiteral("TGxCurrencyEdit"));

constexpr int GxCaretBlinkMs = 500;
const TColor GxWindowColor = plat::SystemColor(plat::COLOR_WINDOW);

// The digits the editor works on always use ".".
long double GxParseDigits(const QString &ADigits)
{
    plat::FormatSettings settings;
    settings.DecimalSeparator = u'.';
    return plat::TryStrToFloat(ADigits, settings).value_or(0);
}

// The colour an XOR pen of AColor leaves on ABackground.
QColor GxXorColor(TColor AColor, TColor ABackground)
{
    return plat::ToQColor((plat::ColorToRGB(AColor) ^ plat::ColorToRGB(ABackground)) & 0xFFFFFF);
}

} // namespace

TGxCustomCurrencyEdit::TGxCustomCurrencyEdit(QWidget *AParent)
    : QWidget(AParent), FFocusedColor(GxWindowColor)
{
    setFocusPolicy(Qt::StrongFocus);
    resize(121, 25);
    SetCursorXPos(Units());
}

TGxCustomCurrencyEdit::~TGxCustomCurrencyEdit() = default;

void TGxCustomCurrencyEdit::SetSettings(const TGxCurrencyCellStyle &AValue)
{
    FSettings = AValue;
    // Clamps the caret again, since the new style may have fewer columns.
    SetCursorXPos(FCursorXPos);
    update();
}

void TGxCustomCurrencyEdit::SetFocusedColor(TColor AValue)
{
    FFocusedColor = AValue;
    update();
}

void TGxCustomCurrencyEdit::SetZeroEmpty(bool AValue)
{
    FZeroEmpty = AValue;
    update();
}

void TGxCustomCurrencyEdit::UnDo()
{
    // Goes back to the last loaded value and clears the modified flag, without raising OnChange.
    LoadValue(FOriginValue);
}

void TGxCustomCurrencyEdit::LoadValue(long double AValue)
{
    FValue = std::fabs(AValue);
    FNegativeSign = std::signbit(AValue) ? -1 : 1;
    FOriginValue = AValue;
    FModified = false;
    update();
}

void TGxCustomCurrencyEdit::SetEditValue(long double AValue)
{
    // The before-change callback runs once per load, while the old value is still in place; later
    // edits skip it until LoadValue resets the flag.
    if (!FModified) {
        DoBeforeChange();
        FModified = true;
    }
    FValue = std::fabs(AValue);
    // signbit also sees the sign of minus zero, which a comparison with 0 would lose. Pressing
    // minus on 0 therefore makes the digits typed next negative.
    FNegativeSign = std::signbit(AValue) ? -1 : 1;
    update();
    DoChange();
}

void TGxCustomCurrencyEdit::SetCursorXPos(int AValue)
{
    // Keeps the caret only inside the ledger. Callers that must not go further left than the
    // column before the number limit it themselves.
    FCursorXPos = std::clamp(AValue, 0, std::max(FSettings.DigitalNumber - 1, 0));
    update();
}

void TGxCustomCurrencyEdit::DoBeforeChange()
{
    if (OnBeforeChange)
        OnBeforeChange();
}

void TGxCustomCurrencyEdit::DoMoveOut(int AKey, Qt::KeyboardModifiers AShift)
{
    if (OnMoveOut)
        OnMoveOut(AKey, AShift);
}

void TGxCustomCurrencyEdit::DoChange()
{
    if (OnChange)
        OnChange();
}

TGxLedgerColumns TGxCustomCurrencyEdit::Columns() const
{
    // The remainder is a margin here, whereas the painted cell widens its first column.
    return TGxLedgerColumns::Divide(0, width(), FSettings, TGxLedgerColumns::LeftMargin);
}

QString TGxCustomCurrencyEdit::Digits() const
{
    // Built from the magnitude, so the text has no minus and the column arithmetic below need not
    // allow for one.
    return GxLedgerDigits(FValue, Decimals());
}

int TGxCustomCurrencyEdit::FirstDigit() const
{
    // The number is right-aligned, so its length gives its first column: "1234.50" in 10 columns
    // starts at 10 + 1 - 7 = 4. The 1 makes up for the point, which has no column.
    return FSettings.DigitalNumber + Dot() - int(Digits().size());
}

int TGxCustomCurrencyEdit::IndexAt(int AColumn) const
{
    // Gives the 0-based index into Digits(). For "1234.50" column 5 is index 5 - 4 = 1, the "2";
    // decimal column 8 is index 7 - 10 + 8 = 5, the "5", which steps over the point.
    if (AColumn <= Units())
        return AColumn - FirstDigit();
    return int(Digits().size()) - FSettings.DigitalNumber + AColumn;
}

int TGxCustomCurrencyEdit::TextTop() const
{
    return (height() - QFontMetrics(font()).height()) / 2 + 1;
}

QRect TGxCustomCurrencyEdit::CaretRect() const
{
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(u'0') + 2;
    // The caret is a 2-pixel bar under the digit, raised when needed so that it stays inside a low
    // editor.
    const int top = std::min(TextTop() + metrics.height(), height() - 2);
    const TGxLedgerColumns columns = Columns();
    return QRect(columns.Left(FCursorXPos) + (columns.Width - width) / 2, top, width, 2);
}

// An empty text counts as 0; the sign stays.
void TGxCustomCurrencyEdit::StoreDigits(const QString &ADigits)
{
    SetEditValue(FNegativeSign * GxParseDigits(ADigits.isEmpty() ? QStringLiteral("0") : ADigits));
}

void TGxCustomCurrencyEdit::StepRight()
{
    // Stops at the last integer column, so removing integer digits never carries the caret into
    // the decimals.
    if (FCursorXPos != Units())
        SetCursorXPos(FCursorXPos + 1);
}

bool TGxCustomCurrencyEdit::event(QEvent *AEvent)
{
    if (AEvent->type() == QEvent::KeyPress) {
        auto &key = static_cast<QKeyEvent &>(*AEvent);
        // QWidget::event would use Tab and Backtab to move the focus, so they are passed to the
        // key handler first and reported as handled.
        if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) {
            keyPressEvent(&key);
            return true;
        }
    }
    return QWidget::event(AEvent);
}

void TGxCustomCurrencyEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // Navigation comes first so that the caret still moves in a read-only editor.
    if (!NavigationKey(AEvent->key(), AEvent->modifiers()) && !FReadOnly)
        EditKey(AEvent->key(), AEvent->modifiers(), AEvent->text());
}

bool TGxCustomCurrencyEdit::NavigationKey(int AKey, Qt::KeyboardModifiers AShift)
{
    const bool jump = AShift.testFlag(Qt::ControlModifier);
    switch (AKey) {
    case Qt::Key_End:
        SetCursorXPos(FSettings.DigitalNumber - 1);
        return true;
    case Qt::Key_Home:
        // The column before the first digit is the leftmost caret stop: a digit typed there
        // becomes the new first digit.
        SetCursorXPos(FirstDigit() - 1);
        return true;
    case Qt::Key_Left:
        FCursorXPos <= FirstDigit() - 1 ? MoveOut(AKey, AShift) : MoveLeft(jump);
        return true;
    case Qt::Key_Right:
        FCursorXPos >= FSettings.DigitalNumber - 1 ? MoveOut(AKey, AShift) : MoveRight(jump);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveOut(AKey, AShift);
        return true;
    default:
        return false;
    }
}

// Jumps go by groups of three integer or decimal columns.
void TGxCustomCurrencyEdit::MoveLeft(bool AJump)
{
    // With 10 columns and 2 decimals the groups end at columns 7, 4 and 1. A jump from 6 gives 6 +
    // 1 - 3 = 4, and one from 4 gives 1. From the first decimal column it lands on the last
    // integer column.
    const int c = FCursorXPos, n = FSettings.DigitalNumber, d = Decimals();
    if (!AJump)
        SetCursorXPos(c - 1);
    else if (!InDecimals())
        SetCursorXPos(std::max(c + (n - d - c - 1) % 3 - 3, FirstDigit() - 1));
    else if (c == n - d)
        SetCursorXPos(Units());
    else
        SetCursorXPos(c - (c + d - n - 1) % 3 - 1);
}

void TGxCustomCurrencyEdit::MoveRight(bool AJump)
{
    // Mirrors MoveLeft: with 10 columns and 2 decimals a jump from 4 gives 4 + 2 + 1 = 7, the next
    // gives 8, the first decimal, and the last column limits the rest.
    const int c = FCursorXPos, n = FSettings.DigitalNumber, d = Decimals();
    if (!AJump)
        SetCursorXPos(c + 1);
    else if (c < Units())
        SetCursorXPos(c + (n - d - c + 1) % 3 + 1);
    else if (c == Units())
        SetCursorXPos(n - d);
    else
        SetCursorXPos(std::min(c + 3 - (c - (n - d)) % 3, n - 1));
}

void TGxCustomCurrencyEdit::MoveOut(int AKey, Qt::KeyboardModifiers AShift)
{
    if (FMoveOutAllowed)
        DoMoveOut(AKey, AShift);
}

// The main keyboard's "=" with Shift counts as the numeric plus key, its
// comma, minus and full stop (without modifiers) as the numeric separator,
// minus and decimal keys.
void TGxCustomCurrencyEdit::EditKey(int AKey, Qt::KeyboardModifiers AShift, const QString &AText)
{
    // Keypad keys carry KeypadModifier, so it is masked out for them to count as unmodified.
    const bool plain = (AShift & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (AKey == Qt::Key_Plus || (AKey == Qt::Key_Equal && AShift.testFlag(Qt::ShiftModifier))) {
        // Plus only removes a minus; on a positive value it does nothing and does not mark the
        // editor modified.
        if (FNegativeSign < 0)
            SetEditValue(FValue);
    } else if (AKey == Qt::Key_Minus && plain) {
        SetEditValue(-Value());
    } else if (AKey == Qt::Key_Period && plain) {
        SwitchPart();
    } else if (AKey == Qt::Key_Backspace) {
        Backspace();
    } else if (AKey == Qt::Key_Delete && AShift.testFlag(Qt::ControlModifier)) {
        SetCursorXPos(Units());
        // A plain 0 also drops the minus, unlike deleting the digits one by one.
        SetEditValue(0);
    } else if (AKey == Qt::Key_Delete && plain) {
        DeleteDigit();
    } else if (AText.size() == 1 && AText[0] >= u'0' && AText[0] <= u'9') {
        TypeDigit(AText[0]);
    }
}

// After the caret's digit; at F - 1 the new first digit. A decimal too
// many drops the last one.
void TGxCustomCurrencyEdit::TypeDigit(QChar ADigit)
{
    QString digits = Digits();
    const int length = int(digits.size());
    // What remains without the point and the decimals is the count of integer digits, which
    // FMaxLength limits.
    if (length - Dot() - Decimals() >= FMaxLength)
        return;
    // In "1234.50" at column 5 the index is 5 - 4 + 1 = 2, after the "2". The number then grows to
    // the left, so the unmoved caret is on the new digit. In the decimals the point shifts the
    // index: column 8 gives 5, in front of the "5". Typing 7 there makes "1234.750", cut to
    // "1234.75".
    digits.insert(std::clamp(FCursorXPos - FirstDigit() + 1, 0, length), ADigit);
    if (Decimals() > 0 && digits.size() - digits.indexOf(u'.') - 1 > Decimals())
        digits.chop(1);
    if (InDecimals() && FCursorXPos < FSettings.DigitalNumber - 1)
        SetCursorXPos(FCursorXPos + 1);
    StoreDigits(digits);
}

void TGxCustomCurrencyEdit::Backspace()
{
    QString digits = Digits();
    const int c = FCursorXPos, first = FirstDigit();
    if (InDecimals()) {
        // On the first decimal the digit under the caret is removed, since the one to its left
        // belongs to the integers. Further right the digit before the caret goes and the caret
        // follows.
        const bool onFirstDecimal = c == Units() + 1;
        digits.remove(IndexAt(onFirstDecimal ? c : c - 1), 1);
        if (!onFirstDecimal)
            SetCursorXPos(c - 1);
    } else if (c > first) {
        // The remaining digits shift right, so the caret keeps its digit without moving: "1234.50"
        // at column 6 becomes "134.50", with the "3" still in column 6.
        digits.remove(IndexAt(c - 1), 1);
    } else {
        StepRight();
        // Compares the column from before the step. Left of the number, Backspace only moves the
        // caret towards it; on the first digit it removes that digit.
        if (c < first)
            return;
        digits.remove(0, 1);
    }
    StoreDigits(digits);
}

void TGxCustomCurrencyEdit::DeleteDigit()
{
    QString digits = Digits();
    if (!InDecimals()) {
        if (FCursorXPos < FirstDigit())
            return;
        digits.remove(IndexAt(FCursorXPos), 1);
        // Removing an integer digit shifts those before it right, so a step right puts the caret
        // on the digit that followed. In the decimals the later digits move left instead and the
        // caret stays.
        StepRight();
    } else {
        digits.remove(IndexAt(FCursorXPos), 1);
    }
    StoreDigits(digits);
}

void TGxCustomCurrencyEdit::SwitchPart()
{
    if (Decimals() > 0)
        SetCursorXPos(InDecimals() ? Units() : Units() + 1);
}

void TGxCustomCurrencyEdit::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return;
    // Read before setFocus, because gaining the focus changes the answer and moves the caret to
    // the last integer column. The clicked column is applied after that.
    const bool focused = hasFocus();
    if (!focused)
        setFocus(Qt::MouseFocusReason);
    const int column = Columns().ColumnAt(AEvent->position().toPoint().x());
    // The click that brings the focus lands on a digit at the earliest; later clicks may also
    // reach the column before the number.
    SetCursorXPos(std::max(column, focused ? FirstDigit() - 1 : FirstDigit()));
}

void TGxCustomCurrencyEdit::focusInEvent(QFocusEvent *AEvent)
{
    QWidget::focusInEvent(AEvent);
    SetCursorXPos(Units());
    FCursorVisible = true;
    // The blink timer lives only while the editor has the focus, and each tick repaints just the
    // caret's rectangle.
    FCursorTimer = std::make_unique<QTimer>();
    QObject::connect(FCursorTimer.get(), &QTimer::timeout, this, [this] {
        FCursorVisible = !FCursorVisible;
        update(CaretRect());
    });
    FCursorTimer->start(GxCaretBlinkMs);
}

void TGxCustomCurrencyEdit::focusOutEvent(QFocusEvent *AEvent)
{
    QWidget::focusOutEvent(AEvent);
    FCursorTimer.reset();
    FCursorVisible = false;
    update();
}

void TGxCustomCurrencyEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool focused = hasFocus(), negative = Value() < 0;
    // The focus colour wins over the negative colour, so a negative value loses its special
    // background while it is edited.
    const TColor background = focused                                 ? FFocusedColor
                              : negative && FSettings.ShowNegativeColor ? FSettings.NegativeColor
                                                                        : GxWindowColor;
    painter.fillRect(rect(), plat::ToQColor(background));
    const TGxLedgerColumns columns = Columns();
    if (FSettings.DigitalNumber < 1)
        return;
    GxDrawLedgerLines(painter, columns, 0, height(), FSettings);
    // Zero is hidden by FZeroEmpty and only without the focus; the style's HideZero is not
    // consulted here.
    if (!(Value() == 0 && FZeroEmpty && !focused)) {
        painter.setFont(negative && FSettings.ShowNegativeFont ? FSettings.NegativeFont : font());
        painter.setPen(palette().color(QPalette::Text));
        GxDrawLedgerText(painter, columns, TextTop(), GxLedgerText(Value(), FSettings), FSettings);
    }
    // Over the plain window colour the XOR gives black; over another background it gives a
    // contrasting colour.
    if (focused && FCursorVisible)
        painter.fillRect(CaretRect(), GxXorColor(GxWindowColor, background));
}

TGxCurrencyEdit::TGxCurrencyEdit(QWidget *AParent) : TGxCustomCurrencyEdit(AParent)
{
    setVisible(false);
}

const TGxEditorClass &TGxCurrencyEdit::Class()
{
    return GxCurrencyEditClass;
}

void TGxCurrencyEdit::LoadCell(TGxCell *ACell)
{
    TGxCell *cell = ACell ? ACell : FCell;
    if (!cell)
        return;
    // The style is copied in, so a later change to the shared style reaches the editor only at the
    // next load.
    SetSettings(TGxCurrencyCellStyle::StyleForFormat(cell->GetRealStyle(uaFormat).FormatIndex()));
    SetFocusedColor(cell->GetColor());
    LoadValue(GxCurrencyValue(*cell));
}

void TGxCurrencyEdit::SaveCell(TGxCell *ACell)
{
    TGxCell *cell = ACell ? ACell : FCell;
    // A cell whose text reads as no number loads as 0; saving only after an edit keeps that text
    // when the user merely passes through.
    if (cell && Modified())
        cell->SetAsFloat(Value());
}

void TGxCurrencyEdit::DoMoveOut(int AKey, Qt::KeyboardModifiers AShift)
{
    // The OnMoveOut callback runs before the grid gets the key, and it cannot hold the key back.
    TGxCustomCurrencyEdit::DoMoveOut(AKey, AShift);
    ToGrid(AKey, AShift);
}

void TGxCurrencyEdit::keyPressEvent(QKeyEvent *AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // These keys skip the base handler, so they reach the grid in a read-only editor as well.
        ToGrid(AEvent->key(), AEvent->modifiers());
        break;
    default:
        TGxCustomCurrencyEdit::keyPressEvent(AEvent);
    }
}

void TGxCurrencyEdit::ToGrid(int AKey, Qt::KeyboardModifiers AShift)
{
    if (!FCell)
        return;
    // The event can live on the stack because sendEvent delivers it before returning. It carries
    // the key and modifiers but no text.
    QKeyEvent forwarded(QEvent::KeyPress, AKey, AShift);
    QCoreApplication::sendEvent(&FCell->Grid(), &forwarded);
}
