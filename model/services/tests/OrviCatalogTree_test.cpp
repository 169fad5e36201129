/*
 * Checks how a catalogue tree is built from JSON answers, searched, patched, copied and reloaded
 * through the page service. The TOrviCatalogTree and TOrviCatalogNode tests work on hand-written
 * answers or an empty tree; the TCatalogTreeServerTest ones bind FTree to the fixture's page
 * service and can inspect the requests that FServer recorded. Results are often compared as
 * ordered caption lists, so the order of siblings is part of what is pinned down. A server test
 * that studies a later query calls FServer.Reset() after LoadTree, whose own query would otherwise
 * still be in the record.
 */
#include "OrviCatalogTree.h"

#include "OrviFormPermission.h"
#include "OrviQueryInfo.h"
#include "ProcessLog.h"
#include "ResourceManager.h"
#include "ServicesFixture.h"

#include <ScreenCursor.h>

#include <functional>

using namespace servicestest;

namespace {

plat::JsonPtr Json(const QString &AText)
{
    return plat::TJsonNode::Parse(AText);
}

// The captions of the node's children, in order.
QStringList ChildCaptions(const TGxTreeNode &ANode)
{
    // Only direct children are visited; FlatCaptions is the one that descends.
    QStringList captions;
    for (int i = 0; i < ANode.ChildCount(); ++i)
        captions << ANode.Items(i)->Caption();
    return captions;
}

// The captions of the flat list, in order.
QStringList FlatCaptions(const TOrviCatalogTree &ATree)
{
    // The tree's own index runs depth first with a parent before its children and the root at 0,
    // so A is followed by its B and 采购订单 before its sibling C.
    QStringList captions;
    for (int i = 0; i < ATree.Count(); ++i)
        captions << ATree.Items(i)->Caption();
    return captions;
}

// A tree read from a hand-written answer.
std::unique_ptr<TOrviCatalogTree> ReadTree(const QString &AAnswer, bool AFocusCatalogNodeFirst = false)
{
    auto tree = TOrviCatalogTree::CreateCatalogTree();
    // Set ahead of the read, so that the children are already laid down in the wanted order; true
    // puts folders before entries at the root.
    tree->SetFocusCatalogNodeFirst(AFocusCatalogNodeFirst);
    tree->ReadFromJson(Json(AAnswer));
    return tree;
}

// Root
//   A (11): B (111), entry 采购订单 (2001)
//   C (12): b (121), B (122)
const QString FinderAnswer = QStringLiteral(R"({"orviId":"1","subCatalogList":[
    {"caption":"A","orviId":"11","subCatalogList":[{"caption":"B","orviId":"111"}],
     "templateList":[{"templateName":"采购订单","classTemplateName":"template","orviId":"2001"}]},
    {"caption":"C","orviId":"12","subCatalogList":[{"caption":"b","orviId":"121"},{"caption":"B","orviId":"122"}]}]})");

// Keeps what an update hands over. The pointers are not owned and serve for identity checks, while
// the form ids are copied during the call and stay readable whatever later happens to the node.
class TRecordingObserver : public IOrviCatalogTreeObserver
{
public:
    void CatalogNodeUpdated(TOrviCatalogNode *ANode) override
    {
        Nodes.push_back(ANode);
        FormIDs << ANode->FormID;
    }
    std::vector<TOrviCatalogNode *> Nodes;
    QStringList FormIDs;
};

