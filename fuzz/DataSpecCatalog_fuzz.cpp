// fuzz-libraries: client
//
// Reads the input as the server's data-interface head list into a new catalogue
// and looks every item up again by owner id and by owner name. A text that
// is no array of objects raises the client's exception; anything else is a
// fault.

#include "OrviDataSpecCatalogManager.h"
#include "OrviException.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviDataSpecCatalogManager catalog;
    try {
        catalog.ReadHeadList(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const EOrviException &) {
        return 0;
    }
    for (int i = 0; i < catalog.Count(); ++i)
        for (int j = 0; j < catalog.Items(i).Count(); ++j) {
            const TOrviDataSpecItem &item = catalog.Items(i).Items(j);
            TOrviDataSpecItem *found = nullptr;
            if (!item.DataSpecName.isEmpty() && (!catalog.FindCatalogItem(item.OwnerId, item.DataSpecName, found) ||
                                                 !catalog.FindCatalogItemByOwnerName(item.OwnerName,
                                                                                     item.DataSpecName, found)))
                std::abort();
        }
    return 0;
}
