/*
 * Drives a folder page through its fixture: a test opens a folder by its bookmark, acts on tiles,
 * toolbar actions or menu entries, and compares what the page then shows with what it sent out.
 * Results reach the tests by several paths: the view's own state, the server's request list, the
 * messages to the browser and the recorded modal forms. Catalogue nodes are changed in place,
 * before the step that has to see the change. The chosen view type of a folder lives in a
 * process-wide buffer and therefore outlasts a single opening of that folder.
 */
#include "FolderViewKit.h"

#include "OrviFolderSkin.h"
#include "OrviListBox.h"
#include "OrviNoPaintBgPanel.h"
#include "OrviPath.h"
#include "OrviPtyEditors.h"
#include "OrviUIResource.h"
#include "QuillTest.h"

#include <IniFile.h>

#include <QtCore/QFile>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>

namespace OrviFolderView_test {

using folderstest::TFolderViewTest;

// The captions in the order the tiles are shown; the tests compare whole lists, so the order
// counts too.
const QStringList RootTiles{"收款单", "开发工具", "A", "C", "销售", "草稿"};

// Takes the first entry whose text matches exactly, or null when there is none. Callers trigger
// the result directly, so the text must be that of an existing entry.
QAction *MenuItem(const QMenu &AMenu, const QString &AText)
{
    for (QAction *action : AMenu.actions())
        if (action->text() == AText)
            return action;
    return nullptr;
}

} // namespace OrviFolderView_test

using namespace OrviFolderView_test;

TEST_F(TFolderViewTest, is_registered_for_the_folder_list_as_the_folder_view)
{
    RegisterFolderView();

    const TOrviViewClass *found =
        TOrviContentTypeMapViewRegister::FindViewClass("application/x-orvi-list-folder+json");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Name, "FolderView");
    const TFolderView view;
    EXPECT_EQ(view.GetFormViewClassID(), "folderView");
    EXPECT_EQ(const_cast<TFolderView &>(view).TemplateName(), "folder");
}

TEST_F(TFolderViewTest, a_tiles_document_without_the_list_box_fails_the_page)
{
    QString document = LoadUIResource("FolderListUI");
    // The page looks its list box up by this name, so renaming it in an otherwise unchanged
    // document makes the lookup miss.
    document.replace(QStringLiteral("文件夹列表"), QStringLiteral("别的列表"));

    try {
        TFolderView view(nullptr, document);
        // Reached only if the constructor returns. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "the page was made";
    } catch (const EOrviException &E) {
        EXPECT_EQ(E.Message(), "文件夹样式没有找到列表控件:文件夹列表!");
    }
}

TEST_F(TFolderViewTest, without_a_folders_bookmark_the_top_folder_shows_and_is_recorded_once)
{
    // An empty bookmark and an id that belongs to no folder must both end at the top folder, whose
    // id is 1.
    for (const char *bookmark : {"", "999"}) {
        SCOPED_TRACE(bookmark);

        Open(QString::fromUtf8(bookmark));

        EXPECT_EQ(Tiles(), RootTiles);
        EXPECT_EQ(FView->windowTitle(), "根目录");
        EXPECT_EQ(FView->CurCatalogID(), "1");
        // The fallback leaves no entry of its own: with one entry for the top folder there is
        // nothing to go back to.
        EXPECT_EQ(FView->FolderHistory().Count(), 1);
        EXPECT_FALSE(FView->actBack->isEnabled());
    }
}

TEST_F(TFolderViewTest, a_template_tile_opens_its_address_in_a_page_and_a_folder_tile_opens_in_the_page)
{
    Open();
    Node("收款单")->Href = QStringLiteral("/app/收款单/list");

    DoubleClick("收款单");
    // Both lists are copied before the second double-click, because opening the folder replaces
    // the tiles.
    const QStringList opened = Opened();
    const QStringList tilesAfterTemplate = Tiles();
    DoubleClick("草稿");

    // The node holds only a path; the page completes it with the server's address before it asks
    // for the new page.
    EXPECT_EQ(opened, QStringList{FServer.Url("/app/收款单/list") + "||"});
    EXPECT_EQ(tilesAfterTemplate, RootTiles);
    EXPECT_EQ(Tiles(), QStringList());
    EXPECT_EQ(FView->windowTitle(), "草稿");
    EXPECT_EQ(FView->FolderHistory().Count(), 2);
    EXPECT_TRUE(FView->actBack->isEnabled());
    // Neither double-click makes a request to the server: the template goes out as a message and
    // the folder is shown in the page itself.
    EXPECT_EQ(FServer.Paths(), QStringList());
}

