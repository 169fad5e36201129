/*
 * Feeds libgdiplus's image loader and saver from an IStream through plain callback functions.
 * LoadImage and SaveImage each set up a TCurrentStream, which takes the lock and publishes the
 * stream in Current, and the callbacks read, write, seek and measure through that pointer until
 * the call returns. The callbacks therefore work only while a TCurrentStream is alive.
 */
#include "GdipStream.h"

#include "OrviStream.h"

#include <mutex>

namespace gdip {

namespace GdipStreamImpl {

// Not recursive: a stream's own Read, Write, Seek or Stat must not call LoadImage or SaveImage.
std::mutex Lock;
IStream *Current = nullptr;

// Makes AStream the current one for the scope, holding the lock.
class TCurrentStream
{
public:
    explicit TCurrentStream(IStream *AStream) : FGuard(Lock) { Current = AStream; }
    // The body runs before FGuard is destroyed, so Current is cleared while the lock is still
    // held.
    ~TCurrentStream() { Current = nullptr; }
    TCurrentStream(const TCurrentStream &) = delete;
    TCurrentStream &operator=(const TCurrentStream &) = delete;

private:
    std::lock_guard<std::mutex> FGuard;
};

long Seek(int AOffset, int AWhence)
{
    std::uint64_t position = 0;
    return Current->Seek(AOffset, std::uint32_t(AWhence), &position) == S_OK ? long(position) : -1;
}

int GetBytes(std::uint8_t *ABuffer, int ASize, BOOL APeek)
{
    std::uint32_t count = 0;
    if (ASize <= 0)
        return 0;
    if (Current->Read(ABuffer, std::uint32_t(ASize), &count) != S_OK)
        return -1;
    // A peek steps back by the bytes really read, not by ASize: 10 got out of 16 asked means a
    // seek of -10.
    if (APeek && count > 0)
        Current->Seek(-std::int64_t(count), STREAM_SEEK_CUR, nullptr);
    return int(count);
}

int GetHeader(std::uint8_t *ABuffer, int ASize)
{
    return GetBytes(ABuffer, ASize, 1);
}

int PutBytes(std::uint8_t *ABuffer, int ASize)
{
    std::uint32_t count = 0;
    return ASize >= 0 && Current->Write(ABuffer, std::uint32_t(ASize), &count) == S_OK ? int(count) : -1;
}

void Close() {}

long Size()
{
    TStatStg stat;
    return Current->Stat(&stat, 0) == S_OK ? long(stat.Size) : -1;
}

} // namespace GdipStreamImpl

GpImagePtr LoadImage(IStream *AStream, GpStatus *AStatus)
{
    using namespace GdipStreamImpl;
    TCurrentStream current(AStream);
    GpImage *image = nullptr;
    const GpStatus status = Api().GdipLoadImageFromDelegate_linux(&GetHeader, &GetBytes, &PutBytes, &Seek, &Close,
                                                                  &Size, &image);
    if (AStatus)
        *AStatus = status;
    return GpImagePtr(status == Ok ? image : nullptr);
}

GpStatus SaveImage(GpImage *AImage, IStream *AStream, const GUID &AEncoder, const EncoderParameters *AParams)
{
    using namespace GdipStreamImpl;
    TCurrentStream current(AStream);
    return Api().GdipSaveImageToDelegate_linux(AImage, &GetBytes, &PutBytes, &Seek, &Close, &Size, &AEncoder,
                                               AParams);
}

} // namespace gdip
