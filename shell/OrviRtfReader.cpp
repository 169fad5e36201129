#include "OrviRtfReader.h"

#include "OrviCipherCommon.h"
#include "OrviRtfPicture.h"

#include <CodePage.h>
#include <Screen.h>

#include <QtCore/QHash>
#include <QtCore/QStringDecoder>
#include <QtGui/QColor>
#include <QtGui/QTextBlockFormat>
#include <QtGui/QTextCharFormat>
#include <QtGui/QTextCursor>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace OrviRtfReaderImpl {

constexpr std::size_t MaxDepth = 256;
constexpr qsizetype MaxPictureBytes = 32 * 1024 * 1024;
constexpr int DefaultFontSize = 24; // half points
constexpr int MaxFontSize = 3276;
constexpr int MaxIndent = 31680; // twips: 22 inches
constexpr int MaxWordLength = 32;
constexpr int MaxParamDigits = 10;

enum class TDestination { Text, FontTable, ColorTable, Picture };

struct TCharProps
{
    int Font = -1;
    int Size = DefaultFontSize;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int Color = 0;
    int Background = 0;
};

struct TParaProps
{
    Qt::Alignment Alignment = Qt::AlignLeft;
    int LeftIndent = 0; // twips
};

struct TGroup
{
    TCharProps Char;
    TParaProps Para;
    TDestination Destination = TDestination::Text;
    int UnicodeSkip = 1;
};

struct TFontEntry
{
    QString Name;
    int CodePage = 0;
};

struct TPictureState
{
    std::optional<TOrviRtfPictureKind> Kind;
    QByteArray Data;
    bool TooBig = false;
    int HighNibble = -1;
    int WidthGoal = 0; // twips
    int HeightGoal = 0;
    int ScaleX = 100;
    int ScaleY = 100;
};

struct TCharsetCodePage
{
    int Charset;
    int CodePage;
};

