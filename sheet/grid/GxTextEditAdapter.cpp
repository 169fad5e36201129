/*
 * Gives a single-line and a multi-line Qt edit control one set of text, selection and clipboard
 * calls. For fills one of two pointers, and the methods here branch on FLine, taking the
 * multi-line path when it is null. ToOuter and ToInner translate between the document's positions,
 * where a line break is one character, and the CR LF positions that callers use.
 */
#include "GxTextEditAdapter.h"

#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

std::optional<TGxTextEditAdapter> TGxTextEditAdapter::For(QWidget *AControl)
{
    if (auto *line = qobject_cast<QLineEdit *>(AControl))
        return TGxTextEditAdapter(line, nullptr);
    if (auto *plain = qobject_cast<QPlainTextEdit *>(AControl))
        return TGxTextEditAdapter(nullptr, plain);
    // Follows the chain of focus proxies until an edit control turns up; a null control or a chain
    // without one ends in nullopt.
    if (AControl && AControl->focusProxy())
        return For(AControl->focusProxy());
    return std::nullopt;
}

QString TGxTextEditAdapter::Text() const
{
    if (FLine)
        return FLine->text();
    QString text = FPlain->toPlainText();
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

void TGxTextEditAdapter::SetText(const QString &AText)
{
    QString text = AText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (FLine) {
        FLine->setText(text);
    } else {
        FPlain->setPlainText(text);
        // setPlainText leaves the caret at the start, while QLineEdit::setText leaves it at the
        // end; this makes both kinds agree.
        FPlain->moveCursor(QTextCursor::End);
    }
}

std::int32_t TGxTextEditAdapter::ToOuter(std::int32_t APos) const
{
    if (FLine)
        return APos;
    const QString text = FPlain->toPlainText();
    // Adds one for each line feed before APos: in "a\nb", position 2 becomes 3. The min keeps the
    // count inside the text.
    return APos + std::int32_t(std::count(text.begin(), text.begin() + std::min<qsizetype>(APos, text.size()), u'\n'));
}

std::int32_t TGxTextEditAdapter::ToInner(std::int32_t APos) const
{
    if (FLine)
        return APos;
    const QString text = FPlain->toPlainText();
    std::int32_t outer = 0, inner = 0;
    // A position between CR and LF lands after the break: in "a\nb", outer 2 and outer 3 both give
    // inner 2.
    for (; inner < text.size() && outer < APos; ++inner)
        outer += text[inner] == u'\n' ? 2 : 1;
    return inner;
}

std::int32_t TGxTextEditAdapter::SelStart() const
{
    if (FLine)
        return FLine->hasSelectedText() ? FLine->selectionStart() : FLine->cursorPosition();
    return ToOuter(FPlain->textCursor().selectionStart());
}

std::int32_t TGxTextEditAdapter::SelLength() const
{
    if (FLine)
        return std::int32_t(FLine->selectedText().size());
    const QTextCursor cursor = FPlain->textCursor();
    // Both ends are converted, because the breaks inside the selection count twice: all of "a\nb"
    // has length 4, not 3.
    return ToOuter(cursor.selectionEnd()) - ToOuter(cursor.selectionStart());
}

void TGxTextEditAdapter::SetSel(std::int32_t AStart, std::int32_t AEnd)
{
    if (FLine) {
        const std::int32_t size = std::int32_t(FLine->text().size());
        AStart = std::clamp(AStart, 0, size);
        AEnd = std::clamp(AEnd, 0, size);
        // A negative length selects backwards, so the caret still ends at AEnd: 5 to 2 becomes
        // setSelection(5, -3).
        if (AEnd == AStart)
            FLine->setCursorPosition(AStart);
        else
            FLine->setSelection(AStart, AEnd - AStart);
        return;
    }
    // characterCount includes the final paragraph separator, so an empty document counts 1 and the
    // last valid position is 0.
    const std::int32_t size = std::int32_t(FPlain->document()->characterCount() - 1);
    QTextCursor cursor = FPlain->textCursor();
    cursor.setPosition(std::clamp(ToInner(AStart), 0, size));
    cursor.setPosition(std::clamp(ToInner(AEnd), 0, size), QTextCursor::KeepAnchor);
    // textCursor returned a copy, so the selection takes effect only once it is set back.
    FPlain->setTextCursor(cursor);
    FPlain->ensureCursorVisible();
}

bool TGxTextEditAdapter::Modified() const
{
    return FLine ? FLine->isModified() : FPlain->document()->isModified();
}

void TGxTextEditAdapter::SetModified(bool AValue)
{
    if (FLine)
        FLine->setModified(AValue);
    else
        FPlain->document()->setModified(AValue);
}

void TGxTextEditAdapter::ReplaceSelection(const QString &AText)
{
    QString text = AText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (FLine)
        FLine->insert(text);
    else
        FPlain->insertPlainText(text);
}

void TGxTextEditAdapter::Copy() const
{
    if (FLine)
        FLine->copy();
    else
        FPlain->copy();
}

void TGxTextEditAdapter::Cut() const
{
    if (FLine)
        FLine->cut();
    else
        FPlain->cut();
}

void TGxTextEditAdapter::Paste() const
{
    if (FLine)
        FLine->paste();
    else
        FPlain->paste();
}
