// fuzz-libraries: platform
//
// Reads the input as the body of a window-message frame from another
// process: a request, a result or a window list, and as a widget call. A
// request or call that is read must be written back to the very same bytes.

#include "WindowWidget_p.h"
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
    const std::optional<plat::detail::TWidgetData> call = plat::detail::DecodeWidgetData(body);
    if (call && plat::detail::EncodeWidgetData(*call) != body)
        std::abort();
    return 0;
}
