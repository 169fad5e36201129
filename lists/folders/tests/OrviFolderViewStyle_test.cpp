// The folder page's style design mode against the local platform server:
// entering and leaving, the skin's properties, saving into the folder's
// record, and style files.

#include "FolderViewKit.h"
#include "GxTreeGrid.h"
#include "OrviFolderToolBar.h"
#include "OrviFolderViewForm.h"
#include "OrviNoPaintBgPanel.h"
#include "QuillTest.h"

#include <CommonDialogs.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>

namespace OrviFolderViewStyle_test {

using folderstest::TFolderViewTest;
using OrviFolderView::TOrviFolderStylePropSupport;

const QString StyleColumn = QStringLiteral("m_style_file_data");

class TFolderStyleTest : public TFolderViewTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, and the registration must be done before a test enters
        // design mode, where the property tree is created.
        TFolderViewTest::SetUp();
        // The property tree's class.
        RegisterFolderView();
    }
    // The page on folder ACaption, in style design mode.
    void Design(const QString &ACaption)
    {
        if (!FView)
            Open();
        // The folder is opened first, because design mode works on the style of the current
        // folder.
        FView->OpenCatalogNode(*Folder(ACaption), true);
        // The action is a toggle, so Design may only be called outside design mode. Called inside,
        // it would leave the mode instead.
        FView->actDesignStyle->trigger();
    }
    TOrviFolderStylePropSupport &Props() const { return *FView->StylePropSupport(); }
    // The style text of the folder's record on the server.
    QString StoredStyle(const QString &AFolderId) const
    {
        const plat::JsonPtr record = FServer.Get(QStringLiteral("/app/folder/") + AFolderId);
        const plat::JsonPtr master = record->Get(QStringLiteral("dataTableList"))->At(0);
        const plat::JsonPtr fields = master->Get(QStringLiteral("fieldList"));
        // The column names and the values of a row are parallel lists, so the index of the name
        // picks the value from the first row. The marker returned after the loop keeps a missing
        // column apart from a stored empty text.
        for (int i = 0; i < fields->Count(); ++i)
            if (fields->At(i)->AsString() == StyleColumn)
                return master->Get(QStringLiteral("valueList"))->At(0)->At(i)->AsString();
        return QStringLiteral("<none>");
    }
    // The last of at least AAtLeast side bar design switches the page sent, "leftBar|T" or "leftBar|F".
    QString LastBarDesign(std::size_t AAtLeast) const
    {
        const std::vector<TProxyMessage> sent = Got(FBrowser, orviMsg::BarDesignMode, AAtLeast);
        // Each text is a list of encoded lines, joined here for comparison. The check for an empty
        // list is needed because back() on an empty vector is undefined.
        return sent.empty() ? QString() : DecodeCopyDataLines(sent.back().Text()).join(u'|');
    }
    // The update-catalogue broadcasts sent, "type|templateName|catalogId".
    QStringList CatalogBroadcasts() const
    {
        QStringList texts;
        for (const TProxyMessage &message : Got(FBrowser, orviMsg::Broadcast, 1)) {
            // The message text is URL-encoded JSON and has to be decoded before it can be parsed.
            const plat::JsonPtr json = plat::TJsonNode::Parse(TOrviProtocol::UrlDecode(message.Text()));
            texts << json->GetString(QStringLiteral("type")) + u'|' + json->GetString(QStringLiteral("templateName"))
                         + u'|' + json->GetString(QStringLiteral("catalogId"));
        }
        return texts;
    }
    int ContentLeftPadding() const { return FView->pnlContent->layout()->contentsMargins().left(); }
    // The folder part with its tiles' padding on the left side.
    void WriteFolderPadding(int ALeft) const
    {
        // The part is read, changed and written back whole, so the other values keep what they
        // had. Setting a side by name works because the property gives the padding as an object,
        // not as the array used in saved styles.
        plat::JsonPtr folder = plat::TJsonNode::Parse(Props().GetPropertyValue(QStringLiteral("folder")).ToText());
        folder->Get(QStringLiteral("body"))->Get(QStringLiteral("padding"))->Set(QStringLiteral("left"),
                                                                                 plat::TJsonNode::Integer(ALeft));
        Props().SetPropertyValue(QStringLiteral("folder"), folder->AsJson(plat::TJsonForm::Compact));
    }

    QTemporaryDir FFiles;
};

} // namespace OrviFolderViewStyle_test

using namespace OrviFolderViewStyle_test;