// Starts each test with a bound but unloaded tree. Init sends no folder query itself, since the
// load test finds exactly one query after LoadTree, so a test has to load before it looks for
// folders.
class TCatalogTreeServerTest : public TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        // This name travels as templateName in the body of a folder query, where QueriedFolders
        // checks it.
        FTree.SetTemplateName(QStringLiteral("folder"));
        FTree.Init(FBizPageService);
    }

    // The parent id of every folder query since the last reset.
    QStringList QueriedFolders() const
    {
        QStringList ids;
        // Checks each recorded request while collecting the ids, so a request of another sort
        // since the last reset fails the test. EXPECT is used and not ASSERT because this method
        // returns a value.
        for (const plat::JsonPtr &request : FServer.Requests()) {
            EXPECT_EQ(request->GetString("method") + u' ' + request->GetString("path"),
                      QStringLiteral("POST /app/query/folder"));
            // The query is JSON text inside the first part of the request, so it needs a parse of
            // its own before the filter can be read.
            const plat::JsonPtr body = Json(request->Get("parts")->At(0)->GetString("text"));
            EXPECT_EQ(body->GetString("templateName"), QStringLiteral("folder"));
            const plat::JsonPtr filter = body->Get("filter")->At(0);
            EXPECT_EQ(filter->GetString("filterField"), QStringLiteral("m_parentId"));
            ids << filter->Get("expressionList")->At(0)->GetString("value");
        }
        return ids;
    }
    // Searches the present tree at each call and compares the caption exactly; the result is null
    // when no folder has it.
    TOrviCatalogNode *Folder(const QString &ACaption) const { return FTree.FindFolderNodeByCaption(ACaption); }

    TOrviCatalogTree FTree;
};

} // namespace

TEST(TOrviCatalogTree, reading_fills_each_node_from_its_keys_with_the_defaults_of_its_kind)
{
    using TCheck = std::function<void(TOrviCatalogNode &)>;
    // List decides the kind of node: subCatalogList makes a folder, templateList an entry. Node is
    // the JSON of the single child, and Check looks at what was built from it.
    struct TCase
    {
        const char *List;
        const char *Node;
        TCheck Check;
    };
    // Rows with few keys show the defaults, rows with many show which key fills which field. The
    // type rows show an exact match: SYS and DEV are recognised, while "dev" and "x" both end as
    // lctUser.
    const TCase cases[] = {
        {"subCatalogList", "{}",
         [](TOrviCatalogNode &N) {
             EXPECT_TRUE(N.IsFolder());
             EXPECT_EQ(N.ViewClassID, "folderView");
             EXPECT_EQ(N.ImageIndex(), 0);
             EXPECT_TRUE(N.IsShowInCatalog);
             // Here -1 stands for a missing seq, and likewise below for a missing barBtnIndex.
             EXPECT_EQ(N.Sequence, -1.0);
             EXPECT_EQ(N.ShortcutMenuIndex, -1);
             EXPECT_FALSE(N.PreFolderHasChildren());
             // A folder keeps the JSON object it was read from and an entry keeps none;
             // FixedupNodeData depends on this difference.
             EXPECT_TRUE(N.CatalogJo());
         }},
        {"subCatalogList", R"({"formViewClassId":"floderView"})",
         [](TOrviCatalogNode &N) { EXPECT_EQ(N.ViewClassID, "folderView"); }},
        {"subCatalogList", R"({"formViewClassId":"listFolderView","supposeHasChildren":true})",
         [](TOrviCatalogNode &N) {
             // This class id is kept as written, whereas the row above shows floderView being
             // turned into folderView and the first row shows a missing id getting the same value.
             EXPECT_EQ(N.ViewClassID, "listFolderView");
             EXPECT_TRUE(N.PreFolderHasChildren());
         }},
        {"templateList", R"({"templateName":"销售订单"})",
         [](TOrviCatalogNode &N) {
             EXPECT_TRUE(N.IsTemplate);
             // Caption and template name stand in for each other: here only templateName is given
             // and the caption takes it, in the next row only caption is given and TemplateName
             // takes that.
             EXPECT_EQ(N.Caption(), "销售订单");
             EXPECT_EQ(N.ImageIndex(), 1);
             // Entries are hidden in the catalogue unless isShowInCatalog says otherwise; folders,
             // as the first row shows, are visible by default.
             EXPECT_FALSE(N.IsShowInCatalog);
             EXPECT_FALSE(N.CatalogJo());
         }},
        {"templateList", R"({"caption":"收款","isShowInCatalog":true})",
         [](TOrviCatalogNode &N) {
             EXPECT_EQ(N.TemplateName, "收款");
             EXPECT_TRUE(N.IsShowInCatalog);
         }},
        {"templateList", R"({"type":"SYS"})", [](TOrviCatalogNode &N) { EXPECT_EQ(N.CatalogType, lctSys); }},
        {"templateList", R"({"type":"DEV"})", [](TOrviCatalogNode &N) { EXPECT_EQ(N.CatalogType, lctDev); }},
        {"templateList", R"({"type":"x"})", [](TOrviCatalogNode &N) { EXPECT_EQ(N.CatalogType, lctUser); }},
        {"templateList", R"({"type":"dev"})", [](TOrviCatalogNode &N) { EXPECT_EQ(N.CatalogType, lctUser); }},
        {"templateList", R"({"seq":2.5,"barBtnIndex":3,"imageIndex":7})",
         [](TOrviCatalogNode &N) {
             EXPECT_EQ(N.Sequence, 2.5);
             EXPECT_EQ(N.ShortcutMenuIndex, 3);
             EXPECT_EQ(N.ImageIndex(), 7);
         }},
        {"templateList", R"({"permissionList":["query","create"]})",
         [](TOrviCatalogNode &N) { EXPECT_EQ(N.Permissions().Lines(), (QStringList{"query", "create"})); }},
        {"subCatalogList",
         R"({"toolBar":"tb","shortcutKey":"K","orviId":12,"parentId":"1","classTemplateName":"folder",
             "href":"/app/x","target":"_blank","iconInfo":"{\"c\":1}","styleFileData":"s","defaultTemplateName":"收款单"})",
         [](TOrviCatalogNode &N) {
             // The two lists are matched by position, so a new field must be added to both at the
             // same place. The numeric orviId 12 is read as the text "12", and iconInfo stays raw
             // text although it holds JSON.
             EXPECT_EQ(QStringList({N.ToolBarName, N.ShortCutKey, N.FormID, N.ParentNodeFormID, N.ClassTemplateName,
                                    N.Href, N.Target, N.IconInfoData, N.StyleData, N.FolderDefTemplateName}),
                       (QStringList{"tb", "K", "12", "1", "folder", "/app/x", "_blank", R"({"c":1})", "s", "收款单"}));
         }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Node);

        // Both places are filled in one pass, so a percent sign in the node text is not taken for
        // a placeholder. The first row gives {"subCatalogList":[{}]}.
        const auto tree = ReadTree(QStringLiteral(R"({"%1":[%2]})").arg(c.List, c.Node));

        // Guards the access to child 0 below. A failure here leaves the whole test, so later rows
        // are not run.
        ASSERT_EQ(tree->RootCatalogNode()->ChildCount(), 1);
        c.Check(*tree->RootCatalogNode()->CatalogChild(0));
    }
}

