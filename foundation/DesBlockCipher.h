#pragma once
// Standard DES (FIPS 46-3) on single 8-byte blocks, as ECB uses it: every
// block is enciphered by itself. The parity bits of the key are ignored.

#include <QtCore/QByteArray>

#include <memory>

class TDesBlockCipher
{
public:
    static constexpr int BlockSize = 8;

    // The key's first 8 bytes; a shorter key is filled with zero bytes.
    explicit TDesBlockCipher(const QByteArray &AKey);
    ~TDesBlockCipher();
    TDesBlockCipher(const TDesBlockCipher &) = delete;
    TDesBlockCipher &operator=(const TDesBlockCipher &) = delete;

    // ABlock must hold exactly BlockSize bytes.
    QByteArray Encrypt(const QByteArray &ABlock) const;
    QByteArray Decrypt(const QByteArray &ABlock) const;

    // AKey cut or zero-filled to BlockSize bytes.
    static QByteArray FitKey(const QByteArray &AKey);

private:
    struct TSchedule;
    std::unique_ptr<TSchedule> FSchedule;
};