TEST_F(TFolderStyleTest, entering_shows_the_property_tree_and_only_the_five_style_buttons)
{
    Design(QStringLiteral("B"));

    EXPECT_TRUE(FView->IsStyleDesign());
    EXPECT_TRUE(FView->pnlStyleConfig->isVisible());
    EXPECT_EQ(Buttons(), QStringList({QStringLiteral("退出设计"), QStringLiteral("导入样式"),
                                      QStringLiteral("导出样式"), QStringLiteral("使用上层样式"),
                                      QStringLiteral("保存样式")}));
    // The side bar belongs to the browser window, so the page has to tell it by message that
    // design mode has begun.
    EXPECT_EQ(LastBarDesign(1), QStringLiteral("leftBar|T"));
    EXPECT_GT(FView->treeGridStyleConfig->RowCount(), 3);
    // The menu is checked while it is open, so entries added on showing would be seen as well. In
    // design mode there must be none.
    FView->popupMenuFolder->popup(QPoint());
    EXPECT_TRUE(FView->popupMenuFolder->actions().isEmpty());
    FView->popupMenuFolder->hide();
}

TEST_F(TFolderStyleTest, the_properties_read_the_parts_and_ignore_other_names)
{
    Design(QStringLiteral("B"));
    QStringList events;
    // The handler is attached before the write, so an event raised for the unknown name would be
    // recorded. Such a name reads as null and its write is dropped silently.
    Props().OnPropChanged = [&events](TOrviFolderStylePropSupport &, const QString &AName, const TOrviVariant &) {
        events << AName;
    };

    const plat::JsonPtr folder = plat::TJsonNode::Parse(Props().GetPropertyValue(QStringLiteral("folder")).ToText());
    Props().SetPropertyValue(QStringLiteral("other"), QStringLiteral("{}"));

    ASSERT_TRUE(folder);
    EXPECT_TRUE(folder->Get(QStringLiteral("body"))->Get(QStringLiteral("padding"))->IsKind(plat::TJsonKind::Object));
    EXPECT_TRUE(Props().GetPropertyValue(QStringLiteral("other")).IsNull());
    EXPECT_TRUE(events.isEmpty());
}

TEST_F(TFolderStyleTest, a_written_toolbar_height_and_padding_show_at_once_and_leaving_restores_the_saved_skin)
{
    Design(QStringLiteral("B"));
    // The padding is remembered before the first write and the changes are made relative to it, so
    // the test does not depend on the folder's actual value.
    const int savedPadding = ContentLeftPadding();
    plat::JsonPtr toolbar = plat::TJsonNode::Parse(Props().GetPropertyValue(QStringLiteral("toolbar")).ToText());
    toolbar->Set(QStringLiteral("height"), plat::TJsonNode::Integer(60));

    Props().SetPropertyValue(QStringLiteral("toolbar"), toolbar->AsJson(plat::TJsonForm::Compact));
    WriteFolderPadding(savedPadding + 17);

    EXPECT_EQ(FView->pnlToolBar->minimumHeight(), 60);
    EXPECT_EQ(ContentLeftPadding(), savedPadding + 17);

    // Leaving through the same action without saving must undo both written parts: the toolbar
    // goes from 60 back to 40 and the padding loses the added 17.
    FView->actDesignStyle->trigger();

    EXPECT_FALSE(FView->IsStyleDesign());
    EXPECT_EQ(FView->pnlToolBar->minimumHeight(), 40);
    EXPECT_EQ(ContentLeftPadding(), savedPadding);
    EXPECT_FALSE(FView->pnlStyleConfig->isVisible());
    // Two switches are expected by now, on at entering and off at leaving, and the last one
    // counts.
    EXPECT_EQ(LastBarDesign(2), QStringLiteral("leftBar|F"));
    EXPECT_FALSE(Buttons().contains(QStringLiteral("保存样式")));
}

TEST_F(TFolderStyleTest, saving_a_style_equal_to_the_parents_stores_an_empty_object_and_leaves_design_mode)
{
    Design(QStringLiteral("B"));

    FView->actSaveStyle->trigger();

    // Nothing was changed, so every part still equals the inherited one and none is written. The
    // empty object is what makes B, id 111, go on following its parents.
    EXPECT_EQ(StoredStyle(QStringLiteral("111")), QStringLiteral("{}"));
    EXPECT_EQ(CatalogBroadcasts(), QStringList({QStringLiteral("updateCatalog|folder|111")}));
    EXPECT_FALSE(FView->IsStyleDesign());
    EXPECT_TRUE(FModal->Shown.isEmpty()) << FModal->Shown.join(u'\n').toStdString();
}

TEST_F(TFolderStyleTest, children_take_the_skin_their_parent_saved_and_the_parents_own_once_it_inherits)
{
    Design(QStringLiteral("A"));
    const int rootPadding = ContentLeftPadding();
    // A is the parent of B, so the 9 added here must show in B after the save although B's own
    // style is untouched.
    WriteFolderPadding(rootPadding + 9);
    FView->actSaveStyle->trigger();
    FView->OpenCatalogNode(*Folder("B"), true);
    const int childWithParentsStyle = ContentLeftPadding();

    // The save has left design mode, so the toggle inside Design enters it again.
    Design(QStringLiteral("A"));
    FView->actUseDefStyle->trigger();
    // Using the parent's style shows at once, before it is saved. B follows only after the save
    // below, when A stores an empty object and B inherits the root's part through it.
    EXPECT_EQ(ContentLeftPadding(), rootPadding);
    FView->actSaveStyle->trigger();
    FView->OpenCatalogNode(*Folder("B"), true);

    EXPECT_EQ(childWithParentsStyle, rootPadding + 9);
    EXPECT_EQ(ContentLeftPadding(), rootPadding);
    EXPECT_EQ(StoredStyle(QStringLiteral("11")), QStringLiteral("{}"));
}

