// fuzz-libraries: client
//
// Reads the input as the server's function catalogues and asks every
// catalogue for the entries of every field type. Text that is not JSON
// gives no list; anything else is a fault.

#include "OrviExpressionManager.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const auto list = TOrviExpressionManager::ReadServerList(
        QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    if (!list)
        return 0;
    for (int i = 0; i < list->GetCount(); ++i)
        for (int type = -1; type <= 16; ++type) {
            std::vector<const TOrviExpressionItem *> items;
            list->GetCatalog(i)->GetBindExpressionItems(type, items);
            if (items.size() > std::size_t(list->GetCatalog(i)->Count()))
                std::abort();
        }
    return 0;
}
