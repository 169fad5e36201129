#pragma once
// Small routines the grid is assembled from: trends for drag-fill, clamping,
// misuse errors, and the text cutting of the grid's own text formats.

#include <QtCore/QByteArray>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <cstdint>
#include <span>

// The least-squares line through AValues at positions 0, 1, ...: its step
// and its value at 0. One value gives step 1 and that value.
void LinearTrend(std::span<const long double> AValues, long double &AStep, long double &AStart);
// Right is ALeft + AWidth, bottom ATop + AHeight (the exclusive edges).
QRect MakeBoundsRect(std::int32_t ALeft, std::int32_t ATop, std::int32_t AWidth, std::int32_t AHeight);
// The lower bound wins when the bounds cross.
std::int32_t ClampInt(std::int32_t AValue, std::int32_t AMin, std::int32_t AMax);
[[noreturn]] void RaiseGridError(const QString &AMsg);
[[noreturn]] void RaiseUnImplement();
// The part of AText before the first ASeparator (all of it when absent).
// ARemove takes that part and the separator off AText (all when absent).
enum class TGxCutMode { Keep, Remove };
QString CutTextBefore(QString &AText, const QString &ASeparator, TGxCutMode ARemove);
// The text from APos (0-based) up to the next AChar or the end; APos moves
// one past that character.
QString ExtractUntilChar(const QString &AText, qsizetype &APos, QChar AChar);
QString BoolToText(bool AValue);

// The quoted text at APos (0-based) with doubled quotes made single; APos
// moves past the closing quote (to the end when there is none). A text that
// does not begin with the quote, or whose quotes enclose nothing, is answered
// whole from APos.
QString ExtractQuotedText(const QString &AText, qsizetype &APos, QChar AQuote);
// Equal when only the case of the letters A to Z differs.
bool IsSameText(const QString &AText1, const QString &AText2);

// Text bytes: UTF-8, UTF-16 LE or UTF-16 BE by their byte-order mark (the
// mark dropped), else the ANSI code page.
QString GxDecodeText(const QByteArray &ABytes);
// A whole file so decoded; one that cannot be opened raises EReadError.
QString GxReadTextFile(const QString &AFileName);
