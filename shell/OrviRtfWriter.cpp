/*
 * Turns a QTextDocument into one RTF string in a single pass over its blocks. Each block becomes a
 * paragraph, each text fragment in it a group of its own, and a picture a \pict group of hex data.
 * While the body grows in FBody, the runs register their fonts and colours in FFonts and FColors
 * and write only the index they get back. The header with both tables is therefore built last,
 * though it stands first in the result.
 */
#include "OrviRtfWriter.h"

#include "OrviRtfPicture.h"

#include <CodePage.h>
#include <Screen.h>

#include <QtGui/QColor>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextFormat>

#include <algorithm>
#include <cmath>

namespace OrviRtfWriterImpl {

constexpr double DefaultPointSize = 12;
constexpr int HexLineLength = 128;

// 1440 twips make an inch: at 96 pixels per inch an indent of 40 pixels gives 600.
int PixelsToTwips(double APixels)
{
    return int(std::lround(APixels * 1440 / plat::PixelsPerInch()));
}

QString UnicodeEscape(QChar AChar)
{
    return QStringLiteral("\\u%1?").arg(qint16(AChar.unicode()));
}

// The space after \tab and \line ends the control word; without it a following letter would join
// the word. Object marks and control characters that have no case here are dropped.
void AppendText(QString &AOut, QStringView AText)
{
    for (const QChar c : AText) {
        switch (c.unicode()) {
        case u'\\': AOut += u"\\\\"; break;
        case u'{': AOut += u"\\{"; break;
        case u'}': AOut += u"\\}"; break;
        case u'\t': AOut += u"\\tab "; break;
        case QChar::LineSeparator: AOut += u"\\line "; break;
        case QChar::Nbsp: AOut += u"\\~"; break;
        case QChar::ObjectReplacementCharacter: break;
        default:
            if (c.unicode() >= 0x80)
                AOut += UnicodeEscape(c);
            else if (c >= u' ')
                AOut += c;
        }
    }
}

// A name in the ANSI code page when that code page holds it, else as \uN.
QString FontEntry(int AIndex, const QString &AName)
{
    QString name;
    const QByteArray ansi = plat::ToAnsi(AName);
    const bool ascii = std::all_of(AName.begin(), AName.end(), [](QChar AChar) { return AChar.unicode() < 0x80; });
    if (!ascii && plat::FromAnsi(ansi) == AName)
        for (const char byte : ansi)
            name += QStringLiteral("\\'%1").arg(uchar(byte), 2, 16, QLatin1Char('0'));
    else
        AppendText(name, AName);
    // The name is filled in last, so a %1 inside it stays text.
    return QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(AIndex).arg(ascii ? 0 : 134).arg(name);
}

QString Alignment(Qt::Alignment AAlignment)
{
    if (AAlignment & Qt::AlignHCenter)
        return QStringLiteral("\\qc");
    if (AAlignment & Qt::AlignRight)
        return QStringLiteral("\\qr");
    if (AAlignment & Qt::AlignJustify)
        return QStringLiteral("\\qj");
    return QStringLiteral("\\ql");
}

class TOrviRtfWriter
{
public:
    explicit TOrviRtfWriter(const QTextDocument &ADocument) : FDocument(ADocument)
    {
        // The default font takes index 0, the one the header's \deff0 points to.
        FFonts << FDocument.defaultFont().family();
    }

    QString Write();

private:
    void WriteBlock(const QTextBlock &ABlock);
    void WriteRun(const QTextFragment &AFragment);
    void WritePicture(const QTextImageFormat &AFormat);
    int FontIndex(const QTextCharFormat &AFormat);
    int ColorIndex(const QBrush &ABrush);
    double PointSize(const QTextCharFormat &AFormat) const;
    QString Header() const;

