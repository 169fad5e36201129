#pragma once
// A Perl-compatible regular expression (PCRE2) that template documents
// bring: compiled once in UTF mode with any line ending a newline, then
// matched anywhere in texts, subject and pattern in UTF-8 (lone surrogates
// become U+FFFD, so a subject is always valid UTF-8). Patterns are outside
// input: a match that backtracks without end stops at fixed match, depth
// and heap limits and fails with that error. A default-constructed matcher
// holds no pattern and matches nothing.

#include <QtCore/QString>

#include <memory>

class TOrviRegEx
{
public:
    // Whether an empty match counts as a match.
    enum class TEmptyMatch { Counts, Ignored };

    TOrviRegEx();
    ~TOrviRegEx();
    TOrviRegEx(const TOrviRegEx &) = delete;
    TOrviRegEx &operator=(const TOrviRegEx &) = delete;

    // Replaces the pattern; false, with CompileError() telling why, when it
    // does not compile.
    bool Compile(const QString &APattern);
    bool IsCompiled() const;
    const QString &CompileError() const { return FCompileError; }

    // PCRE2's answer: not negative for a match, NoMatch for none, another
    // negative error code (a limit hit) otherwise; NoMatch without a pattern.
    int Match(const QString &ASubject, TEmptyMatch AEmptyMatch) const;
    bool IsMatch(const QString &ASubject, TEmptyMatch AEmptyMatch) const { return Match(ASubject, AEmptyMatch) >= 0; }

    static const int NoMatch;
    // PCRE2's text of an error code; the code in digits when it has none.
    static QString ErrorText(int AError);

private:
    struct TCode;
    std::unique_ptr<TCode> FCode;
    QString FCompileError;
};