TEST(TOrviCatalogTree, reading_again_without_type_or_permissions_keeps_them)
{
    const auto tree = ReadTree(R"({"templateList":[{"type":"DEV","permissionList":["query"]}]})");
    TOrviCatalogNode &node = *tree->RootCatalogNode()->CatalogChild(0);

    // Reads into the existing node, as a refresh would. A missing type or permissionList means
    // "unchanged" here, not "back to the default", while the caption that is present overwrites
    // the old one.
    node.ReadEntry(Json(R"({"caption":"x"})"));

    EXPECT_EQ(node.CatalogType, lctDev);
    EXPECT_EQ(node.Permissions().Lines(), QStringList{"query"});
    EXPECT_EQ(node.Caption(), "x");
}

TEST(TOrviCatalogTree, the_root_lists_entries_first_unless_folders_come_first)
{
    const QString answer = QStringLiteral(
        R"({"caption":"top","subCatalogList":[{"caption":"F1"},{"caption":"F2"}],
            "templateList":[{"caption":"E3","seq":3},{"caption":"E1","seq":1},{"caption":"E2","seq":2}],
            "fileList":[{"caption":"ignored"}]})");

    const auto entriesFirst = ReadTree(answer);
    const auto foldersFirst = ReadTree(answer, true);

    EXPECT_EQ(entriesFirst->RootCatalogNode()->Caption(), "top");
    // The seq values are 3, 1 and 2, yet the entries come out as E3, E1, E2: reading keeps the
    // order of the answer and does not sort. The fileList of a top-level object adds no node.
    EXPECT_EQ(ChildCaptions(*entriesFirst->RootCatalogNode()), (QStringList{"E3", "E1", "E2", "F1", "F2"}));
    EXPECT_EQ(ChildCaptions(*foldersFirst->RootCatalogNode()), (QStringList{"F1", "F2", "E3", "E1", "E2"}));
}

