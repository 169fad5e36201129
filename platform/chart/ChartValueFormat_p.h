#pragma once
// The class library's float masks, as the chart writes values with them
// (series value formats, axis labels, percents). A mask has up to three
// sections split by ";": positive (and the rest), negative (written without
// its sign), zero; an empty section falls back to the first. Within one:
//   0        a digit, written even when it is a leading or trailing zero
//   #        a digit, left out when it is a leading or trailing zero
//   .        the decimal separator (the first one; others are literal)
//   ,        thousands grouping, anywhere in the integer part
//   E+ E-    scientific notation (e+ e- too), the exponent as wide as the
//            0 digits that follow; "+" writes every sign, "-" only minus
//   "x" 'x'  literal text; every other character is literal as well
// Separators come from the format settings. Non-finite values write "NAN",
// "INF" and "-INF".

#include <QtCore/QString>

namespace plat {

inline const QString ChartDefaultValueFormat = QStringLiteral("#,##0.###");
inline const QString ChartPercentFormat = QStringLiteral("##0.##%");

QString FormatChartValue(double AValue, const QString &AMask);

} // namespace plat