TEST_F(TFolderViewTest, a_template_without_an_address_or_with_one_of_another_scheme_opens_nothing)
{
    Open();
    // One tile keeps its missing address and the other gets a file address, so the two refusals
    // are covered by one pair of double-clicks.
    Node("开发工具")->Href = QStringLiteral("file:///etc/passwd");

    DoubleClick("收款单");
    DoubleClick("开发工具");

    EXPECT_EQ(Opened(), QStringList());
    EXPECT_EQ(Tiles(), RootTiles);
}

TEST_F(TFolderViewTest, back_opens_the_parent_folder_with_a_history_entry)
{
    Open("111");
    const QStringList inB = Tiles();

    FView->actBack->trigger();

    EXPECT_EQ(inB, QStringList());
    EXPECT_EQ(FView->CurCatalogID(), "11");
    // Back climbs the folder tree and does not unwind the history: from 111 it opens the parent
    // 11, and that step is added as a second entry.
    EXPECT_EQ(FView->FolderHistory().Count(), 2);
}

TEST_F(TFolderViewTest, a_folder_with_its_default_template_shows_the_navigation_view_until_the_user_takes_the_tiles)
{
    Open("13");
    // The state before the menu choice is kept in locals, since the choice removes the embedded
    // page and shows the tiles.
    const bool embedded = dynamic_cast<folderstest::TOrderListPage *>(FView->TemplateView()) != nullptr;
    const bool tilesShown = !FView->pnlFolderListViewBg->isHidden();

    MenuItem(*FView->popupMenuViewType, "文件夹视图")->trigger();
    const bool embeddedAfter = FView->TemplateView() != nullptr;
    // Opening the folder again shows that the choice lasts: the buffer now holds the tiles for key
    // 13, which takes precedence over the default template.
    Open("13");

    EXPECT_TRUE(embedded);
    EXPECT_FALSE(tilesShown);
    EXPECT_FALSE(embeddedAfter);
    EXPECT_EQ(FView->ViewType(), 0);
    EXPECT_EQ(FView->TemplateView(), nullptr);
    EXPECT_FALSE(FView->pnlFolderListViewBg->isHidden());
    EXPECT_TRUE(FView->pnlBindTemplateView->isHidden());
    EXPECT_EQ(Tiles(), (QStringList{"销售订单", "新建销售订单", "客户档案", "销售统计"}));
    EXPECT_EQ(TOrviFolderViewTypeBuffer::FolderViewTypeBuffer().value("13"), fvtFolder);
}

// The record counter follows the view shown: the embedded list's count goes
// when the tiles take its place.
TEST_F(TFolderViewTest, the_tiles_clear_the_record_counter_of_the_list_they_replace)
{
    Open("13");
    FService->SetStateBar(2, QStringLiteral("销售订单列表(共3条)"));

    MenuItem(*FView->popupMenuViewType, "文件夹视图")->trigger();

    // The newest counter text must be followed by a later, empty one. With the texts "a", counter,
    // "" the index is 1 and the size 3, so 3 > 2 holds and the last is empty; an empty text sent
    // before the counter would not do.
    EXPECT_TRUE(quilltest::WaitFor([&] {
        const QStringList texts = StatusTexts(2);
        const qsizetype counter = texts.lastIndexOf(QStringLiteral("销售订单列表(共3条)"));
        return counter >= 0 && texts.size() > counter + 1 && texts.last().isEmpty();
    })) << StatusTexts(2).join(u'|').toStdString();
}

