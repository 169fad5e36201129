#pragma once
// Text comparisons the data designer's sources share.

#include <QtCore/QString>

namespace DataDesignText {

// Names and captions compare ignoring letter case.
inline bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace DataDesignText
