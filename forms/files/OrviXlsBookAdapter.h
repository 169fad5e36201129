#pragma once
// The .xls side of the Excel bridge: a TXlsBook written into and read from
// the sheet views' BIFF8 workbook. BIFF8 holds no pictures; formulas travel
// as their cached values when written, and come back with their text.

namespace plat {
struct TXlsBook;
}
class TVnWorkbook;

void XlsBookToVnWorkbook(const plat::TXlsBook &ABook, TVnWorkbook &AWorkbook);
plat::TXlsBook VnWorkbookToXlsBook(TVnWorkbook &AWorkbook);
