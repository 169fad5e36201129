#pragma once
// Small helpers for controls, key filters, component names, threads and
// rectangles.

#include <QtCore/QString>

class QObject;
class QRect;
class QWidget;

// Focuses the control when it exists, is enabled, accepts focus and is shown.
void TrySetFocus(QWidget *AControl);
// Digits and backspace pass; any other key is set to the null character and
// true is returned. FilterNumberKey also lets "." pass.
bool FilterDigitKey(QChar &AKey);
bool FilterNumberKey(QChar &AKey);
// ABase + "1" ("c" for an empty base), with "1" appended again while AOwner
// has a child of that name (ignoring case).
QString UniqueComponentName(const QString &ABase, const QObject *AOwner);
// True on the process's main thread.
bool IsMainThread();

bool RectEquals(const QRect &A, const QRect &B);
bool SameBounds(const QRect &A, const QRect &B);
// Sets left and right (top and bottom) to AValue.
void RectSetHorz(QRect &ARect, int AValue);
void RectSetVert(QRect &ARect, int AValue);