    // Held by reference, so the document must outlive the writer.
    const QTextDocument &FDocument;
    QStringList FFonts;
    // Leaves out the automatic colour: FColors[0] is \cf1. Entries are only appended, so indexes
    // already written to FBody stay right.
    QList<QRgb> FColors;
    QString FBody;
};

QString TOrviRtfWriter::Write()
{
    // The blocks must be written before Header() runs, since they fill the tables it prints.
    for (QTextBlock block = FDocument.begin(); block.isValid(); block = block.next())
        WriteBlock(block);
    return Header() + FBody + u'}';
}

QString TOrviRtfWriter::Header() const
{
    QString header = QStringLiteral("{\\rtf1\\ansi\\ansicpg936\\deff0\\uc1\n{\\fonttbl");
    for (qsizetype i = 0; i < FFonts.size(); ++i)
        header += FontEntry(int(i), FFonts[i]);
    // The lone semicolon is entry 0, which moves the listed colours up by one.
    header += QStringLiteral("}\n{\\colortbl ;");
    for (const QRgb color : FColors)
        header += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(qRed(color)).arg(qGreen(color)).arg(qBlue(color));
    return header + QStringLiteral("}\n");
}

void TOrviRtfWriter::WriteBlock(const QTextBlock &ABlock)
{
    const QTextBlockFormat format = ABlock.blockFormat();
    // \pard clears the settings of the paragraph before, so its indent does not carry over.
    FBody += QStringLiteral("\\pard%1\\li%2 ")
                 .arg(Alignment(format.alignment()))
                 .arg(PixelsToTwips(format.leftMargin()));
    for (auto fragment = ABlock.begin(); !fragment.atEnd(); ++fragment)
        WriteRun(fragment.fragment());
    FBody += QStringLiteral("\\par\n");
}

void TOrviRtfWriter::WriteRun(const QTextFragment &AFragment)
{
    const QTextCharFormat format = AFragment.charFormat();
    if (format.isImageFormat()) {
        // One object mark per picture.
        for (int i = 0; i < AFragment.length(); ++i)
            WritePicture(format.toImageFormat());
        return;
    }
    // The braces keep the run's formatting from reaching the next run. \fs counts half points:
    // 10.5 points become \fs21.
    FBody += QStringLiteral("{\\f%1\\fs%2").arg(FontIndex(format)).arg(std::lround(PointSize(format) * 2));
    // Any weight above normal, medium included, becomes bold.
    if (format.fontWeight() > QFont::Normal)
        FBody += u"\\b";
    if (format.fontItalic())
        FBody += u"\\i";
    if (format.fontUnderline())
        FBody += u"\\ul";
    if (format.hasProperty(QTextFormat::ForegroundBrush))
        FBody += QStringLiteral("\\cf%1").arg(ColorIndex(format.foreground()));
    if (format.hasProperty(QTextFormat::BackgroundBrush)) {
        const int background = ColorIndex(format.background());
        FBody += QStringLiteral("\\highlight%1\\cb%1").arg(background);
    }
    // Ends the last control word and is swallowed with it, so text that begins with a digit or a
    // space is kept whole.
    FBody += u' ';
    AppendText(FBody, AFragment.text());
    FBody += u'}';
}

void TOrviRtfWriter::WritePicture(const QTextImageFormat &AFormat)
{
    const std::optional<TOrviRtfPicture> picture = RtfPictureOf(FDocument, AFormat);
    if (!picture)
        return;
    const QString blip = picture->Kind == TOrviRtfPictureKind::Jpeg ? QStringLiteral("\\jpegblip")
                                                                    : QStringLiteral("\\pngblip");
    // \picw and \pich give the image's own pixels, the goals its shown size in twips. The line
    // break ends \pichgoal, whose number could otherwise take in the first hex digits.
    FBody += QStringLiteral("{\\pict%1\\picw%2\\pich%3\\picwgoal%4\\pichgoal%5\n")
                 .arg(blip)
                 .arg(picture->Image.width())
                 .arg(picture->Image.height())
                 .arg(PixelsToTwips(picture->Size.width()))
                 .arg(PixelsToTwips(picture->Size.height()));
    const QByteArray hex = picture->Data.toHex();
    // 128 digits hold 64 whole bytes; mid() cuts the last line short.
    for (qsizetype i = 0; i < hex.size(); i += HexLineLength)
        FBody += QString::fromLatin1(hex.mid(i, HexLineLength)) + u'\n';
    FBody += u'}';
}

// Only the first family of a list is used; an empty list gives an empty name, which gets an entry
// like any other.
int TOrviRtfWriter::FontIndex(const QTextCharFormat &AFormat)
{
    const QString family = AFormat.hasProperty(QTextFormat::FontFamilies)
                               ? AFormat.fontFamilies().toStringList().value(0)
                               : FDocument.defaultFont().family();
    qsizetype index = FFonts.indexOf(family);
    if (index < 0) {
        index = FFonts.size();
        FFonts << family;
    }
    return int(index);
}

// 0, the automatic colour, for a brush without one.
int TOrviRtfWriter::ColorIndex(const QBrush &ABrush)
{
    if (ABrush.style() == Qt::NoBrush)
        return 0;
    // Alpha is forced to opaque, so colours that differ only in transparency share one entry.
    const QRgb color = ABrush.color().rgb() | 0xFF000000;
    qsizetype index = FColors.indexOf(color);
    if (index < 0) {
        index = FColors.size();
        FColors << color;
    }
    return int(index) + 1;
}

double TOrviRtfWriter::PointSize(const QTextCharFormat &AFormat) const
{
    if (AFormat.hasProperty(QTextFormat::FontPointSize))
        return AFormat.fontPointSize();
    // Qt reports -1 for a font sized in pixels, which leads to the fallback.
    const double size = FDocument.defaultFont().pointSizeF();
    return size > 0 ? size : DefaultPointSize;
}

} // namespace OrviRtfWriterImpl

QString WriteRtf(const QTextDocument &ADocument)
{
    return OrviRtfWriterImpl::TOrviRtfWriter(ADocument).Write();
}
