// fuzz-libraries: client
//
// Reads the input as a toolbar skin and as a folder list skin, each of which
// must read back the same from what it writes, and as the style data of a
// sub-folder: the folder's skin, written and built again, must give the same
// parts inherited from the same sources.

#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "OrviFolderSkin.h"
#include "OrviToolbarSkin.h"

#include <cstdint>
#include <cstdlib>

namespace {

template <class T>
void ExpectSameAfter(const T &ASkin, const plat::JsonPtr &AWritten)
{
    T again;
    again.LoadFromJson(AWritten);
    if (!again.IsSameValue(&ASkin))
        std::abort();
}

void ExpectSamePageSkin(const QString &AStyleData)
{
    TOrviCatalogTree tree;
    tree.ReadFromJson(plat::TJsonNode::Parse(R"({"subCatalogList": [{"orviId": "1"}]})"));
    TOrviCatalogNode &folder = *tree.FindFolderNode(QStringLiteral("1"));
    folder.StyleData = AStyleData;
    TOrviFolderSkinManager manager(tree);
    const TOrviFolderPageSkin &skin = manager.GetSkin(folder);
    const std::unique_ptr<TOrviFolderPageSkin> again = manager.BuildSkin(folder, skin.SaveToJsonStr());
    for (const TOrviFolderSkinPart part : {fspLeftBar, fspFolderListView, fspToolBar})
        if (!again->Part(part).IsSameValue(&skin.Part(part)) || again->Ref(part) != skin.Ref(part))
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    TOrviToolbarSkin toolbar;
    toolbar.LoadFromJson(text);
    ExpectSameAfter(toolbar, toolbar.SaveToJson());
    TOrviFolderListViewSkin folderList;
    folderList.LoadFromJson(text);
    ExpectSameAfter(folderList, folderList.SaveToJson());
    ExpectSameAfter(folderList, folderList.SaveToDesignJson());
    ExpectSamePageSkin(text);
    return 0;
}
