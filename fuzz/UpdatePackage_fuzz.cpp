// fuzz-libraries: shell
//
// Writes the input to a file and takes it as an update package and as an
// installer carrying a delivery. Whatever an archive that passes the checks
// holds, unpacking it writes only plain files and folders below the folder
// it is unpacked into.

#include "OrviUpdatePackage.h"

#include <AppendedZip.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// Nothing but folders and plain files below AFolder, and only what unpacking
// may write there.
void CheckUnpacked(const QString &AFolder)
{
    QDirIterator entries(AFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        if (entry.isSymLink() || (!entry.isDir() && !entry.isFile()))
            std::abort();
        if (entry.isFile() && (entry.permissions() & (QFile::WriteOther | QFile::WriteGroup)))
            std::abort();
    }
}

void Unpack(const QString &AFileName, const QString &AFolder, TOrviDigestComment ADigest)
{
    plat::TAppendedZip zip(AFileName);
    if (TOrviUpdatePackage::OpenArchive(zip, ADigest) != TOrviArchiveState::Ready)
        return;
    QDir().mkpath(AFolder);
    const TOrviEntryProgress ignore = [](int, int) {};
    if (ADigest == TOrviDigestComment::Checked)
        TOrviUpdatePackage::ExtractDelivery(zip, AFolder, ignore);
    else
        TOrviUpdatePackage::ExtractPackage(zip, AFolder, QStringLiteral("quillgrid"), ignore);
    CheckUnpacked(AFolder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    QTemporaryDir root;
    const QString input = root.path() + QStringLiteral("/input");
    {
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    }
    const QString url = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(std::min<std::size_t>(ASize, 512)));
    TOrviUpdatePackage::AddressDigest(url);
    TOrviUpdatePackage::ProgramName(url);

    Unpack(input, root.path() + QStringLiteral("/package/"), TOrviDigestComment::Ignored);
    Unpack(input, root.path() + QStringLiteral("/delivery/"), TOrviDigestComment::Checked);
    if (QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).size() > 3)
        std::abort();
    return 0;
}
