#include "spCustomStream.h"

#include <algorithm>
#include <array>

std::uint32_t TspCustomStream::Seek(std::uint32_t APosition, int AOrigin)
{
    if (AOrigin == 0)
        SetPos(std::uint32_t(std::min<std::uint64_t>(std::uint64_t(GetPos()) + APosition, UINT32_MAX)));
    else if (AOrigin < 0)
        SetPos(APosition >= GetSize() ? 0 : GetSize() - APosition);
    else
        SetPos(APosition);
    return GetPos();
}

void TspCustomStream::CopyFrom(IStreamSupport *ASource, std::uint32_t ACount)
{
    if (!ASource)
        return;
    std::uint32_t count = 0;
    if (ACount > 0) {
        const std::uint32_t available = ASource->GetSize() > ASource->GetPos() ? ASource->GetSize() - ASource->GetPos() : 0;
        count = std::min(ACount, available);
    } else {
        ASource->SetPos(0);
        count = ASource->GetSize();
    }
    std::array<std::uint8_t, 1024> piece{};
    while (count > 0) {
        const std::uint32_t read = ASource->Read(piece.data(), std::min<std::uint32_t>(count, piece.size()));
        if (read == 0)
            break;
        Write(piece.data(), read);
        count -= read;
    }
}
