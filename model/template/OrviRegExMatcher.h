#pragma once
// The one regular-expression matcher of the system's validation rules:
// PCRE2 on UTF-8, UTF mode, any line ending a newline. Patterns come from
// template documents and run on what users type, so a match that
// backtracks without end stops at fixed limits (match steps, depth, heap)
// and raises instead of hanging. Lone surrogates of a text become U+FFFD,
// so every subject is valid UTF-8.

#include "Exception.h"

#include <QtCore/QString>

#include <memory>

// A pattern that does not compile, or a match that failed (a limit was
// reached); the message is PCRE2's.
class EOrviRegExError : public Exception
{
public:
    using Exception::Exception;
};

class TOrviRegExMatcher
{
public:
    enum class TEmptyMatch { Counts, Ignored };

    // Compiles the pattern once; raises EOrviRegExError.
    explicit TOrviRegExMatcher(const QString &APattern);
    ~TOrviRegExMatcher();
    TOrviRegExMatcher(const TOrviRegExMatcher &) = delete;
    TOrviRegExMatcher &operator=(const TOrviRegExMatcher &) = delete;

    // Whether the pattern matches anywhere in the text; with Ignored an
    // empty match does not count. Raises EOrviRegExError.
    bool Matches(const QString &AText, TEmptyMatch AEmptyMatch) const;

private:
    struct TCode;
    std::unique_ptr<TCode> FCode;
};
