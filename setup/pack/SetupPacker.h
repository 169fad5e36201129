#pragma once
// Makes an installer: a program file followed by the delivery as a zip
// archive whose offsets count from its own start and whose comment names
// the SHA-256 of its bytes (see plat::TAppendedZip). Files are deflated,
// folders and links stored; every entry keeps its Unix mode and time.

#include "AppendedZip.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <vector>

struct TPackEntry
{
    // "/"-separated; a folder's name ends with "/".
    QString Name;
    plat::TZipEntryKind Kind = plat::TZipEntryKind::File;
    // A file's bytes come from SourceFile when it is given, else from Data;
    // a link's target is Data.
    QString SourceFile;
    QByteArray Data;
    quint32 Mode = 0644;
    // Seconds since 1970.
    qint64 MTime = 0;
};

class TSetupPacker
{
public:
    TSetupPacker() = delete;

    // Every folder, file and link below AFolder, a folder before what it
    // holds, names in byte order.
    static std::vector<TPackEntry> FolderEntries(const QString &AFolder);
    // Writes AProgram's bytes and then the archive of AEntries to AOutput
    // (mode 0755); false, with AError, when any step fails, leaving no
    // output behind.
    static bool Pack(const QString &AProgram, const std::vector<TPackEntry> &AEntries, const QString &AOutput,
                     QString *AError);
};
