// fuzz-libraries: plugins
//
// Reads the input as the bytes of a copy-data message from another process:
// as a text, a text list and a stream. The readers never read past the block,
// a list packed again from the items read reads back the same, and the
// counted reader gives those items or nothing.

#include "OrviPluginAbi.h"
#include "PostMsgHelper.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QByteArray bytes(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const plat::COPYDATASTRUCT block{plat::WM_USER + 6, std::uint32_t(bytes.size()), bytes.constData()};
    const auto param = reinterpret_cast<plat::LPARAM>(&block);

    QStringList items;
    TPostMsgHelper::ParamSyncAsStrings(param, items);
    QByteArray stream;
    TPostMsgHelper::ParamSyncAsStream(param, stream);
    if (stream != bytes || TPostMsgHelper::ParamSyncAsString(param).size() != bytes.size() / 2)
        std::abort();

    const QByteArray packed = TPostMsgHelper::CreateStream(items);
    const OrviParamRecord record{packed.constData(), std::uint32_t(packed.size())};
    QStringList again;
    TPostMsgHelper::ParamAsStrings(reinterpret_cast<plat::LPARAM>(&record), again);
    if (again != items)
        std::abort();
    const auto counted = TPostMsgHelper::ParamAsStrings(reinterpret_cast<plat::LPARAM>(&record), int(items.size()));
    if (!items.isEmpty() && (!counted || *counted != items))
        std::abort();
    return 0;
}