TEST_F(TFolderViewTest, the_navigation_view_stays_empty_when_no_child_is_the_default_template_or_its_page_fails)
{
    Open("11");
    // Folder 11 has no child that is its default template, so the navigation panel is visible
    // without a page in it. This is read now because the next opening changes the same panel.
    const bool emptyShown = !FView->pnlBindTemplateView->isHidden() && FView->TemplateView() == nullptr;
    // Set only after folder 11 was opened, so that the one error expected below belongs to the
    // page of folder 13.
    folderstest::TOrderListPage::Failing = true;

    Open("13");

    EXPECT_TRUE(emptyShown);
    EXPECT_EQ(FView->TemplateView(), nullptr);
    // The failure does not switch the folder to its tiles: the navigation view stays chosen, and
    // the tiles stay hidden.
    EXPECT_EQ(FView->ViewType(), 1);
    EXPECT_TRUE(FView->pnlFolderListViewBg->isHidden());
    ASSERT_EQ(FModal->Shown.size(), 1);
    EXPECT_TRUE(FModal->Shown[0].contains("加载默认模板销售订单时出错")) << FModal->Shown[0].toStdString();
}

TEST_F(TFolderViewTest, the_toolbar_hides_with_the_navigation_view_when_the_class_template_neither_creates_nor_updates)
{
    // The class name is percent-encoded because it is the value in a name=value text and is not
    // plain ASCII.
    Hook("folderClass=" + QUrl::toPercentEncoding("计划任务"));

    Open("11");

    EXPECT_TRUE(FView->pnlToolBar->isHidden());
    EXPECT_EQ(FView->PermissionList().Count(), 0);
}

TEST_F(TFolderViewTest, with_update_the_toolbar_offers_help_design_style_and_the_new_folder_command)
{
    Open();

    EXPECT_FALSE(FView->pnlToolBar->isHidden());
    EXPECT_EQ(Buttons(), (QStringList{"后退", "[]", "打开", "刷新", "删除", "设计", "设计样式", "新建文件夹", "帮助"}));
    QStringList help;
    for (const QAction *entry : FView->popupMenuHelper->actions())
        help << entry->text();
    EXPECT_EQ(help, (QStringList{"视频教程", "帮助文档", "我要提问"}));
    const TOrviFolderToolBar &bar = FView->ToolBar();
    int commandAt = -1, saveStyleAt = -1;
    for (int i = 0; i < bar.Count(); ++i) {
        if (bar.Btns(i)->Caption() == u"新建文件夹")
            commandAt = i;
        if (bar.Btns(i)->Caption() == u"保存样式")
            saveStyleAt = i;
    }
    // The command stands directly before the button that saves the style, which Buttons() does not
    // list, so the positions come from the toolbar itself. If both were missing, 0 would be
    // compared with -1 and the test would fail.
    EXPECT_EQ(commandAt + 1, saveStyleAt);
}

TEST_F(TFolderViewTest, the_new_folder_command_opens_the_new_folder_of_the_current_folder_as_a_dialog)
{
    Open("13");
    // Folder 13 opens in the navigation view, so the tiles are chosen first and the command is
    // looked up on the toolbar that results.
    MenuItem(*FView->popupMenuViewType, "文件夹视图")->trigger();
    const TOrviFolderToolBar &bar = FView->ToolBar();
    TOrviToolBarBtn *command = nullptr;
    for (int i = 0; i < bar.Count(); ++i)
        if (bar.Btns(i)->Caption() == u"新建文件夹")
            command = bar.Btns(i);
    ASSERT_NE(command, nullptr);

    command->Click();

    EXPECT_EQ(FServer.Paths(), QStringList{"GET /app/folder/new?m_parentId=13"});
    // The new folder is fetched by the page's own request and not handed to the browser, so no
    // page message appears; the single modal form carries the error of that request.
    EXPECT_EQ(Opened(), QStringList());
    ASSERT_EQ(FModal->Shown.size(), 1);
    EXPECT_TRUE(FModal->Shown[0].contains("访问视图出错")) << FModal->Shown[0].toStdString();
}

TEST_F(TFolderViewTest, the_help_entries_open_their_settings_addresses_in_a_new_page)
{
    Open();
    const QString conf = TOrviPath::GetPathObj().GetServiceConf();
    {
        plat::TIniFile ini(conf);
        // Only the video entry gets an address. The other two entries are triggered as well but
        // have none, so exactly one page is expected.
        ini.WriteString("Help", "Video", "https://help.example/video");
        ini.UpdateFile();
    }

    for (QAction *entry : FView->popupMenuHelper->actions())
        entry->trigger();
    // Removed before the expectations, so that the setting does not reach later tests.
    QFile::remove(conf);

    EXPECT_EQ(Opened(orviMsg::NewPage), QStringList{"https://help.example/video||"});
}

