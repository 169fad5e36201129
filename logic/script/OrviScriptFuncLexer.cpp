/*
 * Scans script text for function declarations outside all brackets and collects their names and
 * parameter names, without parsing the language in full. Next delivers one token at a time and
 * steps over comments, strings and regular expressions whole, so that brackets and words inside
 * them do not count. FPos is the reading position, FDepth the number of open brackets and FLast
 * the token before. Next reads FLast to interpret a "/" but leaves setting it to its callers, so
 * the order of reading and storing matters.
 */
#include "OrviScriptFuncLexer.h"

#include <algorithm>

namespace OrviScriptFuncLexerImpl {

bool IsWordChar(QChar AChar)
{
    return AChar.isLetterOrNumber() || AChar == u'_' || AChar == u'$' || AChar == u'\\' || AChar.unicode() >= 0x80;
}

bool IsLineEnd(QChar AChar)
{
    return AChar == u'\n' || AChar == u'\r' || AChar == QChar(0x2028) || AChar == QChar(0x2029);
}

// Words after which an expression starts, so a "/" begins a regular
// expression.
bool IsOperatorKeyword(const QString &AWord)
{
    static const char16_t *const words[] = {u"return", u"typeof", u"instanceof", u"in",   u"of",
                                            u"new",    u"delete", u"void",       u"throw", u"case",
                                            u"do",     u"else",   u"yield",      u"await"};
    for (const char16_t *word : words) {
        if (AWord == QStringView(word))
            return true;
    }
    return false;
}

} // namespace OrviScriptFuncLexerImpl

std::vector<TOrviScriptFuncDecl> TOrviScriptFuncLexer::Declarations()
{
    std::vector<TOrviScriptFuncDecl> found;
    for (TToken token = Next(); token.Kind != TTokenKind::None; token = Next()) {
        // Worked out before FLast is overwritten, because StatementMayStart judges by the token
        // before "function".
        const bool declares = token.Kind == TTokenKind::Word && token.Word == u"function" && FDepth == 0
            && StatementMayStart(token);
        FLast = token;
        TOrviScriptFuncDecl decl;
        // Reading stops after the parameter list. The "{" of the body is the next token and raises
        // FDepth, so functions nested in the body are not collected.
        if (declares && ReadDeclaration(decl))
            found.push_back(decl);
    }
    return found;
}

QChar TOrviScriptFuncLexer::At(qsizetype AOffset) const
{
    const qsizetype at = FPos + AOffset;
    // Gives a null character past the end, so callers can look one character ahead without a check
    // of their own.
    return at < FText.size() ? FText[at] : QChar();
}

bool TOrviScriptFuncLexer::StatementMayStart(const TToken &AToken) const
{
    switch (FLast.Kind) {
    case TTokenKind::None:
    case TTokenKind::Semicolon:
    case TTokenKind::BlockEnd:
        return true;
    case TTokenKind::Word:
    case TTokenKind::Value:
    case TTokenKind::Close:
        // A line break ends the statement before: "function" cannot go on
        // an expression.
        return AToken.AfterNewLine;
    default:
        // After an operator or a keyword the function belongs to an expression: "x = function f()
        // {}" declares nothing.
        return false;
    }
}

// After a word, a value, ")" or "]" a slash divides, as in "a / 2". At the start, after an
// operator or after a keyword such as "return" it opens a regular expression.
bool TOrviScriptFuncLexer::RegExpMayStart() const
{
    switch (FLast.Kind) {
    case TTokenKind::Word:
    case TTokenKind::Value:
    case TTokenKind::Close:
        return false;
    default:
        return true;
    }
}

// The name, then the parameters as plain names; anything else is no
// declaration of ours (the compiler reports it if it is wrong).
bool TOrviScriptFuncLexer::ReadDeclaration(TOrviScriptFuncDecl &ADecl)
{
    TToken token = Next();
    if (token.Kind != TTokenKind::Word)
        return false;
    ADecl.Name = token.Word;
    FLast = token;
    token = Next();
    FLast = token;
    if (token.Kind != TTokenKind::Open || token.Punctuator != u'(')
        return false;
    for (;;) {
        token = Next();
        FLast = token;
        // Accepts the closing bracket here only for an empty list; after a comma another name has
        // to follow.
        if (token.Kind == TTokenKind::Close && token.Punctuator == u')' && ADecl.Params.isEmpty())
            return true;
        if (token.Kind != TTokenKind::Word)
            return false;
        ADecl.Params << token.Word;
        token = Next();
        FLast = token;
        if (token.Kind == TTokenKind::Close && token.Punctuator == u')')
            return true;
        // A default value ends the attempt here: in "f(a = 1)" the "=" is neither a comma nor the
        // closing bracket.
        if (token.Kind != TTokenKind::Operator || token.Punctuator != u',')
            return false;
    }
}

