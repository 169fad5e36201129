#pragma once
// A set of enumeration values stored as a bit mask, bit n standing for the
// value n, so that the raw bits are the byte layout the style record keeps.

#include <cstdint>
#include <initializer_list>

template <class E>
class TGxSet
{
public:
    constexpr TGxSet() = default;
    constexpr TGxSet(std::initializer_list<E> AItems)
    {
        for (E item : AItems)
            FBits |= Bit(item);
    }

    static constexpr TGxSet FromBits(std::uint32_t ABits)
    {
        TGxSet set;
        set.FBits = ABits;
        return set;
    }

    constexpr std::uint32_t Bits() const { return FBits; }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool Contains(E AItem) const { return (FBits & Bit(AItem)) != 0; }
    // True when the two sets share at least one value.
    constexpr bool Intersects(TGxSet AOther) const { return (FBits & AOther.FBits) != 0; }

    constexpr TGxSet operator+(TGxSet AOther) const { return FromBits(FBits | AOther.FBits); }
    constexpr TGxSet operator-(TGxSet AOther) const { return FromBits(FBits & ~AOther.FBits); }
    constexpr TGxSet &operator+=(TGxSet AOther) { FBits |= AOther.FBits; return *this; }
    constexpr TGxSet &operator-=(TGxSet AOther) { FBits &= ~AOther.FBits; return *this; }
    constexpr bool operator==(const TGxSet &) const = default;

private:
    static constexpr std::uint32_t Bit(E AItem) { return std::uint32_t(1) << static_cast<unsigned>(AItem); }

    std::uint32_t FBits = 0;
};
