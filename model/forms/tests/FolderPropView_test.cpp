#include "FolderPropView.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "OrviCatalogSelectView.h"
#include "ColorSelectView.h"
#include "ImageSelectView.h"
#include "OrviCellColorEdit.h"
#include "OrviFolderIconInfo.h"
#include "OrviFolderSkin.h"
#include "OrviRangeForm.h"
#include "OrviSheetInfo.h"
#include "TreeDataListSelectView.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace FolderPropView_test {

using namespace designtemplatetest;

// The folder records of the local platform server's catalogue ("folder":
// 1 根目录 holding 11 A (holding 111 B) and 12 C), opened as the registry
// opens them, with messages recorded and broadcasts caught by the page.
class TFolderPropViewTest : public TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        RegisterFolderPropView();
        // The tree picker shows its nodes in a data grid.
        RegisterSheetInfoKinds();
    }
    void TearDown() override
    {
        FView.reset();
        TDesignerTestBed::TearDown();
    }
    TFolderPropView &OpenFolder(const QString &AId)
    {
        FView = Open<TFolderPropView>(QStringLiteral("/app/folder/") + AId);
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        FView->SetOwnerBizView(&FManager);
        FServer.Reset();
        return *FView;
    }
    // The committed master table's "fieldList" and its one row.
    plat::JsonPtr CommittedMaster() const
    {
        const QList<plat::JsonPtr> posts = Posts();
        if (posts.isEmpty())
            return plat::JsonPtr();
        for (const plat::JsonPtr &part : posts.last()->Get("parts")->Elements())
            if (part->GetString("name") == u"formJson")
                return plat::TJsonNode::Parse(part->GetString("text"))->Get("dataTableList")->At(0);
        return plat::JsonPtr();
    }
    // The committed row's value of that column.
    static plat::JsonPtr Value(const plat::JsonPtr &AMaster, const char *AColumn)
    {
        const std::vector<plat::JsonPtr> &fields = AMaster->Get("fieldList")->Elements();
        const plat::JsonPtr row = AMaster->Get("updatedRecList")->At(0);
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (row && fields[i]->AsString() == QLatin1String(AColumn))
                return row->At(int(i));
        return plat::TJsonNode::String(QStringLiteral("(no column)"));
    }
    // The catalogue updates sent, as their catalogue ids.
    QStringList UpdatedCatalogs(std::size_t AAtLeast) const
    {
        QStringList ids;
        for (const QString &broadcast : Broadcasts(AAtLeast))
            if (broadcast.startsWith(QStringLiteral("updateCatalog|folder|")))
                ids << broadcast.section(u'|', 3, 3);
        return ids;
    }

    // Folder 12 opened after its node got the keys of AKeysJson.
    TFolderPropView &OpenFolderWith(const QString &AKeysJson)
    {
        FServer.Get(QStringLiteral("/_test/folders?setKeys=12&keys=") + TOrviProtocol::ParamEncode(AKeysJson));
        return OpenFolder(QStringLiteral("12"));
    }

    TRecordingManager FManager;
    std::unique_ptr<TFolderPropView> FView;
};

TEST_F(TFolderPropViewTest, an_existing_folder_shows_its_record)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    EXPECT_EQ(view.GetCaption(), QStringLiteral("文件夹设置"));
    EXPECT_EQ(view.GetFormViewClassID(), QStringLiteral("folderPropView"));
    EXPECT_EQ(view.TemplateName(), QStringLiteral("folder"));
    EXPECT_EQ(view.ID(), QStringLiteral("12"));
    EXPECT_EQ(view.ParentID(), QStringLiteral("1"));
    EXPECT_EQ(view.edtParent->text(), QStringLiteral("根目录"));
    EXPECT_EQ(view.edtName->text(), QStringLiteral("C"));
    EXPECT_EQ(view.lblTileName->text(), QStringLiteral("C"));
    EXPECT_EQ(view.cbbSeq->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(view.chkShowInNavi->isChecked());
    EXPECT_EQ(view.cbbNaviAction->currentText(), QStringLiteral("打开默认导航"));
    EXPECT_EQ(view.cbbAppLayout->currentText(), QStringLiteral("列表"));
    EXPECT_EQ(view.cbbColorType->currentText(), QStringLiteral("默认颜色"));
    EXPECT_TRUE(view.IconInfo().NotActive().UseParentBgColor());
    EXPECT_EQ(view.IconInfo().NotActive().BgColor(), TOrviFolderDefSkin::GetDefFolderItemColor());
    EXPECT_FALSE(view.pnlCollaboration->isHidden());
    EXPECT_FALSE(view.btnOK->isHidden());
    EXPECT_TRUE(view.btnOK->isEnabled());
    EXPECT_EQ(view.GetWidth(), 480);
    EXPECT_FALSE(view.GetIsChanged());
}

