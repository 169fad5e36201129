/*
 * Cuts a formula text into tokens, one for each NextToken call. ReadToken skips spaces and picks a
 * reader by the first character; each reader moves FPos past what it takes. NextToken then keeps
 * the kind in FCurlex, which the next sign needs to tell unary from binary, so tokens must be read
 * in order and through NextToken. Words and sheet-qualified texts end in ResolveReference, which
 * decides between cell, area, identifier and error with the help of the engine's events.
 */
#include "GxFormulaLexer.h"

#include "GxFormulaFunction.h"
#include "GxFormulaValue.h"
#include "GxGridCalcExpress.h"
#include "GxStdFunctionList.h"

#include "FormatSettings.h"

namespace {

// Columns beyond this cannot be written by any sheet; longer letter runs
// are no reference.
constexpr std::int64_t MaxColumnNumber = 1 << 24;
// The largest 32-bit signed value, so a checked row fits std::int32_t after the cast.
constexpr std::int64_t MaxRowNumber = 0x7FFFFFFF;

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool IsUpperLetter(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

// "!", ":" and "$" are no delimiters, so Sheet1!$A$1:B2 arrives as one word and ResolveReference
// takes it apart. The dot is one, so an object and its property become separate tokens.
bool IsWordDelimiter(QChar c)
{
    static const QString delimiters = QStringLiteral("#()%+-*/^,=&><'[]\". ");
    return delimiters.contains(c);
}

// Trims characters up to U+0020 on both ends, as formula words are trimmed.
QString TrimControls(const QString &AText)
{
    qsizetype start = 0;
    qsizetype end = AText.size();
    while (start < end && AText[start].unicode() <= 0x20)
        ++start;
    while (end > start && AText[end - 1].unicode() <= 0x20)
        --end;
    return AText.mid(start, end - start);
}

// Tells whether a sign after this token has no left operand. After a number or a closing
// parenthesis it has one, so the sign is binary there.
bool IsUnaryContext(TGxTokenType AKind)
{
    return IsBinaryOperator(AKind) || AKind == ttEof || AKind == ttComma || AKind == ttUplus ||
           AKind == ttUminus || AKind == ttOpenPars;
}

TGxTokenRecord Token(TGxTokenType AKind, const QString &AContent = {})
{
    TGxTokenRecord token;
    token.Typ = AKind;
    token.Content = AContent;
    return token;
}

TGxTokenRecord NameError(const QString &AContent)
{
    TGxTokenRecord token = Token(ttError, AContent);
    token.VErrorCode = 5;
    return token;
}

// Length of the run from APos whose characters satisfy APred.
template <typename Pred> qsizetype Span(const QString &AText, qsizetype APos, Pred APred)
{
    qsizetype end = APos;
    while (end < AText.size() && APred(AText[end]))
        ++end;
    return end - APos;
}

// Area end: [$][letters][$][digits]; letters alone a whole column (row -1),
// digits alone a whole row (column -1). Row 0 would read as that marker and
// is no row.
bool ParseAreaEnd(const QString &AText, std::int32_t &ACol, std::int32_t &ARow, TGxRefAbsFlags &AFlags)
{
    qsizetype i = 0;
    const bool dollarCol = AText.startsWith(u'$');
    i += dollarCol;
    const qsizetype letters = Span(AText, i, IsUpperLetter);
    std::int64_t col = 0;
    // Letters count in base 26 with A as 1: AA gives 1 * 26 + 1 = 27, stored as column 26. The
    // loop stops once the limit is passed, so a long run of letters cannot overflow.
    for (qsizetype k = i; k < i + letters && col <= MaxColumnNumber; ++k)
        col = col * 26 + (AText[k].unicode() - u'A' + 1);
    i += letters;
    const bool dollarRow = i < AText.size() && AText[i] == u'$';
    i += dollarRow;
    const qsizetype digits = Span(AText, i, IsDigit);
    bool rowOk = true;
    const std::int64_t row = digits > 0 ? AText.mid(i, digits).toLongLong(&rowOk) : 0;
    i += digits;
    // The whole text must be used up, so anything left over, such as a second colon in A1:B2:C3,
    // makes the area invalid.
    if (i != AText.size() || (letters == 0 && digits == 0) || col > MaxColumnNumber || !rowOk
        || (digits > 0 && (row < 1 || row > MaxRowNumber)))
        return false;
    ACol = letters > 0 ? std::int32_t(col - 1) : -1;
    ARow = digits > 0 ? std::int32_t(row - 1) : -1;
    AFlags = 0;
    if (dollarCol && letters > 0)
        AFlags |= absCol;
    // For a whole row such as $5 the only dollar was read as the column's, so it is counted for
    // the row here: column -1, row 4, absRow.
    if (dollarRow || (dollarCol && letters == 0))
        AFlags |= absRow;
    return true;
}

bool ParseArea(const QString &AText, TGxAreaRecord &AArea)
{
    // The caller has made sure that a colon is present.
    const qsizetype colon = AText.indexOf(u':');
    if (!ParseAreaEnd(AText.left(colon), AArea.Left, AArea.Top, AArea.AbsLeftTopFlags)
        || !ParseAreaEnd(AText.mid(colon + 1), AArea.Right, AArea.Bottom, AArea.AbsRightBottomFlags))
        return false;
    // Both ends must have the same form: A:B and 2:5 pass, while A1:B fails because only its
    // second end lacks a row. The corners are not put in order, so B2:A1 keeps Left 1 and Right 0.
    return (AArea.Left < 0) == (AArea.Right < 0) && (AArea.Top < 0) == (AArea.Bottom < 0);
}

// Cell: [$]letter or two letters of which the first is A to I, [$]digits.
bool ParseCell(const QString &AText, TGxRefRecord &ARef)
{
    qsizetype i = 0;
    ARef.AbsFlags = 0;
    if (AText.startsWith(u'$')) {
        ARef.AbsFlags |= absCol;
        ++i;
    }
    const qsizetype letters = Span(AText, i, IsUpperLetter);
    if (letters < 1 || letters > 2 || (letters == 2 && AText[i] > u'I'))
        return false;
    // Zero-based: B gives 1, AA gives 26, and IV gives 9 * 26 + 21 = 255.
    ARef.Col = letters == 1 ? AText[i].unicode() - u'A' : (AText[i].unicode() - u'A' + 1) * 26 + AText[i + 1].unicode() - u'A';
    i += letters;
    if (i < AText.size() && AText[i] == u'$') {
        ARef.AbsFlags |= absRow;
        ++i;
    }
    const qsizetype digits = Span(AText, i, IsDigit);
    bool ok = false;
    const std::int64_t row = AText.mid(i, digits).toLongLong(&ok);
    if (digits < 1 || i + digits != AText.size() || !ok || row > MaxRowNumber)
        return false;
    ARef.Row = std::int32_t(row - 1);
    return true;
}

// Built once on first use. The position of a text is its error code, which ReadErrorLiteral relies
// on.
const std::array<QString, GxErrorCodeCount> &ErrorLiterals()
{
    static const std::array<QString, GxErrorCodeCount> texts = [] {
        std::array<QString, GxErrorCodeCount> result;
        for (std::uint16_t code = 0; code < GxErrorCodeCount; ++code)
            result[code] = GxErrorCodeStr(code);
        return result;
    }();
    return texts;
}

} // namespace

TGxFormulaLexer::TGxFormulaLexer(const TGxGridCalcExpress &AEngine, const QString &AFormula)
    : FEngine(AEngine), FFormula(AFormula)
{
}

TGxTokenRecord TGxFormulaLexer::NextToken()
{
    // ReadToken must finish before FCurlex changes, as ReadSign still looks at the kind of the
    // token before.
    TGxTokenRecord token = ReadToken();
    FCurlex = token.Typ;
    return token;
}

TGxTokenRecord TGxFormulaLexer::ReadToken()
{
    while (NextIs(u' '))
        ++FPos;
    // FPos stays at the end, so further calls keep giving ttEof.
    if (FPos >= FFormula.size())
        return Token(ttEof);
    // Both tables are matched by position; a new character needs its kind at the same place in the
    // second one.
    static const QString singles = QStringLiteral("%&()*,./^=");
    static const TGxTokenType singleKinds[] = {ttPercent, ttConcat, ttOpenPars, ttClosePars, ttMul,
                                               ttComma,   ttObjGet, ttDiv,      ttPower,     ttEQ};
    const QChar c = FFormula[FPos];
    if (const qsizetype single = singles.indexOf(c); single >= 0) {
        ++FPos;
        return Token(singleKinds[single]);
    }
    switch (c.unicode()) {
    case u'"':
        return ReadDoubleQuoted();
    case u'\'':
        return ReadApostrophe();
    case u'#':
        return ReadErrorLiteral();
    case u'[':
        return ReadBracketSheet();
    case u'<':
    case u'>':
        return ReadComparison(c);
    case u'+':
    case u'-':
        return ReadSign(c);
    default:
        return IsDigit(c) ? ReadNumber() : ReadWord();
    }
}

// Starts with FPos on the opening quote and leaves it behind the closing one. A doubled quote
// stands for one: "a""b" gives a"b. Without a closing quote it reports the error and returns false
// with FPos at the end of the formula.
bool TGxFormulaLexer::ReadQuoted(QChar AQuote, QString &AText)
{
    AText.clear();
    for (++FPos; FPos < FFormula.size(); ++FPos) {
        if (FFormula[FPos] != AQuote) {
            AText += FFormula[FPos];
        } else if (FPos + 1 < FFormula.size() && FFormula[FPos + 1] == AQuote) {
            AText += AQuote;
            ++FPos;
        } else {
            ++FPos;
            return true;
        }
    }
    FEngine.ReportCompileError(QStringLiteral("string error"));
    return false;
}

TGxTokenRecord TGxFormulaLexer::ReadDoubleQuoted()
{
    QString text;
    if (!ReadQuoted(u'"', text))
        return Token(ttEof);
    return Token(ttString, text);
}

TGxTokenRecord TGxFormulaLexer::ReadApostrophe()
{
    QString text;
    if (!ReadQuoted(u'\'', text))
        return Token(ttEof);
    // A "!" right behind the closing quote makes the text a sheet name; otherwise it is a string,
    // or ttNull when empty.
    if (NextIs(u'!')) {
        ++FPos;
        return ResolveReference(ReadRefText(), text);
    }
    return text.isEmpty() ? Token(ttNull) : Token(ttString, text);
}

TGxTokenRecord TGxFormulaLexer::ReadErrorLiteral()
{
    const auto &texts = ErrorLiterals();
    for (std::uint16_t code = 0; code < texts.size(); ++code) {
        if (QStringView(FFormula).mid(FPos).startsWith(texts[code], Qt::CaseInsensitive)) {
            FPos += texts[code].size();
            TGxTokenRecord token = Token(ttError);
            token.VErrorCode = code;
            return token;
        }
    }
    return Token(ttEof);
}

TGxTokenRecord TGxFormulaLexer::ReadBracketSheet()
{
    const qsizetype bang = FFormula.indexOf(u'!', FPos);
    if (bang < 0) {
        FEngine.ReportCompileError(QStringLiteral("ref error"));
        FPos = FFormula.size();
        return Token(ttEof);
    }
    // The name keeps its opening bracket, since FPos still stands on it: [Book]S!A1 asks for sheet
    // "[Book]S".
    const QString sheet = FFormula.mid(FPos, bang - FPos);
    FPos = bang + 1;
    return ResolveReference(ReadRefText(), sheet);
}

// Returns capitals because the cell and area parsers accept only A to Z.
QString TGxFormulaLexer::ReadRefText()
{
    const qsizetype length = Span(FFormula, FPos, [](QChar c) {
        return c == u'$' || c == u':' || c == u'_' || IsDigit(c) || (c.unicode() < 128 && c.isLetter());
    });
    const QString text = FFormula.mid(FPos, length);
    FPos += length;
    return text.toUpper();
}

TGxTokenRecord TGxFormulaLexer::ReadComparison(QChar AChar)
{
    ++FPos;
    if (NextIs(u'=')) {
        ++FPos;
        return Token(AChar == u'<' ? ttLE : ttGE);
    }
    if (AChar == u'<' && NextIs(u'>')) {
        ++FPos;
        return Token(ttNE);
    }
    return Token(AChar == u'<' ? ttLT : ttGT);
}

TGxTokenRecord TGxFormulaLexer::ReadSign(QChar AChar)
{
    ++FPos;
    // FCurlex still holds the previous token here: the minus in (-3 follows ttOpenPars and is
    // ttUminus, the one in 2-3 follows ttNumber and is ttSub.
    const bool unary = IsUnaryContext(FCurlex);
    if (AChar == u'+')
        return Token(unary ? ttUplus : ttPlus);
    return Token(unary ? ttUminus : ttSub);
}

TGxTokenRecord TGxFormulaLexer::ReadNumber()
{
    const qsizetype start = FPos;
    FPos += Span(FFormula, FPos, IsDigit);
    if (NextIs(u'.')) {
        ++FPos;
        FPos += Span(FFormula, FPos, IsDigit);
    }
    // The exponent is taken here, sign included, so that 2E-5 is one number and its minus never
    // reaches ReadSign.
    if (NextIs(u'e') || NextIs(u'E')) {
        ++FPos;
        if (NextIs(u'+') || NextIs(u'-'))
            ++FPos;
        FPos += Span(FFormula, FPos, IsDigit);
    }
    TGxTokenRecord token = Token(ttNumber, FFormula.mid(start, FPos - start));
    // Default settings: "." separates the decimals whatever the user's locale says.
    const std::optional<long double> number = plat::TryStrToFloat(token.Content, plat::FormatSettings{});
    if (!number)
        throw EGxError(QStringLiteral("'%1' is not a valid floating point value").arg(token.Content));
    token.VNumber = *number;
    return token;
}

TGxTokenRecord TGxFormulaLexer::ReadWord()
{
    // A lone "]" is no word start but must still be consumed.
    const qsizetype length = std::max<qsizetype>(1, Span(FFormula, FPos, [](QChar c) { return !IsWordDelimiter(c); }));
    // Keywords and functions match in capitals; a name or property keeps the
    // case it is written in, for objects that compare captions as written.
    const QString written = TrimControls(FFormula.mid(FPos, length));
    const QString word = written.toUpper();
    // Moves by the untrimmed length, because control characters such as a tab belong to the run
    // although they are trimmed from the word.
    FPos += length;
    if (word == u"TRUE" || word == u"FALSE")
        return Token(ttBoolean, word);
    // The parenthesis must follow directly: a space in between leaves the word to the keyword and
    // reference tests below.
    if (NextIs(u'(')) {
        std::int32_t index = -1;
        if (FEngine.UserFunctions() && FEngine.UserFunctions()->FindIndex(word, index)) {
            TGxTokenRecord token = Token(ttFunc, FEngine.UserFunctions()->GetItem(index)->Name());
            token.Index = index;
            return token;
        }
        if (FEngine.Functions().FindIndex(word, index)) {
            TGxTokenRecord token = Token(ttFunc, word);
            // The sign of Index tells the lists apart: user functions keep their position from 0
            // up, built-ins are stored as -1 - position, so built-in 0 becomes -1 and 3 becomes
            // -4.
            token.Index = -1 - index;
            return token;
        }
    }
    // Tested after the functions, so a function named AND wins when a parenthesis follows.
    if (word == u"AND" || word == u"并且")
        return Token(ttAND);
    if (word == u"OR" || word == u"或者")
        return Token(ttOR);
    TGxTokenRecord token = ResolveReference(word, std::nullopt);
    if (token.Typ == ttIdentifier)
        token.Content = written;
    return token;
}

TGxTokenRecord TGxFormulaLexer::ResolveReference(const QString &AWord, std::optional<QString> ASheet) const
{
    // Without a cell event there are no references, and even A1 is a plain identifier.
    if (!FEngine.OnGetRefObject)
        return Token(ttIdentifier, AWord);
    QString text = AWord;
    const bool sheetInWord = !ASheet && AWord.contains(u'!');
    if (sheetInWord) {
        const qsizetype bang = AWord.indexOf(u'!');
        // A sheet name inside a word comes in capitals, as ReadWord passes the word that way; a
        // quoted one keeps its case. The handler sees this difference.
        ASheet = AWord.left(bang);
        text = AWord.mid(bang + 1);
    }
    // -1 means both "no sheet written" and "sheet not found"; the second is reported below, also
    // when no sheet event is set.
    std::int32_t sheetIndex = -1;
    if (ASheet) {
        if (FEngine.OnGetSheetIndex)
            FEngine.OnGetSheetIndex(*ASheet, sheetIndex);
        if (sheetIndex == -1)
            FEngine.ReportCompileError(QStringLiteral("公式中存在一个或多个无效的引用"));
    }
    TGxTokenRecord token;
    token.Index = sheetIndex;
    if (text.contains(u':')) {
        if (!ParseArea(text, token.VArea))
            return NameError(text);
        token.Typ = sheetIndex != -1 ? tt3dArea : ttArea;
        return token;
    }
    if (ParseCell(text, token.VRef)) {
        token.Typ = sheetIndex != -1 ? tt3dRef : ttRef;
        return token;
    }
    // Text behind a "!" inside a word must be a reference, so it becomes an error token; other
    // words stay identifiers.
    return sheetInWord ? NameError(text) : Token(ttIdentifier, AWord);
}
