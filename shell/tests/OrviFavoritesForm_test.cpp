#include "OrviFavoritesForm.h"

#include "BrowserTestBed.h"
#include "OrviBookmarkForm.h"
#include "OrviBrowser.h"
#include "OrviBrowserForm.h"
#include "OrviFavorite.h"
#include "OrviLocalPages.h"
#include "OrviMainApp.h"
#include "OrviPath.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTreeWidget>

using quilltest::WaitFor;

namespace {

// Folder captions and bookmarks of a tree, one line a node.
QString TreeText(const TOrviFavorite &ANode, const QString &AIndent = QString())
{
    QString text;
    for (int index = 0; index < ANode.GetCount(); ++index) {
        const TOrviFavorite &item = *ANode.Item(index);
        text += AIndent + item.Caption() + (item.Url().isEmpty() ? "" : " " + item.Url()) + "\n";
        text += TreeText(item, AIndent + "  ");
    }
    return text;
}

class OrviFavoritesFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QFile::remove(TOrviPath::GetPathObj().GetFavoriteConf());
        FLive.AddFolder("A", -1)->AddItem("http://a/1", "a1", -1, 2);
        FLive.AddFolder("B", -1);
        FLive.AddItem("http://r/", "r", -1, 1);
        FNotices = 0;
    }
    void TearDown() override
    {
        OrviFavorites().Clear();
        QFile::remove(TOrviPath::GetPathObj().GetFavoriteConf());
    }

    // A manager window adding a bookmark to the live tree.
    TOrviFavoritesForm &Manager()
    {
        FForm = std::make_unique<TOrviFavoritesForm>(nullptr);
        FForm->Edit(FLive, "http://n/", 3, "n");
        return *FForm;
    }
    QTreeWidgetItem &Root() const { return *FForm->Folders().topLevelItem(0); }
    QTreeWidgetItem &Folder(int AIndex) const { return *Root().child(AIndex); }
    QStringList FolderNames(const QTreeWidgetItem &AItem) const
    {
        QStringList names;
        for (int index = 0; index < AItem.childCount(); ++index)
            names << AItem.child(index)->text(0);
        return names;
    }

    int FNotices = 0;
    TOrviFavorite FLive{TOrviFavorite::FolderIcon, [this](TOrviFavorite &) { ++FNotices; }};
    std::unique_ptr<TOrviFavoritesForm> FForm;
};

} // namespace

TEST_F(OrviFavoritesFormTest, save_replaces_the_live_tree_in_one_notice_and_writes_the_file)
{
    TOrviFavoritesForm &form = Manager();
    form.Folders().setCurrentItem(&Folder(1));
    form.NewBookmark();
    form.EdtName().setText("新的");
    Q_EMIT form.EdtName().textEdited("新的");
    form.EdtUrl().setText("  ");
    Q_EMIT form.EdtUrl().textEdited("  ");
    EXPECT_EQ(FNotices, 0);

    form.Save();

    EXPECT_EQ(FNotices, 1);
    EXPECT_EQ(TreeText(FLive), "A\n  a1 http://a/1\nB\n  新的 quillgrid://blank\nr http://r/\nn http://n/\n");
    TOrviFavorite saved;
    saved.LoadFromFile();
    EXPECT_EQ(TreeText(saved), TreeText(FLive));
}

TEST_F(OrviFavoritesFormTest, cancel_leaves_the_live_tree_as_it_was)
{
    TOrviFavoritesForm &form = Manager();
    form.NewFolder();

    form.Cancel();

    EXPECT_EQ(TreeText(FLive), "A\n  a1 http://a/1\nB\nr http://r/\n");
    EXPECT_EQ(FNotices, 0);
}

TEST_F(OrviFavoritesFormTest, dropping_the_roots_first_folder_onto_the_root_changes_nothing)
{
    TOrviFavoritesForm &form = Manager();

    EXPECT_FALSE(form.DropFolder(Folder(0), Root()));
    EXPECT_FALSE(form.DropFolder(Root(), Folder(0)));
    EXPECT_FALSE(form.DropFolder(Folder(0), Folder(0)));

    EXPECT_EQ(FolderNames(Root()), QStringList({"A", "B"}));
    EXPECT_EQ(TreeText(form.Copy()), "A\n  a1 http://a/1\nB\nr http://r/\nn http://n/\n");
}

TEST_F(OrviFavoritesFormTest, a_dropped_folder_becomes_the_last_child_or_moves_out_one_level)
{
    TOrviFavoritesForm &form = Manager();

    ASSERT_TRUE(form.DropFolder(Folder(1), Folder(0)));
    EXPECT_EQ(FolderNames(Folder(0)), QStringList{"B"});
    EXPECT_FALSE(form.DropFolder(Folder(0), *Folder(0).child(0)));

    ASSERT_TRUE(form.DropFolder(*Folder(0).child(0), Folder(0)));

    EXPECT_EQ(FolderNames(Root()), QStringList({"A", "B"}));
    EXPECT_EQ(TreeText(form.Copy()), "A\n  a1 http://a/1\nr http://r/\nn http://n/\nB\n");
    EXPECT_EQ(TOrviFavoritesForm::NodeOf(&Folder(1)), form.Copy().Item(3));
}

TEST_F(OrviFavoritesFormTest, a_folder_moved_out_before_a_sibling_keeps_that_place_in_the_copy)
{
    TOrviFavoritesForm &form = Manager();
    form.Folders().setCurrentItem(&Folder(0));
    form.NewFolder();
    form.Folders().setCurrentItem(&Folder(0));

    ASSERT_TRUE(form.DropFolder(*Folder(0).child(0), Folder(0)));

    EXPECT_EQ(FolderNames(Root()), QStringList({"A", "新文件夹", "B"}));
    EXPECT_EQ(TreeText(form.Copy()), "A\n  a1 http://a/1\n新文件夹\nB\nr http://r/\nn http://n/\n");
}