TEST(TOrviCatalogTree, an_array_answer_adds_folder_subtrees_where_file_lists_replace_template_lists)
{
    const auto tree = ReadTree(R"([
        {"caption":"F1","subCatalogList":[{"caption":"G","fileList":[{"caption":"a.txt"}],"templateList":[{"caption":"T"}]}],
         "templateList":[{"caption":"T1"}]},
        {"caption":"F2","fileList":[],"templateList":[{"caption":"T2"}]}])");

    EXPECT_EQ(FlatCaptions(*tree), (QStringList{"Root", "F1", "G", "a.txt", "T1", "F2"}));
    EXPECT_TRUE(tree->FindTemplateNode("a.txt")->IsTemplate);
    EXPECT_EQ(tree->SysRootNode(), tree->RootCatalogNode());
}

TEST(TOrviCatalogTree, fix_up_with_an_array_replaces_the_stored_folders_and_empties_the_entries)
{
    const auto tree = ReadTree(R"({"subCatalogList":[{"caption":"A","subCatalogList":[{"caption":"old"}],
                                   "templateList":[{"caption":"E"}]}]})");
    TOrviCatalogNode &node = *tree->FindFolderNodeByCaption("A");
    // These pointers are taken before the call so that the checks can tell an object kept in place
    // from an equal one put in its stead.
    const plat::JsonPtr stored = node.CatalogJo();
    const plat::JsonPtr entries = stored->Get("templateList");
    const plat::JsonPtr folders = Json(R"([{"caption":"new"}])");

    node.FixedupNodeData(folders);

    EXPECT_EQ(node.CatalogJo(), stored);
    // The array passed in is itself stored, not a copy, so a later change to it shows in the
    // node's JSON too.
    EXPECT_EQ(stored->Get("subCatalogList"), folders);
    EXPECT_EQ(stored->Get("templateList"), entries);
    // The templateList array stays the same object and is emptied in place: the entry E is gone
    // for other holders of that array as well.
    EXPECT_EQ(entries->Count(), 0);
}

TEST(TOrviCatalogTree, fix_up_with_an_object_refills_the_node_and_keeps_the_stored_object_with_new_lists)
{
    const auto tree = ReadTree(R"({"subCatalogList":[{"caption":"A","seq":1,"subCatalogList":[],"templateList":[]}]})");
    TOrviCatalogNode &node = *tree->FindFolderNodeByCaption("A");
    const plat::JsonPtr stored = node.CatalogJo();
    const plat::JsonPtr reloaded = Json(R"({"caption":"A2","seq":5,"subCatalogList":[{"caption":"S"}],
                                            "templateList":[{"caption":"T"}]})");

    node.FixedupNodeData(reloaded);

    EXPECT_EQ(node.Caption(), "A2");
    EXPECT_EQ(node.Sequence, 5.0);
    EXPECT_EQ(node.CatalogJo(), stored);
    // Only the two lists move into the stored object. The node's own fields follow the reloaded
    // data, so the caption is "A2" on the node but still "A" in its JSON.
    EXPECT_EQ(stored->GetString("caption"), "A");
    EXPECT_EQ(stored->Get("subCatalogList"), reloaded->Get("subCatalogList"));
    EXPECT_EQ(stored->Get("templateList"), reloaded->Get("templateList"));
}

