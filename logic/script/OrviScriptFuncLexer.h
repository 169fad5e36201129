#pragma once
// Lists the top-level function declarations of a script text, in text order:
// "function NAME(a, b)" where a statement starts, outside every brace,
// bracket and parenthesis. Strings, comments, template texts and regular
// expression literals are skipped, so that what they hold is not taken for
// code. The lexer reads any text to its end without failing; it does not
// check the syntax (the compiler does), so the caller checks each name
// against what the compiled script really defines.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

struct TOrviScriptFuncDecl
{
    QString Name;
    QStringList Params;

    bool operator==(const TOrviScriptFuncDecl &) const = default;
};

class TOrviScriptFuncLexer
{
public:
    explicit TOrviScriptFuncLexer(const QString &AText) : FText(AText) {}

    std::vector<TOrviScriptFuncDecl> Declarations();

private:
    // What the last significant token was, which decides whether a "/"
    // starts a regular expression and whether a statement may start.
    enum class TTokenKind { None, Word, Keyword, Value, Open, Close, Semicolon, BlockEnd, Operator };

    struct TToken
    {
        TTokenKind Kind = TTokenKind::None;
        QString Word;
        QChar Punctuator;
        bool AfterNewLine = false;
    };

    TToken Next();
    bool AtEnd() const { return FPos >= FText.size(); }
    QChar At(qsizetype AOffset = 0) const;
    bool SkipSpaceAndComments();
    void SkipQuoted(QChar AQuote);
    void SkipRegExp();
    QString ReadWord();
    bool RegExpMayStart() const;
    bool StatementMayStart(const TToken &AToken) const;
    bool ReadDeclaration(TOrviScriptFuncDecl &ADecl);
    TToken Punctuator(QChar AChar);

    const QString FText;
    qsizetype FPos = 0;
    int FDepth = 0;
    TToken FLast;
};