TEST_F(TFolderViewTest, delete_and_design_follow_the_selected_tiles_permissions)
{
    Open();
    const bool openWithoutSelection = FView->actOpen->isEnabled();

    Click("A");
    // Read before the next click, because the actions follow whichever tile is selected last: A
    // permits neither action, C permits both.
    const bool deleteA = FView->actDele->isEnabled(), designA = FView->actDesign->isEnabled();
    Click("C");

    EXPECT_FALSE(openWithoutSelection);
    EXPECT_FALSE(deleteA);
    EXPECT_FALSE(designA);
    EXPECT_TRUE(FView->actOpen->isEnabled());
    EXPECT_TRUE(FView->actDele->isEnabled());
    EXPECT_TRUE(FView->actDesign->isEnabled());
    EXPECT_TRUE(FView->SelectedItem()->Checked());
    EXPECT_FALSE(Tile("A")->Checked());
}

TEST_F(TFolderViewTest, a_tile_keeps_its_own_colour_through_a_skin_change_and_one_using_the_skins_takes_it)
{
    // Without this entry folder 13 would open its default template, and there would be no tiles to
    // read colours from.
    TOrviFolderViewTypeBuffer::SetFolderView("13", fvtFolder);
    Open();
    TOrviCatalogNode &sales = *Folder("销售");
    // Both tiles name the same colour, but this one also asks for its parent's, which then wins
    // over its own.
    sales.CatalogChild(0)->IconInfoData =
        QStringLiteral(R"({"notActive": {"background-color": "#112233", "useParentColor": true}})");
    sales.CatalogChild(2)->IconInfoData = QStringLiteral(R"({"notActive": {"background-color": "#112233"}})");
    FView->OpenCatalogNode(sales, true);
    // The folder has no style of its own yet, so the parent's colour is still the default one.
    const std::uint32_t before = Tile("销售订单")->DefaultColor();
    sales.StyleData = QStringLiteral(R"({"folder": {"notActive": {"background-color": "#804020"}}})");

    // A changed catalogue drops the cached skins at the next activation.
    TOrviUpdateCatalogBroadcastMsg changed;
    changed.TemplateName = QStringLiteral("folder");
    FView->DoObserveViewMsg(changed);
    FView->ActivateView();
    FView->NavigateToBookmark("13");

    EXPECT_EQ(before, ColorToAlphaColor(TOrviFolderDefSkin::GetDefFolderItemColor()));
    // The tile's colour has an opaque alpha byte in front of the red, green and blue pairs:
    // #804020 becomes 0xFF804020.
    EXPECT_EQ(Tile("销售订单")->DefaultColor(), 0xFF804020u);
    EXPECT_EQ(Tile("客户档案")->DefaultColor(), 0xFF112233u);
}

// A right-click on a tile selects it, as a click does, so that the menu's
// commands act on it; "文件夹属性" opens the settings of the folder the menu
// was opened on: the folder tile's, or the shown folder's outside the
// tiles; a template's tile has none (its settings are "设计").
TEST_F(TFolderViewTest, the_tile_menu_acts_on_the_tile_and_offers_the_folder_settings_of_a_folder_tile)
{
    const struct
    {
        const char *Tile;
        bool FolderProp;
    } cases[] = {{"销售", true}, {"收款单", false}, {nullptr, true}};
    // One page serves all the cases, so a selection stays from one case to the next; the case
    // outside the tiles therefore does not check it.
    Open();

    for (const auto &test : cases) {
        SCOPED_TRACE(test.Tile ? test.Tile : "outside the tiles");
        if (test.Tile)
            Tile(test.Tile)->OnPopup(Tile(test.Tile));
        else
            FView->FolderListBox().OnPopup(nullptr);
        // The entries are copied while the menu is open, and the menu is hidden before the next
        // case opens it again.
        const QList<QAction *> shown = FView->popupMenuFolder->actions();
        FView->popupMenuFolder->hide();

        if (test.Tile) {
            EXPECT_EQ(FView->SelectedItem(), Tile(test.Tile));
            EXPECT_TRUE(FView->actOpen->isEnabled());
        }
        EXPECT_EQ(shown.contains(FView->actFolderProp), test.FolderProp);
    }
}
