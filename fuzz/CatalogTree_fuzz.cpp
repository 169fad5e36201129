// fuzz-libraries: client
//
// Reads the input as a folder answer's "treeDataList" into a catalogue tree,
// then finds every folder again by its id and its caption's path, copies
// every node and fixes each folder up with its own stored lists. Text that is
// no JSON raises the client's exception; anything else is a fault.

#include "OrviCatalogTree.h"
#include "OrviException.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviCatalogTree tree;
    try {
        tree.ReadFromJson(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    } catch (const EOrviException &) {
        return 0;
    }
    const int count = tree.Count();
    for (int i = 0; i < count; ++i) {
        TOrviCatalogNode &node = *tree.CatalogItems(i);
        if (node.IsFolder() && !tree.FindFolderNode(node.FormID))
            std::abort();
        tree.FindFolderNodeByPath(node.Caption());
        TOrviCatalogNode &copy = static_cast<TOrviCatalogNode &>(*tree.AddNode(nullptr));
        copy.Assign(node);
        if (copy.Caption() != node.Caption() || copy.FormID != node.FormID)
            std::abort();
        if (node.CatalogJo())
            node.FixedupNodeData(node.CatalogJo()->Get(QStringLiteral("subCatalogList")));
    }
    if (tree.Count() != 2 * count)
        std::abort();
    return 0;
}
