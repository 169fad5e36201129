#pragma once
// Checks of a QR symbol's fixed parts, shared by the tests and the fuzz target.

#include "QRCodeEncoder.h"

// Whether the three finder patterns (with separators) and both timing
// patterns of the encoder's symbol are in place.
inline bool HasFunctionPatterns(const TQRCodeEncoder &AEncoder)
{
    const int quiet = AEncoder.QuietZone();
    const int size = AEncoder.Rows() - 2 * quiet;
    const auto module = [&](int AX, int AY) { return AEncoder.GetModule(quiet + AY, quiet + AX); };
    const int corners[3][2] = {{0, 0}, {size - 7, 0}, {0, size - 7}};
    for (const auto &corner : corners)
        for (int y = -1; y <= 7; ++y)
            for (int x = -1; x <= 7; ++x) {
                const int cx = corner[0] + x, cy = corner[1] + y;
                if (cx < 0 || cy < 0 || cx >= size || cy >= size)
                    continue;
                const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
                if (module(cx, cy) != (ring != 2 && ring != 4))
                    return false;
            }
    for (int i = 8; i < size - 8; ++i)
        if (module(i, 6) != (i % 2 == 0) || module(6, i) != (i % 2 == 0))
            return false;
    return true;
}
