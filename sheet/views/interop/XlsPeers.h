#pragma once
// The programs the .xls checks run: python3 scripts of testing/xls/ and
// testing/xlsx/, LibreOffice's converter, and the Excel-written samples.

#include "QuillTest.h"

#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>

#include <gtest/gtest.h>

namespace xlspeers {

inline const QString XlsPeers = QStringLiteral(QUILL_XLS_PEERS);
inline const QString XlsSamples = QStringLiteral(QUILL_XLS_SAMPLES);

// Standard output of a program that must succeed within ASeconds.
inline QByteArray RunProgram(const QString &AProgram, const QStringList &AArgs, int ASeconds = 60)
{
    QProcess process;
    process.start(AProgram, AArgs);
    if (!process.waitForFinished(ASeconds * 1000) || process.exitCode() != 0) {
        ADD_FAILURE() << AProgram.toStdString() << ": " << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The JSON a python3 peer prints.
inline QJsonDocument RunPeer(const QString &AScript, const QStringList &AArgs)
{
    return QJsonDocument::fromJson(RunProgram(QStringLiteral("/usr/bin/python3"), QStringList{AScript} + AArgs));
}

inline QJsonObject XlrdDump(const QString &APath)
{
    return RunPeer(XlsPeers + QStringLiteral("xls_dump.py"), {APath}).object();
}

inline QByteArray FileBytes(const QString &APath)
{
    QFile file(APath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool HasLibreOffice()
{
    return !QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty();
}

// LibreOffice converts AFile with AFilter (e.g. "xls:MS Excel 97") into
// AFolder, with a profile of its own there.
inline void ConvertWithLibreOffice(const QString &AFile, const QString &AFilter, const QString &AFolder)
{
    const QString profile = QUrl::fromLocalFile(AFolder + QStringLiteral("profile")).toString();
    RunProgram(QStringLiteral("timeout"),
               {QStringLiteral("240"), QStringLiteral("soffice"), QStringLiteral("-env:UserInstallation=") + profile,
                QStringLiteral("--headless"), QStringLiteral("--convert-to"), AFilter, QStringLiteral("--outdir"),
                AFolder, AFile},
               300);
}

} // namespace xlspeers
