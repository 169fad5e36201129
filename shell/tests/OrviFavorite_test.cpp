#include "OrviFavorite.h"

#include "QuillTest.h"

#include <JsonNode.h>
#include <OrviException.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace {

// Captions, addresses, icons and order of the whole tree, one line a node.
QString Outline(const TOrviFavorite &ANode, const QString &AIndent = QString())
{
    QString text;
    for (int index = 0; index < ANode.GetCount(); ++index) {
        const TOrviFavorite &item = *ANode.Item(index);
        text += QStringLiteral("%1%2|%3|%4|%5\n")
                    .arg(AIndent, item.Caption(), item.Url())
                    .arg(item.IconIndex())
                    .arg(item.GetIsFolder() ? "folder" : "bookmark");
        text += Outline(item, AIndent + "  ");
    }
    return text;
}

QByteArray ReadAll(const QString &AFileName)
{
    QFile file(AFileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OrviFavoriteTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FRoot.AddItem(" http://a.example/ ", "A", -1, 3);
        TOrviFavorite *work = FRoot.AddFolder("工作", -1);
        work->AddItem("http://b.example/", "B", -1, -1);
        work->AddFolder("空", -1);
        FRoot.AddItem("http://c.example/", "C", 0, 5);
        FNotices = 0;
    }

    QString FileName() const { return FDir.filePath("favorite.conf"); }

    QTemporaryDir FDir;
    int FNotices = 0;
    TOrviFavorite FRoot{TOrviFavorite::FolderIcon, [this](TOrviFavorite &) { ++FNotices; }};
};

} // namespace

TEST_F(OrviFavoriteTest, a_tree_saved_and_loaded_back_is_equal)
{
    FRoot.SaveToFile(FileName());
    TOrviFavorite loaded;

    loaded.LoadFromFile(FileName());

    EXPECT_EQ(Outline(loaded), Outline(FRoot));
    EXPECT_EQ(Outline(loaded), "C|http://c.example/|5|bookmark\n"
                               "A|http://a.example/|3|bookmark\n"
                               "工作||7|folder\n"
                               "  B|http://b.example/|-1|bookmark\n"
                               "  空||7|folder\n");
}

TEST_F(OrviFavoriteTest, a_root_without_items_writes_only_its_three_keys_as_utf8_without_a_mark)
{
    TOrviFavorite root;

    root.SaveToFile(FileName());

    EXPECT_EQ(ReadAll(FileName()), QByteArray(R"({"iconIndex":7,"url":"","caption":"网络书签"})"));
}

TEST_F(OrviFavoriteTest, the_roots_own_keys_are_not_read_back)
{
    QFile file(FileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"iconIndex":3,"url":"x","caption":"R","items":[{"url":"http://d/"},{"caption":"F","iconIndex":7}]})");
    file.close();
    TOrviFavorite root;

    root.LoadFromFile(FileName());

    EXPECT_EQ(root.Caption(), "网络书签");
    EXPECT_EQ(root.IconIndex(), 7);
    EXPECT_EQ(Outline(root), "|http://d/|0|bookmark\nF||7|folder\n");
}

