#pragma once
// The grid's default editor control: one line of text (a QLineEdit) that
// becomes several lines (a QPlainTextEdit, the caret kept) when the text has
// a line break, the cell wraps, Alt+Enter is pressed or two lines are
// pasted. It takes the edit text of its cell, writes it back (through the
// grid's command history when the grid has one), fits itself to the text
// inside the editor host (one line high, widened over the next columns or
// wrapped at the grid's edge), and routes its keys: the grid's and the
// cell's hooks first, then navigation keys to the grid, the rest to the
// text. Keys come to it through an event filter on the inner edit and
// reach the hooks as virtual-key codes and typed characters (Ctrl+V is
// #22), never as the event's text.

#include "GxCellEditor.h"

#include <QtWidgets/QWidget>

#include <cstdint>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QPlainTextEdit;
class TGxCustomGrid;

class TGxCellMaskEdit : public QWidget, public IGxCellEditor
{
public:
    explicit TGxCellMaskEdit(QWidget *AParent = nullptr);
    ~TGxCellMaskEdit() override;

    static const TGxEditorClass &Class();

    // 0 left, 1 centre, 2 right; formulas and an unbound editor edit left.
    std::int32_t Alignment() const { return FAlignment; }
    void SetAlignment(std::int32_t AValue);
    TGxCell *Cell() const { return FCell; }
    bool MultiLine() const { return FMultiLine; }
    bool IsFormula() const { return FIsFormula; }
    // The inner edit in use: the QLineEdit or the QPlainTextEdit.
    QWidget *EditControl() const;
    // A password editor echoes AChar for each character and keeps to one
    // line (a multi-line edit would show the text).
    QChar PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(QChar AChar);

    void BindCell(TGxCell *ACell) override;
    void LoadCell(TGxCell *ACell) override;
    void SaveCell(TGxCell *ACell) override;
    void CancelMode() override {}

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;

private:
    TGxCustomGrid *Grid() const;
    // Swaps the inner edit when the mode changes, keeping text and caret.
    void SetModes(bool AMultiLine, bool AIsFormula);
    void ApplyAlignment();
    void Changed();
    void Refit();
    void FitHeight();
    void FitWidth();
    void PlaceEdit();
    bool KeyDown(QKeyEvent &AEvent);
    bool GoesToGrid(int AKey, Qt::KeyboardModifiers AShift) const;
    bool CharAllowed(QChar AChar);
    bool CharTyped(QChar &AChar);
    void Deliver(QObject *AWatched, QKeyEvent &AEvent, std::optional<QChar> AChar);
    void Paste();
    void TypeLineBreak();

    std::int32_t FAlignment = 0;
    TGxCell *FCell = nullptr;
    bool FMultiLine = false;
    bool FIsFormula = false;
    bool FDelivering = false;
    QChar FPasswordChar;
    int FEditTop = 0;
    int FEditHeight = 0;
    std::unique_ptr<QLineEdit> FLine;
    std::unique_ptr<QPlainTextEdit> FPlain;
};
