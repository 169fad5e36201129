#pragma once
// The bit stream of a QR symbol's codewords and the module matrix it is
// placed in.

#include <cstdint>
#include <vector>

// A growable bit sequence in 32-bit words; values are appended most
// significant bit first.
class TBitArray
{
public:
    int GetSize() const { return Size; }
    int GetSizeInBytes() const { return (Size + 7) / 8; }
    bool Get(int AIndex) const { return (Bits[AIndex >> 5] >> (AIndex & 31)) & 1; }

    void AppendBit(bool ABit);
    // The low ACount bits of AValue (0 to 32), most significant first.
    void AppendBits(std::uint32_t AValue, int ACount);
    void AppendBitArray(const TBitArray &AOther);
    // ACount bytes from bit ABitOffset into AArray from AOffset, most
    // significant bit first.
    void ToBytes(int ABitOffset, std::vector<std::uint8_t> &AArray, int AOffset, int ACount) const;

private:
    std::vector<std::uint32_t> Bits;
    int Size = 0;
};

// The symbol under construction: a cell holds 0 (light), 1 (dark) or -1
// (not yet set). Cells are stored row by row.
class TByteMatrix
{
public:
    TByteMatrix() = default;
    TByteMatrix(int AWidth, int AHeight) : Bytes(std::size_t(AWidth) * AHeight, -1), FWidth(AWidth), FHeight(AHeight) {}

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    std::int8_t Get(int AX, int AY) const { return Bytes[std::size_t(AY) * FWidth + AX]; }
    void SetBoolean(int AX, int AY, bool AValue) { SetInteger(AX, AY, AValue ? 1 : 0); }
    void SetInteger(int AX, int AY, int AValue) { Bytes[std::size_t(AY) * FWidth + AX] = std::int8_t(AValue); }
    void Clear(std::int8_t AValue);

private:
    std::vector<std::int8_t> Bytes;
    int FWidth = 0;
    int FHeight = 0;
};
