/*
 * Presents a Qt device as a COM stream by forwarding each operation to it and turning its result
 * into a status code. The device keeps the only position and size, so reads, writes, seeks and
 * copies through the adapter all move the same position, as does direct use of the device. The
 * adapter buffers nothing between calls and deletes the device at the end only if it owns it.
 * Transactions, region locks and cloning are refused.
 */
#include "MyStreamAdapter.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileDevice>
#include <QtCore/QIODevice>

#include <algorithm>
#include <cmath>
#include <vector>

namespace MyStreamAdapterImpl {

constexpr std::uint64_t CopyChunk = 1048576;

// Now as a file time: 100 ns units since 1601, from the local date and time.
std::uint64_t NowAsFileTime()
{
    const QDateTime now = QDateTime::currentDateTime();
    // Whole days and the fraction of the day are counted from the end of 1899, then moved to the
    // start of 1601 by adding 109205 days. Noon adds 0.5 day, which is 432000000000 units.
    const double days = double(QDate(1899, 12, 30).daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86400000.0;
    return std::uint64_t(std::trunc((days + 109205) * 864000000000.0));
}

} // namespace MyStreamAdapterImpl

TMyStreamAdapter::TMyStreamAdapter(QIODevice *AStream, TStreamOwnership AOwnership)
    : FStream(AStream), FOwnership(AOwnership)
{
}

TMyStreamAdapter::~TMyStreamAdapter()
{
    if (FOwnership == soOwned)
        delete FStream;
}

HRESULT TMyStreamAdapter::Read(void *pv, std::uint32_t cb, std::uint32_t *pcbRead)
{
    if (!pv)
        return STG_E_INVALIDPOINTER;
    const qint64 count = FStream->read(static_cast<char *>(pv), qint64(cb));
    // A failed read leaves *pcbRead untouched. A short read, even of 0 bytes at the end, is S_OK,
    // so the caller has to look at the count.
    if (count < 0)
        return S_FALSE;
    if (pcbRead)
        *pcbRead = std::uint32_t(count);
    return S_OK;
}

HRESULT TMyStreamAdapter::Write(const void *pv, std::uint32_t cb, std::uint32_t *pcbWritten)
{
    if (!pv)
        return STG_E_INVALIDPOINTER;
    const qint64 count = FStream->write(static_cast<const char *>(pv), qint64(cb));
    if (count < 0)
        return STG_E_CANTSAVE;
    // A short write is also S_OK; CopyTo compares the count for this reason.
    if (pcbWritten)
        *pcbWritten = std::uint32_t(count);
    return S_OK;
}

HRESULT TMyStreamAdapter::Seek(std::int64_t dlibMove, std::uint32_t dwOrigin, std::uint64_t *plibNewPosition)
{
    if (dwOrigin > STREAM_SEEK_END)
        return STG_E_INVALIDFUNCTION;
    // A move of 0xFFFFFFFF therefore means one byte back, and 0x100000005 means five bytes
    // forward.
    const qint64 move = std::int32_t(std::uint32_t(dlibMove)); // the low 32 bits, signed
    const qint64 base = dwOrigin == STREAM_SEEK_SET ? 0 : dwOrigin == STREAM_SEEK_CUR ? FStream->pos() : FStream->size();
    if (base + move < 0 || !FStream->seek(base + move))
        return STG_E_INVALIDPOINTER;
    if (plibNewPosition)
        *plibNewPosition = std::uint64_t(std::int64_t(FStream->pos()));
    return S_OK;
}

// A file device is resized either way. Other devices can only grow here: a smaller size changes
// nothing, and the comparison at the end then answers E_FAIL.
HRESULT TMyStreamAdapter::SetSize(std::uint64_t libNewSize)
{
    auto *file = qobject_cast<QFileDevice *>(FStream);
    if (file) {
        if (!file->resize(qint64(libNewSize)))
            return E_UNEXPECTED;
    } else if (qint64(libNewSize) > FStream->size()) {
        const qint64 position = FStream->pos();
        // Zeros are appended at the end, after which the caller's position is restored.
        FStream->seek(FStream->size());
        FStream->write(QByteArray(qsizetype(qint64(libNewSize) - FStream->size()), '\0'));
        FStream->seek(position);
    }
    return FStream->size() == qint64(libNewSize) ? S_OK : E_FAIL;
}

HRESULT TMyStreamAdapter::CopyTo(IStream *stm, std::uint64_t cb, std::uint64_t *pcbRead, std::uint64_t *pcbWritten)
{
    // The buffer is no larger than the request; with cb = 0 the loop is skipped and the result is
    // S_OK.
    std::vector<char> buffer(std::min(cb, MyStreamAdapterImpl::CopyChunk));
    std::uint64_t totalRead = 0;
    std::uint64_t totalWritten = 0;
    HRESULT result = S_OK;
    while (totalRead < cb) {
        const auto chunk = std::uint32_t(std::min<std::uint64_t>(buffer.size(), cb - totalRead));
        const qint64 got = FStream->read(buffer.data(), chunk);
        if (got < 0) {
            result = E_UNEXPECTED;
            break;
        }
        // The source ended early. This is no error, so the caller learns of it from a read total
        // below cb.
        if (got == 0)
            break;
        totalRead += std::uint64_t(got);
        // Starts at 0 so that a target that fails without setting the count adds nothing to the
        // total.
        std::uint32_t written = 0;
        result = stm->Write(buffer.data(), std::uint32_t(got), &written);
        totalWritten += written;
        if (result != S_OK)
            break;
        if (written < std::uint32_t(got)) {
            result = E_FAIL;
            break;
        }
    }
    // The totals are reported on failure too, so the caller can tell how far the copy came.
    if (pcbRead)
        *pcbRead = totalRead;
    if (pcbWritten)
        *pcbWritten = totalWritten;
    return result;
}

HRESULT TMyStreamAdapter::Commit(std::uint32_t)
{
    // Writes have already gone to the device, so there is nothing held back to commit.
    return S_OK;
}

HRESULT TMyStreamAdapter::Revert()
{
    return STG_E_REVERTED;
}

HRESULT TMyStreamAdapter::LockRegion(std::uint64_t, std::uint64_t, std::uint32_t)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT TMyStreamAdapter::UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT TMyStreamAdapter::Stat(TStatStg *pstatstg, std::uint32_t)
{
    if (!pstatstg)
        return S_OK;
    *pstatstg = TStatStg{};
    pstatstg->Type = STGTY_STREAM;
    pstatstg->Size = std::uint64_t(FStream->size());
    // The three times are the moment of this call, not times of the device.
    const std::uint64_t now = MyStreamAdapterImpl::NowAsFileTime();
    pstatstg->MTime = pstatstg->CTime = pstatstg->ATime = now;
    pstatstg->LocksSupported = STREAM_LOCK_WRITE;
    return S_OK;
}

HRESULT TMyStreamAdapter::Clone(TspRef<IStream> &ppstm)
{
    ppstm.reset();
    return E_NOTIMPL;
}
