// A CSV export as LibreOffice, which shares no code with ours, opens it:
// typed texts that look like formulas stay texts, numbers stay numbers.

#include "OrviBizObjectSetRender.h"
#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace {

// The cells LibreOffice shows for the CSV file, one line per row, as it
// writes them again as tab-separated text without quotes.
QStringList ShownBy(const QString &AFolder, const QString &ACsvFile)
{
    QProcess office;
    office.start(QStringLiteral("timeout"),
                 {QStringLiteral("240"), QStringLiteral("soffice"),
                  QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(AFolder + QStringLiteral("profile")).toString(),
                  QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76"), QStringLiteral("--convert-to"),
                  QStringLiteral("txt:Text - txt - csv (StarCalc):9,,76"), QStringLiteral("--outdir"),
                  AFolder + QStringLiteral("shown"), ACsvFile});
    if (!office.waitForFinished(300000))
        return {QStringLiteral("(LibreOffice did not finish)")};
    QFile file(AFolder + QStringLiteral("shown/export.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {QString::fromUtf8(office.readAllStandardError())};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\n"), Qt::SkipEmptyParts);
}

} // namespace

TEST(OrviBizObjectSetCsvInterop, libreoffice_shows_typed_formula_texts_as_texts)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("csvinterop"));
    const QString typed[] = {"=1+1", "+SUM(1)", "-2+3", "@SUM(1)"};
    QByteArray csv;
    for (const QString &text : typed)
        csv += (TOrviMultiBizObjectSetRender::CsvField(text) + u',' +
                TOrviMultiBizObjectSetRender::CsvField(QStringLiteral("-5"), TOrviCsvValue::Number) + u',' +
                TOrviMultiBizObjectSetRender::CsvField(text, TOrviCsvValue::Number) + QStringLiteral("\r\n"))
                   .toUtf8();
    QFile file(folder + QStringLiteral("export.csv"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(csv);
    file.close();

    const QStringList shown = ShownBy(folder, folder + QStringLiteral("export.csv"));

    // The third column is the same text written unguarded: LibreOffice runs
    // "=1+1" (Excel runs the others too), which the guard prevents.
    EXPECT_EQ(shown, (QStringList{"'=1+1\t-5\t2", "'+SUM(1)\t-5\t+SUM(1)", "'-2+3\t-5\t-2+3",
                                  "'@SUM(1)\t-5\t@SUM(1)"}));
}
