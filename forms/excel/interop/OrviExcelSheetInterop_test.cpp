// Built-in number formats named by id alone, as Chinese spreadsheet programs
// write them, shown as LibreOffice (which shares no code with ours) shows
// them in the Chinese (China) locale: its comma-separated text of the
// hand-made package against our display texts.

#include "OrviExcelSheet.h"
#include "QuillTest.h"
#include "XlsBook.h"
#include "XlsxReader.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

bool RunProgram(const QString &AProgram, const QStringList &AArgs, const QStringList &AEnvironment = {})
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : AEnvironment)
        environment.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(environment);
    process.start(AProgram, AArgs);
    if (!process.waitForFinished(300000) || process.exitCode() != 0) {
        ADD_FAILURE() << AProgram.toStdString() << ": " << process.readAllStandardError().toStdString();
        return false;
    }
    return true;
}

// The shown text of column B by the id in column A.
std::map<int, QString> ShownByLibreOffice(const QString &ACsvFile)
{
    QFile file(ACsvFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::map<int, QString> shown;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.trimmed().split(u',');
        if (fields.size() == 2)
            shown[fields[0].toInt()] = fields[1];
    }
    return shown;
}

TEST(OrviExcelSheetInterop, chinese_built_in_formats_show_as_libreoffice_shows_them)
{
    if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString folder = quilltest::MakeTempDir(QStringLiteral("excelbuiltinslo"));
    const QString package = folder + QStringLiteral("b.xlsx");
    ASSERT_TRUE(RunProgram(QStringLiteral("/usr/bin/python3"),
                           {quilltest::SourceDir() + QStringLiteral("/testing/xlsx/make_xlsx.py"),
                            QStringLiteral("builtins"), package}));
    ASSERT_TRUE(RunProgram(
        QStringLiteral("timeout"),
        {QStringLiteral("240"), QStringLiteral("soffice"),
         QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder + QStringLiteral("profile")).toString(),
         QStringLiteral("--headless"), QStringLiteral("--convert-to"),
         QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,2052,false,true,true"), QStringLiteral("--outdir"),
         folder, package},
        {QStringLiteral("LC_ALL=zh_CN.UTF-8"), QStringLiteral("LANG=zh_CN.UTF-8")}));
    const std::map<int, QString> shown = ShownByLibreOffice(folder + QStringLiteral("b.csv"));
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const plat::TXlsBook book = plat::TXlsxReader::Load(file.readAll());
    const TOrviExcelSheet sheet(book, 0);
    ASSERT_EQ(int(shown.size()), sheet.LastRow() + 1);

    for (int row = 0; row <= sheet.LastRow(); ++row) {
        const int id = int(sheet.Cell(0, row)->Value);
        SCOPED_TRACE(id);
        QString expected = shown.at(id);
        // LibreOffice writes the system's short date with its locale's "-";
        // the Chinese (China) system shows "/".
        if (id == 14 || id == 22)
            expected.replace(u'-', u'/');

        EXPECT_EQ(sheet.CellText(1, row), expected);
    }
}

} // namespace
