#pragma once
// The error correction levels of a QR Code symbol, from L (about 7% of the
// codewords restorable) to H (about 30%). One definition for the grid's QR
// cells, the template model and the control kit's encoder.

#include <cstdint>

enum TQRErrorLevel : std::uint8_t { ecL, ecM, ecQ, ecH };
