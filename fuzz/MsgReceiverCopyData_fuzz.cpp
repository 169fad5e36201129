// fuzz-libraries: foundation
//
// Hands the input to a message receiver as WM_COPYDATA from another process.
// The first byte picks the kind (a percent-encoded text, a stream behind its
// 4-byte code, or a query) and sets the answer's length. A query's input is
// the shared block itself, capacity and answer-size words included, named
// by the message's text as a sender names it. Nothing may crash, and an
// answer is only written where the block has room for it.

#include "OrviCopyData.h"
#include "OrviMsgReceiver.h"

#include <SharedMemory.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Touches what arrives and answers a query with a fuzz-chosen length.
class TFuzzReceiver : public TOrviMsgReceiver
{
public:
    TFuzzReceiver() : TOrviMsgReceiver(TOrviMsgDelivery::Sync) {}

    qsizetype AnswerLength = 0;

protected:
    void DoStringMessage(plat::UINT, plat::WPARAM, const QString &AText) override { (void)AText.size(); }
    void DoCopyDataStream(plat::UINT, plat::WPARAM, const QByteArray &AStream) override { (void)AStream.size(); }
    plat::LRESULT DoQueryMessage(plat::UINT, QByteArray &AStream) override
    {
        AStream = QByteArray(AnswerLength, 'a') + AStream.left(8);
        return 1;
    }
};

plat::LRESULT Send(TFuzzReceiver &AReceiver, std::uintptr_t AKind, const QByteArray &APayload)
{
    const plat::COPYDATASTRUCT block{AKind, std::uint32_t(APayload.size()), APayload.constData()};
    plat::TMessage message{plat::WM_COPYDATA, 5, plat::LPARAM(&block), 0};
    AReceiver.Dispatch(message);
    return message.Result;
}

void Query(TFuzzReceiver &AReceiver, const QByteArray &ABlock)
{
    if (ABlock.isEmpty())
        return;
    plat::TSharedMemory block;
    const QString name = MakeShareMemName();
    if (block.Create(name, std::size_t(ABlock.size())) != plat::TSharedMemory::TCreated::Created)
        return;
    std::memcpy(block.Data(), ABlock.constData(), std::size_t(ABlock.size()));
    // The name is letters, digits and "_": its percent-encoded form is itself.
    const QByteArray utf16(reinterpret_cast<const char *>(name.utf16()), name.size() * 2);
    Send(AReceiver, OrviCopyDataQuery, utf16);
    // Only the answer-size word and the capacity's bytes may change.
    std::uint32_t capacity = 0;
    std::memcpy(&capacity, ABlock.constData(), std::min<std::size_t>(sizeof(capacity), std::size_t(ABlock.size())));
    const auto *after = static_cast<const char *>(block.Data());
    if (ABlock.size() >= 4 && std::memcmp(after, ABlock.constData(), 4) != 0)
        std::abort();
    const std::size_t writable = std::size_t(capacity) + OrviQueryHeadSize;
    if (std::size_t(ABlock.size()) > writable
        && std::memcmp(after + writable, ABlock.constData() + writable, std::size_t(ABlock.size()) - writable) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    // The shared blocks' lock files live in a runtime folder of their own.
    static QTemporaryDir runtime;
    static const bool pointed = qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    static TFuzzReceiver receiver;
    (void)pointed;
    if (ASize == 0)
        return 0;
    receiver.AnswerLength = AData[0] >> 2;
    const QByteArray payload(reinterpret_cast<const char *>(AData + 1), qsizetype(ASize - 1));
    switch (AData[0] % 3) {
    case 0:
        Send(receiver, plat::WM_USER + 1, payload);
        break;
    case 1:
        Send(receiver, OrviCopyDataStream, payload);
        break;
    default:
        Query(receiver, payload);
    }
    return 0;
}
