// The shape form designer opened from the local platform server's designer
// page: new and system templates, the palette and control tree, the checks
// before a save and the posted style file.
#include "ShapeFormDesignView.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "../../../net/views/tests/ShapeFormTestParts.h"
#include "OrviDrawPanel.h"
#include "OrviControlIntfs.h"
#include "OrviImage.h"
#include "OrviPtysRegister.h"
#include "OrviShapeControl.h"
#include "OrviShapeFormClientEventAnalyser.h"
#include "OrviShapeFormView.h"
#include "OrviShapeManager.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviUserTemplate.h"

#include <QtTest/QTest>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

const char *const ShapeTemplateExtra = R"({"templateCode":"TX","initValueList":{"catalogCaption":"销售","catalogId":"12"},
    "tableMapList":[{"name":"tableDefine0","tableCaption":"主表","fillDirection":0,"fieldMapList":[
        {"caption":"编号","name":"f1","type":0,"col":1,"row":1}]}]})";

class TShapeFormDesignViewTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        netviewstest::RegisterShapeFormLibraries();
        TDesignerTestBed::SetUp();
        RegisterShapeFormDesignView();
    }
    void TearDown() override
    {
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        TDesignerTestBed::TearDown();
    }

    std::unique_ptr<TShapeFormDesignView> OpenNew(const QString &AName, const QString &ACaption = QString())
    {
        QString extra = QString::fromUtf8(ShapeTemplateExtra);
        if (!ACaption.isEmpty())
            extra.replace(QStringLiteral(R"("templateCode")"), QStringLiteral(R"("caption":"%1","templateCode")").arg(ACaption));
        const QString path = QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(AName)) + u'?' +
                             Param(QStringLiteral("type"), TShapeFormDesignView::ContentType()) +
                             QStringLiteral("&new=1&") + Param(QStringLiteral("extra"), extra);
        auto view = Open<TShapeFormDesignView>(path);
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        FServer.Reset();
        return view;
    }
    static QStringList TreeTexts(const QTreeWidget &ATree)
    {
        QStringList texts;
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&ATree)); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    static bool IsVisible(const TShapeFormDesignView &AView, const QString &ACaption)
    {
        for (QAction *action : AView.ToolBar()->actions()) {
            auto *button = qobject_cast<QToolButton *>(AView.ToolBar()->widgetForAction(action));
            const QString text = button ? button->text() : action->text();
            if (text == ACaption)
                return action->isVisible();
        }
        ADD_FAILURE() << ACaption.toStdString();
        return false;
    }
    static QString PostedStylePart(const plat::JsonPtr &ARequest)
    {
        for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
            if (part->GetString(QStringLiteral("name")) == u"file")
                return part->GetString(QStringLiteral("filename")) + u'|' + part->GetString(QStringLiteral("type"));
        return QString();
    }
};

TEST_F(TShapeFormDesignViewTest, a_new_ordinary_template_opens_as_an_empty_unchanged_form_named_after_it)
{
    const auto view = OpenNew(QStringLiteral("图形新单"), QStringLiteral("图形新单据"));

    OrviShapeControl::TOrviShapeControl *scene = view->DrawPanel()->ShapeControl();
    EXPECT_EQ(scene->FormClass(), QStringLiteral("图形新单"));
    EXPECT_EQ(scene->Caption(), QStringLiteral("图形新单据"));
    EXPECT_EQ(TreeTexts(*view->ControlTree()), QStringList{QStringLiteral("图形新单据")});
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("模板信息")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("还原配置")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, login_without_a_style_file_opens_the_built_in_login_page)
{
    const auto view = OpenNew(QStringLiteral("login"));

    EXPECT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("passwordBox")));
    EXPECT_GT(view->ControlTree()->topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("还原配置")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("模板信息")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, the_palette_offers_the_thirteen_control_classes_in_registration_order)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));

    QStringList registered;
    TOrviPtyEditorsRegister::EditorsManager()->EnumClasses([&registered](TOrviClassInfo *AInfo) {
        const TGxShapeClass *shapeClass = AInfo->ShapeClass()->ShapeClass;
        if (shapeClass && TOrviShapePersistor::GetShapeRegisterId(shapeClass) >= 0)
            registered.prepend(AInfo->Describe());
    });

    QStringList offered;
    QSet<int> indexes;
    for (int i = 0; i < view->Palette()->topLevelItemCount(); ++i) {
        offered << view->Palette()->topLevelItem(i)->text(0);
        indexes << view->Palette()->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    }
    EXPECT_EQ(offered, registered);
    EXPECT_EQ(indexes.size(), TOrviShapePersistor::PaletteCount());
    EXPECT_FALSE(offered.contains(TOrviPtyEditorsRegister::EditorsManager()->GetRegClassCaption(
        &OrviControlPropertyClass<TOrviImage>())));
}

