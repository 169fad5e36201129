// The folder page as its page and other pages drive it: the browser's
// history and bookmark commands, deletions, saved folder records and the
// broadcasts of other pages.

#include "FolderViewKit.h"

#include <QtGui/QAction>

namespace OrviFolderViewPage_test {

using folderstest::TFolderViewTest;

// Back, forward and bookmark changes as the browser window sends them.
class TFolderPageTest : public TFolderViewTest
{
protected:
    bool Back() const
    {
        // The handler reports through this flag whether it moved. It starts as false, so a step
        // past either end of the history reads as not handled.
        bool handled = false;
        FApp->Events.FOnGoBack(nullptr, 5, handled);
        return handled;
    }
    bool Forward() const
    {
        bool handled = false;
        FApp->Events.FOnGoForward(nullptr, 5, handled);
        return handled;
    }
    // The bookmark changes, then the page's queued work runs.
    void Bookmarks(const QStringList &ABookmarks) const
    {
        for (const QString &bookmark : ABookmarks)
            FApp->Events.FOnBookmark(nullptr, bookmark);
        // Events are processed once after all the bookmarks are sent, so the queued work starts
        // when the last change is already known.
        QCoreApplication::processEvents();
    }
    // What the page ever asked its browser to reload in its place.
    QStringList Reloads() const
    {
        QStringList reloads;
        for (const QString &opened : Opened())
            if (opened.contains(QStringLiteral("|_self|")))
                reloads << opened;
        return reloads;
    }
};

} // namespace OrviFolderViewPage_test

using OrviFolderViewPage_test::TFolderPageTest;

TEST_F(TFolderPageTest, the_browsers_back_and_forward_move_through_the_folders_opened)
{
    // Opening the page already puts the root into the history, which then runs root, A, B. Going
    // back from B lands on A, whose id is 11, with B as the only folder ahead.
    Open();
    FView->OpenCatalogNode(*Folder("A"), true);
    FView->OpenCatalogNode(*Folder("B"), true);
    const bool firstBack = Back();
    const QString afterBack = FView->CurCatalogID();
    const QStringList forward = History(true);
    // Each flag starts as the opposite of the expected answer, so a handler that leaves one
    // unwritten is caught.
    bool goForward = false, goBack = false, stop = true, refresh = false;
    FApp->Events.FOnQuestButtonState(nullptr, goForward, goBack, stop, refresh);

    // Opening a folder from the middle of the history cuts off what lay ahead: B is gone and the
    // list is root, A, 草稿. Two steps back therefore reach the root, and a third finds nothing to
    // go to.
    FView->OpenCatalogNode(*Folder("草稿"), true);

    EXPECT_TRUE(firstBack);
    EXPECT_EQ(afterBack, "11");
    EXPECT_EQ(forward, QStringList{"B"});
    EXPECT_TRUE(goForward && goBack && refresh);
    EXPECT_FALSE(stop);
    EXPECT_EQ(History(false), (QStringList{"A", "根目录"}));
    EXPECT_TRUE(History(true).isEmpty());
    EXPECT_FALSE(Forward());
    EXPECT_TRUE(Back());
    EXPECT_TRUE(Back());
    EXPECT_EQ(FView->CurCatalogID(), "1");
    EXPECT_FALSE(Back());
    EXPECT_EQ(FView->FolderHistory().CurIndex(), 0);
    QStringList forwardList;
    FApp->Events.FOnQueryForwardHistory(nullptr, forwardList);
    EXPECT_EQ(forwardList, (QStringList{"A", "草稿"}));
}

TEST_F(TFolderPageTest, two_bookmark_changes_in_one_turn_open_the_later_folder_once)
{
    Open();

    Bookmarks({"11", "12"});

    EXPECT_EQ(FView->CurCatalogID(), "12");
    // The count is 2, for the root and 12: folder 11 was overtaken before the queued work ran and
    // leaves no entry. The unknown id 999 afterwards opens the root, which is added as a third
    // entry.
    EXPECT_EQ(FView->FolderHistory().Count(), 2);
    Bookmarks({"999"});
    EXPECT_EQ(FView->CurCatalogID(), "1");
    EXPECT_EQ(FView->FolderHistory().Count(), 3);
}

TEST_F(TFolderPageTest, a_folder_with_contents_is_not_deleted)
{
    TOrviFolderViewTypeBuffer::SetFolderView("13", fvtFolder);
    Open();
    Click("销售");

    FView->actDele->trigger();

    // The check for contents comes before the question. Only the notice appears, and no request
    // reaches the server.
    EXPECT_EQ(FModal->Shown,
              QStringList{"提示|文件夹下面有文件,不允许直接删除!请先删除文件夹中的文件,再尝试删除文件夹!|default 确定(&O)"});
    EXPECT_EQ(FServer.Paths(), QStringList());
    EXPECT_NE(Tile("销售"), nullptr);
}