TEST_F(TFolderPropViewTest, a_new_folder_takes_its_parent_from_the_address_and_the_defaults)
{
    FView = Open<TFolderPropView>(QStringLiteral("/app/folder/new?m_parentId=12"));
    TFolderPropView &view = *FView;

    EXPECT_TRUE(view.IsNew());
    EXPECT_EQ(view.ParentID(), QStringLiteral("12"));
    EXPECT_EQ(view.edtParent->text(), QStringLiteral("C"));
    EXPECT_EQ(view.ImageIndex(), 0);
    EXPECT_TRUE(view.chkShowInNavi->isChecked());
    EXPECT_EQ(view.cbbAppLayout->currentText(), QStringLiteral("列表"));
}

TEST_F(TFolderPropViewTest, a_new_folder_without_initial_values_names_an_unknown_parent)
{
    FView = Open<TFolderPropView>(QStringLiteral("/app/folder/new"));

    EXPECT_EQ(FView->ParentID(), QString());
    EXPECT_EQ(FView->edtParent->text(), QStringLiteral("未找到名称(内部ID:)"));
}

TEST_F(TFolderPropViewTest, an_empty_name_is_refused_with_the_name_focused_and_nothing_posted)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.show();
    view.edtName->setText(QStringLiteral("  "));

    EXPECT_FALSE(view.DoSave(false));

    EXPECT_EQ(FShown, QStringList{QStringLiteral("提示|显示名称不能为空, 请检查")});
    EXPECT_TRUE(view.edtName->hasFocus() || QApplication::focusWidget() == nullptr);
    EXPECT_TRUE(Posts().isEmpty());
    view.hide();
}

TEST_F(TFolderPropViewTest, saving_writes_the_record_columns_in_order_and_a_rename_updates_the_folder_itself)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.edtName->setText(QStringLiteral(" 客服 "));

    ASSERT_TRUE(view.DoSave(false));

    const plat::JsonPtr master = CommittedMaster();
    ASSERT_TRUE(master);
    EXPECT_EQ(master->GetString("tableCaption"), QStringLiteral("folder"));
    EXPECT_EQ(master->Get("fieldList")->AsJson(),
              QStringLiteral(R"(["orviId","m_id","m_parentId","m_style_file_data","m_icon_info","m_seq",)"
                             R"("m_dont_show_in_catalog","m_catalog_href","m_caption","m_shortcutKey",)"
                             R"("m_image_index","m_only_developer_visible","m_app_config","orviLocked"])"))
        << "the form table's own id and lock columns around the record's";
    ASSERT_EQ(master->Get("updatedRecList")->Elements().size(), 1u);
    EXPECT_EQ(Value(master, "m_id")->AsString(), QStringLiteral("12"));
    EXPECT_EQ(Value(master, "m_parentId")->AsString(), QStringLiteral("1"));
    EXPECT_EQ(Value(master, "m_seq")->AsInteger(), 3);
    EXPECT_EQ(Value(master, "m_caption")->AsString(), QStringLiteral("客服"));
    EXPECT_EQ(Value(master, "m_dont_show_in_catalog")->AsJson(), QStringLiteral("false"));
    EXPECT_EQ(Value(master, "m_catalog_href")->AsString(),
              QStringLiteral(R"({"caption":"","action":"naviForm","target":""})"));
    EXPECT_EQ(Value(master, "m_app_config")->AsJson(), QStringLiteral(R"({"viewStyle":"list"})"));
    EXPECT_EQ(UpdatedCatalogs(1), QStringList{QStringLiteral("12")});
    EXPECT_EQ(FManager.Saved, QStringList{QStringLiteral("folder|12|1")});
    EXPECT_EQ(FServer.Get(QStringLiteral("/app/folder/12"))->Get("dataTableList")->At(0)->Get("valueList")
                  ->At(0)->At(2)->AsString(),
              QStringLiteral("客服"));
}

