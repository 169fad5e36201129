#include "OrviAppNavigateSkin.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

using plat::JsonPtr;
using plat::TJsonKind;
using plat::TJsonNode;

namespace {

JsonPtr NaviSkinJson(const char *AText)
{
    return TJsonNode::Parse(QString::fromUtf8(AText));
}

QStringList NaviSkinKeys(const JsonPtr &AObject)
{
    QStringList keys;
    for (const plat::TJsonMember &member : AObject->Members())
        keys << member.Key;
    return keys;
}

// Same keys in the same order, same kinds, same scalar texts.
void ExpectSameTree(const JsonPtr &AActual, const JsonPtr &AExpected, const QString &APath = "$")
{
    SCOPED_TRACE(APath.toStdString());
    ASSERT_TRUE(AActual);
    ASSERT_EQ(AActual->Kind(), AExpected->Kind());
    if (!AExpected->IsKind(TJsonKind::Object)) {
        EXPECT_EQ(AActual->AsJson(), AExpected->AsJson());
        return;
    }
    ASSERT_EQ(NaviSkinKeys(AActual), NaviSkinKeys(AExpected));
    for (const plat::TJsonMember &member : AExpected->Members())
        ExpectSameTree(AActual->Get(member.Key), member.Value, APath + "." + member.Key);
}

std::unique_ptr<TOrviLeftBarSkin> LoadedSkin(const char *AText)
{
    auto skin = std::make_unique<TOrviLeftBarSkin>();
    skin->LoadFromJson(NaviSkinJson(AText));
    return skin;
}

class TOtherSkinItem : public TOrviSkinItem
{
public:
    using TOrviSkinItem::LoadFromJson;
    void Assign(const TOrviSkinItem *) override {}
    std::unique_ptr<TOrviSkinItem> Clone() const override { return std::make_unique<TOtherSkinItem>(); }
    bool IsSameValue(const TOrviSkinItem *) const override { return true; }
    JsonPtr SaveToJson() const override { return TJsonNode::Object(); }
    void LoadFromJson(const JsonPtr &) override {}
};

} // namespace

TEST(OrviAppNavigateSkin, default_skin_object_is_the_program_s_own)
{
    const JsonPtr expected = NaviSkinJson(R"({"searchBar": {"height": 40, "visible": true}, "tree": {"body":
        {"font-family": "微软雅黑", "font-size": 10.0, "background-color": "#31A66B", "color": "#FFFFFF"},
        "node": {"background-color": "#31A66B"}, "active": {"background-color": "#5DAF86"},
        "hover": {"background-color": "#73C19a"}, "parent-node": {"background-color": "#31A66B", "color": "#FFFFFF"}},
        "splitter": {"background-color": "#31A66B"}})");

    const JsonPtr actual = TOrviAppNavigateSkin::GetDefSkinJo();

    ExpectSameTree(actual, expected);
    EXPECT_TRUE(actual->Get("tree")->Get("body")->Get("font-size")->IsKind(TJsonKind::Double));
    EXPECT_FALSE(actual->Get("splitter")->Contains("width"));
    EXPECT_EQ(TOrviAppNavigateSkin::GetDefSkin(), actual->AsJson(plat::TJsonForm::Escaped));
}

TEST(OrviAppNavigateSkin, missing_values_read_as_the_defaults)
{
    TOrviLeftBarSkin fromText;
    fromText.LoadFromJson(QStringLiteral("no json"));
    TOrviLeftBarSkin fromNothing;
    fromNothing.LoadFromJson(JsonPtr());
    const auto fromEmpty = LoadedSkin("{}");
    const auto fromEmptyParts = LoadedSkin(R"({"searchBar": {}, "tree": {}, "splitter": {}})");

    for (const TOrviLeftBarSkin *skin : {&fromText, &fromNothing, fromEmpty.get(), fromEmptyParts.get()}) {
        const TOrviNavigateTreeBodySkin &body = skin->Tree().Body();
        const TOrviNavigateTreeNodeSkin &node = skin->Tree().Node();
        EXPECT_EQ(skin->SearchBar().Height, 40);
        EXPECT_TRUE(skin->SearchBar().Visible);
        EXPECT_EQ(SkinColorText(body.BgColor), "#31A66B");
        EXPECT_EQ(SkinColorText(body.Font.Color), "#FFFFFF");
        EXPECT_EQ(body.Font.Size, 10);
        EXPECT_EQ(body.Font.Name, QStringLiteral("微软雅黑"));
        EXPECT_EQ(body.DefRowHeight, 31);
        EXPECT_EQ(body.Padding, plat::TRect{});
        EXPECT_EQ(body.BgImgUrl, "");
        EXPECT_EQ(SkinColorText(node.NotActive().Color()), "#31A66B");
        EXPECT_EQ(SkinColorText(node.Active().Color()), "#5DAF86");
        EXPECT_EQ(SkinColorText(node.Hover().Color()), "#73C19A");
        EXPECT_EQ(SkinColorText(node.Parent().Color()), "#31A66B");
        EXPECT_EQ(SkinColorText(node.Parent().FontColor()), "#FFFFFF");
        EXPECT_EQ(SkinColorText(skin->Splitter().Color), "#31A66B");
        EXPECT_EQ(skin->Splitter().Width, 5);
        EXPECT_TRUE(skin->IsSameValue(&fromNothing));
    }
    EXPECT_TRUE(LoadedSkin(R"({"tree": {"body": {}}})")->Tree().Body().Font.Name.isEmpty());
}

