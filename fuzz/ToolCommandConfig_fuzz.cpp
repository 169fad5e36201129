// fuzz-libraries: client
//
// Reads the input as a folder page's tool command configuration and as a
// command of each class; what is read is written, read into a new object
// and written again, which must give the same text. Crashes, hangs and
// texts that change on the second trip are faults.

#include "OrviToolCommand.h"

#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

template <class T>
void RoundTrip(const plat::JsonPtr &AJson)
{
    T first;
    first.ReadFromJson(AJson);
    const QString written = first.SaveToJson()->AsJson();
    T second;
    second.ReadFromJson(plat::TJsonNode::Parse(written));
    if (second.SaveToJson()->AsJson() != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    RoundTrip<TOrviToolCommandConfig>(json);
    RoundTrip<TOrviToolCommand>(json);
    RoundTrip<TOrviNewFormToolCmd>(json);
    RoundTrip<TOrviOpenFormToolCmd>(json);
    return 0;
}
