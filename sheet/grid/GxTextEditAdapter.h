#pragma once
// The edit-control side of an editor control: text, selection, caret and the
// modified flag of a QLineEdit or a QPlainTextEdit, the two controls that
// count as "an edit control". Text leaves a multi-line control with CR LF
// line ends and positions count them as two characters; text coming in has
// CR LF turned back into line feeds. Borrows the control; never owns it.

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

class TGxTextEditAdapter
{
public:
    // Nothing when AControl is neither kind of edit control; a control that
    // wraps one names it as its focus proxy.
    static std::optional<TGxTextEditAdapter> For(QWidget *AControl);

    QString Text() const;
    void SetText(const QString &AText);
    std::int32_t SelStart() const;
    std::int32_t SelLength() const;
    // AStart to AEnd; the caret ends at AEnd.
    void SetSel(std::int32_t AStart, std::int32_t AEnd);
    bool Modified() const;
    void SetModified(bool AValue);
    // Replaces the selection, or inserts at the caret, as typing would.
    void ReplaceSelection(const QString &AText);
    // The control's own clipboard operations on its selection.
    void Copy() const;
    void Cut() const;
    void Paste() const;
    bool IsMultiLine() const { return FPlain != nullptr; }

private:
    TGxTextEditAdapter(QLineEdit *ALine, QPlainTextEdit *APlain) : FLine(ALine), FPlain(APlain) {}
    // Between positions of the CR LF text and of the control's own text.
    std::int32_t ToOuter(std::int32_t APos) const;
    std::int32_t ToInner(std::int32_t APos) const;

    QLineEdit *FLine;
    QPlainTextEdit *FPlain;
};