// Code page 0 stands for the document's.
constexpr std::array<TCharsetCodePage, 19> CharsetCodePages{{
    {0, 1252},   {1, 0},      {2, 1252},   {77, 10000}, {128, 932},  {129, 949},  {130, 1361},
    {134, 936},  {136, 950},  {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
    {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}, {255, 437},
}};

int CodePageOfCharset(int ACharset)
{
    for (const TCharsetCodePage &entry : CharsetCodePages)
        if (entry.Charset == ACharset)
            return entry.CodePage;
    return 0;
}

QString DecodeCodePage(int ACodePage, const QByteArray &ABytes)
{
    if (ACodePage == 936)
        return plat::FromAnsi(ABytes);
    if (ACodePage == 65001)
        return QString::fromUtf8(ABytes);
    const QByteArray name = ACodePage == 10000 ? QByteArray("macintosh")
                            : ACodePage == 932 ? QByteArray("Shift_JIS")
                            : ACodePage == 950 ? QByteArray("Big5")
                            : ACodePage == 437 ? QByteArray("IBM437")
                                               : "windows-" + QByteArray::number(ACodePage);
    QStringDecoder decoder(name.constData());
    return decoder.isValid() ? QString(decoder.decode(ABytes)) : QString::fromLatin1(ABytes);
}

// Destinations whose text is no part of the document.
const QSet<QString> &SkippedDestinations()
{
    static const QSet<QString> names{
        "stylesheet", "info",     "header",    "headerl",  "headerr",     "headerf",  "footer",     "footerl",
        "footerr",    "footerf",  "fldinst",   "objdata",  "nonshppict",  "footnote", "listtable",  "listoverridetable",
        "revtbl",     "rsidtbl",  "xmlnstbl",  "filetbl",  "pgdsctbl",    "ftnsep",   "ftnsepc",    "aftnsep",
        "aftnsepc",   "pntxta",   "pntxtb",    "themedata", "colorschememapping", "latentstyles", "datastore",
        "generator",  "private",  "bkmkstart", "bkmkend",  "annotation",  "atnid",    "atnauthor",  "comment",
    };
    return names;
}

const QHash<QString, QChar> &Symbols()
{
    static const QHash<QString, QChar> symbols{
        {"tab", u'\t'},          {"cell", u'\t'},         {"line", QChar::LineSeparator}, {"emdash", QChar(0x2014)},
        {"endash", QChar(0x2013)}, {"bullet", QChar(0x2022)}, {"lquote", QChar(0x2018)},     {"rquote", QChar(0x2019)},
        {"ldblquote", QChar(0x201C)}, {"rdblquote", QChar(0x201D)}, {"emspace", QChar(0x2003)},
        {"enspace", QChar(0x2002)}, {"qmspace", QChar(0x2005)},
    };
    return symbols;
}

const QSet<QString> &UnderlineWords()
{
    static const QSet<QString> words{"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulth", "ulw", "ulwave"};
    return words;
}

int Clamp(int AValue, int ALow, int AHigh)
{
    return std::clamp(AValue, ALow, AHigh);
}

int TwipsToPixels(int ATwips)
{
    return int(std::lround(double(ATwips) * plat::PixelsPerInch() / 1440));
}

bool IsLetter(QChar AChar)
{
    return (AChar >= u'a' && AChar <= u'z') || (AChar >= u'A' && AChar <= u'Z');
}

bool IsDigit(QChar AChar)
{
    return AChar >= u'0' && AChar <= u'9';
}

class TOrviRtfReader
{
public:
    TOrviRtfReader(const QString &ARtf, QTextDocument &ADocument) : FText(ARtf), FCursor(&ADocument) {}

    void Read();

private:
    struct TControlWord
    {
        QString Word;
        std::optional<int> Param;
    };

    bool AtEnd() const { return FPos >= FText.size(); }
    TGroup &Top() { return FGroups.back(); }
    const TGroup &Top() const { return FGroups.back(); }

    void OpenGroup();
    void CloseGroup();
    void SkipGroup();
    void Control();
    TControlWord ReadControlWord();
    void ControlWord(const TControlWord &AWord);
    bool CharacterWord(const QString &AWord, int AParam, bool AHasParam);
    bool ParagraphWord(const QString &AWord, int AParam);
    bool TableWord(const QString &AWord, int AParam);
    bool PictureWord(const QString &AWord, int AParam);
    bool DestinationWord(const QString &AWord);
    void ControlSymbol(QChar ASymbol);
    void SkipBinary(int ALength, QByteArray *AInto);

    void Character(QChar AChar);
    void Put(QChar AChar);
    void AppendText(const QString &AText);
    void RawByte(char AByte);
    void Byte(char AByte);
    void FlushBytes();
    void FlushText();
    bool SkipsUnicodeFallback();
    void Paragraph();
    void StartContent();
    void CommitFont();
    void CommitColor();
    void PictureHex(QChar AChar);
    void FinishPicture();
    void Finish();

    int CurrentCodePage() const;
    QColor ColorAt(int AIndex) const;
    QTextCharFormat CharFormat() const;
    QTextBlockFormat BlockFormat() const;

    const QString &FText;
    qsizetype FPos = 0;
    QTextCursor FCursor;
    std::vector<TGroup> FGroups{TGroup{}};
    bool FClosed = false;
    bool FIgnorable = false;
    bool FPendingBreak = false;
    int FSkipFallback = 0;
    QString FRun;
    QByteArray FBytes;
    int FBytesCodePage = 0;
    int FDefaultFont = 0;
    int FDocumentCodePage = 1252;
    std::map<int, TFontEntry> FFonts;
    TFontEntry FFont;
    int FFontNumber = 0;
    std::vector<QColor> FColors;
    std::array<int, 3> FColorParts{-1, -1, -1};
    TPictureState FPicture;
};

void TOrviRtfReader::Read()
{
    while (!AtEnd() && !FClosed) {
        const QChar c = FText[FPos++];
        if (c == u'{')
            OpenGroup();
        else if (c == u'}')
            CloseGroup();
        else if (c == u'\\')
            Control();
        else if (c.unicode() >= 0x80 && c.unicode() <= 0xFF)
            RawByte(char(c.unicode()));
        else if (c >= u' ')
            Character(c);
    }
    if (!FClosed)
        Finish();
}

void TOrviRtfReader::OpenGroup()
{
    FlushBytes();
    FlushText();
    FSkipFallback = 0;
    FIgnorable = false;
    if (FGroups.size() > MaxDepth) {
        SkipGroup();
        return;
    }
    FGroups.push_back(Top());
}

void TOrviRtfReader::CloseGroup()
{
    FlushBytes();
    FlushText();
    FSkipFallback = 0;
    if (FGroups.size() == 1)
        return;
    if (FGroups.size() == 2) {
        // The document's group: its last paragraph takes the properties in force.
        Finish();
        FClosed = true;
    }
    const TDestination closing = Top().Destination;
    FGroups.pop_back();
    if (closing == TDestination::Picture && Top().Destination != TDestination::Picture)
        FinishPicture();
    if (closing == TDestination::FontTable && !FFont.Name.isEmpty())
        CommitFont();
}

// Passes over the rest of the group whose "{" was just read, its own
// groups and escaped braces and binary data included.
void TOrviRtfReader::SkipGroup()
{
    int depth = 1;
    while (!AtEnd() && depth > 0) {
        const QChar c = FText[FPos++];
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            --depth;
        else if (c == u'\\' && !AtEnd() && !IsLetter(FText[FPos]))
            ++FPos;
        else if (c == u'\\') {
            const TControlWord word = ReadControlWord();
            if (word.Word == u"bin" && word.Param)
                SkipBinary(*word.Param, nullptr);
        }
    }
}

void TOrviRtfReader::Control()
{
    if (AtEnd())
        return;
    if (!IsLetter(FText[FPos])) {
        ControlSymbol(FText[FPos++]);
        return;
    }
    const TControlWord word = ReadControlWord();
    FlushBytes();
    if (word.Word != u"u")
        FlushText();
    ControlWord(word);
}

TOrviRtfReader::TControlWord TOrviRtfReader::ReadControlWord()
{
    TControlWord result;
    while (!AtEnd() && IsLetter(FText[FPos]) && result.Word.size() < MaxWordLength)
        result.Word += FText[FPos++];
    while (!AtEnd() && IsLetter(FText[FPos]))
        ++FPos;
    const bool negative = !AtEnd() && FText[FPos] == u'-' && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]);
    if (negative)
        ++FPos;
    qint64 value = 0;
    int digits = 0;
    while (!AtEnd() && IsDigit(FText[FPos])) {
        if (digits++ < MaxParamDigits)
            value = value * 10 + (FText[FPos].unicode() - u'0');
        ++FPos;
    }
    if (digits > 0)
        result.Param = int(std::clamp<qint64>(negative ? -value : value, INT_MIN, INT_MAX));
    if (!AtEnd() && FText[FPos] == u' ')
        ++FPos;
    return result;
}