TEST_F(TFolderStyleTest, a_failing_save_is_shown_and_keeps_design_mode)
{
    Design(QStringLiteral("B"));
    // The failure is switched on after entering, so that only the save meets it.
    FServer.Get(QStringLiteral("/_test/bizforms?failSave=1"));

    FView->actSaveStyle->trigger();

    // Design mode must survive the error, since leaving restores the saved skin and would throw
    // away the edits.
    EXPECT_TRUE(FView->IsStyleDesign());
    ASSERT_EQ(FModal->Shown.size(), 1);
    EXPECT_TRUE(FModal->Shown.first().contains(QStringLiteral("保存文件夹样式出错"))) << FModal->Shown.first().toStdString();
}

TEST_F(TFolderStyleTest, an_export_without_the_left_bar_is_refused_by_the_import)
{
    Design(QStringLiteral("B"));
    const QString file = FFiles.filePath(QStringLiteral("b.qgsd"));
    // Both answers are queued before the actions run, and the script has to stay alive until they
    // are done. Export and import get the same path, so the import reads exactly what was
    // exported.
    plat::TDialogScript dialogs;
    dialogs.AnswerFile(plat::TDialogKind::SaveFile, file);
    dialogs.AnswerFile(plat::TDialogKind::OpenFile, file);

    FView->actExportStyle->trigger();
    FView->actImportStyle->trigger();

    // Two requests show that the import did get as far as the file and was refused for its
    // contents.
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_EQ(dialogs.Requests()[0].DefaultExt, QStringLiteral("qgsd"));
    EXPECT_EQ(dialogs.Requests()[0].Filter, QStringLiteral("样式文件(*.qgsd)|*.qgsd|所有文件 (*.*)|*.*"));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("leftBar"));
    ASSERT_EQ(FModal->Shown.size(), 1);
    EXPECT_TRUE(FModal->Shown.first().contains(QStringLiteral("导入文件内容不正确: 缺少leftBar根节点!")));
}

TEST_F(TFolderStyleTest, style_files_that_are_no_json_or_empty_are_refused_and_a_good_one_applies_at_once)
{
    Design(QStringLiteral("B"));
    const auto write = [this](const char *AName, const QByteArray &ABytes) {
        const QString path = FFiles.filePath(QString::fromLatin1(AName));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(ABytes);
        // The file is closed when the local QFile goes out of scope, so its bytes are on disk
        // before the import opens it.
        return path;
    };
    const QString broken = write("broken.qgsd", "{not json");
    const QString empty = write("empty.qgsd", "");
    // An empty leftBar object is enough to be accepted, since the member only has to be present.
    // The array form of the padding is allowed in files, and its first number, 31, is the left
    // side.
    const QString good = write("good.qgsd", R"({"leftBar":{},"folder":{"body":{"padding":[31,0,0,0]}}})");
    plat::TDialogScript dialogs;
    for (const QString &file : {broken, empty, good})
        dialogs.AnswerFile(plat::TDialogKind::OpenFile, file);

    for (int i = 0; i < 3; ++i)
        FView->actImportStyle->trigger();

    // Three imports give two messages, because the good file is taken without one. An empty file
    // gets its own message with its path and is not reported as bad JSON.
    ASSERT_EQ(FModal->Shown.size(), 2) << FModal->Shown.join(u'\n').toStdString();
    EXPECT_TRUE(FModal->Shown[0].contains(QStringLiteral("导入文件内容不是正确的Json格式!")));
    EXPECT_TRUE(FModal->Shown[1].contains(empty + QStringLiteral("为空文件"))) << FModal->Shown[1].toStdString();
    EXPECT_EQ(ContentLeftPadding(), 31);
}

TEST_F(TFolderStyleTest, the_property_tree_starts_from_the_style_in_the_folders_record)
{
    Design(QStringLiteral("销售"));

    const plat::JsonPtr leftBar =
        plat::TJsonNode::Parse(Props().GetPropertyValue(QStringLiteral("leftBar")).ToText());

    // The style comes from the record of the folder 销售 itself and not from defaults, and its
    // colour must come through as the same hex text.
    ASSERT_TRUE(leftBar);
    EXPECT_EQ(leftBar->Get(QStringLiteral("splitter"))->GetInteger(QStringLiteral("width")), 4);
    EXPECT_EQ(leftBar->Get(QStringLiteral("tree"))->Get(QStringLiteral("body"))->GetString(
                  QStringLiteral("background-color")),
              QStringLiteral("#2E8B57"));
}
