// The .xls side of the bridge: what the model keeps of a BIFF8 workbook's
// number formats.

#include "OrviXlsBookAdapter.h"

#include "QuillTest.h"
#include "VnWorkbook.h"
#include "XlsBook.h"

#include <gtest/gtest.h>

namespace {

TEST(OrviXlsBookAdapter, built_in_number_formats_keep_their_id_and_the_chinese_ones_get_their_texts)
{
    struct TCase
    {
        int FormatIndex;
        QString Text;
    };
    // Formats 28 and 34 expect Chinese texts, while 14 and 2 expect plain ones; in all four the id
    // must survive beside the text.
    const TCase cases[] = {{14, QStringLiteral("M/D/YY")},
                           {28, QStringLiteral("m\"月\"d\"日\"")},
                           {34, QStringLiteral("上午/下午h\"时\"mm\"分\"")},
                           {2, QStringLiteral("0.00")}};
    TVnWorkbook workbook;
    workbook.InitWorkbook();
    TVnWorksheet &sheet = workbook.Sheets().AddSheet();
    for (int i = 0; i < int(std::size(cases)); ++i) {
        TVnXFormat xf;
        xf.FormatIndex = cases[i].FormatIndex;
        // The model takes the row first, so the cases lie side by side in row 0. FindCell below
        // takes the column first, hence its swapped arguments.
        sheet.AddCell(0, i, 45356.0, workbook.AddXFormat(xf));
    }

    const plat::TXlsBook book = VnWorkbookToXlsBook(workbook);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].FormatIndex);
        const plat::TXlsCell *cell = book.Sheets.front().FindCell(i, 0);
        ASSERT_NE(cell, nullptr);
        // A cell holds only an index into the book's format table, so the format is looked up
        // there.
        const plat::TXlsFormat &format = book.Formats[std::size_t(cell->Format)];
        EXPECT_EQ(format.NumFmtId, cases[i].FormatIndex);
        EXPECT_EQ(format.NumberFormat, cases[i].Text);
    }
}

TEST(OrviXlsBookAdapter, a_format_text_of_the_books_own_names_no_built_in_id)
{
    plat::TXlsBook source;
    plat::TXlsFormat own;
    own.NumberFormat = QStringLiteral("0.000");
    const int ownFormat = source.AddFormat(own);
    source.AddSheet(QStringLiteral("S")).Cell(0, 0) = {plat::TXlsCellKind::Float, 1, {}, false, {}, ownFormat};
    TVnWorkbook workbook;
    // The format goes into the model and back out, so both directions have to keep its text.
    XlsBookToVnWorkbook(source, workbook);

    const plat::TXlsBook book = VnWorkbookToXlsBook(workbook);

    const plat::TXlsFormat &format = book.Formats[std::size_t(book.Sheets.front().FindCell(0, 0)->Format)];
    EXPECT_EQ(format.NumberFormat, QStringLiteral("0.000"));
    // -1 means that no built-in id applies and the text alone describes the format.
    EXPECT_EQ(format.NumFmtId, -1);
}

} // namespace