void TOrviRtfReader::ControlWord(const TControlWord &AWord)
{
    const bool ignorable = std::exchange(FIgnorable, false);
    if (DestinationWord(AWord.Word))
        return;
    if (ignorable) {
        SkipGroup();
        CloseGroup();
        return;
    }
    if (SkipsUnicodeFallback())
        return;
    const int param = AWord.Param.value_or(0);
    if (AWord.Word == u"bin") {
        SkipBinary(param, Top().Destination == TDestination::Picture ? &FPicture.Data : nullptr);
        return;
    }
    if (AWord.Word == u"u") {
        const int unit = param < 0 ? param + 65536 : param;
        if (AWord.Param && unit > 0 && unit <= 0xFFFF)
            AppendText(QString(QChar(char16_t(unit))));
        FSkipFallback = Top().UnicodeSkip;
        return;
    }
    if (const auto symbol = Symbols().constFind(AWord.Word); symbol != Symbols().cend()) {
        Put(*symbol);
        return;
    }
    if (CharacterWord(AWord.Word, param, AWord.Param.has_value()) || ParagraphWord(AWord.Word, param)
        || TableWord(AWord.Word, param))
        return;
    PictureWord(AWord.Word, param);
}

bool TOrviRtfReader::DestinationWord(const QString &AWord)
{
    TGroup &group = Top();
    if (AWord == u"fonttbl")
        group.Destination = TDestination::FontTable;
    else if (AWord == u"colortbl")
        group.Destination = TDestination::ColorTable;
    else if (AWord == u"pict") {
        group.Destination = TDestination::Picture;
        FPicture = TPictureState{};
    } else if (AWord == u"shppict")
        group.Destination = TDestination::Text;
    else if (SkippedDestinations().contains(AWord)) {
        SkipGroup();
        CloseGroup();
    } else
        return false;
    return true;
}

