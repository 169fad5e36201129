/*
 * Checks how folder skins are read, inherited, edited and written back. The first tests load one
 * folder list skin from JSON and compare its values and output. The fixture then builds a small
 * folder tree and asks a manager for page skins: a part missing from a folder's style data is
 * copied from the nearest ancestor defining it, or from the defaults at the root. Ref names the
 * part a copy came from, and saved JSON holds just the parts a folder defines itself. Edits reach
 * dependent folders through the cached skins, which catch up when GetSkin is next called.
 */
#include "OrviFolderSkin.h"

#include "OrviAppNavigateSkin.h"
#include "OrviCatalogTree.h"
#include "OrviToolbarSkin.h"

#include <gtest/gtest.h>

#include <string_view>

using plat::JsonPtr;
using plat::TJsonNode;

namespace {

TOrviFolderListViewSkin FolderListOf(const QString &AJson)
{
    TOrviFolderListViewSkin skin;
    skin.LoadFromJson(AJson);
    return skin;
}

// A catalogue of folders: the tree's top folder ("root") holding 11 and 12,
// 11 holding 111, each with the style data the test gives, and the page's
// skin manager over it.
class TFolderSkins : public ::testing::Test
{
protected:
    void Load(const QString &ARootStyle, const QString &AChildStyle = QString(),
              const QString &AGrandChildStyle = QString())
    {
        const JsonPtr child = Folder("11", AChildStyle);
        child->Get("subCatalogList")->Append(Folder("111", AGrandChildStyle));
        const JsonPtr top = Folder("1", QString());
        top->Get("subCatalogList")->Append(child);
        top->Get("subCatalogList")->Append(Folder("12", QString()));
        FTree.ReadFromJson(top);
        // The root's style is set on the node itself after the tree is read, while the other
        // folders carry theirs in the JSON as styleFileData. Load has to run before a skin is
        // requested, or there are no nodes to ask for.
        FTree.RootCatalogNode()->StyleData = ARootStyle;
    }

    TOrviCatalogNode &Node(const char *AId)
    {
        // AId is a plain character pointer, so the string_view makes this a comparison of text and
        // not of addresses. Other ids must be ones that Load built, because the result of the
        // search is dereferenced unchecked.
        return AId == std::string_view("root") ? *FTree.RootCatalogNode()
                                                : *FTree.FindFolderNode(QString::fromLatin1(AId));
    }
    TOrviFolderPageSkin &Skin(const char *AId) { return FManager.GetSkin(Node(AId)); }
    QString Saved(const char *AId) { return Skin(AId).SaveToJson()->AsJson(); }

    // The folder's skin edited as the style designer does: built from its
    // style data, changed, re-linked against the cached parts and stored.
    void SaveEdited(const char *AId, TOrviFolderSkinPart APart, const QString &APartJson)
    {
        TOrviCatalogNode &node = Node(AId);
        const std::unique_ptr<TOrviFolderPageSkin> edited = FManager.BuildSkin(node, node.StyleData);
        edited->Part(APart).LoadFromJson(APartJson);
        // GetSkin returns the cached object that children refer to. The edit is therefore compared
        // with it part by part and then assigned into it, so the cached object itself stays in
        // place.
        TOrviFolderPageSkin &cached = FManager.GetSkin(node);
        edited->SaveLeftBar(cached.LeftBar());
        edited->SaveFolderListView(cached.FolderListView());
        edited->SaveToolbar(cached.ToolBar());
        cached.Assign(*edited);
        // The text is taken after the three Save calls, since they decide which parts count as
        // inherited and are left out of it.
        node.StyleData = edited->SaveToJsonStr();
    }

