// fuzz-libraries: platform
//
// Reads the input as the bytes of an INI file (UTF-8, UTF-16 or GBK), reads
// every section, then writes a value and reads the file anew: the value reads
// back as written, and every section read before is still there with the
// same values.

#include "IniFile.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

std::map<QString, QStringList> Contents(const plat::TIniFile &AIni)
{
    std::map<QString, QStringList> contents;
    for (const QString &section : AIni.ReadSections())
        contents.emplace(section.toLower(), AIni.ReadSectionValues(section));
    return contents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    static const QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("fuzz.ini"));
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(reinterpret_cast<const char *>(AData), qint64(ASize));
    file.close();

    plat::TIniFile ini(fileName, plat::TIniUpdate::OnRequest);
    std::map<QString, QStringList> before = Contents(ini);
    const QString value = QStringLiteral("v=1;\u4e2d\u6587");
    if (!ini.WriteString(QStringLiteral("QuillFuzz"), QStringLiteral("Key"), value) || !ini.UpdateFile())
        return 0;

    const plat::TIniFile again(fileName);
    if (again.ReadString(QStringLiteral("QuillFuzz"), QStringLiteral("Key"), QString()) != value)
        std::abort();
    std::map<QString, QStringList> after = Contents(again);
    before.erase(QStringLiteral("quillfuzz"));
    after.erase(QStringLiteral("quillfuzz"));
    if (before != after)
        std::abort();
    return 0;
}