TEST_F(OrviFavoriteTest, a_missing_empty_or_broken_file_gives_an_empty_tree)
{
    for (const QByteArray &text : {QByteArray(), QByteArray("{\"items\":["), QByteArray("[1]")}) {
        SCOPED_TRACE(text.toStdString());
        QFile file(FileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();

        FRoot.LoadFromFile(FileName());

        EXPECT_EQ(FRoot.GetCount(), 0);
    }
    FRoot.AddFolder("x", -1);
    FRoot.LoadFromFile(FDir.filePath("missing.conf"));
    EXPECT_EQ(FRoot.GetCount(), 0);
}

TEST_F(OrviFavoriteTest, a_write_that_cannot_reach_its_file_raises)
{
    FRoot.SaveToFile(FileName());

    EXPECT_THROW(FRoot.SaveToFile(FileName() + "/favorite.conf"), std::exception);
}

TEST_F(OrviFavoriteTest, folders_are_nodes_with_items_or_icon_7_without_an_address)
{
    TOrviFavorite root;
    TOrviFavorite *empty = root.AddFolder("f", -1);
    TOrviFavorite *seven = root.AddItem("http://x/", "b", -1, 7);
    TOrviFavorite *other = root.AddItem("", "c", -1, 2);

    EXPECT_TRUE(empty->GetIsFolder());
    EXPECT_FALSE(seven->GetIsFolder());
    EXPECT_FALSE(other->GetIsFolder());
    other->AddItem("http://y/", "y", -1, 1);
    EXPECT_TRUE(other->GetIsFolder());
}

TEST_F(OrviFavoriteTest, change_index_counts_negative_indexes_from_the_end)
{
    FRoot.Item(0)->ChangeIndex(-1);
    EXPECT_EQ(FRoot.Item(2)->Caption(), "C");

    FRoot.Item(2)->ChangeIndex(0);
    EXPECT_EQ(FRoot.Item(0)->Caption(), "C");

    FRoot.Item(0)->ChangeIndex(3);
    FRoot.Item(0)->ChangeIndex(-4);
    EXPECT_EQ(Outline(FRoot).left(1), "C");
}

TEST_F(OrviFavoriteTest, three_changes_inside_one_bracket_give_one_notice)
{
    FRoot.BeginUpdate();
    FRoot.AddFolder("1", -1);
    FRoot.Item(2)->AddItem("http://z/", "z", -1, 0);
    FRoot.Item(0)->SetCaption("CC");
    EXPECT_EQ(FNotices, 0);

    FRoot.Item(2)->EndUpdate();

    EXPECT_EQ(FNotices, 1);
    FRoot.Item(0)->SetCaption("CC");
    EXPECT_EQ(FNotices, 1);
}

TEST_F(OrviFavoriteTest, find_searches_from_the_last_item_depth_first)
{
    TOrviFavorite *inner = FRoot.Item(2)->AddItem("http://c.example/", "inner", -1, 0);

    EXPECT_EQ(FRoot.FindItem("http://c.example/"), inner);
    EXPECT_EQ(FRoot.FindItem(""), nullptr);

    FRoot.DeleleItem("http://c.example/");
    EXPECT_EQ(FRoot.FindItem("http://c.example/")->Caption(), "C");
}

TEST_F(OrviFavoriteTest, change_owner_moves_a_copy_and_refuses_a_move_into_itself)
{
    TOrviFavorite *work = FRoot.Item(2);
    TOrviFavorite *empty = work->Item(1);

    EXPECT_EQ(work->ChangeOwner(empty), work);
    EXPECT_EQ(work->ChangeOwner(&FRoot), work);

    TOrviFavorite *moved = FRoot.Item(0)->ChangeOwner(empty);
    EXPECT_EQ(moved->Owner(), empty);
    EXPECT_EQ(moved->Url(), "http://c.example/");
    EXPECT_EQ(FRoot.GetCount(), 2);
}

TEST_F(OrviFavoriteTest, assign_copies_the_items_and_enumerations_walk_depth_first)
{
    TOrviFavorite copy;
    copy.AddFolder("old", -1);

    copy.Assign(FRoot);

    EXPECT_EQ(Outline(copy), Outline(FRoot));
    std::vector<std::pair<QString, TOrviFavorite *>> bookmarks;
    copy.EnumBookmarks(bookmarks);
    QStringList captions;
    for (const auto &bookmark : bookmarks)
        captions << bookmark.first;
    EXPECT_EQ(captions, QStringList({"C", "A", "B"}));
    std::vector<TOrviFavorite *> folders;
    copy.EnumFolders(folders);
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0], &copy);
    EXPECT_EQ(folders[2]->Caption(), "空");
}