TEST(OrviAppNavigateSkin, a_saved_skin_loads_back_the_same)
{
    for (const char *text : {"{}", R"({"searchBar": {"height": 22, "visible": "否"}, "tree": {"body":
            {"background-color": "#010203", "background-image": "a/b.png", "color": "#0A0B0C", "font-family": "宋体",
             "font-size": 12, "defaultRowHeight": 40, "padding": [1, 2, 3, 4]}, "node": {"background-color": "#111111"},
             "active": {"background-color": "#222222"}, "hover": {"background-color": "#333333"},
             "parent-node": {"background-color": "#444444", "color": "#555555"}},
             "splitter": {"background-color": "#666666", "width": 9}})"}) {
        SCOPED_TRACE(text);
        const auto skin = LoadedSkin(text);

        TOrviLeftBarSkin again;
        again.LoadFromJson(skin->SaveToJson());
        TOrviLeftBarSkin fromDesign;
        fromDesign.LoadFromDesignJson(skin->SaveToDesignJson());
        const std::unique_ptr<TOrviSkinItem> clone = skin->Clone();

        EXPECT_TRUE(again.IsSameValue(skin.get()));
        EXPECT_TRUE(fromDesign.IsSameValue(skin.get()));
        EXPECT_TRUE(clone->IsSameValue(skin.get()));
        EXPECT_EQ(again.SearchBar().Visible, skin->SearchBar().Visible);
        ExpectSameTree(again.SaveToJson(), skin->SaveToJson());
    }
}

TEST(OrviAppNavigateSkin, comparison_leaves_out_the_search_bar_s_visibility)
{
    const auto hidden = LoadedSkin(R"({"searchBar": {"visible": false}})");
    const auto taller = LoadedSkin(R"({"searchBar": {"height": 41}})");
    const auto wider = LoadedSkin(R"({"splitter": {"width": 6}})");
    const auto parentFont = LoadedSkin(R"({"tree": {"parent-node": {"color": "#000001"}}})");
    const auto padded = LoadedSkin(R"({"tree": {"body": {"padding": [1]}}})");
    const auto plain = LoadedSkin("{}");

    EXPECT_TRUE(hidden->IsSameValue(plain.get()));
    EXPECT_TRUE(hidden->SearchBar().IsSameValue(plain->SearchBar()));
    for (const TOrviLeftBarSkin *other : {taller.get(), wider.get(), parentFont.get(), padded.get()})
        EXPECT_FALSE(other->IsSameValue(plain.get()));
}

TEST(OrviAppNavigateSkin, items_of_another_class_are_neither_copied_nor_equal)
{
    const auto skin = LoadedSkin(R"({"searchBar": {"height": 77}})");
    const TOtherSkinItem other;

    skin->Assign(&other);

    EXPECT_EQ(skin->SearchBar().Height, 77);
    EXPECT_FALSE(skin->IsSameValue(&other));
    EXPECT_FALSE(skin->IsSameValue(nullptr));
    skin->Assign(nullptr);
    EXPECT_EQ(skin->SearchBar().Height, 77);
}

TEST(OrviAppNavigateSkin, row_height_is_at_least_five)
{
    const struct
    {
        const char *Json;
        int Expected;
    } cases[] = {{R"({"defaultRowHeight": 2})", 5}, {R"({"defaultRowHeight": 0})", 5},
                 {R"({"defaultRowHeight": 5})", 5}, {R"({"defaultRowHeight": 6})", 6}, {"{}", 31}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviNavigateTreeBodySkin body;

        body.LoadFromJson(NaviSkinJson(c.Json));

        EXPECT_EQ(body.DefRowHeight, c.Expected);
    }
}

TEST(OrviAppNavigateSkin, padding_reads_the_shorthand_forms)
{
    const struct
    {
        const char *Json;
        plat::TRect Expected;
    } cases[] = {
        {R"({"padding": [4]})", {4, 4, 4, 4}},
        {R"({"padding": [4, 8]})", {4, 8, 4, 8}},
        {R"({"padding": [1, 2, 3]})", {1, 3, 2, 3}},
        {R"({"padding": [1, 2, 3, 4]})", {1, 2, 3, 4}},
        {R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}})", {1, 3, 2, 4}},
        {R"({"padding": "9"})", {7, 7, 7, 7}},
        {R"({})", {7, 7, 7, 7}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviNavigateTreeBodySkin body;
        body.Padding = {7, 7, 7, 7};

        body.LoadFromJson(NaviSkinJson(c.Json));

        EXPECT_EQ(body.Padding, c.Expected);
    }
}

