#include "OrviCipherDes.h"

#include "DesBlockCipher.h"
#include "Exception.h"

#include <QtCore/QBuffer>

namespace {

enum class TDirection { Encrypt, Decrypt };

// Reports the steps of one run and remembers whether the callback stopped it.
class TDesSteps
{
public:
    TDesSteps(const TDesProgress &AProgress, int ABlockCount)
        : FProgress(AProgress), FTotal(ABlockCount + 2)
    {
    }

    // False once the callback asked to stop.
    bool Report(int AStep)
    {
        if (FProgress)
            FProgress(FStop, AStep, FTotal);
        return !FStop;
    }

private:
    const TDesProgress &FProgress;
    int FTotal;
    bool FStop = false;
};

QByteArray ReadInput(QIODevice &AIn, const std::optional<qint64> &ACount)
{
    if (!ACount) {
        AIn.seek(0);
        return AIn.readAll();
    }
    return AIn.read(std::max<qint64>(0, std::min(*ACount, AIn.size() - AIn.pos())));
}

// The deciphered last block without its zero filling.
QByteArray TrimLastBlock(const QByteArray &ABlock, TCipherEncoding AEncoding)
{
    qsizetype length = ABlock.size();
    while (length > 0 && ABlock[length - 1] == '\0')
        --length;
    if (length == 0)
        return ABlock;
    if (AEncoding == TCipherEncoding::UTF16 && length % 2 == 1)
        ++length;
    return ABlock.left(length);
}

void RunStream(QIODevice *AIn, QIODevice *AOut, const QString &AKey, const TDesOptions &AOptions,
               TDirection ADirection)
{
    if (!AIn)
        throw EPlainError(QStringLiteral("Error: InStream is nil."));
    if (!AOut)
        throw EPlainError(QStringLiteral("Error: OutStream is nil."));
    const QByteArray input = ReadInput(*AIn, AOptions.Count);
    const int blockCount = int((input.size() + TDesBlockCipher::BlockSize - 1) / TDesBlockCipher::BlockSize);
    TDesSteps steps(AOptions.Progress, blockCount);
    if (!steps.Report(0))
        return;
    const QByteArray key = EncodeText(AKey, AOptions.KeyEncoding);
    if (!steps.Report(1))
        return;
    const TDesBlockCipher cipher(key);
    if (!steps.Report(2))
        return;
    for (int i = 0; i < blockCount; ++i) {
        QByteArray block = input.mid(qsizetype(i) * TDesBlockCipher::BlockSize, TDesBlockCipher::BlockSize);
        block.append(TDesBlockCipher::BlockSize - block.size(), '\0');
        if (ADirection == TDirection::Encrypt) {
            AOut->write(cipher.Encrypt(block));
        } else {
            const QByteArray plain = cipher.Decrypt(block);
            AOut->write(i + 1 == blockCount ? TrimLastBlock(plain, AOptions.TextEncoding) : plain);
        }
        if (!steps.Report(3 + i))
            return;
    }
}

QByteArray RunBytes(const QByteArray &AInput, const QString &AKey, const TDesOptions &AOptions,
                    TDirection ADirection)
{
    QByteArray input = AInput;
    QBuffer in(&input);
    in.open(QIODevice::ReadOnly);
    QByteArray output;
    QBuffer out(&output);
    out.open(QIODevice::WriteOnly);
    TDesOptions options = AOptions;
    options.Count.reset();
    RunStream(&in, &out, NormalizeLineBreaks(AKey, AOptions.KeyMode), options, ADirection);
    out.close();
    return output;
}

} // namespace

void DesEncryptStream(QIODevice *AInStream, QIODevice *AOutStream, const QString &AKey,
                      const TDesOptions &AOptions)
{
    RunStream(AInStream, AOutStream, AKey, AOptions, TDirection::Encrypt);
}

void DesDecryptStream(QIODevice *AInStream, QIODevice *AOutStream, const QString &AKey,
                      const TDesOptions &AOptions)
{
    RunStream(AInStream, AOutStream, AKey, AOptions, TDirection::Decrypt);
}

QByteArray DesEncryptToBytes(const QString &AText, const QString &AKey, const TDesOptions &AOptions)
{
    const QString text = NormalizeLineBreaks(AText, AOptions.TextMode);
    return RunBytes(EncodeText(text, AOptions.TextEncoding), AKey, AOptions, TDirection::Encrypt);
}

QString DesDecryptFromBytes(const QByteArray &ABytes, const QString &AKey, const TDesOptions &AOptions)
{
    const QByteArray plain = RunBytes(ABytes, AKey, AOptions, TDirection::Decrypt);
    return NormalizeLineBreaks(DecodeText(plain, AOptions.TextEncoding).value_or(QString()), AOptions.TextMode);
}

QString DesEncryptToHex(const QString &AText, const QString &AKey, const TDesOptions &AOptions)
{
    return BytesToHex(DesEncryptToBytes(AText, AKey, AOptions));
}

QString DesDecryptFromHex(const QString &AHex, const QString &AKey, const TDesOptions &AOptions)
{
    return DesDecryptFromBytes(HexToBytes(AHex), AKey, AOptions);
}