TEST_F(TFolderPageTest, deleting_asks_first_and_on_yes_deletes_tells_the_pages_and_drops_the_tile)
{
    Open();
    Click("草稿");
    // No answer is prepared for this first question, so it counts as declined. The messages and
    // paths are copied now, because the list of messages is cleared before the second round.
    FView->actDele->trigger();
    const QStringList declined = FModal->Shown;
    const QStringList sentAfterNo = FServer.Paths();
    FModal->Shown.clear();
    FModal->Answers = {mrYes, mrYes};

    FView->actDele->trigger();
    Click("收款单");
    FView->actDele->trigger();

    EXPECT_EQ(declined, QStringList{"询问|是否删除文件夹?|default 否(&N)"});
    EXPECT_TRUE(sentAfterNo.isEmpty());
    EXPECT_EQ(FModal->Shown, (QStringList{"询问|是否删除文件夹?|default 否(&N)",
                                  "询问|删除模板影响极大(表单数据,表单关联),请三思,是否删除模板?|default 否(&N)"}));
    EXPECT_EQ(FServer.Paths(), (QStringList{"DELETE /app/folder/14", "DELETE /app/template/1002"}));
    // A deleted folder sends one broadcast and a deleted template two, first the one with its
    // caption and then the one for the form. The order is part of the check.
    EXPECT_EQ(Broadcasts(3), (QStringList{"delForm|folder|14", "delTemplate|收款单|1002", "delForm|template|1002"}));
    EXPECT_EQ(Tiles(), (QStringList{"开发工具", "A", "C", "销售"}));
    EXPECT_EQ(Folder("草稿"), nullptr);
    EXPECT_EQ(FView->SelectedItem(), nullptr);
    EXPECT_FALSE(FView->actDele->isEnabled());
    const plat::JsonPtr page = FServer.Get("/app/folders");
    EXPECT_FALSE(page->AsJson().contains("草稿"));
}

TEST_F(TFolderPageTest, a_failed_deletion_is_shown_and_keeps_the_tile_and_the_folder)
{
    Open();
    Hook("failDelete=1");
    Click("草稿");
    FModal->Answers = {mrYes};

    FView->actDele->trigger();

    // The first message is the question and the second the error. Broadcasts, tile and tree node
    // must wait for the server's success, or the page would lose a folder that still exists.
    ASSERT_EQ(FModal->Shown.size(), 2);
    EXPECT_TRUE(FModal->Shown[1].contains("删除草稿失败!")) << FModal->Shown[1].toStdString();
    EXPECT_TRUE(Broadcasts().isEmpty());
    EXPECT_NE(Tile("草稿"), nullptr);
    EXPECT_NE(Folder("草稿"), nullptr);
}

TEST_F(TFolderPageTest, a_saved_folder_record_reloads_its_folder_selects_its_tile_and_refreshes_the_page)
{
    Open();
    // FormSaved gets a template name, and the node must carry the same one for the saved record to
    // be taken as that of the folder.
    Node("草稿")->ClassTemplateName = QStringLiteral("文件夹");

    FView->FormSaved("文件夹", "14", "13");
    // The paths and the selection are read before the queued work runs, so they show what
    // FormSaved does within the call itself: one query and the selected tile.
    const QStringList queried = FServer.Paths();
    const bool selected = FView->SelectedItem() == Tile("草稿");
    FView->FormSaved("销售订单", "1", "13");
    QCoreApplication::processEvents();

    EXPECT_EQ(queried, QStringList{"POST /app/folderquery/folder"});
    EXPECT_TRUE(selected);
    EXPECT_EQ(FServer.Paths(), (QStringList{"POST /app/folderquery/folder", "POST /app/folderquery/folder"}));
    EXPECT_EQ(Tiles(), (QStringList{"收款单", "开发工具", "A", "C", "销售", "草稿"}));
}

TEST_F(TFolderPageTest, other_pages_changes_to_the_tree_reload_the_page_at_its_next_activation)
{
    TOrviDelFormBroadcastMsg elsewhere;
    elsewhere.FTemplateName = QStringLiteral("template");
    elsewhere.FFormID = QStringLiteral("77");
    TOrviDelFormBroadcastMsg inTree;
    inTree.FTemplateName = QStringLiteral("template");
    inTree.FFormID = QStringLiteral("1002");
    TOrviUpdateCatalogBroadcastMsg catalogue;
    catalogue.TemplateName = QStringLiteral("文件夹");
    const struct
    {
        const char *Name;
        const TOrviBizViewBroadcastMsg *Message;
        int Reloads;
    } cases[] = {{"a form elsewhere", &elsewhere, 0}, {"a form of the tree", &inTree, 1}, {"the catalogue", &catalogue, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Open("12");
        const QStringList before = Reloads();

        // The message only marks the page. The first activation reloads it and clears the mark, so
        // the second one adds nothing, which is why a reload is expected once at most.
        FView->DoObserveViewMsg(*c.Message);
        FView->ActivateView();
        FView->ActivateView();

        // The list of opened addresses grows over the cases, so the entries from before this one
        // are cut off. The expected list repeats one address as often as the case says, and 0
        // gives an empty list.
        const QStringList reloads = Reloads().mid(before.size());
        const QStringList expected(c.Reloads, FServer.Url("/app/folders") + "|_self|12");
        EXPECT_EQ(reloads, expected);
    }
}

TEST_F(TFolderPageTest, a_closed_folder_page_leaves_no_history_or_bookmark_handler_behind)
{
    Open();
    // Without this check the test would also pass if the handlers had never been set.
    ASSERT_TRUE(FApp->Events.FOnBookmark);

    // The application's events outlive the page, so a handler left in them would call into a
    // destroyed view.
    FView.reset();

    EXPECT_FALSE(FApp->Events.FOnBookmark);
    EXPECT_FALSE(FApp->Events.FOnGoBack);
    EXPECT_FALSE(FApp->Events.FOnGoForward);
    EXPECT_FALSE(FApp->Events.FOnQuestButtonState);
    EXPECT_FALSE(FApp->Events.FOnQueryBackHistory);
    EXPECT_FALSE(FApp->Events.FOnQueryForwardHistory);
}