TEST(TOrviCatalogTree, fix_up_leaves_a_node_without_a_stored_object_alone)
{
    const auto tree = ReadTree(R"({"templateList":[{"caption":"E"}]})");
    TOrviCatalogNode &entry = *tree->RootCatalogNode()->CatalogChild(0);

    // An entry has no stored object to patch, so neither an object nor an array has an effect, not
    // even on the caption.
    entry.FixedupNodeData(Json(R"({"caption":"other"})"));
    entry.FixedupNodeData(Json("[]"));

    EXPECT_EQ(entry.Caption(), "E");
    EXPECT_FALSE(entry.CatalogJo());
}

TEST(TOrviCatalogTree, finders_compare_exactly_and_the_path_walks_folder_captions_ignoring_case)
{
    const auto tree = ReadTree(FinderAnswer, true);
    // Captions repeat in this tree, as B and b do, so nodes are told apart by form id; "none"
    // stands for a null result.
    const auto id = [](const TOrviCatalogNode *ANode) { return ANode ? ANode->FormID : QStringLiteral("none"); };

    EXPECT_EQ(tree->FindFolderNodeByPath(""), tree->RootCatalogNode());
    // The answer's own keys are the root's; without a caption it stays "Root".
    EXPECT_EQ(tree->FindFolderNode("1"), tree->RootCatalogNode());
    EXPECT_EQ(tree->RootCatalogNode()->Caption(), "Root");
    EXPECT_EQ(id(tree->FindFolderNodeByPath("root/a/b")), "111");
    // Blanks around a segment are dropped, and since case is ignored the first match under C wins:
    // b (121) is found before B (122).
    EXPECT_EQ(id(tree->FindFolderNodeByPath(" ROOT / c / B ")), "121");
    // An unmatched segment in the middle does not end the walk. B is then found as 111 under A,
    // not below C, so a non-null result does not prove that the whole path exists.
    EXPECT_EQ(id(tree->FindFolderNodeByPath("Root/C/missing/B")), "111");
    EXPECT_EQ(id(tree->FindFolderNodeByPath("A/missing/B")), "111");
    // 采购订单 does exist under A, but it is an entry, and a path matches folders only; an unmatched
    // last segment gives null.
    EXPECT_EQ(id(tree->FindFolderNodeByPath("Root/A/采购订单")), "none");
    EXPECT_EQ(id(tree->FindFolderNode("12")), "12");
    EXPECT_EQ(id(tree->FindFolderNode("2001")), "none");
    // Exact comparison passes over B (111), which comes earlier in the tree.
    EXPECT_EQ(id(tree->FindFolderNodeByCaption("b")), "121");
    EXPECT_EQ(id(tree->FindFolderNodeByCaption("c")), "none");
    // An entry is identified by its class template name together with its id, and the next line
    // shows that the class name is case-sensitive.
    EXPECT_EQ(id(tree->FindNode("template", "2001")), "2001");
    EXPECT_EQ(id(tree->FindNode("Template", "2001")), "none");
    EXPECT_EQ(id(tree->FindTemplateNode("采购订单")), "2001");
    EXPECT_EQ(id(tree->FindTemplateNode("采购")), "none");
    // The child search is exact and finds 122, where the path search above stopped at 121 for the
    // same caption.
    EXPECT_EQ(id(tree->FindFolderNode("12")->FindChildNode("B")), "122");
    EXPECT_EQ(id(tree->FindFolderNode("12")->FindChildNode("x")), "none");
}

TEST(TOrviCatalogTree, a_folder_answers_its_caption_and_json_and_an_unknown_one_nothing)
{
    const auto tree = ReadTree(FinderAnswer);
    // A value left over from before shows that a failed lookup clears the output parameter and
    // does not merely leave it untouched.
    QString caption = QStringLiteral("stale");

    EXPECT_FALSE(tree->GetFolderNodeCaption("999", caption));
    EXPECT_EQ(caption, "");
    EXPECT_FALSE(tree->GetFolderNodeAsJson("999"));
    EXPECT_TRUE(tree->GetFolderNodeCaption("12", caption));
    EXPECT_EQ(caption, "C");
    // The folder's stored object itself is handed out, not a copy, so a caller that edits it edits
    // the tree's data.
    EXPECT_EQ(tree->GetFolderNodeAsJson("12"), tree->FindFolderNode("12")->CatalogJo());
}