TEST_F(TFolderPropViewTest, a_new_order_number_updates_the_parent)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.cbbSeq->setEditText(QStringLiteral("5"));

    ASSERT_TRUE(view.DoSave(false));

    EXPECT_EQ(UpdatedCatalogs(1), QStringList{QStringLiteral("1")});
}

TEST_F(TFolderPropViewTest, the_parent_picker_leaves_out_the_folder_and_its_subtree_and_a_new_parent_updates_both)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("11"));

    view.ChooseParent();

    TOrviCatalogSelectView *picker = view.FolderTreeView();
    ASSERT_NE(picker, nullptr);
    QString caption;
    EXPECT_FALSE(picker->GetCatalogCaption(QStringLiteral("11"), caption));
    EXPECT_FALSE(picker->GetCatalogCaption(QStringLiteral("111"), caption));
    EXPECT_TRUE(picker->GetCatalogCaption(QStringLiteral("12"), caption));
    picker->OnSelectNode(QStringLiteral("C"), QStringLiteral("12"));
    picker->hide();
    EXPECT_EQ(view.edtParent->text(), QStringLiteral("C"));
    EXPECT_TRUE(view.GetIsChanged());
    FServer.Reset();

    ASSERT_TRUE(view.DoSave(false));

    EXPECT_EQ(UpdatedCatalogs(2), (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
}

TEST_F(TFolderPropViewTest, a_colour_from_the_colour_list_is_written_opaque)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.cbbColorType->setCurrentIndex(1);
    view.edtColor->SetColor(0x0000FF);
    view.edtColor->OnChange();

    ASSERT_TRUE(view.DoSave(false));

    EXPECT_EQ(Value(CommittedMaster(), "m_icon_info")->AsString(),
              QStringLiteral(R"({"notActive":{"background-color":"#FFFF0000","useParentColor":false}})"));
}

TEST_F(TFolderPropViewTest, without_any_right_the_dialog_is_read_only_and_ok_disabled)
{
    FServer.Get(QStringLiteral("/_test/folders?recordRights=query"));

    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    EXPECT_FALSE(view.pnlProperties->isEnabled());
    EXPECT_FALSE(view.btnOK->isEnabled());
    EXPECT_TRUE(view.pnlCollaboration->isHidden());
    EXPECT_TRUE(view.chkDeveloperOnly->isHidden());
}

TEST_F(TFolderPropViewTest, access_rights_without_update_or_create_remove_the_properties_panel)
{
    FServer.Get(QStringLiteral("/_test/folders?recordRights=query,createACL"));

    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    EXPECT_TRUE(view.pnlProperties->isHidden());
    EXPECT_FALSE(view.pnlCollaboration->isHidden());
    EXPECT_TRUE(view.btnOK->isEnabled());
    EXPECT_EQ(view.GetHeight(), 479 - 120);
}

TEST_F(TFolderPropViewTest, rights_without_access_control_remove_the_collaboration_panel)
{
    FServer.Get(QStringLiteral("/_test/folders?recordRights=update"));

    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    EXPECT_TRUE(view.pnlCollaboration->isHidden());
    EXPECT_TRUE(view.chkDeveloperOnly->isHidden());
    EXPECT_TRUE(view.pnlProperties->isEnabled());
    EXPECT_TRUE(view.btnOK->isEnabled());
}

TEST_F(TFolderPropViewTest, a_file_box_folder_hides_colour_picture_and_developer_box_and_has_no_page_layout)
{
    FServer.Get(QStringLiteral("/_test/folders?recordClass=fileBoxTree&recordRights=update"));

    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    EXPECT_EQ(view.TemplateName(), QStringLiteral("fileBoxTree"));
    EXPECT_TRUE(view.cbbColorType->isHidden());
    EXPECT_TRUE(view.edtColor->isHidden());
    EXPECT_FALSE(view.imgPicture->isEnabled());
    EXPECT_TRUE(view.chkDeveloperOnly->isHidden());
    EXPECT_TRUE(view.pnlPageLayout->isHidden());
    EXPECT_GT(view.GetHeight(), 120 + 85) << "the properties and navigation panels stay";
    EXPECT_LT(view.GetHeight(), 479 - 69) << "the page layout and collaboration panels go";
    EXPECT_FALSE(view.lblCreator->isHidden());
    EXPECT_EQ(view.lblCreator->text(), QStringLiteral("创建者:admin  拥有者:admin"));
    EXPECT_EQ(view.GetWidth(), 723);

    view.ChooseParent();

    EXPECT_EQ(FShown, QStringList{QStringLiteral("警告|当前版本文件系统暂不支持移动文件夹功能!")});
    EXPECT_EQ(view.FolderTreeView(), nullptr);
}

TEST_F(TFolderPropViewTest, a_record_that_cannot_be_shown_fails_to_open_with_its_reason)
{
    const std::pair<const char *, QString> cases[] = {
        {"noCaption", QStringLiteral("字段[m_caption]未找到，请联系开发人员!")},
        {"noRow", QStringLiteral("数据表[tableDefine0]没有数据")},
    };
    for (const auto &[variant, reason] : cases) {
        SCOPED_TRACE(variant);
        FServer.Get(QStringLiteral("/_test/folders?recordVariant=") + QString::fromLatin1(variant));

        FView = Open<TFolderPropView>(QStringLiteral("/app/folder/12"));

        EXPECT_TRUE(OpenErrorText().contains(reason)) << OpenErrorText().toStdString();
    }
}

TEST_F(TFolderPropViewTest, a_saved_new_folder_updates_its_parent_and_tells_its_opener)
{
    FView = Open<TFolderPropView>(QStringLiteral("/app/folder/new?m_parentId=12"));
    FView->SetOwnerBizView(&FManager);
    FServer.Reset();
    FView->edtName->setText(QStringLiteral("新建"));

    ASSERT_TRUE(FView->DoSave(false));

    EXPECT_EQ(UpdatedCatalogs(1), QStringList{QStringLiteral("12")});
    const QString formId = FView->Form().FormID();
    EXPECT_FALSE(TOrviForm::IsNewForm(formId));
    EXPECT_EQ(FManager.Saved, QStringList{QStringLiteral("folder|%1|12").arg(formId)});
    const plat::JsonPtr record = FServer.Get(QStringLiteral("/app/folder/") + formId);
    EXPECT_EQ(record->Get("dataTableList")->At(0)->Get("valueList")->At(0)->At(2)->AsString(), QStringLiteral("新建"));
    EXPECT_EQ(record->Get("dataTableList")->At(0)->Get("valueList")->At(0)->At(1)->AsString(), QStringLiteral("12"));
}

TEST_F(TFolderPropViewTest, the_navigation_link_shows_its_action_word)
{
    const std::pair<const char *, QString> cases[] = {
        {R"({"caption":"销","action":"naviForm","target":"t"})", QStringLiteral("打开默认导航")},
        {R"({"caption":"销","action":"other","target":"t"})", QStringLiteral("打开默认导航")},
        {R"({"caption":"销","action":"formList","target":"t"})", QStringLiteral("打开文件夹")},
        {R"({"caption":"销","action":"auto","target":"t"})", QStringLiteral("自动")},
    };
    for (const auto &[href, shown] : cases) {
        SCOPED_TRACE(href);
        const plat::JsonPtr keys = plat::TJsonNode::Object();
        keys->SetString(QStringLiteral("catalogHref"), QString::fromUtf8(href));

        TFolderPropView &view = OpenFolderWith(keys->AsJson());

        EXPECT_EQ(view.cbbNaviAction->currentText(), shown);
        EXPECT_EQ(view.edtNaviCaption->text(), QStringLiteral("销"));
        EXPECT_EQ(view.edtNaviTarget->text(), QStringLiteral("t"));
        EXPECT_EQ(view.edtNaviTarget->isEnabled(), shown == u"打开文件夹");
    }
}

TEST_F(TFolderPropViewTest, an_empty_link_gives_empty_texts_and_a_hidden_node_unticks_the_box)
{
    TFolderPropView &view = OpenFolderWith(QStringLiteral(R"({"catalogHref": ""})"));
    EXPECT_EQ(view.edtNaviCaption->text(), QString());
    EXPECT_EQ(view.cbbNaviAction->currentText(), QStringLiteral("打开默认导航"));

    TFolderPropView &hidden = OpenFolderWith(QStringLiteral(R"({"dontShowInCatalog": true})"));
    EXPECT_FALSE(hidden.chkShowInNavi->isChecked());
    EXPECT_FALSE(hidden.edtNaviCaption->isEnabled());
    EXPECT_FALSE(hidden.cbbNaviAction->isEnabled());
}

TEST_F(TFolderPropViewTest, the_page_layout_reads_icons_and_anything_else_as_a_list)
{
    EXPECT_EQ(OpenFolderWith(QStringLiteral(R"({"appConfig": {"viewStyle": "icons"}})")).cbbAppLayout->currentText(),
              QStringLiteral("图标"));
    EXPECT_EQ(OpenFolderWith(QStringLiteral(R"({"appConfig": null})")).cbbAppLayout->currentText(),
              QStringLiteral("列表"));
}

TEST_F(TFolderPropViewTest, icon_settings_read_their_colour_without_alpha_and_bad_text_as_the_skins_colour)
{
    TFolderPropView &view = OpenFolderWith(
        QStringLiteral(R"({"iconInfo": "{\"notActive\": {\"background-color\": \"#80FF0000\", \"useParentColor\": false}}"})"));
    EXPECT_EQ(view.cbbColorType->currentText(), QStringLiteral("指定颜色"));
    EXPECT_FALSE(view.edtColor->isHidden());
    EXPECT_EQ(view.IconInfo().NotActive().BgColor(), plat::TColor(0x0000FF));

    TFolderPropView &bad = OpenFolderWith(QStringLiteral(R"({"iconInfo": "x"})"));
    EXPECT_EQ(bad.cbbColorType->currentText(), QStringLiteral("默认颜色"));
    EXPECT_TRUE(bad.IconInfo().NotActive().UseParentBgColor());
    EXPECT_EQ(bad.IconInfo().NotActive().BgColor(), TOrviFolderDefSkin::GetDefFolderItemColor());
}

TEST_F(TFolderPropViewTest, an_empty_order_number_is_saved_as_zero)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.cbbSeq->setEditText(QString());

    ASSERT_TRUE(view.DoSave(false));

    EXPECT_EQ(view.cbbSeq->currentText(), QStringLiteral("0"));
    EXPECT_EQ(Value(CommittedMaster(), "m_seq")->AsInteger(), 0);
}

TEST_F(TFolderPropViewTest, the_tile_opens_the_colour_dialog_and_the_picture_the_picture_picker)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    view.cbbColorType->setCurrentIndex(1);
    SetShowModalForm([](QDialog &AForm) {
        dynamic_cast<TOrviColorDlg &>(AForm).SetSelectedColor(0x0000FF);
        return int(mrOk);
    });

    view.TileClick();
    view.PictureClick();

    EXPECT_EQ(view.edtColor->Color(), plat::TColor(0x0000FF));
    EXPECT_EQ(view.IconInfo().NotActive().BgColor(), plat::TColor(0x0000FF));

    ASSERT_NE(view.ImageView(), nullptr);
    EXPECT_TRUE(view.ImageView()->isVisible());
    view.ImageView()->hide();
    EXPECT_TRUE(view.GetIsChanged());
}

// The demo application's folder 销售 (id "13"), as `make run` has it.
class TFolderPropViewDemoTest : public TDesignerTestBed
{
protected:
    TFolderPropViewDemoTest() : TDesignerTestBed(quilltest::TServerData::Demo) {}
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        RegisterFolderPropView();
    }
    QStringList NavigationFolders() const
    {
        QStringList captions;
        const plat::JsonPtr page = FServer.Get(QStringLiteral("/app/catalog"));
        for (const plat::JsonPtr &folder : page->Get("treeDataList")->Get("subCatalogList")->Elements())
            captions << folder->GetString("caption");
        return captions;
    }
};