TEST_F(TShapeFormDesignViewTest, a_palette_double_click_adds_the_control_and_selects_its_node)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    QTreeWidgetItem *label = view->Palette()->topLevelItem(6);

    Q_EMIT view->Palette()->itemDoubleClicked(label, 0);

    ASSERT_NE(view->SelectShape(), nullptr);
    EXPECT_EQ(view->SelectShape()->GetCtrlClassName(), QStringLiteral("OrviLabel"));
    EXPECT_EQ(view->ControlTree()->currentItem()->text(0), view->SelectShape()->GetName());
    EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 1);
    EXPECT_TRUE(view->GetIsChanged());
}

TEST_F(TShapeFormDesignViewTest, delete_in_the_tree_removes_the_control_but_never_the_root)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    view->AddPaletteControl(0);
    QTest::keyClick(view->ControlTree(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 1);

    QTest::keyClick(view->ControlTree(), Qt::Key_Delete);

    EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(view->SelectShape(), nullptr);
    view->DeleteSelectedNode();
    EXPECT_EQ(TreeTexts(*view->ControlTree()).size(), 1);
}

TEST_F(TShapeFormDesignViewTest, saving_posts_the_document_as_the_style_file_and_captions_the_form)
{
    const auto view = OpenNew(QStringLiteral("图形新单"), QStringLiteral("别名"));
    view->AddPaletteControl(6);

    ASSERT_TRUE(view->Save());

    ASSERT_EQ(Posts().size(), 1);
    EXPECT_EQ(PostedStylePart(Posts()[0]), QStringLiteral("图形新单.xml|application/x-orvi-style-shapeform+json"));
    EXPECT_EQ(view->DrawPanel()->ShapeControl()->Caption(), QStringLiteral("图形新单"));
    EXPECT_EQ(view->TemplateForm()->FormViewClassID, QStringLiteral("shapeFormView"));
    EXPECT_EQ(view->TemplateForm()->CreatorViewClassId(), QStringLiteral("shapeFormDesignView"));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, a_style_file_of_ten_mebibytes_saves_and_one_byte_more_does_not)
{
    constexpr qsizetype Limit = 10485760;
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *label = view->AddPaletteControl(6);
    label->SetCaption(QStringLiteral("x"));
    const qsizetype base = view->ShapeDesign().AsJson().toUtf8().size() - 1;

    label->SetCaption(QString(Limit - base + 1, u'x'));
    EXPECT_FALSE(view->Save());
    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("当前样式文件已经超过10M, 会导致数据库备份不了!")));

    label->SetCaption(QString(Limit - base, u'x'));
    ASSERT_EQ(view->ShapeDesign().AsJson().toUtf8().size(), Limit);
    EXPECT_TRUE(view->Save());
    EXPECT_EQ(Posts().size(), 1);
}

TEST_F(TShapeFormDesignViewTest, a_deleted_list_box_takes_its_table_along_and_references_save_as_texts)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    TOrviTableMapManager &tables = view->TemplateForm()->TableMaps();
    std::unique_ptr<TOrviTableMap> created = tables.CreateTableMap();
    TOrviTableMap *detail = created.get();
    tables.Insert(tables.Count(), std::move(created));
    IOrviUIControl *listBox = view->AddPaletteControl(12);
    IOrviUIControl *label = view->AddPaletteControl(6);
    listBox->SetVCLObject(QStringLiteral("数据表"), detail);
    label->SetVCLObject(QStringLiteral("数据表"), detail);
    const int count = tables.Count();

    view->ShapeDesign().DetachTemplate();
    EXPECT_EQ(listBox->GetPropertyValue(QStringLiteral("数据表")).ToText(), detail->GetName());
    label->SetVCLObject(QStringLiteral("数据表"), nullptr);
    label->Delete();
    EXPECT_EQ(tables.Count(), count);
    listBox->Delete();

    EXPECT_EQ(tables.Count(), count - 1);
    EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 0);
}

TEST_F(TShapeFormDesignViewTest, a_login_page_without_its_password_box_is_not_saved)
{
    const auto view = OpenNew(QStringLiteral("login"));
    view->ShapeDesign().GetShape(QStringLiteral("passwordBox"))->SetVisible(false);

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(Posts().isEmpty());
    EXPECT_TRUE(WasShown(QStringLiteral("[密码输入框]错误！")));
}

