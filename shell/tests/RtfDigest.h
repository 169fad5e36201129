/*
 * Turns a QTextDocument into a list of strings, so that two documents can be compared by plain
 * equality. Digest walks the blocks and their fragments, joins text fragments for which RunLook
 * gives the same string, and passes picture fragments to PictureLook. PlainText is a separate,
 * coarser view that keeps the text alone. The functions only read the document.
 */
#pragma once
// What a rich text document holds, as lines a test compares: one line per
// paragraph with its alignment and left indent, then its runs, each with
// its text and its effective font, size, styles and colours (neighbouring
// runs that look the same are one run), and its pictures by kind, a digest
// of their bytes and their shown size.

#include "OrviRtfPicture.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QStringList>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>

namespace rtftest {

// "-" keeps an unset colour apart from an explicit black, "#000000". The name leaves out alpha, so
// colours that differ only in transparency read the same.
inline QString ColorText(const QBrush &ABrush)
{
    return ABrush.style() == Qt::NoBrush ? QStringLiteral("-") : ABrush.color().name();
}

// Values the run does not set come from the document's default font, so a run that names that font
// itself equals one that inherits it. A bold red run may read "Serif 10pt b #ff0000/-". Every
// weight above Normal counts as bold.
inline QString RunLook(const QTextDocument &ADocument, const QTextCharFormat &AFormat)
{
    const QStringList families = AFormat.fontFamilies().toStringList();
    const double size = AFormat.hasProperty(QTextFormat::FontPointSize) ? AFormat.fontPointSize()
                                                                         : ADocument.defaultFont().pointSizeF();
    return QStringLiteral("%1 %2pt%3%4%5 %6/%7")
        .arg(families.isEmpty() ? ADocument.defaultFont().family() : families.first())
        .arg(size)
        .arg(AFormat.fontWeight() > QFont::Normal ? " b" : "")
        .arg(AFormat.fontItalic() ? " i" : "")
        .arg(AFormat.fontUnderline() ? " u" : "")
        .arg(ColorText(AFormat.foreground()), ColorText(AFormat.background()));
}

inline QString PictureLook(const QTextDocument &ADocument, const QTextImageFormat &AFormat)
{
    // A picture that cannot be found becomes a visible line, so it shows up as a difference.
    const std::optional<TOrviRtfPicture> picture = RtfPictureOf(ADocument, AFormat);
    if (!picture)
        return QStringLiteral("{no picture}");
    // Eight hex digits, the first four bytes of the SHA-1, keep the line short. Any kind other
    // than Jpeg is written as "png".
    return QStringLiteral("{%1 %2 %3x%4}")
        .arg(picture->Kind == TOrviRtfPictureKind::Jpeg ? "jpeg" : "png")
        .arg(QString::fromLatin1(QCryptographicHash::hash(picture->Data, QCryptographicHash::Sha1).toHex().left(8)))
        .arg(picture->Size.width())
        .arg(picture->Size.height());
}

inline QString AlignmentText(Qt::Alignment AAlignment)
{
    // Vertical flags are dropped first, so AlignRight with AlignTop is still "right". No
    // horizontal flag at all ends as "left".
    const Qt::Alignment horizontal = AAlignment & Qt::AlignHorizontal_Mask;
    if (horizontal == Qt::AlignHCenter)
        return QStringLiteral("centre");
    if (horizontal == Qt::AlignRight)
        return QStringLiteral("right");
    if (horizontal == Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

inline QStringList Digest(const QTextDocument &ADocument)
{
    QStringList lines;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        lines << QStringLiteral("%1 %2").arg(AlignmentText(format.alignment())).arg(format.leftMargin());
        // Declared per block, so a run never continues into the next paragraph. An empty paragraph
        // adds just its first line, such as "left 0".
        QString look, text;
        // Writes the collected run, if there is one. Both values go into one arg call, so a "%2"
        // inside the document's text is not taken for a placeholder.
        const auto flush = [&] {
            if (!text.isEmpty())
                lines << QStringLiteral("  [%1] %2").arg(text, look);
            text.clear();
        };
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat()) {
                // Text before the picture is written first to keep the document's order.
                flush();
                // Equal pictures side by side can share one fragment, one character each, so the
                // length gives their number.
                for (int i = 0; i < fragment.length(); ++i)
                    lines << QStringLiteral("  ") + PictureLook(ADocument, fragment.charFormat().toImageFormat());
                continue;
            }
            const QString fragmentLook = RunLook(ADocument, fragment.charFormat());
            // Must run before look is replaced, as flush writes the old run with its old look.
            if (fragmentLook != look)
                flush();
            look = fragmentLook;
            text += fragment.text();
        }
        // The last run has no following change of look to write it.
        flush();
    }
    return lines;
}

// The paragraphs' texts joined by "|".
inline QString PlainText(const QTextDocument &ADocument)
{
    // Empty paragraphs are kept: "a", "" and "b" give "a||b".
    QStringList texts;
    for (QTextBlock block = ADocument.begin(); block.isValid(); block = block.next())
        texts << block.text();
    return texts.join(u'|');
}

} // namespace rtftest
