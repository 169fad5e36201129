#pragma once
// What the two halves of the batch import of forms share.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace BatchImportFormFromExcelImpl {

// An information box ("提示").
void Inform(const QString &AText);
// The first item equal to AText ignoring case; −1 when none.
int IndexOfText(const QStringList &AList, const QString &AText);

} // namespace BatchImportFormFromExcelImpl
