/*
 * Computes identifiers for image resources and moves their bytes between files, streams and
 * hexadecimal text. Digests of buffers, mapped files and streams all go through TMD5. Whatever
 * reads a stream does so inside FromStreamStart, which rewinds it and then puts the position back,
 * so a caller can take the digest and afterwards the bytes of one stream. Files must pass
 * IsResourceFile before they are opened, and their size is bounded again afterwards.
 */
#include "OrviResUtils.h"

#include "MyStreamAdapter.h"
#include "OrviCipherCommon.h"
#include "OrviStream.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <openssl/evp.h>

#include <array>
#include <memory>

namespace OrviResUtilsImpl {

// Lets unique_ptr release the OpenSSL context, which must go through EVP_MD_CTX_free rather than
// delete.
struct TMdCtxFree
{
    void operator()(EVP_MD_CTX *ACtx) const { EVP_MD_CTX_free(ACtx); }
};

// An incremental MD5 whose result is the identifier text.
class TMD5
{
public:
    TMD5() : FCtx(EVP_MD_CTX_new()) { EVP_DigestInit_ex(FCtx.get(), EVP_md5(), nullptr); }
    void Add(const void *AData, std::size_t ASize) { EVP_DigestUpdate(FCtx.get(), AData, ASize); }
    // Finalises the context, so an object gives one result and takes no Add afterwards. MD5 fills
    // 16 bytes of the larger array; size cuts off the rest, leaving 32 digits.
    QString Result()
    {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int size = 0;
        EVP_DigestFinal_ex(FCtx.get(), digest.data(), &size);
        return BytesToHex(QByteArray(reinterpret_cast<const char *>(digest.data()), int(size)));
    }

private:
    std::unique_ptr<EVP_MD_CTX, TMdCtxFree> FCtx;
};

// A regular file (a link is followed) small enough to be a resource.
bool IsResourceFile(const QFileInfo &AInfo)
{
    return AInfo.isFile() && AInfo.size() <= OrviResUtils::MaxResourceFileSize;
}

} // namespace OrviResUtilsImpl

namespace OrviResUtils {

QString MD5OfBuffer(QByteArrayView ABytes)
{
    OrviResUtilsImpl::TMD5 md5;
    md5.Add(ABytes.data(), std::size_t(ABytes.size()));
    return md5.Result();
}

QString MD5OfFile(const QString &AFileName)
{
    QFile file(AFileName);
    // The path is checked first so that a device or pipe is not opened at all. The size is asked
    // again of the open file, as it may have changed in between.
    if (!OrviResUtilsImpl::IsResourceFile(QFileInfo(AFileName)) || !file.open(QIODevice::ReadOnly) ||
        file.size() == 0 || file.size() > MaxResourceFileSize)
        return QString(UnreadableFileId);
    const uchar *mapped = file.map(0, file.size());
    if (!mapped)
        return QString(UnreadableFileId);
    // The digest must be complete before unmap, because the view points straight into the mapping.
    const QString result = MD5OfBuffer(QByteArrayView(mapped, file.size()));
    file.unmap(const_cast<uchar *>(mapped));
    return result;
}

QString MD5OfStream(IStream *AStream)
{
    OrviResUtilsImpl::TMD5 md5;
    FromStreamStart(AStream, [&] {
        std::array<char, 1024> block{};
        std::uint32_t count = 0;
        // A failed read ends the loop just as the end of the stream does, so the digest covers the
        // bytes received until then.
        while (AStream->Read(block.data(), block.size(), &count) >= 0 && count > 0)
            md5.Add(block.data(), count);
    });
    return md5.Result();
}

// An empty file succeeds here with no bytes, although MD5OfFile gives it UnreadableFileId.
bool ReadResourceFile(const QString &AFileName, QByteArray &ABytes)
{
    QFile file(AFileName);
    if (!OrviResUtilsImpl::IsResourceFile(QFileInfo(AFileName)) || !file.open(QIODevice::ReadOnly))
        return false;
    // Read one byte past the limit: the file may have grown since it was looked at.
    ABytes = file.read(MaxResourceFileSize + 1);
    if (ABytes.size() > MaxResourceFileSize) {
        ABytes.clear();
        return false;
    }
    return true;
}

TspRef<IStream> MemoryStream(const QByteArray &ABytes)
{
    auto buffer = std::make_unique<QBuffer>();
    // The data has to be set before opening, since QBuffer ignores setData while it is open.
    buffer->setData(ABytes);
    buffer->open(QIODevice::ReadWrite);
    return spNew<TMyStreamAdapter>(buffer.release(), soOwned);
}

void FromStreamStart(IStream *AStream, const std::function<void()> &AWork)
{
    std::uint64_t position = 0;
    AStream->Seek(0, STREAM_SEEK_CUR, &position);
    AStream->Seek(0, STREAM_SEEK_SET, nullptr);
    AWork();
    AStream->Seek(std::int64_t(position), STREAM_SEEK_SET, nullptr);
}

QByteArray ReadWholeStream(IStream *AStream)
{
    QByteArray bytes;
    FromStreamStart(AStream, [&] {
        std::array<char, 2048> block{};
        std::uint32_t count = 0;
        while (AStream->Read(block.data(), block.size(), &count) >= 0 && count > 0)
            bytes.append(block.data(), count);
    });
    return bytes;
}

QByteArray HexToBytes(const QString &AText)
{
    // The size rounds down, so the last character of an odd-length text is ignored: "4A7" gives
    // one byte, 4 * 16 + 10 = 74.
    QByteArray bytes(AText.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(AText[2 * i]);
        const int low = HexDigitValue(AText[2 * i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes[i] = char(high * 16 + low);
    }
    return bytes;
}

} // namespace OrviResUtils
