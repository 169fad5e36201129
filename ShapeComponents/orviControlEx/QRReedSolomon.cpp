/*
 * Computes Reed-Solomon check bytes by polynomial division over a field of 256 elements.
 * Multiplication goes through logarithm tables, generator polynomials are built from it on first
 * use and kept, and the encoder divides the data by the one it needs.
 */
#include "QRReedSolomon_p.h"

#include <array>
#include <memory>
#include <mutex>

namespace {

struct TFieldTables
{
    std::array<std::uint8_t, 255> Exp{};
    std::array<std::uint8_t, 256> Log{};

    TFieldTables()
    {
        int x = 1;
        for (int i = 0; i < 255; ++i) {
            Exp[i] = std::uint8_t(x);
            Log[x] = std::uint8_t(i);
            x <<= 1;
            // Brings the value back below 256; x runs through all 255 nonzero elements before it
            // repeats.
            if (x >= 256)
                x ^= 285;
        }
    }
};

const TFieldTables &Field()
{
    static const TFieldTables tables;
    return tables;
}

} // namespace

int TGenericGF::Exp(int APower)
{
    return Field().Exp[APower % 255];
}

int TGenericGF::Multiply(int A, int B)
{
    // Zero has no logarithm, and its Log entry is just the initial 0.
    if (A == 0 || B == 0)
        return 0;
    const TFieldTables &field = Field();
    // Adding logarithms multiplies: 2 * 4 has logarithms 1 + 2 = 3, and Exp[3] is 8. The sum wraps
    // at 255, the length of the cycle.
    return field.Exp[(field.Log[A] + field.Log[B]) % 255];
}

TGenericGFPoly TGenericGFPoly::Multiply(const TGenericGFPoly &AOther) const
{
    std::vector<std::uint8_t> product(FCoefficients.size() + AOther.FCoefficients.size() - 1, 0);
    for (std::size_t i = 0; i < FCoefficients.size(); ++i)
        for (std::size_t j = 0; j < AOther.FCoefficients.size(); ++j)
            product[i + j] ^= std::uint8_t(TGenericGF::Multiply(FCoefficients[i], AOther.FCoefficients[j]));
    return TGenericGFPoly(std::move(product));
}

const TGenericGFPoly &TReedSolomonEncoder::Generator(int ADegree)
{
    static std::mutex lock;
    static std::array<std::unique_ptr<TGenericGFPoly>, 256> cache;
    // Guards the building of an entry. The returned reference outlives the lock, because a filled
    // entry is never replaced.
    std::lock_guard guard(lock);
    std::unique_ptr<TGenericGFPoly> &entry = cache[ADegree];
    if (!entry) {
        TGenericGFPoly generator({1});
        for (int i = 0; i < ADegree; ++i)
            generator = generator.Multiply(TGenericGFPoly({1, std::uint8_t(TGenericGF::Exp(i))}));
        entry = std::make_unique<TGenericGFPoly>(std::move(generator));
    }
    return *entry;
}

std::vector<std::uint8_t> TReedSolomonEncoder::Encode(const std::vector<std::uint8_t> &AData, int AECBytes)
{
    // The remainder of AData * x^AECBytes divided by the generator, kept as a
    // shift register.
    const std::vector<std::uint8_t> &generator = Generator(AECBytes).Coefficients();
    std::vector<std::uint8_t> remainder(AECBytes, 0);
    for (std::uint8_t byte : AData) {
        const int factor = byte ^ remainder[0];
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        // The leading coefficient, always 1, is skipped: its term cancels the byte just shifted
        // out.
        for (int i = 0; i < AECBytes; ++i)
            remainder[i] ^= std::uint8_t(TGenericGF::Multiply(generator[i + 1], factor));
    }
    return remainder;
}
