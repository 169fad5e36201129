#include "OrviStoreKey.h"

#include "OrviCenterSettings.h"
#include "OrviPaths.h"

#include <Protect.h>

#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace {

constexpr qsizetype kKeyHexDigits = 64;

bool IsKeyHex(const QByteArray &AHex)
{
    return AHex.size() == kKeyHexDigits
           && std::all_of(AHex.begin(), AHex.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// The hexadecimal key sealed in AFileName; empty when it cannot be read or opened.
QByteArray ReadKeyFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<QString> hex = plat::Unprotect(QString::fromLatin1(file.readAll().trimmed()));
    const QByteArray key = hex ? hex->toLatin1() : QByteArray();
    return IsKeyHex(key) ? key : QByteArray();
}

// Writes a new sealed key aside and links it into place, which fails when
// another process got there first. The key in place afterwards.
QByteArray MakeKeyFile(const QString &AFileName)
{
    std::array<quint32, 8> random{};
    QRandomGenerator::system()->fillRange(random.data(), random.size());
    const QByteArray hex = QByteArray(reinterpret_cast<const char *>(random.data()), 32).toHex();
    const std::optional<QString> sealed = plat::Protect(QString::fromLatin1(hex));
    if (!sealed)
        return {};
    const QByteArray target = QFile::encodeName(AFileName);
    const QByteArray aside = target + ".new" + QByteArray::number(::getpid());
    const int fd = ::open(aside.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return {};
    const QByteArray text = sealed->toLatin1();
    const bool written = ::write(fd, text.constData(), std::size_t(text.size())) == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (written)
        static_cast<void>(::link(aside.constData(), target.constData()));
    ::unlink(aside.constData());
    return ReadKeyFile(AFileName);
}

} // namespace

QString TOrviStoreKey::KeyFileName()
{
    const QString folder = TOrviPaths::CreateOrviSysPath(QStringLiteral("OrviCenter/"));
    return folder.isEmpty() ? QString() : folder + QStringLiteral("store.key");
}

QByteArray TOrviStoreKey::OwnKey()
{
    const QString fileName = KeyFileName();
    if (fileName.isEmpty())
        return {};
    const QByteArray hex = QFile::exists(fileName) ? ReadKeyFile(fileName) : MakeKeyFile(fileName);
    return hex.isEmpty() ? QByteArray() : QByteArrayLiteral("x'") + hex + QByteArrayLiteral("'");
}

QByteArray TOrviStoreKey::LegacyPassword()
{
    return TOrviCenterSettings::Value(QStringLiteral("StorePassword"), QStringLiteral("qmHivePx")).toUtf8();
}

TDBKeys TOrviStoreKey::StoreKeys()
{
    TDBKeys keys;
    if (const QByteArray own = OwnKey(); !own.isEmpty())
        keys.Keys.push_back(own);
    keys.Keys.push_back(LegacyPassword());
    return keys;
}
