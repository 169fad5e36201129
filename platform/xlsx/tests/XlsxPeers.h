#pragma once
// The Python peers of the .xlsx tests (testing/xlsx/): workbooks made by
// hand or by openpyxl, and workbooks as openpyxl reads them.

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace xlsxtest {

// A workbook made by make_xlsx.py in AMode.
QByteArray Made(const QString &AMode);

enum class TFormulaCells { AsFormulas, AsValues };
// The workbook as openpyxl reads it (dump_xlsx.py).
QJsonObject Dump(const QString &AFileName, TFormulaCells AFormulas = TFormulaCells::AsFormulas);

} // namespace xlsxtest
