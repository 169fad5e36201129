#pragma once
// Deliveries and installers for tests: the 12-entry delivery (three
// folders, client and message-centre stubs that record their arguments,
// data files, a plug-in) packed behind a small program file that carries
// the installer's version and version texts.

#include "InstallScope.h"
#include "InstallUtils.h"
#include "OrviInstallQuillgrid.h"
#include "Registry.h"
#include "SetupPacker.h"

#include "QuillTest.h"
#include "TestFiles.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QFile>

namespace setuptest {

inline constexpr qint64 kEntryTime = 1700000000;

// Records its arguments, one a line, beside itself in <name>.args.
inline QByteArray StubScript()
{
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
}

inline std::vector<TPackEntry> DeliveryEntries(const QByteArray &AVariant = "1")
{
    using plat::TZipEntryKind;
    const auto folder = [](const char *name) { return TPackEntry{name, TZipEntryKind::Folder, {}, {}, 0755, kEntryTime}; };
    const auto file = [](const char *name, const QByteArray &data, quint32 mode) {
        return TPackEntry{name, TZipEntryKind::File, {}, data, mode, kEntryTime};
    };
    return {
        folder("data/"),
        file("data/big.bin", QByteArray(200000, 'b') + AVariant, 0644),
        file("data/one.txt", "one " + AVariant, 0644),
        file("data/two.txt", "two " + AVariant, 0644),
        file("icon.png", "png " + AVariant, 0644),
        file("orvicenter", StubScript() + "# " + AVariant + "\n", 04755),
        folder("plugins/"),
        folder("plugins/a/"),
        file("plugins/a/b.so", "so " + AVariant, 0777),
        file("quillgrid", StubScript() + "# " + AVariant + "\n", 0755),
        file("readme.txt", "readme " + AVariant, 0644),
        file("settings.json", "{}" + AVariant, 0644),
    };
}

// A program file that carries the build's version and the version texts.
inline QByteArray ProgramBytes()
{
    return "\x7F" "ELF stub\n" + QByteArray("\x01QuillFile") + "Version:" QUILL_VERSION + '\0'
           + QByteArray("\x01QuillFileInfo:") + "ProductName=" + QString("栖格企业浏览器").toUtf8() + '\0'
           + QByteArray("\x01QuillFileInfo:") + "CompanyName=" + QString("森禾软件").toUtf8() + '\0';
}

// An installer at AFileName with AEntries as its delivery.
inline void MakeInstaller(const QString &AFileName, const std::vector<TPackEntry> &AEntries,
                          const QByteArray &AProgram = ProgramBytes())
{
    QDir().mkpath(QFileInfo(AFileName).path());
    const QString program = AFileName + ".program";
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AProgram);
    file.close();
    QString error;
    ASSERT_TRUE(TSetupPacker::Pack(program, AEntries, AFileName, &error)) << error.toStdString();
    QFile::remove(program);
}

// Every file below AFolder with the SHA-1 of its bytes, by relative name.
inline QMap<QString, QString> FolderContents(const QString &AFolder)
{
    QMap<QString, QString> contents;
    const QDir root(AFolder);
    std::function<void(const QString &)> walk = [&](const QString &folder) {
        for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            if (info.isDir() && !info.isSymLink()) {
                walk(info.filePath());
                continue;
            }
            const QByteArray bytes = quilltest::ReadFileBytes(info.filePath());
            contents.insert(root.relativeFilePath(info.filePath()),
                            QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex()));
        }
    };
    walk(AFolder);
    return contents;
}

inline QString UninstallKey()
{
    return QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\")
           + TInstallUtils::CLSIDToStr(TOrviInstallQuillgrid::ProductCLSID());
}

// No installation of the product, no settings, no scheme default.
inline void ResetMachine()
{
    TInstallUtils::RegDelKey(plat::HKEY_LOCAL_MACHINE, UninstallKey());
    TInstallUtils::RegDelKey(plat::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Orvisoft\\Quillgrid"));
    TInstallUtils::RegDelKey(plat::HKEY_CLASSES_ROOT, QStringLiteral("quillgrid"));
    QFile::remove(TInstallScope::ServiceConf());
    QFile::remove(TInstallScope::MimeAppsList());
}

// QUILL_INSTALL_SCOPE as AValue (unset for none) for the object's lifetime.
class TScopeVariable
{
public:
    explicit TScopeVariable(const char *AValue) : FBefore(qgetenv("QUILL_INSTALL_SCOPE")) { Set(AValue); }
    ~TScopeVariable() { Set(FBefore.isNull() ? nullptr : FBefore.constData()); }
    TScopeVariable(const TScopeVariable &) = delete;
    TScopeVariable &operator=(const TScopeVariable &) = delete;

private:
    static void Set(const char *AValue)
    {
        if (AValue)
            qputenv("QUILL_INSTALL_SCOPE", AValue);
        else
            qunsetenv("QUILL_INSTALL_SCOPE");
    }

    QByteArray FBefore;
};

// The installer's texts in Chinese for the object's lifetime.
class TChineseTexts
{
public:
    TChineseTexts() : FLang(qgetenv("LANG"))
    {
        qputenv("LANG", "zh_CN.UTF-8");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
    }
    ~TChineseTexts() { qputenv("LANG", FLang); }
    TChineseTexts(const TChineseTexts &) = delete;
    TChineseTexts &operator=(const TChineseTexts &) = delete;

private:
    QByteArray FLang;
};

} // namespace setuptest