    TOrviCatalogTree FTree;
    // The manager is built over FTree, so it must stay declared after it: members are constructed
    // in this order and destroyed in reverse.
    TOrviFolderSkinManager FManager{FTree};

private:
    static JsonPtr Folder(const char *AId, const QString &AStyle)
    {
        const JsonPtr folder = TJsonNode::Parse(R"({"subCatalogList": [], "templateList": []})");
        folder->SetString("orviId", QString::fromLatin1(AId));
        folder->SetString("caption", QStringLiteral("文件夹") + QString::fromLatin1(AId));
        folder->SetString("styleFileData", AStyle);
        return folder;
    }
};

// 60 differs from the default height of 40, so a toolbar's height alone tells whether it came from
// this style or from the defaults.
const QString TallToolbar = QStringLiteral(R"({"toolbar": {"height": 60}})");

} // namespace

TEST(TOrviFolderListViewSkin, missing_values_read_the_defaults)
{
    const TOrviFolderListViewSkin skin = FolderListOf(QStringLiteral("{}"));

    // Colours are held with blue in the high byte and red in the low one, so 0xEBF1E2 is the
    // colour written as #E2F1EB in JSON.
    EXPECT_EQ(skin.BgColor(), 0xEBF1E2u);
    EXPECT_EQ(skin.FontColor(), 0xFFFFFFu);
    EXPECT_EQ(skin.BgImgUrl(), QString());
    EXPECT_EQ(skin.Padding(), plat::TRect{});
    EXPECT_EQ(skin.Item().NotActive().Color(), TOrviFolderDefSkin::GetDefFolderItemColor());
    EXPECT_EQ(skin.Item().Active().Color(), 0x6BA6FFu);
    EXPECT_EQ(skin.Item().Hover().Color(), 0x6BA631u);
    EXPECT_EQ(skin.Item().Pushed().Color(), 0x00A6FFu);
    EXPECT_TRUE(FolderListOf(TOrviFolderDefSkin::GetDefFolderSkinJo()->AsJson()).IsSameValue(&skin));
}

TEST(TOrviFolderListViewSkin, padding_reads_one_to_four_numbers_or_the_object)
{
    struct TCase
    {
        const char *Padding;
        plat::TRect Expected;
    };
    // One number fills all four sides. Two are taken as left and top and repeated for right and
    // bottom, so [1, 2] gives 1, 2, 1, 2. Four run left, top, right, bottom, which the object form
    // with named sides confirms.
    const TCase cases[] = {
        {"[4]", {4, 4, 4, 4}},
        {"[1, 2]", {1, 2, 1, 2}},
        {"[1, 2, 3, 4]", {1, 2, 3, 4}},
        {R"({"left": 1, "top": 2, "right": 3, "bottom": 4})", {1, 2, 3, 4}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Padding);

        const TOrviFolderListViewSkin skin =
            FolderListOf(QStringLiteral(R"({"body": {"padding": %1}})").arg(QString::fromUtf8(c.Padding)));

        EXPECT_EQ(skin.Padding(), c.Expected);
    }
    const TOrviFolderListViewSkin asObject =
        FolderListOf(QStringLiteral(R"({"body": {"padding": {"left": 1, "top": 2, "right": 3, "bottom": 4}}})"));
    EXPECT_TRUE(FolderListOf(QStringLiteral(R"({"body": {"padding": [1, 2, 3, 4]}})")).IsSameValue(&asObject));
}

