#pragma once
// An IStream over a Qt device (QBuffer, QFile), which it references or owns.
// Errors of the device become the COM status codes of each operation; the
// adapter holds no lock: one thread uses a stream at a time.

#include "OrviStream.h"
#include "spInterfacedObject.h"

class QIODevice;

enum TStreamOwnership { soReference, soOwned };

class TMyStreamAdapter : public TspInterfacedObject, public IStream
{
public:
    TMyStreamAdapter(QIODevice *AStream, TStreamOwnership AOwnership);
    ~TMyStreamAdapter() override;

    HRESULT Read(void *pv, std::uint32_t cb, std::uint32_t *pcbRead) override;
    HRESULT Write(const void *pv, std::uint32_t cb, std::uint32_t *pcbWritten) override;
    HRESULT Seek(std::int64_t dlibMove, std::uint32_t dwOrigin, std::uint64_t *plibNewPosition) override;
    HRESULT SetSize(std::uint64_t libNewSize) override;
    // Copies in chunks of at most 1 MiB.
    HRESULT CopyTo(IStream *stm, std::uint64_t cb, std::uint64_t *pcbRead, std::uint64_t *pcbWritten) override;
    HRESULT Commit(std::uint32_t grfCommitFlags) override;
    HRESULT Revert() override;
    HRESULT LockRegion(std::uint64_t libOffset, std::uint64_t cb, std::uint32_t dwLockType) override;
    HRESULT UnlockRegion(std::uint64_t libOffset, std::uint64_t cb, std::uint32_t dwLockType) override;
    HRESULT Stat(TStatStg *pstatstg, std::uint32_t grfStatFlag) override;
    HRESULT Clone(TspRef<IStream> &ppstm) override;

    QIODevice *Stream() const { return FStream; }
    TStreamOwnership StreamOwnership() const { return FOwnership; }

private:
    QIODevice *FStream;
    TStreamOwnership FOwnership;
};