TEST_F(OrviFavoritesFormTest, rows_move_by_drop_and_a_bookmark_dropped_on_a_folder_moves_into_it)
{
    TOrviFavoritesForm &form = Manager();
    QTreeWidget &rows = form.Favorites();
    ASSERT_EQ(rows.topLevelItemCount(), 4);

    form.DropRow(3, 0);

    EXPECT_EQ(rows.topLevelItem(0)->text(0), "n");
    EXPECT_EQ(rows.currentItem()->text(0), "n");
    EXPECT_FALSE(form.DropRowOnFolder(1, Folder(1)));
    ASSERT_TRUE(form.DropRowOnFolder(0, Folder(1)));
    EXPECT_EQ(TreeText(form.Copy()), "A\n  a1 http://a/1\nB\n  n http://n/\nr http://r/\n");
}

TEST_F(OrviFavoritesFormTest, a_folders_address_and_icon_cannot_be_edited)
{
    TOrviFavoritesForm &form = Manager();

    form.Favorites().setCurrentItem(form.Favorites().topLevelItem(0));

    EXPECT_EQ(form.EdtName().text(), "A");
    EXPECT_FALSE(form.EdtUrl().isEnabled());
    EXPECT_FALSE(form.ImgIconIndex().isEnabled());
    EXPECT_EQ(form.EdtUrl().palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
    form.Favorites().setCurrentItem(form.Favorites().topLevelItem(2));
    EXPECT_TRUE(form.EdtUrl().isEnabled());
    EXPECT_EQ(form.ImgIconIndex().currentIndex(), 2);
}

TEST_F(OrviFavoritesFormTest, the_star_popups_new_folder_ends_a_modal_dialog_with_3_and_opens_the_manager)
{
    int managers = 0;
    QTimer closer;
    closer.callOnTimeout([&managers] {
        if (auto *form = qobject_cast<TOrviFavoritesForm *>(QApplication::activeModalWidget())) {
            ++managers;
            form->reject();
        } else if (auto *popup = qobject_cast<TOrviBookmarkForm *>(QApplication::activeModalWidget())) {
            popup->BtnNewFolder().click();
        }
    });
    closer.start(20);

    EXPECT_EQ(TOrviBookmarkForm::Execute(nullptr, FLive, 1, "页", "http://p/"), TOrviBookmarkForm::NewFolderResult);

    EXPECT_EQ(managers, 1);
    EXPECT_EQ(FLive.GetCount(), 3);
}

TEST_F(OrviFavoritesFormTest, ok_with_an_empty_name_and_address_adds_a_blank_bookmark_without_caption)
{
    TOrviBookmarkForm popup;
    popup.New(FLive, "http://p/", 1, "页");
    popup.EdtName().clear();
    popup.EdtUrl().clear();
    popup.ImgFolders().setCurrentIndex(2);

    popup.BtnOK().click();

    EXPECT_EQ(TreeText(FLive), "A\n  a1 http://a/1\nB\n   quillgrid://blank\nr http://r/\n");
}

namespace {

class FavoritesPageTest : public browsertest::TLocalPagesTest
{
protected:
    void TearDown() override
    {
        TLocalPagesTest::TearDown();
        OrviFavorites().Clear();
    }
};

} // namespace

TEST_F(FavoritesPageTest, the_address_typed_in_capitals_opens_the_manager_captioned_with_icon_4)
{
    Form->NavigateTyped("QUILLGRID://FAVORITES", datComm);

    ASSERT_TRUE(WaitFor([this] { return Form->Tabs().tabText(0) == "收藏夹管理"; }));
    ASSERT_TRUE(WaitFor([this] { return Form->TabImage(0) == 4; }));
    EXPECT_NE(Form->findChild<TOrviFavoritesForm *>(), nullptr);
    EXPECT_EQ(Pages.Count(), 0u);
}

TEST_F(FavoritesPageTest, the_menu_item_twice_leaves_one_tab)
{
    QAction *item = nullptr;
    for (QAction *action : Form->PmSettings().actions())
        if (action->text() == "收藏夹")
            item = action;
    ASSERT_NE(item, nullptr);

    item->trigger();
    item->trigger();

    EXPECT_EQ(Form->Tabs().count(), 1);
    EXPECT_EQ(Form->findChildren<TOrviFavoritesForm *>().size(), 1);
}

TEST_F(OrviFavoritesFormTest, the_menus_and_the_delete_key_work_on_what_is_chosen)
{
    TOrviFavoritesForm &form = Manager();
    const auto enabled = [](QMenu &AMenu) {
        QStringList texts;
        for (const QAction *action : AMenu.actions())
            texts << action->text() + (action->isEnabled() ? "+" : "-");
        return texts;
    };
    form.Folders().setCurrentItem(&Root());
    EXPECT_EQ(enabled(form.PmFolders()), QStringList({"新建收藏夹(&F)+", "修改收藏夹名称-", "删除(&D)-"}));
    form.Folders().setCurrentItem(&Folder(1));
    EXPECT_EQ(enabled(form.PmFolders()), QStringList({"新建收藏夹(&F)+", "修改收藏夹名称+", "删除(&D)+"}));

    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&form.Folders(), &del);

    EXPECT_EQ(FolderNames(Root()), QStringList{"A"});
    form.Folders().setCurrentItem(&Root());
    form.Favorites().setCurrentItem(form.Favorites().topLevelItem(0));
    QApplication::sendEvent(&form.Favorites(), &del);
    EXPECT_TRUE(FolderNames(Root()).isEmpty());
    EXPECT_EQ(TreeText(form.Copy()), "r http://r/\nn http://n/\n");
}