TEST(OrviAppNavigateSkin, members_are_written_in_their_order)
{
    const auto skin =
        LoadedSkin(R"({"tree": {"body": {"background-image": "bg.png", "padding": [1, 2, 3, 4]}}})");

    const JsonPtr json = skin->SaveToJson();
    const JsonPtr design = skin->SaveToDesignJson();

    const JsonPtr tree = json->Get("tree");
    EXPECT_EQ(NaviSkinKeys(json), QStringList({"searchBar", "tree", "splitter"}));
    EXPECT_EQ(NaviSkinKeys(tree), QStringList({"body", "node", "active", "hover", "parent-node"}));
    EXPECT_EQ(NaviSkinKeys(tree->Get("body")), QStringList({"background-color", "background-image", "color",
                                                             "font-family", "font-size", "defaultRowHeight",
                                                             "padding"}));
    EXPECT_EQ(tree->Get("body")->Get("padding")->AsJson(), "[1,2,3,4]");
    EXPECT_EQ(design->Get("tree")->Get("body")->Get("padding")->AsJson(),
              R"({"left":1,"right":3,"top":2,"bottom":4})");
    EXPECT_EQ(json->Get("searchBar")->AsJson(), R"({"height":40,"visible":true})");
    EXPECT_EQ(json->Get("splitter")->AsJson(), R"({"background-color":"#31A66B","width":5})");
    EXPECT_EQ(tree->Get("parent-node")->AsJson(), R"({"background-color":"#31A66B","color":"#FFFFFF"})");
    EXPECT_FALSE(LoadedSkin("{}")->SaveToJson()->Get("tree")->Get("body")->Contains("background-image"));
}

TEST(OrviAppNavigateSkin, parent_font_colour_follows_the_body_of_the_same_load)
{
    const struct
    {
        const char *Json;
        plat::TColor Expected;
    } cases[] = {
        {R"({"tree": {"body": {"color": "#010203"}, "parent-node": {}}})", 0x030201},
        {R"({"tree": {"body": {"color": "#010203"}}})", 0x030201},
        {R"({"tree": {"parent-node": {"background-color": "#000000"}}})", 0xFFFFFF},
        {R"({"tree": {"body": {"color": "#010203"}, "parent-node": {"color": "#0A0B0C"}}})", 0x0C0B0A},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json);
        const auto skin = LoadedSkin(R"({"tree": {"body": {"color": "#FAFAFA"}}})");

        skin->LoadFromJson(NaviSkinJson(c.Json));

        EXPECT_EQ(skin->Tree().Node().Parent().FontColor(), c.Expected);
    }
}

TEST(OrviAppNavigateSkin, parent_state_copies_its_font_colour_only_from_its_own_class)
{
    const auto skin = LoadedSkin(R"({"tree": {"parent-node": {"background-color": "#010101",
        "color": "#020202"}, "node": {"background-color": "#010101"}}})");
    TOrviLeftBarSkin target;
    TOrviParentNodeStauts &parent = target.Tree().Node().Parent();

    parent.Assign(&skin->Tree().Node().NotActive());
    EXPECT_EQ(parent.Color(), 0x010101u);
    EXPECT_EQ(parent.FontColor(), 0u);
    EXPECT_FALSE(parent.IsSameValue(&skin->Tree().Node().NotActive()));
    parent.Assign(&skin->Tree().Node().Parent());
    EXPECT_EQ(parent.FontColor(), 0x020202u);
    EXPECT_TRUE(parent.IsSameValue(&skin->Tree().Node().Parent()));
    EXPECT_EQ(parent.TreeSkin(), &target.Tree());
}
