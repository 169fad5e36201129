#pragma once
// The factory identifiers of the grid shapes that workbook files store.
// Files carry them: they never change.

#include <QtCore/QString>

inline const QString GxImageShapeClassName = QStringLiteral("orvi.gridshape.image");
inline const QString GxChartShapeClassName = QStringLiteral("orvi.gridshape.chart");
