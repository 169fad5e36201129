#pragma once
// What poppler's tools read in a PDF file, for tests that print: the page
// count and page size from pdfinfo, a page's text from pdftotext -layout.
// Each runs the tool and waits for it; a tool that fails gives the empty
// answer (0 pages, an empty size, an empty text).

#include <QtCore/QSizeF>
#include <QtCore/QString>

namespace quilltest {

int PdfPageCount(const QString &AFileName);
// The size of page APage (1-based) in points.
QSizeF PdfPageSize(const QString &AFileName, int APage = 1);
// The text of page APage (1-based), laid out as on the page.
QString PdfPageText(const QString &AFileName, int APage);

} // namespace quilltest
