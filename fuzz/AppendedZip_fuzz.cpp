// fuzz-libraries: platform
//
// Writes the input to a file, looks for an appended zip archive in it,
// checks its digest and reads every entry's description and bytes.

#include "AppendedZip.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    // One file per process, removed when the process ends.
    struct TScratchFile
    {
        QString Name = QDir::tempPath() + QStringLiteral("/appended-zip-fuzz-%1").arg(::getpid());
        ~TScratchFile() { QFile::remove(Name); }
    };
    static const TScratchFile scratch;
    const QString &fileName = scratch.Name;
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    }
    plat::TAppendedZip zip(fileName);
    zip.VerifyDigest();
    if (zip.Open()) {
        for (int i = 0; i < zip.Count() && i < 64; ++i) {
            const plat::TZipEntryInfo entry = zip.Entry(i);
            qint64 total = 0;
            zip.ReadEntry(i, [&total](const QByteArray &ABlock) {
                total += ABlock.size();
                return total < (16 << 20);
            });
            (void)entry;
        }
    }
    return 0;
}