TEST_F(TFolderPropViewDemoTest, the_sales_folder_shows_its_picture_and_tile_and_a_new_name_reaches_the_navigation)
{
    const std::unique_ptr<TFolderPropView> view = Open<TFolderPropView>(QStringLiteral("/app/folder/13"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    EXPECT_EQ(view->edtName->text(), QStringLiteral("销售"));
    EXPECT_EQ(view->ImageIndex(), 12);
    EXPECT_EQ(view->cbbColorType->currentText(), QStringLiteral("指定颜色"));
    EXPECT_EQ(view->IconInfo().NotActive().BgColor(), plat::TColor(0x669E2E));

    view->edtName->setText(QStringLiteral("销售部"));
    ASSERT_TRUE(view->DoSave(false));

    EXPECT_TRUE(NavigationFolders().contains(QStringLiteral("销售部"))) << NavigationFolders().join(u',').toStdString();
}

TEST_F(TFolderPropViewTest, a_template_without_tree_keys_refuses_the_save)
{
    const std::pair<const char *, QString> cases[] = {
        {"noTreeKey", QStringLiteral("提示|文件夹的ID指标数据项为空, 请联系开发人员检查")},
        {"noTreeParentKey", QStringLiteral("提示|文件夹的树父ID指标数据项为空, 请联系开发人员检查")},
    };
    for (const auto &[variant, shown] : cases) {
        SCOPED_TRACE(variant);
        FServer.Get(QStringLiteral("/_test/folders?recordVariant=") + QString::fromLatin1(variant));
        TFolderPropView &view = OpenFolder(QStringLiteral("12"));
        FShown.clear();

        EXPECT_FALSE(view.DoSave(false));

        EXPECT_EQ(FShown, QStringList{shown});
        EXPECT_TRUE(Posts().isEmpty());
    }
}

TEST_F(TFolderPropViewTest, a_catalogue_that_fails_to_load_disables_the_parent_edit_and_says_why)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    FServer.Get(QStringLiteral("/_test/folders?answer=text"));

    view.ChooseParent();

    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(FShown[0].startsWith(QStringLiteral("提示|加载文件目录列表出错:"))) << FShown[0].toStdString();
    EXPECT_FALSE(view.edtParent->isEnabled());
    EXPECT_EQ(view.FolderTreeView(), nullptr);
}

TEST_F(TFolderPropViewTest, with_access_rights_the_access_lists_changes_go_as_a_second_table)
{
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));

    ASSERT_TRUE(view.DoSave(false));

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    QString commit;
    for (const plat::JsonPtr &part : posts[0]->Get("parts")->Elements())
        if (part->GetString("name") == u"formJson")
            commit = part->GetString("text");
    const plat::JsonPtr tables = plat::TJsonNode::Parse(commit)->Get("dataTableList");
    ASSERT_EQ(tables->Count(), 2);
    EXPECT_EQ(tables->At(1)->GetString("tableCaption"), QStringLiteral("访问控制列表"));
}

TEST_F(TFolderPropViewTest, a_parent_key_bound_to_a_tree_picks_the_parent_there_but_never_the_folder_itself)
{
    FServer.Get(QStringLiteral("/_test/folders?recordVariant=treeSpec"));
    TFolderPropView &view = OpenFolder(QStringLiteral("12"));
    QString ticked;
    SetShowModalForm([&](QDialog &AForm) {
        auto *tree = dynamic_cast<TTreeDataListSelectView *>(&AForm);
        if (!tree)
            return Answer(AForm);
        tree->SetDefValue(ticked);
        return int(mrOk);
    });

    ticked = QStringLiteral("C");
    view.ChooseParent();
    EXPECT_EQ(FShown, QStringList{QStringLiteral("警告|父节点不能为当前节点，请检查！!")});
    EXPECT_EQ(view.ParentID(), QStringLiteral("1"));

    ticked = QStringLiteral("A");
    view.ChooseParent();
    EXPECT_EQ(view.ParentID(), QStringLiteral("11"));
    EXPECT_EQ(view.edtParent->text(), QStringLiteral("A"));
    EXPECT_EQ(view.FolderTreeView(), nullptr) << "the catalogue picker is not used";
}

} // namespace FolderPropView_test
