#pragma once
// Reed-Solomon error correction over GF(256) with the primitive polynomial
// x^8 + x^4 + x^3 + x^2 + 1 (285) and generator base 0, as QR codes use it.

#include <cstdint>
#include <vector>

// The field's arithmetic from two static tables.
namespace TGenericGF {
int Exp(int APower);           // alpha^APower, APower from 0 to 254
int Multiply(int A, int B);
} // namespace TGenericGF

// A polynomial over the field, coefficients from the highest degree down.
class TGenericGFPoly
{
public:
    explicit TGenericGFPoly(std::vector<std::uint8_t> ACoefficients) : FCoefficients(std::move(ACoefficients)) {}

    int Degree() const { return int(FCoefficients.size()) - 1; }
    const std::vector<std::uint8_t> &Coefficients() const { return FCoefficients; }
    TGenericGFPoly Multiply(const TGenericGFPoly &AOther) const;

private:
    std::vector<std::uint8_t> FCoefficients;
};

namespace TReedSolomonEncoder {
// The generator of degree ADegree (1 to 255): (x - alpha^0) ... (x - alpha^(ADegree-1)).
// Built once per degree.
const TGenericGFPoly &Generator(int ADegree);
// The AECBytes error correction codewords of AData.
std::vector<std::uint8_t> Encode(const std::vector<std::uint8_t> &AData, int AECBytes);
} // namespace TReedSolomonEncoder
