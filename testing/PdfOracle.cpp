/*
 * Answers questions about a PDF by running poppler's command line tools and parsing what they
 * print. Each public function goes through Run, which turns a failed run into an empty string; the
 * patterns find no match in that, so failure needs no error path of its own. Nothing is cached:
 * each call starts a process and blocks until it ends.
 */
#include "PdfOracle.h"

#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

namespace quilltest {

namespace {

QString Run(const QString &AProgram, const QStringList &AArguments)
{
    QProcess process;
    process.start(AProgram, AArguments);
    // Also false when the program could not be started, so a missing tool ends here too.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo prints the MediaBox of each page asked for as "x0 y0 x1 y1".
QRegularExpressionMatch MediaBox(const QString &AFileName, int APage)
{
    static const QRegularExpression box(
        QStringLiteral(R"(MediaBox:\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))"));
    const QString page = QString::number(APage);
    return box.match(Run(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), QStringLiteral("-f"), page,
                                                     QStringLiteral("-l"), page, AFileName}));
}

} // namespace

int PdfPageCount(const QString &AFileName)
{
    // Multiline lets ^ match at any line start; without it only the first line of the output could
    // match.
    static const QRegularExpression pages(QStringLiteral(R"(^Pages:\s+(\d+))"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = pages.match(Run(QStringLiteral("pdfinfo"), {AFileName}));
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QSizeF PdfPageSize(const QString &AFileName, int APage)
{
    const QRegularExpressionMatch match = MediaBox(AFileName, APage);
    if (!match.hasMatch())
        return {};
    // The box is two corners, so its origin is subtracted: 10 20 605 862 gives 595 by 842.
    return QSizeF(match.captured(3).toDouble() - match.captured(1).toDouble(),
                  match.captured(4).toDouble() - match.captured(2).toDouble());
}

QString PdfPageText(const QString &AFileName, int APage)
{
    const QString page = QString::number(APage);
    // The closing - sends the text to standard output, where Run reads it.
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), QStringLiteral("-f"), page, QStringLiteral("-l"), page, AFileName,
                QStringLiteral("-")});
}

} // namespace quilltest
