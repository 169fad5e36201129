/*
 * Builds up a bit sequence one bit at a time, cuts it into bytes again, and fills the module
 * matrix with one value.
 */
#include "QRBitArray_p.h"

#include <algorithm>

void TBitArray::AppendBit(bool ABit)
{
    // A word is added before its first bit is stored, at sizes 0, 32, 64 and so on, so Bits.back()
    // is the word that holds position Size.
    if ((Size & 31) == 0)
        Bits.push_back(0);
    if (ABit)
        Bits.back() |= std::uint32_t(1) << (Size & 31);
    ++Size;
}

void TBitArray::AppendBits(std::uint32_t AValue, int ACount)
{
    for (int i = ACount - 1; i >= 0; --i)
        AppendBit((AValue >> i) & 1);
}

void TBitArray::AppendBitArray(const TBitArray &AOther)
{
    for (int i = 0; i < AOther.Size; ++i)
        AppendBit(AOther.Get(i));
}

void TBitArray::ToBytes(int ABitOffset, std::vector<std::uint8_t> &AArray, int AOffset, int ACount) const
{
    for (int i = 0; i < ACount; ++i) {
        std::uint8_t value = 0;
        // Positions past the end read as 0: from the three bits 101 the byte is 10100000. AArray
        // must already reach to AOffset + ACount.
        for (int j = 0; j < 8; ++j, ++ABitOffset)
            value = std::uint8_t(value << 1 | (ABitOffset < Size && Get(ABitOffset)));
        AArray[AOffset + i] = value;
    }
}

void TByteMatrix::Clear(std::int8_t AValue)
{
    std::fill(Bytes.begin(), Bytes.end(), AValue);
}
