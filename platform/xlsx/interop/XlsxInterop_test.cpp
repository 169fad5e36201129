// .xlsx files written by a program that shares no code with ours: LibreOffice
// converting a committed flat OpenDocument sheet. A headless conversion keeps
// no view, so panes and the active tab are not among what it can write.

#include "QuillTest.h"
#include "XlsBook.h"
#include "XlsxReader.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

using namespace plat;

TEST(XlsxInterop, what_libreoffice_writes_reads_back)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString folder = quilltest::MakeTempDir(QStringLiteral("xlsxlo"));
    QProcess office;
    // The private profile under the temporary folder keeps the run apart from a user's own
    // LibreOffice profile and its lock. timeout ends a hung conversion after 240 seconds, before
    // waitForFinished gives up at 300, so a hang still comes back here as a finished process.
    office.start(QStringLiteral("timeout"),
                 {QStringLiteral("240"), QStringLiteral("soffice"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + QStringLiteral("profile")).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("xlsx"),
                  QStringLiteral("--outdir"), folder,
                  quilltest::SourceDir() + QStringLiteral("/testing/fixtures/xlsx/book.fods")});
    ASSERT_TRUE(office.waitForFinished(300000));
    // The converter names its output after the source, book.fods to book.xlsx. A conversion that
    // fails leaves no such file, so the open below is what reports it, with LibreOffice's error
    // output.
    QFile file(folder + QStringLiteral("book.xlsx"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << office.readAllStandardError().toStdString();

    const TXlsBook book = TXlsxReader::Load(file.readAll());

    ASSERT_EQ(book.Sheets.size(), 3u);
    const TXlsSheet &sheet = book.Sheets[0];
    EXPECT_EQ(sheet.FindCell(0, 0)->Value, 3);
    EXPECT_EQ(sheet.FindCell(1, 0)->Text, QStringLiteral("text"));
    EXPECT_EQ(sheet.FindCell(2, 0)->Kind, TXlsCellKind::Bool);
    EXPECT_TRUE(sheet.FindCell(2, 0)->Bool);
    // A formula that ends in an error has a kind of its own, and Text holds the error's name.
    EXPECT_EQ(sheet.FindCell(3, 0)->Kind, TXlsCellKind::FormulaError);
    EXPECT_EQ(sheet.FindCell(3, 0)->Text, QStringLiteral("#DIV/0!"));
    EXPECT_EQ(sheet.FindCell(4, 0)->Formula, QStringLiteral("SUM(A1:A2)"));
    // A2 holds text, which SUM passes over, so A5 is 3 from A1 alone.
    EXPECT_EQ(sheet.FindCell(4, 0)->Value, 3);
    // The runs of a rich text come back joined as one plain text.
    EXPECT_EQ(sheet.FindCell(5, 0)->Text, QStringLiteral("Rich bold text"));
    EXPECT_EQ(sheet.Merges, (std::vector<TXlsRange>{{1, 1, 2, 2}}));
    EXPECT_EQ(sheet.HiddenRows, std::set<int>{3});
    EXPECT_EQ(sheet.HiddenCols, std::set<int>{3});
    EXPECT_EQ(book.Sheets[1].Visibility, TXlsVisibility::Hidden);
}
