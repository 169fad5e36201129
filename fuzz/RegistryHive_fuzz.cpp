// fuzz-libraries: platform
//
// Reads the input as the file of the current user's registry hive. The tree
// read, when not empty, is written back by an update, and the file written must read back to
// the same tree.

#include "RegistryHive.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

bool SameTree(const plat::TRegKeyNode &A, const plat::TRegKeyNode &B)
{
    if (A.Name != B.Name || A.Values != B.Values || A.Keys.size() != B.Keys.size())
        return false;
    for (std::size_t i = 0; i < A.Keys.size(); ++i)
        if (!SameTree(A.Keys[i], B.Keys[i]))
            return false;
    return true;
}

// The hive files live in a folder of their own for as long as the program
// runs. The warnings about damaged files would only bury the findings.
const QString &HiveFileName()
{
    static const QTemporaryDir folder;
    static const QString fileName = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        qputenv("XDG_DATA_HOME", folder.path().toUtf8());
        const QString name = plat::TRegistryHive::FileName(plat::HKEY_CURRENT_USER);
        QDir().mkpath(QFileInfo(name).path());
        return name;
    }();
    return fileName;
}

bool Empty(const plat::TRegKeyNode &ANode)
{
    return ANode.Values.empty() && ANode.Keys.empty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString &fileName = HiveFileName();
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    }
    plat::TRegistryHive hive(plat::HKEY_CURRENT_USER);
    const plat::TRegKeyNode read = hive.Load();
    // Writing is slow (the file is synced), so only what gave a tree is written back.
    if (Empty(read))
        return 0;
    if (!hive.Update([](plat::TRegKeyNode &) { return true; }) || !SameTree(hive.Load(), read))
        std::abort();
    return 0;
}
