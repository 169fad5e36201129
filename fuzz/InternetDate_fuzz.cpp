// fuzz-libraries: spectrane
//
// Reads the input (UTF-8) as a date text the way cookie expiry and header
// dates are read. A date read is written as an Internet date, and that text
// must read back to the same second and be written the same again (but for
// the zero date-time, 30 Dec 1899 00:00, which stands for no date).

#include "spCookieService.h"
#include "spString.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    constexpr double kNone = -1e300;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const double read = TspString::StrToDT(text, kNone);
    if (read == kNone)
        return 0;
    // The zero date-time is the empty date, which no text gives back.
    const QString written = TspCustomCookie::DateTimeToGMT(read);
    if (written == TspCustomCookie::DateTimeToGMT(0))
        return 0;
    const double again = TspString::StrToDT(written, kNone);
    if (again == kNone || TspCustomCookie::DateTimeToGMT(again) != written)
        std::abort();
    return 0;
}
