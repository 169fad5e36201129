// fuzz-libraries: platform
//
// Reads the input as the body of a window-message frame from another
// process: a request, a result or a window list. A request that is read
// must be written back to the very same bytes.

#include "XProcess_p.h"

#include <QtCore/QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QByteArray body(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    plat::detail::DecodeResult(body);
    plat::detail::DecodeHandles(body);
    const std::optional<plat::detail::TXRequest> request = plat::detail::DecodeRequest(body);
    if (request && plat::detail::EncodeRequest(*request) != body)
        std::abort();
    return 0;
}