TEST(TOrviFolderListViewSkin, the_skin_writes_the_padding_as_an_array_and_design_data_as_an_object)
{
    const TOrviFolderListViewSkin skin = FolderListOf(QStringLiteral(R"({"body": {"padding": [1, 2, 3, 4]}})"));

    // The texts are compared whole, so the order of the members and the upper case of the hex
    // digits are part of what is pinned here. The array runs left, top, right, bottom, whereas the
    // design object lists right before top.
    EXPECT_EQ(skin.SaveToJson()->AsJson(),
              QStringLiteral(R"({"body":{"background-color":"#E2F1EB","padding":[1,2,3,4],"color":"#FFFFFF"},)"
                             R"("notActive":{"background-color":"#31A66B"},"active":{"background-color":"#FFA66B"},)"
                             R"("hover":{"background-color":"#31A66B"},"pushed":{"background-color":"#FFA600"}})"));
    EXPECT_EQ(skin.SaveToDesignJson()->Get("body")->Get("padding")->AsJson(),
              QStringLiteral(R"({"left":1,"right":3,"top":2,"bottom":4})"));
}

TEST(TOrviFolderListViewSkin, the_background_picture_is_written_only_when_set)
{
    const TOrviFolderListViewSkin plain = FolderListOf(QStringLiteral("{}"));
    const TOrviFolderListViewSkin pictured =
        FolderListOf(QStringLiteral(R"({"body": {"background-image": "http://h/bg.png"}})"));

    EXPECT_FALSE(plain.SaveToJson()->Get("body")->Contains("background-image"));
    EXPECT_EQ(pictured.SaveToJson()->Get("body")->GetString("background-image"), QStringLiteral("http://h/bg.png"));
    EXPECT_FALSE(pictured.IsSameValue(&plain));
    // Writing and reading back must give an equal skin, which fails if the picture is dropped on
    // either side.
    EXPECT_TRUE(FolderListOf(pictured.SaveToJson()->AsJson()).IsSameValue(&pictured));
}

TEST(TOrviFolderListViewSkin, assigning_another_class_or_nothing_changes_nothing)
{
    TOrviFolderListViewSkin skin = FolderListOf(QStringLiteral(R"({"body": {"color": "#010203"}})"));
    const TOrviToolbarSkin toolbar;

    skin.Assign(&toolbar);
    skin.Assign(nullptr);

    // Both Assign calls must leave the loaded colour alone. #010203 reads as 0x030201 because red
    // sits in the low byte.
    EXPECT_EQ(skin.FontColor(), 0x030201u);
    EXPECT_FALSE(skin.IsSameValue(&toolbar));
    EXPECT_TRUE(skin.Clone()->IsSameValue(&skin));
}

TEST_F(TFolderSkins, a_root_folder_without_style_data_takes_the_three_defaults_and_writes_an_empty_object)
{
    Load(QString());

    TOrviFolderPageSkin &skin = Skin("root");

    EXPECT_EQ(skin.SaveToJson()->AsJson(), QStringLiteral("{}"));
    TOrviLeftBarSkin defaultLeftBar;
    defaultLeftBar.LoadFromJson(TOrviAppNavigateSkin::GetDefSkinJo());
    EXPECT_TRUE(skin.LeftBar().IsSameValue(&defaultLeftBar));
    EXPECT_EQ(skin.ToolBar().Height(), 40);
    EXPECT_EQ(skin.ToolBar().Font().Name, QStringLiteral("微软雅黑"));
    EXPECT_EQ(skin.FolderListView().BgColor(), 0xEBF1E2u);
}

// The child's JSON holds the complete toolbar, not just the height it was given, and nothing of
// the inherited parts. Those are separate objects with the parent's values, and Ref still points
// at the parent's originals. For a part the folder defines itself Ref is null.
TEST_F(TFolderSkins, a_sub_folder_defining_only_its_toolbar_shows_copies_of_its_parents_other_parts)
{
    Load(QStringLiteral(R"({"leftBar": {"splitter": {"width": 9}}, "folder": {"body": {"color": "#010203"}}})"),
         TallToolbar);

    TOrviFolderPageSkin &parent = Skin("root");
    TOrviFolderPageSkin &child = Skin("11");

    EXPECT_EQ(child.SaveToJson()->AsJson(), QStringLiteral(R"({"toolbar":)") +
                                                child.ToolBar().SaveToJson()->AsJson() + u'}');
    EXPECT_EQ(child.ToolBar().Height(), 60);
    EXPECT_EQ(child.LeftBar().Splitter().Width, 9);
    EXPECT_EQ(child.FolderListView().FontColor(), 0x030201u);
    EXPECT_NE(&child.LeftBar(), &parent.LeftBar());
    EXPECT_EQ(child.Ref(fspLeftBar), &parent.LeftBar());
    EXPECT_EQ(child.Ref(fspFolderListView), &parent.FolderListView());
    EXPECT_EQ(child.Ref(fspToolBar), nullptr);
}

// Folder 11 only passes the folder list on, so 111 refers straight to the root's part and not to
// the copy in 11. The toolbar comes from 11, which defines one. Asking for 111 first also shows
// that its ancestors' skins are the cached ones returned later.
TEST_F(TFolderSkins, a_grand_child_inherits_from_where_its_parent_inherited)
{
    Load(QStringLiteral(R"({"folder": {"body": {"color": "#010203"}}})"), TallToolbar);

    TOrviFolderPageSkin &grandChild = Skin("111");

    EXPECT_EQ(grandChild.Ref(fspFolderListView), &Skin("root").FolderListView());
    EXPECT_EQ(grandChild.Ref(fspToolBar), &Skin("11").ToolBar());
    EXPECT_EQ(grandChild.ToolBar().Height(), 60);
    EXPECT_EQ(grandChild.SaveToJson()->AsJson(), QStringLiteral("{}"));
}

TEST_F(TFolderSkins, a_part_edited_back_to_its_parents_values_is_inherited_again)
{
    Load(QStringLiteral(R"({"folder": {"body": {"color": "#010203"}}})"),
         QStringLiteral(R"({"folder": {"body": {"color": "#0A0B0C"}}, "toolbar": {"height": 60}})"));
    ASSERT_EQ(Skin("11").FolderListView().FontColor(), 0x0C0B0Au);

    // The new colour equals the root's, so linking turns the part back into an inherited one and
    // drops it from the style data. The toolbar of 60 still differs from the root's 40 and stays.
    SaveEdited("11", fspFolderListView, QStringLiteral(R"({"body": {"color": "#010203"}})"));

    EXPECT_FALSE(Node("11").StyleData.contains(QStringLiteral("folder")));
    EXPECT_TRUE(Node("11").StyleData.contains(QStringLiteral("toolbar")));
    EXPECT_EQ(Skin("11").Ref(fspFolderListView), &Skin("root").FolderListView());
}

TEST_F(TFolderSkins, a_cached_child_reloads_after_the_toolbar_it_inherited_was_saved)
{
    Load(QString());
    TOrviFolderPageSkin &child = Skin("11");
    TOrviFolderPageSkin &other = Skin("12");
    ASSERT_EQ(child.ToolBar().Height(), 40);

    SaveEdited("root", fspToolBar, QStringLiteral(R"({"height": 72})"));

    EXPECT_TRUE(child.NeedUpdate());
    // This GetSkin call does the reload, so it has to stand between the two NeedUpdate checks. The
    // skin is refreshed in place, which keeps references such as child valid.
    EXPECT_EQ(&Skin("11"), &child);
    EXPECT_FALSE(child.NeedUpdate());
    EXPECT_EQ(child.ToolBar().Height(), 72);
    EXPECT_EQ(Skin("12").ToolBar().Height(), 72);
    EXPECT_EQ(&other, &Skin("12"));
    const JsonPtr saved = TJsonNode::Parse(Node("root").StyleData);
    ASSERT_TRUE(saved);
    // Only the toolbar was changed. The left bar and folder list still equal the defaults, so the
    // root stores a single member.
    EXPECT_EQ(saved->Members().size(), 1u);
    EXPECT_EQ(saved->Get("toolbar")->GetInteger("height"), 72);
}

// Before the edit 111 refers to the root's toolbar, past 11. Once 11 has its own of 55, 111 must
// switch to that one, while its uncle 12 stays with the root at 40.
TEST_F(TFolderSkins, the_children_of_a_folder_that_stops_inheriting_follow_its_new_part)
{
    Load(QString());
    TOrviFolderPageSkin &grandChild = Skin("111");
    ASSERT_EQ(grandChild.Ref(fspToolBar), &Skin("root").ToolBar());

    SaveEdited("11", fspToolBar, QStringLiteral(R"({"height": 55})"));

    EXPECT_EQ(Skin("111").ToolBar().Height(), 55);
    EXPECT_EQ(Skin("111").Ref(fspToolBar), &Skin("11").ToolBar());
    EXPECT_EQ(Skin("12").ToolBar().Height(), 40);
}

TEST_F(TFolderSkins, the_children_of_a_folder_that_inherits_again_follow_the_part_it_inherits)
{
    Load(QString(), TallToolbar);
    ASSERT_EQ(Skin("111").ToolBar().Height(), 60);
    TOrviCatalogNode &child = Node("11");
    const std::unique_ptr<TOrviFolderPageSkin> edited = FManager.BuildSkin(child, child.StyleData);
    // A null document empties the skin, so no part is left that 11 defines itself.
    edited->LoadFromJson(JsonPtr());
    TOrviFolderPageSkin &cached = FManager.GetSkin(child);

    edited->SaveToolbar(cached.ToolBar());
    // The node's style data is not rewritten in this test, so the 40 that 111 shows afterwards
    // comes through the cached skin of 11.
    cached.Assign(*edited);

    EXPECT_EQ(edited->SaveToJson()->AsJson(), QStringLiteral("{}"));
    EXPECT_EQ(Skin("111").ToolBar().Height(), 40);
}

TEST_F(TFolderSkins, a_root_edited_back_to_the_defaults_still_writes_an_empty_object)
{
    Load(QString());

    // The defaults are loaded here as if the designer had typed them in. Equality with the
    // defaults decides, not whether a part was given explicitly.
    SaveEdited("root", fspToolBar, TOrviToolbarSkin::GetDefToolbarSkinJo()->AsJson());

    EXPECT_EQ(Node("root").StyleData, QStringLiteral("{}"));
}

TEST_F(TFolderSkins, a_reload_keeps_the_parts_that_others_inherit_and_reads_absent_values_as_new)
{
    Load(QStringLiteral(R"({"folder": {"body": {"padding": [4]}}})"));
    TOrviFolderPageSkin &root = Skin("root");
    TOrviSkinItem *part = &root.FolderListView();

    root.LoadFromJson(QStringLiteral(R"({"folder": {}})"));

    // The part must keep its address over a reload, because the skins of subfolders hold it as
    // their Ref. Its old padding of 4 must not survive: a value missing from the new JSON falls
    // back to the default.
    EXPECT_EQ(&root.FolderListView(), part);
    EXPECT_EQ(root.FolderListView().Padding(), plat::TRect{});
}

TEST_F(TFolderSkins, the_manager_builds_uncached_skins_and_lists_and_clears_its_cache)
{
    Load(QString(), TallToolbar);
    Skin("11");

    // Building with no style data gives the inherited toolbar of 40 and leaves the cached skin of
    // 11 at 60.
    const std::unique_ptr<TOrviFolderPageSkin> built = FManager.BuildSkin(Node("11"), QString());
    QStringList cached;
    FManager.ForAll([&](TOrviCatalogNode &ANode, TOrviFolderPageSkin &ASkin) {
        EXPECT_EQ(&ASkin.CatalogNode(), &ANode);
        cached << ANode.FormID;
    });
    cached.sort();

    EXPECT_EQ(built->ToolBar().Height(), 40);
    EXPECT_EQ(Skin("11").ToolBar().Height(), 60);
    // The root is cached along with 11, whose skin depends on it. Neither the separately built
    // skin nor the folders not asked for appear. The list is sorted first so that the order of the
    // visit does not matter.
    EXPECT_EQ(cached, (QStringList{"1", "11"}));
    FManager.Clear();
    int left = 0;
    FManager.ForAll([&](TOrviCatalogNode &, TOrviFolderPageSkin &) { ++left; });
    EXPECT_EQ(left, 0);
}
