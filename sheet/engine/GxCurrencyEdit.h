#pragma once
// The currency editor: it draws the ledger columns of the currency cell and
// takes digits the way an adding machine does. A caret (a two-pixel
// underline blinking while focused) stands under one column: digits go in
// after the caret's digit, Backspace and Delete take digits out, the
// numeric plus and minus keys set the sign, the decimal key jumps between
// the integer and the decimal columns. Left of the first digit, at the last
// column, and on Up and Down, the caret keys leave the control.
//
// The value is an absolute value and a sign: the sign stays when the value
// is 0, so minus then digits types a negative number. Columns: the ledger's
// layout over the client width, the remainder a blank margin at the left.
// Column F = N + dot - n is the first digit of the n-character absolute
// value; the units column is N - D - 1.

#include "GxCellEditor.h"
#include "GxCurrencyCell.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

class QTimer;
struct TGxLedgerColumns;

class TGxCustomCurrencyEdit : public QWidget
{
public:
    explicit TGxCustomCurrencyEdit(QWidget *AParent = nullptr);
    ~TGxCustomCurrencyEdit() override;

    // The layout settings; HideZero has no effect here (see ZeroEmpty).
    const TGxCurrencyCellStyle &Settings() const { return FSettings; }
    void SetSettings(const TGxCurrencyCellStyle &AValue);
    TColor FocusedColor() const { return FFocusedColor; }
    void SetFocusedColor(TColor AValue);
    bool MoveOutAllowed() const { return FMoveOutAllowed; }
    void SetMoveOutAllowed(bool AValue) { FMoveOutAllowed = AValue; }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue) { FReadOnly = AValue; }
    // A 0 shows only the empty columns while the control is not focused.
    bool ZeroEmpty() const { return FZeroEmpty; }
    void SetZeroEmpty(bool AValue);
    // Integer digits at most.
    int MaxLength() const { return FMaxLength; }

    long double Value() const { return FNegativeSign * FValue; }
    bool Modified() const { return FModified; }
    // Back to the value of the last load.
    void UnDo();
    // Sets the value and the undo point; not modified.
    void LoadValue(long double AValue);
    // As typed: the first change since loading fires OnBeforeChange and
    // marks the control modified; every change fires OnChange.
    void SetEditValue(long double AValue);

    // The caret's column, 0 to N - 1.
    int CursorXPos() const { return FCursorXPos; }
    void SetCursorXPos(int AValue);

    std::function<void()> OnBeforeChange;
    std::function<void()> OnChange;
    std::function<void(int AKey, Qt::KeyboardModifiers AShift)> OnMoveOut;

protected:
    virtual void DoBeforeChange();
    virtual void DoMoveOut(int AKey, Qt::KeyboardModifiers AShift);
    virtual void DoChange();

    // Tab is the control's key, not the focus chain's.
    bool event(QEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void paintEvent(QPaintEvent *AEvent) override;

private:
    TGxLedgerColumns Columns() const;
    int Decimals() const { return FSettings.DecimalNumber; }
    int Dot() const { return Decimals() > 0 ? 1 : 0; }
    int Units() const { return FSettings.DigitalNumber - Decimals() - 1; }
    bool InDecimals() const { return FCursorXPos > Units(); }
    QString Digits() const;
    // F: the column of the first digit.
    int FirstDigit() const;
    // The index into Digits() of the character under AColumn.
    int IndexAt(int AColumn) const;
    int TextTop() const;
    QRect CaretRect() const;
    void StoreDigits(const QString &ADigits);
    void StepRight();

    bool NavigationKey(int AKey, Qt::KeyboardModifiers AShift);
    void MoveLeft(bool AJump);
    void MoveRight(bool AJump);
    void MoveOut(int AKey, Qt::KeyboardModifiers AShift);
    void EditKey(int AKey, Qt::KeyboardModifiers AShift, const QString &AText);
    void TypeDigit(QChar ADigit);
    void Backspace();
    void DeleteDigit();
    void SwitchPart();

    TGxCurrencyCellStyle FSettings;
    TColor FFocusedColor;
    int FMaxLength = 18;
    bool FMoveOutAllowed = true;
    bool FReadOnly = false;
    bool FZeroEmpty = false;
    long double FValue = 0;
    int FNegativeSign = 1;
    long double FOriginValue = 0;
    bool FModified = false;
    std::unique_ptr<QTimer> FCursorTimer;
    bool FCursorVisible = false;
    int FCursorXPos = 0;
};

// The grid's currency editor: loads the cell's number and its ledger
// settings, and writes the number back when it was changed. Tab, Enter and
// Escape, and the keys that leave the control, go to the grid.
class TGxCurrencyEdit : public TGxCustomCurrencyEdit, public IGxCellEditor
{
public:
    explicit TGxCurrencyEdit(QWidget *AParent = nullptr);

    static const TGxEditorClass &Class();

    TGxCell *Cell() const { return FCell; }
    void BindCell(TGxCell *ACell) override { FCell = ACell; }
    void LoadCell(TGxCell *ACell) override;
    void SaveCell(TGxCell *ACell) override;
    void CancelMode() override {}

protected:
    void DoMoveOut(int AKey, Qt::KeyboardModifiers AShift) override;
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    void ToGrid(int AKey, Qt::KeyboardModifiers AShift);

    TGxCell *FCell = nullptr;
};
