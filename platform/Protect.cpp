#include "Protect.h"

#include "Folders.h"
#include "LockFile.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <openssl/evp.h>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace protect_detail {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

struct TCipherFree
{
    void operator()(EVP_CIPHER_CTX *AContext) const { EVP_CIPHER_CTX_free(AContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherFree>;

QByteArray RandomBytes(int ACount)
{
    QByteArray bytes(ACount, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return bytes;
}

// The key file's bytes when it holds a whole key; none when it is missing
// (AMissing set) or unusable.
std::optional<QByteArray> ReadKey(const QString &AFileName, bool &AMissing)
{
    QFile file(AFileName);
    AMissing = !file.exists();
    if (AMissing || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = file.read(KeySize + 1);
    if (key.size() != KeySize)
        return std::nullopt;
    return key;
}

// Writes a new key with O_EXCL, so an existing file is never replaced.
std::optional<QByteArray> CreateKey(const QString &AFileName)
{
    const QByteArray key = RandomBytes(KeySize);
    const int handle = ::open(QFile::encodeName(AFileName).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (handle < 0)
        return std::nullopt;
    const bool written = ::write(handle, key.constData(), KeySize) == KeySize && ::fsync(handle) == 0;
    ::close(handle);
    if (!written) {
        QFile::remove(AFileName);
        return std::nullopt;
    }
    return key;
}

std::optional<QByteArray> LoadKey(bool ACreate)
{
    const QString fileName = ProtectKeyFileName();
    if (fileName.isEmpty())
        return std::nullopt;
    bool missing = false;
    if (auto key = ReadKey(fileName, missing); key || !ACreate)
        return key;
    // A short file may be one another thread or process is still writing
    // under the lock: it is read again once the lock is ours.
    const QString folder = QFileInfo(fileName).absolutePath();
    if (missing && (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0))
        return std::nullopt;
    const TLockFile lock(fileName + QStringLiteral(".lock"));
    if (!lock.IsLocked())
        return std::nullopt;
    if (auto key = ReadKey(fileName, missing); key || !missing)
        return key;
    return CreateKey(fileName);
}

std::optional<QByteArray> Seal(const QByteArray &AKey, const QByteArray &APlain)
{
    const QByteArray nonce = RandomBytes(NonceSize);
    QByteArray cipher(APlain.size(), Qt::Uninitialized);
    QByteArray tag(TagSize, Qt::Uninitialized);
    TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(AKey.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1
        || EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char *>(cipher.data()), &length,
                             reinterpret_cast<const unsigned char *>(APlain.constData()), int(APlain.size()))
               != 1
        || EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(cipher.data()) + length, &final) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, TagSize, tag.data()) != 1)
        return std::nullopt;
    return nonce + cipher + tag;
}

std::optional<QByteArray> Open(const QByteArray &AKey, const QByteArray &ASealed)
{
    if (ASealed.size() < NonceSize + TagSize)
        return std::nullopt;
    const QByteArray nonce = ASealed.first(NonceSize);
    const QByteArray cipher = ASealed.mid(NonceSize, ASealed.size() - NonceSize - TagSize);
    QByteArray tag = ASealed.last(TagSize);
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    TCipherContext context(EVP_CIPHER_CTX_new());
    int length = 0;
    int final = 0;
    const auto *key = reinterpret_cast<const unsigned char *>(AKey.constData());
    const auto *iv = reinterpret_cast<const unsigned char *>(nonce.constData());
    if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key, iv) != 1
        || EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char *>(plain.data()), &length,
                             reinterpret_cast<const unsigned char *>(cipher.constData()), int(cipher.size()))
               != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, TagSize, tag.data()) != 1
        || EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char *>(plain.data()) + length, &final) != 1)
        return std::nullopt;
    return plain;
}

} // namespace protect_detail

QString ProtectKeyFileName()
{
    const QString data = FolderPath(TFolder::RoamingAppData);
    return data.isEmpty() ? QString() : data + QStringLiteral("quillgrid/protect.key");
}

std::optional<QString> Protect(const QString &APlain)
{
    const auto key = protect_detail::LoadKey(true);
    if (!key)
        return std::nullopt;
    const auto sealed = protect_detail::Seal(*key, APlain.toUtf8());
    if (!sealed)
        return std::nullopt;
    return ProtectedPrefix.toString() + QString::fromLatin1(sealed->toBase64());
}

bool IsProtected(const QString &AText)
{
    return AText.startsWith(ProtectedPrefix);
}

std::optional<QString> Unprotect(const QString &AText)
{
    if (!IsProtected(AText))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(AText.mid(ProtectedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    const auto key = protect_detail::LoadKey(false);
    if (!key)
        return std::nullopt;
    const auto plain = protect_detail::Open(*key, *decoded);
    if (!plain)
        return std::nullopt;
    return QString::fromUtf8(*plain);
}

} // namespace plat