TEST(TOrviCatalogTree, an_empty_tree_has_no_root_and_is_never_written_back)
{
    TOrviCatalogTree tree;

    EXPECT_EQ(tree.RootCatalogNode(), nullptr);
    EXPECT_EQ(tree.SysRootNode(), nullptr);
    EXPECT_FALSE(tree.IsFullLoad());
    EXPECT_FALSE(tree.SaveToJson());
    EXPECT_EQ(tree.SaveToJsonStr(), "");
}

TEST(TOrviCatalogTree, the_image_list_is_the_small_list_of_the_resource_manager_while_it_lives)
{
    TOrviCatalogTree tree;

    {
        // The inner block ends the manager's life before the last check. The same tree then
        // answers null, so it looks the list up at each call and keeps no pointer to it.
        const TResourceManager resources;
        EXPECT_EQ(tree.ImgList(), &resources.imgListSmall);
    }

    EXPECT_EQ(tree.ImgList(), nullptr);
}

TEST(TOrviCatalogTree, text_that_is_no_json_raises_and_a_missing_list_leaves_the_bare_root)
{
    TOrviCatalogTree tree;

    EXPECT_NE(quilltest::RaisedMessage<Exception>([&] { tree.ReadFromJson(QStringLiteral("{no json")); }), "(nothing raised)");
    // "null" is valid JSON without any list, so it is accepted where the broken text was not, and
    // the tree is still usable after that failure.
    tree.ReadFromJson(QStringLiteral("null"));

    EXPECT_EQ(FlatCaptions(tree), QStringList{"Root"});
}

TEST(TOrviCatalogNode, assign_node_prop_copies_link_and_target_but_neither_permissions_nor_json)
{
    const auto tree = ReadTree(R"({"subCatalogList":[{"caption":"S","href":"/app/link","target":"_self",
        "imageIndex":4,"seq":2,"permissionList":["query"],"iconInfo":"i","styleFileData":"s"}]})");
    const TOrviCatalogNode &source = *tree->FindFolderNodeByCaption("S");
    // AddNode returns the base node type; the cast relies on the tree creating its nodes as
    // TOrviCatalogNode. The null argument means that no parent is given.
    auto &target = static_cast<TOrviCatalogNode &>(*tree->AddNode(nullptr));

    target.AssignNodeProp(source);

    EXPECT_EQ(target.Href, "/app/link");
    EXPECT_EQ(target.Target, "_self");
    EXPECT_EQ(target.Caption(), "S");
    EXPECT_EQ(target.ImageIndex(), 4);
    EXPECT_EQ(target.Sequence, 2.0);
    EXPECT_EQ(target.ViewClassID, "folderView");
    EXPECT_EQ(QStringList({target.IconInfoData, target.StyleData}), (QStringList{"i", "s"}));
    // The source has the "query" permission and a stored object, so these two checks would fail if
    // the copy took more than the plain properties. Assign, tested next, does take the JSON.
    EXPECT_TRUE(target.Permissions().IsEmpty());
    EXPECT_FALSE(target.CatalogJo());
}

TEST(TOrviCatalogNode, assign_clones_the_json_so_the_copy_changes_alone)
{
    const auto tree = ReadTree(R"({"subCatalogList":[{"caption":"S","href":"/h"}]})");
    const TOrviCatalogNode &source = *tree->FindFolderNodeByCaption("S");
    auto &copy = static_cast<TOrviCatalogNode &>(*tree->AddNode(nullptr));

    copy.Assign(source);
    copy.CatalogJo()->SetString("caption", "changed");

    EXPECT_NE(copy.CatalogJo(), source.CatalogJo());
    EXPECT_EQ(source.CatalogJo()->GetString("caption"), "S");
    EXPECT_EQ(copy.Href, "/h");
    // Node fields are filled when read or assigned and are no live view of the JSON: its caption
    // is now "changed", the node's is still "S".
    EXPECT_EQ(copy.Caption(), "S");
}

