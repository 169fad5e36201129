#pragma once
// Text comparisons the data designer makes alike: names and captions of
// tables, fields and templates compare without regard to case.

#include <QtCore/QString>

inline bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}