// Skips blanks and comments; true when a line break was among them.
bool TOrviScriptFuncLexer::SkipSpaceAndComments()
{
    using namespace OrviScriptFuncLexerImpl;
    bool newLine = false;
    while (!AtEnd()) {
        const QChar c = At();
        if (IsLineEnd(c)) {
            newLine = true;
            ++FPos;
        } else if (c.isSpace() || c == QChar(0xFEFF)) {
            ++FPos;
        } else if (c == u'/' && At(1) == u'/') {
            // Stops in front of the line end, so that the outer loop sees the break and records
            // it.
            while (!AtEnd() && !IsLineEnd(At()))
                ++FPos;
        } else if (c == u'/' && At(1) == u'*') {
            const qsizetype end = FText.indexOf(u"*/", FPos + 2);
            const qsizetype stop = end < 0 ? FText.size() : end + 2;
            // Goes through the comment character by character because a line break inside it also
            // counts as one between the tokens.
            for (; FPos < stop; ++FPos)
                newLine = newLine || IsLineEnd(At());
        } else {
            break;
        }
    }
    return newLine;
}

// A string or template text, its escapes included; an unclosed string or
// template ends at the end of the text.
void TOrviScriptFuncLexer::SkipQuoted(QChar AQuote)
{
    ++FPos;
    // An escape skips two characters, so an escaped quote does not close the text. A quoted string
    // left open stops before the line break, which then still counts for the next token; a
    // template may span lines.
    while (!AtEnd() && At() != AQuote) {
        if (At() == u'\\')
            ++FPos;
        else if (AQuote != u'`' && OrviScriptFuncLexerImpl::IsLineEnd(At()))
            return;
        ++FPos;
    }
    ++FPos;
}

// A regular expression literal with its flags; "/" inside a class does not
// end it, nor does an escaped one. An unclosed one ends at the line's end.
void TOrviScriptFuncLexer::SkipRegExp()
{
    ++FPos;
    // In "/[/]/g" the second slash lies inside the class and is passed over; the third ends the
    // expression.
    bool inClass = false;
    while (!AtEnd() && !OrviScriptFuncLexerImpl::IsLineEnd(At())) {
        const QChar c = At();
        ++FPos;
        if (c == u'\\')
            ++FPos;
        else if (c == u'[')
            inClass = true;
        else if (c == u']')
            inClass = false;
        else if (c == u'/' && !inClass)
            break;
    }
    // Takes the flags along, so they do not turn up as a word of their own.
    ReadWord();
}

QString TOrviScriptFuncLexer::ReadWord()
{
    const qsizetype start = FPos;
    while (!AtEnd() && OrviScriptFuncLexerImpl::IsWordChar(At()))
        FPos += At() == u'\\' ? 2 : 1;
    // A backslash at the very end of the text moves FPos one too far; it is brought back before
    // the length is taken.
    FPos = std::min(FPos, FText.size());
    return FText.mid(start, FPos - start);
}

TOrviScriptFuncLexer::TToken TOrviScriptFuncLexer::Punctuator(QChar AChar)
{
    TToken token;
    token.Punctuator = AChar;
    switch (AChar.unicode()) {
    case u'{':
        ++FDepth;
        token.Kind = TTokenKind::Open;
        break;
    case u'(':
    case u'[':
        ++FDepth;
        token.Kind = TTokenKind::Open;
        break;
    case u'}':
        // Stays at 0 for a surplus closing bracket, so that later declarations are still seen at
        // the outer level.
        FDepth = std::max(FDepth - 1, 0);
        // Has a kind of its own because a statement may follow "}" on the same line, while after
        // ")" or "]" a line break is needed.
        token.Kind = TTokenKind::BlockEnd;
        break;
    case u')':
    case u']':
        FDepth = std::max(FDepth - 1, 0);
        token.Kind = TTokenKind::Close;
        break;
    case u';':
        token.Kind = TTokenKind::Semicolon;
        break;
    default:
        token.Kind = TTokenKind::Operator;
        break;
    }
    return token;
}

TOrviScriptFuncLexer::TToken TOrviScriptFuncLexer::Next()
{
    using namespace OrviScriptFuncLexerImpl;
    const bool newLine = SkipSpaceAndComments();
    TToken token;
    if (AtEnd())
        return token;
    const QChar c = At();
    if (c == u'"' || c == u'\'' || c == u'`') {
        SkipQuoted(c);
        token.Kind = TTokenKind::Value;
    } else if (c == u'/' && RegExpMayStart()) {
        SkipRegExp();
        token.Kind = TTokenKind::Value;
    } else if (c.isDigit() || (c == u'.' && At(1).isDigit())) {
        // Numbers are read loosely, with letters and points included, so 0x1F, 1e5 and 1.5 are one
        // value each. They are tested before words because IsWordChar accepts digits too.
        ++FPos;
        while (!AtEnd() && (IsWordChar(At()) || At() == u'.'))
            ++FPos;
        token.Kind = TTokenKind::Value;
    } else if (IsWordChar(c)) {
        token.Word = ReadWord();
        token.Kind = IsOperatorKeyword(token.Word) ? TTokenKind::Keyword : TTokenKind::Word;
    } else {
        ++FPos;
        token = Punctuator(c);
    }
    // Set last, since the punctuator branch replaces the whole token.
    token.AfterNewLine = newLine;
    return token;
}