TEST_F(TCatalogTreeServerTest, load_tree_asks_for_the_top_folder_and_builds_the_root_from_it)
{
    const quilltest::TProcessLog log(2);

    FTree.LoadTree();

    EXPECT_EQ(QueriedFolders(), QStringList{"1"});
    const QString text = quilltest::TProcessLog::Text();
    // The log may hold earlier loads, so the last start message is taken and the end message is
    // searched for from there on.
    const auto loading = text.lastIndexOf("Load CatalogInfo from server");
    EXPECT_GE(loading, 0);
    EXPECT_GT(text.indexOf("Loaded CatalogInfo", loading), loading);
    EXPECT_EQ(FTree.RootCatalogNode()->FormID, "1");
    // One query for folder "1" brings the deeper levels too. At the root the entries come before A
    // and C, while inside A the folder B precedes the entry.
    EXPECT_EQ(FlatCaptions(FTree),
              (QStringList{"根目录", "销售订单", "收款单", "开发工具", "A", "B", "采购订单", "C"}));
    EXPECT_EQ(FTree.FindTemplateNode("开发工具")->CatalogType, lctDev);
    EXPECT_EQ(FTree.FindFolderNode("11")->Permissions().Lines(), (QStringList{"query", "create"}));
    EXPECT_EQ(FTree.FindFolderNode("111")->ViewClassID, "folderView");
    // An empty value means that the load has left no special cursor behind.
    EXPECT_EQ(plat::ScreenCursor(), std::nullopt);
}

TEST_F(TCatalogTreeServerTest, reloading_a_folder_asks_for_it_alone_and_lists_its_folders_first)
{
    FTree.LoadTree();
    TOrviCatalogNode *a = Folder("A");
    const plat::JsonPtr before = a->CatalogJo();
    FServer.Reset();

    EXPECT_TRUE(a->ReLoad(false));

    EXPECT_EQ(QueriedFolders(), QStringList{"11"});
    EXPECT_EQ(ChildCaptions(*a), (QStringList{"B", "采购订单"}));
    // A reload from the server gives the same node a new stored object, unlike FixedupNodeData,
    // which keeps the old object and changes its lists. The pointer a stays valid throughout.
    EXPECT_NE(a->CatalogJo(), before);
    EXPECT_EQ(a->FolderDefTemplateName, "销售订单");
    EXPECT_EQ(FlatCaptions(FTree),
              (QStringList{"根目录", "销售订单", "收款单", "开发工具", "A", "B", "采购订单", "C"}));
}

TEST_F(TCatalogTreeServerTest, an_array_answer_gives_the_folders_children_and_an_unknown_folder_none)
{
    FServer.Get("/_test/folders?answer=array");
    FTree.LoadTree();
    TOrviCatalogNode *c = Folder("C");

    FTree.LoadTreeNode(c, "999", true, true);

    // An array holds only folders, so the root keeps its default caption "Root" and the three top
    // entries are absent. C, asked for with the unknown id 999, stays without children.
    EXPECT_EQ(FlatCaptions(FTree), (QStringList{"Root", "A", "B", "采购订单", "C"}));
    EXPECT_TRUE(c->CatalogJo()->Get("subCatalogList")->IsKind(plat::TJsonKind::Array));
}

