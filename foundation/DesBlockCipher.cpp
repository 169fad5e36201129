#include "DesBlockCipher.h"

// The stored data and the peers use single DES, which OpenSSL 3 keeps only
// among its deprecated low-level functions; this file alone calls them.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <cstring>

struct TDesBlockCipher::TSchedule
{
    DES_key_schedule Keys;
};

namespace {

QByteArray RunBlock(const QByteArray &ABlock, DES_key_schedule &AKeys, int AEncrypt)
{
    Q_ASSERT(ABlock.size() == TDesBlockCipher::BlockSize);
    DES_cblock in;
    DES_cblock out;
    std::memcpy(in, ABlock.constData(), sizeof in);
    DES_ecb_encrypt(&in, &out, &AKeys, AEncrypt);
    return QByteArray(reinterpret_cast<const char *>(out), sizeof out);
}

} // namespace

TDesBlockCipher::TDesBlockCipher(const QByteArray &AKey) : FSchedule(std::make_unique<TSchedule>())
{
    DES_cblock key;
    std::memcpy(key, FitKey(AKey).constData(), sizeof key);
    DES_set_key_unchecked(&key, &FSchedule->Keys);
}

TDesBlockCipher::~TDesBlockCipher() = default;

QByteArray TDesBlockCipher::Encrypt(const QByteArray &ABlock) const
{
    return RunBlock(ABlock, FSchedule->Keys, DES_ENCRYPT);
}

QByteArray TDesBlockCipher::Decrypt(const QByteArray &ABlock) const
{
    return RunBlock(ABlock, FSchedule->Keys, DES_DECRYPT);
}

QByteArray TDesBlockCipher::FitKey(const QByteArray &AKey)
{
    QByteArray key = AKey.left(BlockSize);
    key.append(BlockSize - key.size(), '\0');
    return key;
}