bool TOrviRtfReader::CharacterWord(const QString &AWord, int AParam, bool AHasParam)
{
    TCharProps &props = Top().Char;
    const bool on = !AHasParam || AParam != 0;
    if (AWord == u"plain")
        props = TCharProps{};
    else if (AWord == u"f" && Top().Destination == TDestination::FontTable)
        FFontNumber = AParam;
    else if (AWord == u"f")
        props.Font = AParam;
    else if (AWord == u"fs")
        props.Size = AParam > 0 ? std::min(AParam, MaxFontSize) : DefaultFontSize;
    else if (AWord == u"b")
        props.Bold = on;
    else if (AWord == u"i")
        props.Italic = on;
    else if (UnderlineWords().contains(AWord))
        props.Underline = on;
    else if (AWord == u"ulnone")
        props.Underline = false;
    else if (AWord == u"cf")
        props.Color = AParam;
    else if (AWord == u"cb" || AWord == u"highlight")
        props.Background = AParam;
    else if (AWord == u"uc")
        Top().UnicodeSkip = Clamp(AParam, 0, 16);
    else
        return false;
    return true;
}

bool TOrviRtfReader::ParagraphWord(const QString &AWord, int AParam)
{
    TParaProps &props = Top().Para;
    if (AWord == u"pard")
        props = TParaProps{};
    else if (AWord == u"ql")
        props.Alignment = Qt::AlignLeft;
    else if (AWord == u"qc")
        props.Alignment = Qt::AlignHCenter;
    else if (AWord == u"qr")
        props.Alignment = Qt::AlignRight;
    else if (AWord == u"qj")
        props.Alignment = Qt::AlignJustify;
    else if (AWord == u"li")
        props.LeftIndent = Clamp(AParam, -MaxIndent, MaxIndent);
    else if (AWord == u"par" || AWord == u"row")
        Paragraph();
    else
        return false;
    return true;
}

// The document's fonts, colours and code page.
bool TOrviRtfReader::TableWord(const QString &AWord, int AParam)
{
    if (AWord == u"fcharset")
        FFont.CodePage = CodePageOfCharset(AParam);
    else if (AWord == u"deff")
        FDefaultFont = AParam;
    else if (AWord == u"ansicpg")
        FDocumentCodePage = AParam;
    else if (AWord == u"mac")
        FDocumentCodePage = 10000;
    else if (AWord == u"pc")
        FDocumentCodePage = 437;
    else if (AWord == u"pca")
        FDocumentCodePage = 850;
    else if (AWord == u"red" || AWord == u"green" || AWord == u"blue")
        FColorParts[AWord == u"red" ? 0 : AWord == u"green" ? 1 : 2] = Clamp(AParam, 0, 255);
    else
        return false;
    return true;
}

bool TOrviRtfReader::PictureWord(const QString &AWord, int AParam)
{
    if (Top().Destination != TDestination::Picture)
        return false;
    if (AWord == u"pngblip")
        FPicture.Kind = TOrviRtfPictureKind::Png;
    else if (AWord == u"jpegblip")
        FPicture.Kind = TOrviRtfPictureKind::Jpeg;
    else if (AWord == u"picwgoal")
        FPicture.WidthGoal = Clamp(AParam, 0, MaxIndent * 10);
    else if (AWord == u"pichgoal")
        FPicture.HeightGoal = Clamp(AParam, 0, MaxIndent * 10);
    else if (AWord == u"picscalex")
        FPicture.ScaleX = Clamp(AParam, 1, 1000);
    else if (AWord == u"picscaley")
        FPicture.ScaleY = Clamp(AParam, 1, 1000);
    else
        return false;
    return true;
}

