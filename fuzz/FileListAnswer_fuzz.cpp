// fuzz-libraries: client
//
// Reads the input as a folder's list answer, as the file list page reads it:
// the list with its current folder, then the same text as the list's
// template. An answer the page cannot use raises one of the client's
// exceptions; anything else is a fault.

#include "FileListView.h"
#include "OrviException.h"
#include "OrviFormActionExecutor.h"
#include "OrviUserTemplate.h"

#include <Exception.h>
#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    TOrviFileItemListForm folder(TOrviConsole::No);
    try {
        folder.ReadFromJsonStr(text);
    } catch (const Exception &) {
        return 0;
    }
    if (!folder.TableMap() || !folder.DataTable())
        std::abort();
    TOrviUserTemplate listTemplate;
    try {
        listTemplate.ReadFromJson(plat::TJsonNode::Parse(text));
    } catch (const Exception &) {
    }
    return 0;
}
