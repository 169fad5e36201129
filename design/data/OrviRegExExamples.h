#pragma once
// The pattern examples a designer picks a field's regular expression from,
// and the matcher that tests a pattern on a text. Examples are stored in
// templates exactly as written; a stored pattern is an example only when
// its text equals one ignoring case.

#include "Exception.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

// A pattern that does not compile, or a match that reached the matcher's
// limits; the message is PCRE2's.
class EOrviRegExError : public Exception
{
public:
    using Exception::Exception;
};

struct TOrviRegExample
{
    QString Title;
    QString Pattern;
    QString Hint;
};

// Control indexes: 0 "无", 1 to 11 the examples, 12 "自定义".
class TOrviTableViewRegExExamples
{
public:
    // "无", the titles, "自定义".
    void InitCtrl(QStringList &AItems);
    // 0 for an empty pattern, the first example whose pattern equals it
    // ignoring case, else the custom index.
    int GetCtrlIndex(const QString &APattern);
    // Index 0 or -1: empty pattern and hint; an example's index: its
    // pattern and hint; the custom index or above: false, outputs untouched.
    bool GetPatternAndHint(int AIndex, QString &APattern, QString &AHint);
    int CustomIndex();

private:
    // Filled on first use.
    const std::vector<TOrviRegExample> &Examples();

    bool FHasInit = false;
    std::vector<TOrviRegExample> FExamples;
};

class TOrviRegularExpressionChecker
{
public:
    TOrviRegularExpressionChecker() = delete;
    // Whether the pattern matches anywhere in the text, as the validation
    // rules match; raises EOrviRegExError for a pattern that does not
    // compile or a match that reaches the matcher's limits.
    static bool Check(const QString &APattern, const QString &AExpression);
};