void TOrviRtfReader::ControlSymbol(QChar ASymbol)
{
    if (ASymbol == u'\'') {
        const int high = AtEnd() ? -1 : HexDigitValue(FText[FPos]);
        const int low = FPos + 1 < FText.size() ? HexDigitValue(FText[FPos + 1]) : -1;
        if (high < 0 || low < 0)
            return;
        FPos += 2;
        if (!SkipsUnicodeFallback())
            Byte(char(high * 16 + low));
        return;
    }
    FlushBytes();
    if (ASymbol == u'*') {
        FIgnorable = true;
        return;
    }
    if (SkipsUnicodeFallback())
        return;
    if (ASymbol == u'\\' || ASymbol == u'{' || ASymbol == u'}')
        Put(ASymbol);
    else if (ASymbol == u'~')
        Put(QChar::Nbsp);
    else if (ASymbol == u'_')
        Put(QChar(0x2011));
    else if (ASymbol == u'\n' || ASymbol == u'\r') {
        FlushText();
        Paragraph();
    }
}

// ALength characters taken as bytes, kept in AInto when given.
void TOrviRtfReader::SkipBinary(int ALength, QByteArray *AInto)
{
    const qsizetype length = std::min<qsizetype>(std::max(ALength, 0), FText.size() - FPos);
    if (AInto && !FPicture.TooBig) {
        if (AInto->size() + length > MaxPictureBytes)
            FPicture.TooBig = true;
        else
            for (qsizetype i = 0; i < length; ++i)
                AInto->append(char(FText[FPos + i].unicode()));
    }
    FPos += length;
}

bool TOrviRtfReader::SkipsUnicodeFallback()
{
    if (FSkipFallback <= 0)
        return false;
    --FSkipFallback;
    return true;
}

void TOrviRtfReader::Character(QChar AChar)
{
    if (!SkipsUnicodeFallback())
        Put(AChar);
}

void TOrviRtfReader::Put(QChar AChar)
{
    FlushBytes();
    switch (Top().Destination) {
    case TDestination::Text: FRun += AChar; break;
    case TDestination::FontTable:
        if (AChar == u';')
            CommitFont();
        else
            FFont.Name += AChar;
        break;
    case TDestination::ColorTable:
        if (AChar == u';')
            CommitColor();
        break;
    case TDestination::Picture: PictureHex(AChar); break;
    }
}

// An 8-bit character of the text is a byte in the code page in force.
void TOrviRtfReader::RawByte(char AByte)
{
    if (!SkipsUnicodeFallback())
        Byte(AByte);
}

void TOrviRtfReader::AppendText(const QString &AText)
{
    if (Top().Destination == TDestination::Text)
        FRun += AText;
    else if (Top().Destination == TDestination::FontTable)
        FFont.Name += AText;
}

void TOrviRtfReader::Byte(char AByte)
{
    const int codePage = CurrentCodePage();
    if (!FBytes.isEmpty() && codePage != FBytesCodePage)
        FlushBytes();
    FBytesCodePage = codePage;
    FBytes.append(AByte);
}

void TOrviRtfReader::FlushBytes()
{
    if (FBytes.isEmpty())
        return;
    AppendText(DecodeCodePage(FBytesCodePage, FBytes));
    FBytes.clear();
}

void TOrviRtfReader::StartContent()
{
    if (std::exchange(FPendingBreak, false))
        FCursor.insertBlock();
}

void TOrviRtfReader::FlushText()
{
    // Control characters and stray object marks would confuse the document.
    FRun.removeIf([](QChar AChar) {
        return (AChar < u' ' && AChar != u'\t') || AChar == QChar::ObjectReplacementCharacter;
    });
    if (FRun.isEmpty())
        return;
    StartContent();
    FCursor.insertText(FRun, CharFormat());
    FRun.clear();
}

// The paragraph ends with the properties in force now; the next one starts
// with the next content, so that a closing \par adds no empty paragraph.
void TOrviRtfReader::Paragraph()
{
    if (Top().Destination != TDestination::Text)
        return;
    StartContent();
    FCursor.setBlockFormat(BlockFormat());
    FPendingBreak = true;
}

