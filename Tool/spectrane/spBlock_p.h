#pragma once
// The growable byte block behind the streams and buffers: its size is the
// allocated capacity. Sizes stay within 32 bits; a request beyond that or
// one the allocator refuses reports failure instead of raising.

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

using TspBlock = std::vector<std::uint8_t>;

// ASize rounded up to a multiple of AStep, or none beyond 32 bits.
inline std::optional<std::uint32_t> spRoundUp(std::uint64_t ASize, std::uint32_t AStep)
{
    const std::uint64_t rounded = (ASize + AStep - 1) / AStep * AStep;
    if (rounded > UINT32_MAX)
        return std::nullopt;
    return std::uint32_t(rounded);
}

// Keeps the first min(old, new) bytes; 0 frees the block.
inline bool spResizeBlock(TspBlock &ABlock, std::optional<std::uint32_t> ASize) noexcept
{
    if (!ASize)
        return false;
    try {
        if (*ASize == 0)
            TspBlock().swap(ABlock);
        else
            ABlock.resize(*ASize);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    } catch (const std::length_error &) {
        return false;
    }
}
