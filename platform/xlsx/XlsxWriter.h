#pragma once
// Writes a TXlsBook as an .xlsx file with libxlsxwriter. Everything is
// checked before the first byte; the file is written beside the target and
// renamed over it, so a failure leaves an older file as it was. The same
// book gives the same bytes every time (the creation time is pinned).
//
// Raises Exception: "单元格%s的文本超过32767个字符" (with the cell's A1
// name), "超出Excel工作表范围(最多1048576行、16384列)", or the library's
// or the file system's message. NaN and infinities are written as #NUM!.
// Pictures other than PNG, JPEG, GIF and BMP are written as PNG when Qt
// can decode them, else left out. A link beyond the library's limits (longer
// than Excel takes, past the 65530 links of a sheet) is left out and its cell
// written without it.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace plat {

struct TXlsBook;

class TXlsxWriter
{
public:
    // The cells whose link was left out, as "Sheet!B2".
    static QStringList Save(const TXlsBook &ABook, const QString &AFileName);
    // Excel's colour names for the Chinese ones of a format text ("[红色]" → "[Red]").
    static QString ExcelColorNames(const QString &AFormat);
};

} // namespace plat