void TOrviRtfReader::CommitFont()
{
    FFont.Name = FFont.Name.trimmed();
    FFonts[FFontNumber] = FFont;
    FFont = TFontEntry{};
}

void TOrviRtfReader::CommitColor()
{
    const bool given = std::any_of(FColorParts.begin(), FColorParts.end(), [](int APart) { return APart >= 0; });
    FColors.push_back(given ? QColor(std::max(FColorParts[0], 0), std::max(FColorParts[1], 0),
                                     std::max(FColorParts[2], 0))
                            : QColor());
    FColorParts = {-1, -1, -1};
}

void TOrviRtfReader::PictureHex(QChar AChar)
{
    const int value = HexDigitValue(AChar);
    if (value < 0 || FPicture.TooBig)
        return;
    if (FPicture.HighNibble < 0) {
        FPicture.HighNibble = value;
        return;
    }
    if (FPicture.Data.size() >= MaxPictureBytes) {
        FPicture.TooBig = true;
        return;
    }
    FPicture.Data.append(char(FPicture.HighNibble * 16 + value));
    FPicture.HighNibble = -1;
}

void TOrviRtfReader::FinishPicture()
{
    if (!FPicture.Kind || FPicture.TooBig || FPicture.Data.isEmpty())
        return;
    TOrviRtfPicture picture{*FPicture.Kind, FPicture.Data, QSize(), QString(), QImage()};
    if (FPicture.WidthGoal > 0 && FPicture.HeightGoal > 0)
        picture.Size = QSize(TwipsToPixels(FPicture.WidthGoal) * FPicture.ScaleX / 100,
                             TwipsToPixels(FPicture.HeightGoal) * FPicture.ScaleY / 100);
    picture.Image = DecodeRtfPicture(picture);
    if (picture.Image.isNull())
        return;
    StartContent();
    InsertRtfPicture(FCursor, picture);
}

void TOrviRtfReader::Finish()
{
    FlushBytes();
    FlushText();
    if (!FPendingBreak)
        FCursor.setBlockFormat(BlockFormat());
}

int TOrviRtfReader::CurrentCodePage() const
{
    if (Top().Destination == TDestination::FontTable)
        return FFont.CodePage ? FFont.CodePage : FDocumentCodePage;
    const int font = Top().Char.Font >= 0 ? Top().Char.Font : FDefaultFont;
    const auto entry = FFonts.find(font);
    return entry != FFonts.end() && entry->second.CodePage ? entry->second.CodePage : FDocumentCodePage;
}

QColor TOrviRtfReader::ColorAt(int AIndex) const
{
    return AIndex > 0 && std::size_t(AIndex) < FColors.size() ? FColors[std::size_t(AIndex)] : QColor();
}

QTextCharFormat TOrviRtfReader::CharFormat() const
{
    const TCharProps &props = Top().Char;
    QTextCharFormat format;
    const auto font = FFonts.find(props.Font >= 0 ? props.Font : FDefaultFont);
    if (font != FFonts.end() && !font->second.Name.isEmpty())
        format.setFontFamilies(QStringList{font->second.Name});
    format.setFontPointSize(props.Size / 2.0);
    format.setFontWeight(props.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(props.Italic);
    format.setFontUnderline(props.Underline);
    if (const QColor color = ColorAt(props.Color); color.isValid())
        format.setForeground(color);
    if (const QColor background = ColorAt(props.Background); background.isValid())
        format.setBackground(background);
    return format;
}

QTextBlockFormat TOrviRtfReader::BlockFormat() const
{
    QTextBlockFormat format;
    format.setAlignment(Top().Para.Alignment);
    format.setLeftMargin(TwipsToPixels(Top().Para.LeftIndent));
    return format;
}

} // namespace OrviRtfReaderImpl

void ReadRtf(const QString &ARtf, QTextDocument &ADocument)
{
    const bool undo = ADocument.isUndoRedoEnabled();
    ADocument.setUndoRedoEnabled(false);
    ADocument.clear();
    OrviRtfReaderImpl::TOrviRtfReader(ARtf, ADocument).Read();
    ADocument.setUndoRedoEnabled(undo);
}
