#pragma once
// Checks of written BPMN documents from outside the reader: xmllint (with
// the schema named by QUILL_BPMN_XSD when set) and the name check
// testing/tools/bpmn_names.py, both run as programs on files in the test's
// temporary folder; the fixtures under testing/fixtures/bpmn/.

#include "QuillTest.h"
#include "TestFiles.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

namespace bpmntest {

inline QString FixtureDir()
{
    return quilltest::SourceDir() + QStringLiteral("/testing/fixtures/bpmn/");
}

inline QStringList FixtureNames()
{
    return {QStringLiteral("prefixed.bpmn"), QStringLiteral("activiti.bpmn")};
}

// A file of the text in a fresh temporary folder.
inline QString WriteTempFile(const QString &AName, const QByteArray &AText)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("bpmn")) + AName;
    quilltest::WriteFileBytes(path, AText);
    return path;
}

// The program's exit code; its output is shown when it fails.
inline int RunChecker(const QString &AProgram, const QStringList &AArguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(AProgram, AArguments);
    if (!process.waitForFinished(60000))
        return -1;
    if (process.exitCode() != 0)
        ADD_FAILURE() << AProgram.toStdString() << ": " << process.readAll().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

inline void ExpectXmllintAccepts(const QByteArray &AText)
{
    QStringList arguments{QStringLiteral("--noout"), QStringLiteral("--nonet")};
    if (const QString schema = qEnvironmentVariable("QUILL_BPMN_XSD"); !schema.isEmpty())
        arguments << QStringLiteral("--schema") << schema;
    arguments << WriteTempFile(QStringLiteral("written.bpmn"), AText);
    EXPECT_EQ(RunChecker(QStringLiteral("xmllint"), arguments), 0);
}

// Every element and attribute name of the input, by namespace and local
// name, is in the output.
inline void ExpectNamesKept(const QString &AInput, const QByteArray &AOutput)
{
    const QString checker = quilltest::SourceDir() + QStringLiteral("/testing/tools/bpmn_names.py");
    const QString output = WriteTempFile(QStringLiteral("out.bpmn"), AOutput);
    EXPECT_EQ(RunChecker(QStringLiteral("/usr/bin/python3"), {checker, AInput, output}), 0);
}

} // namespace bpmntest