TEST_F(TCatalogTreeServerTest, update_catalog_tells_each_observer_once_with_the_reloaded_node)
{
    FTree.LoadTree();
    TRecordingObserver twice;
    TRecordingObserver gone;
    FTree.RegisteObserver(&twice);
    // A second registration of the same observer must not lead to double calls: two updates below
    // give two form ids, not four.
    FTree.RegisteObserver(&twice);
    FTree.RegisteObserver(&gone);
    FTree.UnRegisteObserver(&gone);
    FServer.Reset();

    FTree.UpdateCatalog("11");
    // An unknown id falls back to the top folder, so the whole tree is reloaded; that is the "1"
    // in both lists below.
    FTree.UpdateCatalog("999");

    EXPECT_EQ(QueriedFolders(), (QStringList{"11", "1"}));
    EXPECT_EQ(twice.FormIDs, (QStringList{"11", "1"}));
    ASSERT_EQ(twice.Nodes.size(), 2u);
    // Only the second pointer is compared, because the full reload after the first call may have
    // replaced the node of folder 11.
    EXPECT_EQ(twice.Nodes[1], FTree.RootCatalogNode());
    // Root, three entries, A, B, 采购订单 and C make 8: reloading replaces nodes and does not append
    // to them.
    EXPECT_EQ(FTree.Count(), 8);
    EXPECT_TRUE(gone.Nodes.empty());
}

TEST_F(TCatalogTreeServerTest, update_catalog_of_a_folder_hands_that_folder_to_the_observer)
{
    FTree.LoadTree();
    TRecordingObserver observer;
    FTree.RegisteObserver(&observer);

    FTree.UpdateCatalog("12");

    // C is looked up after the update, so the observer must have been given the node that is in
    // the tree now.
    EXPECT_EQ(observer.Nodes, std::vector<TOrviCatalogNode *>{Folder("C")});
}

TEST_F(TCatalogTreeServerTest, a_tree_without_a_page_service_raises_and_a_bad_answer_leaves_the_bare_root)
{
    TOrviCatalogTree unbound;
    FServer.Get("/_test/folders?answer=text");

    EXPECT_NE(quilltest::RaisedMessage<Exception>([&] { unbound.LoadTree(); }), "(nothing raised)");
    EXPECT_NE(quilltest::RaisedMessage<Exception>([&] { FTree.LoadTree(); }), "(nothing raised)");

    // A failed load does not bring back earlier content or leave the tree without a root, and the
    // cursor is restored although the load raised.
    EXPECT_EQ(FlatCaptions(FTree), QStringList{"Root"});
    EXPECT_EQ(plat::ScreenCursor(), std::nullopt);
}

TEST_F(TCatalogTreeServerTest, the_navigation_page_carries_the_folder_class_and_the_top_folder)
{
    const plat::JsonPtr page = FServer.Get("/app/catalog?rootpath=A");

    // The page carries the tree data itself, so no LoadTree is needed. The rootpath of A does not
    // narrow it: the eight nodes are the same as after a full load.
    FTree.ReadFromJson(page->Get("treeDataList"));

    EXPECT_EQ(page->Get("classInfo")->GetString("name"), "folder");
    EXPECT_EQ(FlatCaptions(FTree), (QStringList{"根目录", "销售订单", "收款单", "开发工具", "A", "B", "采购订单", "C"}));
}

TEST(TOrviCatalogTree, nesting_within_the_json_depth_limit_builds_a_chain_and_deeper_text_raises)
{
    const auto nested = [](int ADepth) {
        QString text = QStringLiteral(R"({"caption":"leaf"})");
        // Each round adds one folder but two JSON levels, an object and an array. Depth 120 thus
        // gives 241 levels and depth 200 gives 401, and the accepted limit lies between them.
        for (int i = 0; i < ADepth; ++i)
            text = QStringLiteral(R"({"caption":"f","subCatalogList":[%1]})").arg(text);
        return text;
    };
    TOrviCatalogTree tree;

    tree.ReadFromJson(nested(120));
    const QString tooDeep = quilltest::RaisedMessage<Exception>([&] { tree.ReadFromJson(nested(200)); });

    // The outermost object is the root itself at level 0, so 120 folders and the leaf make 121
    // nodes. The count is taken after the failed read, which shows that text refused by the parser
    // leaves the earlier tree intact.
    EXPECT_EQ(tree.Count(), 121);
    EXPECT_EQ(tree.FindFolderNodeByCaption("leaf")->Level(), 120);
    EXPECT_NE(tooDeep, "(nothing raised)");
}