TEST_F(TShapeFormDesignViewTest, component_ids_and_names_round_trip)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    const QString name = view->AddPaletteControl(0)->GetName();

    const QString id = view->GetComponentIDByName(name);

    EXPECT_EQ(view->GetComponentNameByID(id), name);
    EXPECT_EQ(view->GetComponentIDByName(name), id);
    EXPECT_EQ(view->GetComponentNameByID(QStringLiteral("999")), QString());
    EXPECT_EQ(TOrviShapePersistor::GetEventImageIndex(QStringLiteral("onClick")), 31);
    EXPECT_EQ(TOrviShapePersistor::GetEventImageIndex(QStringLiteral("onclick")), 124);
}

TEST_F(TShapeFormDesignViewTest, a_tree_node_moves_under_the_root_or_a_panel_but_not_a_label_or_itself)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *label = view->AddPaletteControl(6);
    IOrviUIControl *panel = view->AddPaletteControl(10);
    IOrviUIControl *edit = view->AddPaletteControl(0);
    const auto node = [&view](IOrviUIControl *AControl) {
        for (QTreeWidgetItemIterator it(view->ControlTree()); *it; ++it)
            if ((*it)->text(0) == AControl->GetName())
                return *it;
        return static_cast<QTreeWidgetItem *>(nullptr);
    };
    QTreeWidgetItem *root = view->ControlTree()->topLevelItem(0);

    EXPECT_FALSE(view->CanDropNode(node(label)));
    EXPECT_FALSE(view->CanDropNode(node(edit)));
    EXPECT_TRUE(view->CanDropNode(root));
    ASSERT_TRUE(view->CanDropNode(node(panel)));
    view->DropNode(node(panel));

    EXPECT_TRUE(edit->GetParent()->IsSame(panel));
    EXPECT_EQ(node(edit)->parent(), node(panel));
    EXPECT_EQ(view->SelectShape(), edit);
    view->DropNode(root);
    EXPECT_EQ(node(edit)->parent(), root);
}

TEST_F(TShapeFormDesignViewTest, the_page_is_captioned_page_design_until_its_first_save)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    EXPECT_EQ(view->GetCaption(), QStringLiteral("页面设计"));

    ASSERT_TRUE(view->Save());

    EXPECT_EQ(view->GetCaption(), QStringLiteral("模板定义:图形新单"));
}

TEST_F(TShapeFormDesignViewTest, importing_anything_but_a_json_style_file_keeps_the_document)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    view->AddPaletteControl(6);
    const QString document = view->ShapeDesign().AsJson();
    QTemporaryDir folder;
    QFile text(folder.filePath(QStringLiteral("bad.style")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not json");
    text.close();

    for (const QString &path : {text.fileName(), folder.path(), folder.filePath(QStringLiteral("missing.style"))}) {
        SCOPED_TRACE(path.toStdString());
        view->ImportStyle(path);

        EXPECT_EQ(view->ShapeDesign().AsJson(), document);
        EXPECT_FALSE(view->GetIsChanged());
        EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 1);
    }
}

TEST_F(TShapeFormDesignViewTest, restoring_the_login_page_brings_back_the_built_in_document)
{
    const auto view = OpenNew(QStringLiteral("login"));
    const QString builtIn = view->ShapeDesign().AsJson();
    view->ShapeDesign().GetShape(QStringLiteral("passwordBox"))->Delete();
    ASSERT_TRUE(view->GetIsChanged());

    view->RestoreConfig();

    EXPECT_EQ(view->ShapeDesign().AsJson(), builtIn);
    EXPECT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("passwordBox")));
}

TEST_F(TShapeFormDesignViewTest, a_label_added_to_the_demo_order_shows_in_its_stored_forms)
{
    RegisterShapeFormView();
    TOrviBaseShapeFormView::SetEventAnalyserMaker(&TOrviShapeFormClientEventAnalyser::Make);
    const auto view = Open<TShapeFormDesignView>(QStringLiteral("/app/图形订单/design"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    ASSERT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("btnAudit")));
    EXPECT_FALSE(view->GetIsChanged());
    const QString label = view->AddPaletteControl(6)->GetName();

    ASSERT_TRUE(view->Save());

    const QString form = FServer.Get(QStringLiteral("/_test/shapeforms"))->Get(QStringLiteral("forms"))->Get(
        QStringLiteral("图形订单"))->At(0)->AsString();
    const auto shown = Open<TOrviShapeFormView>(QStringLiteral("/app/图形订单/") + form);
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    EXPECT_TRUE(shown->ShapeRoot().FindByName(label));
    EXPECT_TRUE(shown->ShapeRoot().FindByName(QStringLiteral("btnAudit")));
}

} // namespace
