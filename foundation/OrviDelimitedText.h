#pragma once
// Delimited texts and qualified names. A null QChar as quote character means
// "no quoting". Comparisons are case-sensitive unless stated.

#include <QtCore/QString>
#include <QtCore/QStringList>

enum class TOrviTrim { Keep, Trim };
enum class TOrviClear { Keep, Clear };

// Splits AText at ADelimiter into AList (nothing without a list). An item
// that begins with AQuote runs to the next quote followed by the delimiter
// or the end, loses its quotes and has doubled quotes made single; without
// such a closing quote it is the rest of the text, opening quote included.
// A delimiter at the very end adds an empty last item.
void SplitDelimitedText(const QString &AText, QChar ADelimiter, QStringList *AList,
                        TOrviTrim ATrim = TOrviTrim::Keep, QChar AQuote = QChar(),
                        TOrviClear AClear = TOrviClear::Clear);
// With a quote character, an item holding the delimiter is put in quotes
// (quotes inside are not doubled).
QString JoinDelimitedText(const QStringList &AList, QChar ADelimiter, QChar AQuote = QChar());
QString ReplaceDelimiter(const QString &AText, QChar AOldDelimiter, QChar ANewDelimiter, QChar AQuote = QChar());
// The value of the first name=value item whose name matches ignoring case;
// a value in quotes loses them.
QString GetDelimitedValue(const QString &AText, const QString &AName, QChar ADelimiter,
                          TOrviTrim ATrim = TOrviTrim::Keep, QChar AQuote = QChar());

enum class TOrviFetch { Keep, Remove };

// The part of AText before ASeparator (all of it without one); with Remove,
// AText keeps only what follows the separator.
QString FetchToken(QString &AText, const QString &ASeparator, TOrviFetch ARemove);

// Split at the first ".". Without one the whole text is the owner, or the
// member for SplitMemberName.
void SplitOwnerName(const QString &AName, QString &AOwner, QString &AMember);
void SplitMemberName(const QString &AName, QString &AOwner, QString &AMember);
QString JoinQualifiedName(const QString &AOwner, const QString &AMember);

QString DoubleQuoted(const QString &AText);

enum class TOrviBlanks { Keep, Remove };
QString RemoveLineBreaks(const QString &AText, TOrviBlanks ABlanks = TOrviBlanks::Keep);
