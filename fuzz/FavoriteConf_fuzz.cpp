// fuzz-libraries: shell
//
// Reads the input as favorite.conf text into a favourites tree, writes the
// tree and reads that back: the second tree must write the same text.

#include "OrviFavorite.h"

#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Written(const TOrviFavorite &ATree)
{
    const plat::JsonPtr json = plat::TJsonNode::Object();
    ATree.SaveToJson(json);
    return json->AsJsonUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(
        QByteArrayView(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        return 0;
    TOrviFavorite tree;
    tree.ReadFromJson(json);
    const QByteArray text = Written(tree);
    TOrviFavorite again;
    again.ReadFromJson(plat::TJsonNode::ParseUtf8(text));
    if (Written(again) != text)
        std::abort();
    return 0;
}
