/*
 * Runs the Python scripts of the tests as child processes and hands back what they produce. Made
 * has a script write a workbook into a new temporary folder and returns the file's bytes; Dump
 * parses the JSON that a script prints about a workbook.
 */
#include "XlsxPeers.h"

#include "QuillTest.h"
#include "TestFiles.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace xlsxtest {

namespace {

QByteArray RunPeer(const QString &AScript, const QStringList &AArguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{quilltest::SourceDir() + QStringLiteral("/testing/xlsx/") + AScript} + AArguments);
    python.waitForFinished(60000);
    // A failing script marks the calling test as failed but does not stop it.
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

} // namespace

QByteArray Made(const QString &AMode)
{
    const QString name = quilltest::MakeTempDir(QStringLiteral("made")) + AMode + QStringLiteral(".xlsx");
    RunPeer(QStringLiteral("make_xlsx.py"), {AMode, name});
    return quilltest::ReadFileBytes(name);
}

QJsonObject Dump(const QString &AFileName, TFormulaCells AFormulas)
{
    QStringList arguments{AFileName};
    if (AFormulas == TFormulaCells::AsValues)
        arguments.prepend(QStringLiteral("--values"));
    return QJsonDocument::fromJson(RunPeer(QStringLiteral("dump_xlsx.py"), arguments)).object();
}

} // namespace xlsxtest
