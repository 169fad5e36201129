#include "JsonArena_p.h"

#include <QtCore/QStringDecoder>

#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(AAddress, ASize) ((void)(AAddress), (void)(ASize))
#endif

#include <algorithm>
#include <cstring>
#include <mutex>

namespace plat {

namespace {

// A document of n bytes makes some n to 3n bytes of nodes and slots besides
// its text; chunks double from about the text's size up to this, which keeps
// a large document to a few dozen allocations and a small one to one.
constexpr std::size_t FirstChunkLeast = 4096;
constexpr std::size_t LargestChunk = std::size_t(8) << 20;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool UnderAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool UnderAddressSanitizer = false;
#endif

// Under the address sanitizer no chunk is kept, so that it sees a
// document's memory freed, and the bytes after the text's padding are
// poisoned, so that it sees the reader read beyond what it owns (the nodes
// that follow in the chunk would hide such a read).
constexpr bool KeepsChunks = !UnderAddressSanitizer;
constexpr std::size_t TextGuard = UnderAddressSanitizer ? 16 : 0;

// The chunks of arenas that died, for the next documents: a fresh chunk
// costs a page fault for every 4 KB of it, more than reading into it does.
// Kept up to a bound, for the life of the process.
class TJsonChunkCache
{
public:
    // A kept chunk of at least ABytes (the smallest), or a new one.
    TJsonArenaChunk Take(std::size_t ABytes)
    {
        {
            const std::lock_guard lock(FMutex);
            auto best = FChunks.end();
            for (auto it = FChunks.begin(); it != FChunks.end(); ++it) {
                if (it->Size >= ABytes && (best == FChunks.end() || it->Size < best->Size))
                    best = it;
            }
            if (best != FChunks.end()) {
                TJsonArenaChunk chunk = std::move(*best);
                FChunks.erase(best);
                FBytes -= chunk.Size;
                return chunk;
            }
        }
        return {std::make_unique_for_overwrite<std::byte[]>(ABytes), ABytes};
    }

    void Give(std::vector<TJsonArenaChunk> &AChunks)
    {
        const std::lock_guard lock(FMutex);
        for (TJsonArenaChunk &chunk : AChunks) {
            if (FBytes + chunk.Size > Limit)
                continue;
            FBytes += chunk.Size;
            FChunks.push_back(std::move(chunk));
        }
    }

private:
    static constexpr std::size_t Limit = KeepsChunks ? std::size_t(96) << 20 : 0;

    std::mutex FMutex;
    std::vector<TJsonArenaChunk> FChunks;
    std::size_t FBytes = 0;
};

// Never destroyed: documents held by objects of static storage die while the
// program exits.
TJsonChunkCache &ChunkCache()
{
    static auto *cache = new TJsonChunkCache;
    return *cache;
}

} // namespace

bool ReadsAsItsBytes(QByteArrayView AUtf8)
{
    return AUtf8.isValidUtf8();
}

QString DecodeJsonText(QByteArrayView AUtf8)
{
    if (!AUtf8.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(AUtf8);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(AUtf8);
}

TJsonArena *TJsonArena::Create(QByteArrayView AText)
{
    return new TJsonArena(AText);
}

TJsonArena::TJsonArena(QByteArrayView AText)
    : FNextChunkBytes(std::clamp(std::size_t(AText.size()), FirstChunkLeast, LargestChunk))
{
    const std::size_t size = std::size_t(AText.size());
    NewChunk(size + TextPadding + TextGuard + FNextChunkBytes);
    FText = Allocate<char>(size + TextPadding + TextGuard);
    if (size > 0) // an empty view may have no data
        std::memcpy(FText, AText.data(), size);
    std::memset(FText + size, 0, TextPadding);
    ASAN_POISON_MEMORY_REGION(FText + size + TextPadding, TextGuard);
}

TJsonArena::~TJsonArena()
{
    ChunkCache().Give(FChunks);
}

void TJsonArena::NewChunk(std::size_t AAtLeast)
{
    const std::size_t bytes = std::max(AAtLeast, FNextChunkBytes);
    FNextChunkBytes = std::min(2 * FNextChunkBytes, LargestChunk);
    FChunks.push_back(ChunkCache().Take(bytes));
    FFree = FChunks.back().Bytes.get();
    FEnd = FFree + FChunks.back().Size;
}

std::uint32_t TJsonArena::AddKey(QByteArrayView AUtf8)
{
    TKey key{DecodeJsonText(AUtf8), std::nullopt};
    if (ReadsAsItsBytes(AUtf8))
        key.Utf8 = AUtf8;
    FKeys.push_back(std::move(key));
    return std::uint32_t(FKeys.size() - 1);
}

void TJsonArena::EndReading() noexcept
{
    Forget(std::size_t(ReaderHold) - FNodes);
}

void TJsonArena::Free() noexcept
{
    delete this;
}

void TJsonArena::Forget(std::size_t ADied) noexcept
{
    if (FLiving.fetch_sub(std::int64_t(ADied), std::memory_order_acq_rel) == std::int64_t(ADied))
        delete this;
}

} // namespace plat
