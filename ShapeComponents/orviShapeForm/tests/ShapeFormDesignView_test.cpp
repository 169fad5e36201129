// The shape form designer opened from the local platform server's designer
// page: new and system templates, the palette and control tree, the checks
// before a save and the posted style file.
#include "ShapeFormDesignView.h"

#include "../../../design/template/tests/DesignerTestBed.h"
#include "../../../net/views/tests/ShapeFormTestParts.h"
#include "CommonDialogs.h"
#include "OrviDrawPanel.h"
#include "OrviControlIntfs.h"
#include "OrviButton.h"
#include "OrviEdit.h"
#include "OrviFieldMap.h"
#include "OrviCollapsePanel.h"
#include "OrviCopyData.h"
#include "OrviImage.h"
#include "OrviMessages.h"
#include "OrviPath.h"
#include "OrviPtysRegister.h"
#include "OrviShapeControl.h"
#include "OrviShapeFormClientEventAnalyser.h"
#include "OrviShapeFormView.h"
#include "OrviShapeManager.h"
#include "OrviTableMap.h"
#include "OrviTemplate.h"
#include "OrviUserTemplate.h"
#include "GxDataGridColumn.h"
#include "GxGridStyle.h"
#include "GxTreeGrid.h"
#include "ProxyWindow.h"
#include "ShapeFormGroupBar.h"

#include <QtTest/QTest>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Goes into the address of every new template as its extra parameter. OpenNew uses the key
// "templateCode" as the place to insert a caption, so the key must keep this spelling and occur
// once.
const char *const ShapeTemplateExtra = R"({"templateCode":"TX","initValueList":{"catalogCaption":"销售","catalogId":"12"},
    "tableMapList":[{"name":"tableDefine0","tableCaption":"主表","fillDirection":0,"fieldMapList":[
        {"caption":"编号","name":"f1","type":0,"col":1,"row":1}]}]})";

// Each test works on a designer opened from a page of the test server and judges it by the design
// document, the requests the server received and the messages shown. Toolbar entries are looked up
// by their caption, so a changed caption fails these tests too.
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
        // One test installs a maker of its own. The setting is static, so it is cleared here to
        // keep it from the tests that follow.
        TOrviBaseShapeFormView::SetEventAnalyserMaker({});
        TDesignerTestBed::TearDown();
    }

    // Opens the designer the way a new template is opened, through its address, and gives back a
    // view that has sent nothing yet as far as Posts() tells. An empty ACaption leaves the caption
    // out of the extra data altogether.
    std::unique_ptr<TShapeFormDesignView> OpenNew(const QString &AName, const QString &ACaption = QString())
    {
        QString extra = QString::fromUtf8(ShapeTemplateExtra);
        // Puts the caption in front of the template code: 别名 gives
        // {"caption":"别名","templateCode":"TX",... The text is inserted as it is, so it must not
        // need JSON escaping.
        if (!ACaption.isEmpty())
            extra.replace(QStringLiteral(R"("templateCode")"), QStringLiteral(R"("caption":"%1","templateCode")").arg(ACaption));
        // Percent encoding turns a Chinese template name into plain ASCII, so the conversion from
        // Latin-1 loses nothing.
        const QString path = QStringLiteral("/design/") + QString::fromLatin1(QUrl::toPercentEncoding(AName)) + u'?' +
                             Param(QStringLiteral("type"), TShapeFormDesignView::ContentType()) +
                             QStringLiteral("&new=1&") + Param(QStringLiteral("extra"), extra);
        auto view = Open<TShapeFormDesignView>(path);
        // An EXPECT, because an ASSERT returns without a value and cannot stand in a function that
        // returns a view.
        EXPECT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
        // Resets after the opening, so that the posts a test counts come from its own saves.
        FServer.Reset();
        return view;
    }
    // A new ordinary template in a shown window of its design size.
    std::unique_ptr<TShapeFormDesignView> OpenShown()
    {
        auto view = OpenNew(QStringLiteral("图形新单"));
        // The layout and drag tests rely on this size: the group bar has to be high enough for its
        // groups, and the points they drag to have to lie inside the window.
        view->resize(1096, 831);
        view->show();
        return view;
    }
    // The mouse drags the node to a point of the screen: the tree has the
    // mouse from the press to the release, wherever it goes.
    static void MouseDrag(QTreeWidget &ATree, QTreeWidgetItem *ANode, const QPoint &AGlobalTo)
    {
        // The events go to the viewport, since that is the widget of an item view that receives
        // the mouse.
        QWidget &area = *ATree.viewport();
        const QPoint from = ATree.visualItemRect(ANode).center();
        const auto send = [&area](QEvent::Type AType, const QPoint &AGlobal, Qt::MouseButtons AButtons) {
            QMouseEvent event(AType, area.mapFromGlobal(AGlobal), AGlobal, Qt::LeftButton, AButtons, Qt::NoModifier);
            // sendEvent delivers at once, so the drop has been handled completely when MouseDrag
            // returns.
            QCoreApplication::sendEvent(&area, &event);
        };
        send(QEvent::MouseButtonPress, area.mapToGlobal(from), Qt::LeftButton);
        // A first step of 20 pixels goes beyond Qt's default start distance of 10, so the drag
        // begins while the mouse is still near its node. A single jump to the target would make
        // one event both start the drag and reach its goal.
        send(QEvent::MouseMove, area.mapToGlobal(from + QPoint(20, 0)), Qt::LeftButton);
        send(QEvent::MouseMove, AGlobalTo, Qt::LeftButton);
        // Qt reports the buttons still held after the event, which for the release of the last one
        // is none.
        send(QEvent::MouseButtonRelease, AGlobalTo, Qt::NoButton);
    }
    static QStringList TreeTexts(const QTreeWidget &ATree)
    {
        QStringList texts;
        // The iterator takes a tree that is not const, though nothing is changed here. It visits a
        // parent before its children, so the first text is the root's.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&ATree)); *it; ++it)
            texts << (*it)->text(0);
        return texts;
    }
    static bool IsVisible(const TShapeFormDesignView &AView, const QString &ACaption)
    {
        // An entry made of a tool button carries its caption on the button, a plain one on the
        // action, so the button's text goes first. Visibility is read from the action, which
        // answers for itself even when the window is not shown.
        for (QAction *action : AView.ToolBar()->actions()) {
            auto *button = qobject_cast<QToolButton *>(AView.ToolBar()->widgetForAction(action));
            const QString text = button ? button->text() : action->text();
            if (text == ACaption)
                return action->isVisible();
        }
        // A caption that is not found fails the test; a bare false would pass for a hidden entry
        // wherever a test expects one.
        ADD_FAILURE() << ACaption.toStdString();
        return false;
    }
    // Looks for the item in the menu of the toolbar button captioned 样式 and skips entries that are
    // no tool button. The failure names the caption before the caller gets null.
    static QAction *StyleMenuAction(const TShapeFormDesignView &AView, const QString &ACaption)
    {
        for (QAction *action : AView.ToolBar()->actions()) {
            auto *button = qobject_cast<QToolButton *>(AView.ToolBar()->widgetForAction(action));
            if (!button || button->text() != u"样式")
                continue;
            for (QAction *item : button->menu()->actions())
                if (item->text() == ACaption)
                    return item;
        }
        ADD_FAILURE() << ACaption.toStdString();
        return nullptr;
    }
    static QString PostedStylePart(const plat::JsonPtr &ARequest)
    {
        // Finds the part called "file" in the multipart request and gives its file name and
        // content type joined by "|", or an empty string when no such part was posted.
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
    // The form class is the template's name, while the caption comes from the extra data; the two
    // differ here so that they cannot be mistaken for each other.
    EXPECT_EQ(scene->FormClass(), QStringLiteral("图形新单"));
    EXPECT_EQ(scene->Caption(), QStringLiteral("图形新单据"));
    EXPECT_EQ(TreeTexts(*view->ControlTree()), QStringList{QStringLiteral("图形新单据")});
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("模板信息")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("还原配置")));
    // Debugging is not offered before the first save; the save test expects the same entry to
    // appear afterwards.
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, login_without_a_style_file_opens_the_built_in_login_page)
{
    const auto view = OpenNew(QStringLiteral("login"));

    EXPECT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("passwordBox")));
    EXPECT_GT(view->ControlTree()->topLevelItem(0)->childCount(), 0);
    EXPECT_FALSE(view->GetIsChanged());
    // The reverse of an ordinary template: a system page can be restored to its built-in document
    // but offers no template information.
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("还原配置")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("模板信息")));
    EXPECT_FALSE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, the_palette_offers_the_thirteen_control_classes_in_registration_order)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));

    QStringList registered;
    // Prepending reverses the order in which EnumClasses visits the classes, which gives the order
    // of the palette. Classes without a registered shape are left out, since they cannot be
    // placed.
    TOrviPtyEditorsRegister::EditorsManager()->EnumClasses([&registered](TOrviClassInfo *AInfo) {
        const TGxShapeClass *shapeClass = AInfo->ShapeClass()->ShapeClass;
        if (shapeClass && TOrviShapePersistor::GetShapeRegisterId(shapeClass) >= 0)
            registered.prepend(AInfo->Describe());
    });

    QStringList offered;
    // A set, so its size falls short of the palette's count if two nodes carry the same index.
    // AddPaletteControl takes such an index, so a shared one would create the wrong control.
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
    // Index 6 is the label. Other tests use 0 for the edit, 1 for the button, 10 for the panel and
    // 12 for the list box, so a change in the order of registration shifts all of them.
    QTreeWidgetItem *label = view->Palette()->topLevelItem(6);

    // Raises the signal itself, so the test needs neither a shown window nor the position of the
    // node.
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
    // With Shift held the key must not delete; the count of 1 below proves it before the plain key
    // is tried.
    QTest::keyClick(view->ControlTree(), Qt::Key_Delete, Qt::ShiftModifier);
    ASSERT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 1);

    QTest::keyClick(view->ControlTree(), Qt::Key_Delete);

    EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 0);
    EXPECT_EQ(view->SelectShape(), nullptr);
    // Nothing but the root is left to delete now, and the action has to leave it in place.
    view->DeleteAction()->trigger();
    EXPECT_EQ(TreeTexts(*view->ControlTree()).size(), 1);
}

TEST_F(TShapeFormDesignViewTest, saving_posts_the_document_as_the_style_file_and_captions_the_form)
{
    const auto view = OpenNew(QStringLiteral("图形新单"), QStringLiteral("别名"));
    view->AddPaletteControl(6);

    ASSERT_TRUE(view->Save());

    ASSERT_EQ(Posts().size(), 1);
    // The file keeps the extension .xml although its content type says JSON; the server is sent
    // both.
    EXPECT_EQ(PostedStylePart(Posts()[0]), QStringLiteral("图形新单.xml|application/x-orvi-style-shapeform+json"));
    // Saving replaces the caption 别名 with the template's name.
    EXPECT_EQ(view->DrawPanel()->ShapeControl()->Caption(), QStringLiteral("图形新单"));
    EXPECT_EQ(view->TemplateForm()->FormViewClassID, QStringLiteral("shapeFormView"));
    EXPECT_EQ(view->TemplateForm()->CreatorViewClassId(), QStringLiteral("shapeFormDesignView"));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_TRUE(IsVisible(*view, QStringLiteral("调试")));
}

TEST_F(TShapeFormDesignViewTest, a_style_file_of_ten_mebibytes_saves_and_one_byte_more_does_not)
{
    // 10 times 1024 times 1024 bytes, the largest document that may be saved.
    constexpr qsizetype Limit = 10485760;
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *label = view->AddPaletteControl(6);
    label->SetCaption(QStringLiteral("x"));
    // The size of the document without its one-letter caption. An ASCII letter adds one byte in
    // UTF-8, so a caption of Limit - base letters makes the document exactly Limit bytes long.
    const qsizetype base = view->ShapeDesign().AsJson().toUtf8().size() - 1;

    // One letter over the limit comes first: the refused save must post nothing and must leave the
    // designer able to save the shorter document afterwards.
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
    // Taken before the move below gives the table to the manager. The pointer is good only as long
    // as the manager keeps the table, which ends when the list box is deleted.
    TOrviTableMap *detail = created.get();
    tables.Insert(tables.Count(), std::move(created));
    IOrviUIControl *listBox = view->AddPaletteControl(12);
    IOrviUIControl *label = view->AddPaletteControl(6);
    listBox->SetVCLObject(QStringLiteral("数据表"), detail);
    label->SetVCLObject(QStringLiteral("数据表"), detail);
    const int count = tables.Count();

    // Detaching turns references to template objects into their names, the form in which they are
    // written to the style file.
    view->ShapeDesign().DetachTemplate();
    EXPECT_EQ(listBox->GetPropertyValue(QStringLiteral("数据表")).ToText(), detail->GetName());
    // The label gives up its reference before it is deleted, so the unchanged count shows that
    // removing a label takes no table along. Only the list box does that.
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
    // Hiding the box is enough to stop the save; it is still part of the document.
    view->ShapeDesign().GetShape(QStringLiteral("passwordBox"))->SetVisible(false);

    EXPECT_FALSE(view->Save());

    EXPECT_TRUE(Posts().isEmpty());
    // Only the beginning of the message is given here; the login test further down compares the
    // full text with its possible causes.
    EXPECT_TRUE(WasShown(QStringLiteral("[密码输入框]错误！")));
}

TEST_F(TShapeFormDesignViewTest, component_ids_and_names_round_trip)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    const QString name = view->AddPaletteControl(0)->GetName();

    const QString id = view->GetComponentIDByName(name);

    EXPECT_EQ(view->GetComponentNameByID(id), name);
    EXPECT_EQ(view->GetComponentIDByName(name), id);
    // An unknown id gives an empty name and not an error.
    EXPECT_EQ(view->GetComponentNameByID(QStringLiteral("999")), QString());
    EXPECT_EQ(TOrviShapePersistor::GetEventImageIndex(QStringLiteral("onClick")), 31);
    // The lookup minds the case: "onclick" is not taken for "onClick" and gets 124 instead of 31.
    EXPECT_EQ(TOrviShapePersistor::GetEventImageIndex(QStringLiteral("onclick")), 124);
}

TEST_F(TShapeFormDesignViewTest, a_tree_node_moves_under_the_root_or_a_panel_but_not_a_label_or_itself)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *label = view->AddPaletteControl(6);
    IOrviUIControl *panel = view->AddPaletteControl(10);
    IOrviUIControl *edit = view->AddPaletteControl(0);
    // Looks a node up by its control's name each time, because a drop builds the tree again and
    // earlier node pointers are then no longer valid. Null means that the control has no node.
    const auto node = [&view](IOrviUIControl *AControl) {
        for (QTreeWidgetItemIterator it(view->ControlTree()); *it; ++it)
            if ((*it)->text(0) == AControl->GetName())
                return *it;
        return static_cast<QTreeWidgetItem *>(nullptr);
    };
    QTreeWidgetItem *root = view->ControlTree()->topLevelItem(0);

    // CanDropNode is asked about the selected control, here the edit, which was added last. A
    // label takes no children, and the edit cannot go into itself.
    EXPECT_FALSE(view->CanDropNode(node(label)));
    EXPECT_FALSE(view->CanDropNode(node(edit)));
    EXPECT_TRUE(view->CanDropNode(root));
    ASSERT_TRUE(view->CanDropNode(node(panel)));
    view->DropNode(node(panel));

    // Checks the document and the tree separately, since the tree is rebuilt from the document
    // after the move.
    EXPECT_TRUE(edit->GetParent()->IsSame(panel));
    EXPECT_EQ(node(edit)->parent(), node(panel));
    EXPECT_EQ(view->SelectShape(), edit);
    // A drop builds the tree again.
    root = view->ControlTree()->topLevelItem(0);
    view->DropNode(root);
    EXPECT_EQ(node(edit)->parent(), view->ControlTree()->topLevelItem(0));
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

    // Three ways to fail: a file that holds no JSON, a folder in place of a file, and a path that
    // does not exist. Each must leave the label and its node in place.
    for (const QString &path : {text.fileName(), folder.path(), folder.filePath(QStringLiteral("missing.style"))}) {
        SCOPED_TRACE(path.toStdString());
        view->ImportStyle(path);

        EXPECT_EQ(view->ShapeDesign().AsJson(), document);
        // Adding the label had marked the designer as changed; after the import it counts as
        // unchanged, even though the document was kept.
        EXPECT_FALSE(view->GetIsChanged());
        EXPECT_EQ(view->ControlTree()->topLevelItem(0)->childCount(), 1);
    }
}

TEST_F(TShapeFormDesignViewTest, restoring_the_login_page_brings_back_the_built_in_document)
{
    const auto view = OpenNew(QStringLiteral("login"));
    // Taken before the deletion, so the restored document is compared text for text with the one
    // the page opened with.
    const QString builtIn = view->ShapeDesign().AsJson();
    view->ShapeDesign().GetShape(QStringLiteral("passwordBox"))->Delete();
    // Without this the test could pass although the deletion had changed nothing.
    ASSERT_TRUE(view->GetIsChanged());

    view->RestoreConfig();

    EXPECT_EQ(view->ShapeDesign().AsJson(), builtIn);
    EXPECT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("passwordBox")));
}

TEST_F(TShapeFormDesignViewTest, a_label_added_to_the_demo_order_shows_in_its_stored_forms)
{
    // The second half opens the saved template in the run-time view, which has to be registered
    // for its content type before a page can create it.
    RegisterShapeFormView();
    // Uses the real event analyser, so the stored form is opened with the events of its template;
    // TearDown clears it again.
    TOrviBaseShapeFormView::SetEventAnalyserMaker(&TOrviShapeFormClientEventAnalyser::Make);
    const auto view = Open<TShapeFormDesignView>(QStringLiteral("/app/图形订单/design"));
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    ASSERT_TRUE(view->ShapeDesign().GetShape(QStringLiteral("btnAudit")));
    EXPECT_FALSE(view->GetIsChanged());
    const QString label = view->AddPaletteControl(6)->GetName();

    ASSERT_TRUE(view->Save());

    // Takes a form that was stored before this save. It must show the new label as well, because
    // forms take their looks from the template's style file and hold no copy of it.
    const QString form = FServer.Get(QStringLiteral("/_test/shapeforms"))->Get(QStringLiteral("forms"))->Get(
        QStringLiteral("图形订单"))->At(0)->AsString();
    const auto shown = Open<TOrviShapeFormView>(QStringLiteral("/app/图形订单/") + form);
    ASSERT_EQ(OpenErrorText(), QStringLiteral("(opened)"));
    EXPECT_TRUE(shown->ShapeRoot().FindByName(label));
    // The old button has to be there too, so the save extended the style and did not replace it
    // with the label alone.
    EXPECT_TRUE(shown->ShapeRoot().FindByName(QStringLiteral("btnAudit")));
}

TEST_F(TShapeFormDesignViewTest, a_system_page_needs_a_content_of_105_by_105)
{
    struct TCase
    {
        int Width, Height;
        bool IsSaved;
    };
    // The limit itself passes, and one pixel less in either direction is refused: 104 by 105 fails
    // on the width, 105 by 104 on the height.
    for (const TCase &check : {TCase{105, 105, true}, {104, 105, false}, {105, 104, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(check.Width).arg(check.Height).toStdString());
        const auto view = OpenNew(QStringLiteral("about"));
        const auto root = view->DrawPanel()->ShapeManager();
        // Child 0 is deleted until none is left, since each deletion moves the others up. The
        // page's own controls would otherwise make the content larger than the panel.
        while (root->GetCount() > 0)
            dynamic_cast<IOrviUIControl *>(root->GetChild(0).get())->Delete();
        IOrviUIControl *panel = view->AddPaletteControl(10, QPoint(0, 0));
        panel->SetSize(float(check.Width), float(check.Height));
        panel->MoveTo(0, 0);
        // With a single panel at the origin the content is as large as the panel. If that did not
        // hold, the cases would test other sizes than they name.
        ASSERT_EQ(view->DrawPanel()->ShapeControl()->CententSize(), QSize(check.Width, check.Height));

        EXPECT_EQ(view->Save(), check.IsSaved);

        EXPECT_EQ(Posts().size(), check.IsSaved ? 1 : 0);
        EXPECT_EQ(WasShown(QStringLiteral("界面太小将可能影响界面操作")), !check.IsSaved);
        FServer.Reset();
    }
}

TEST_F(TShapeFormDesignViewTest, an_ordinary_template_is_never_size_checked)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    // Far below the 105 by 105 that a system page needs, and still saved.
    view->DrawPanel()->ShapeManager()->SetSize(50, 50);

    EXPECT_TRUE(view->Save());
}

TEST_F(TShapeFormDesignViewTest, the_login_page_needs_its_three_controls_big_enough_and_centred_inside)
{
    struct TCase
    {
        const char *Name;
        const char16_t *Named;
        // Gets the control and the size of the content, so that a case can place the control
        // against the right or bottom edge without knowing the page.
        std::function<void(IOrviUIControl &, QSize)> Change;
    };
    // A control 10 pixels square centred on an edge still ends inside the content.
    const TCase cases[] = {
        {"submitBtn", u"登录按钮",
         [](IOrviUIControl &AControl, QSize) { AControl.SetSize(9, 10); }},
        {"userNameBox", u"用户名输入框",
         [](IOrviUIControl &AControl, QSize AContent) { AControl.MoveTo(float(AContent.width() - 10), 20); }},
        {"passwordBox", u"密码输入框",
         [](IOrviUIControl &AControl, QSize AContent) { AControl.MoveTo(20, float(AContent.height() - 10)); }},
    };
    for (const TCase &check : cases) {
        SCOPED_TRACE(check.Name);
        const auto view = OpenNew(QStringLiteral("login"));
        IOrviUIControl *control = view->ShapeDesign().GetShape(QString::fromLatin1(check.Name));
        ASSERT_TRUE(control);
        // On the root, 10 pixels square, its centre well inside.
        control->SetParent(view->DrawPanel()->ShapeManager().get());
        // A common start for the three cases, so each refusal comes from the one change its case
        // makes: a width of 9 instead of 10, or a position at an edge.
        control->SetSize(10, 10);
        control->MoveTo(20, 20);
        const QSize content = view->DrawPanel()->ShapeControl()->CententSize();
        check.Change(*control, content);
        // The change must not stretch the content, or the edge would move away with the control.
        // In a content 400 wide the control goes to 390 and, being 10 wide, ends exactly at 400.
        ASSERT_EQ(view->DrawPanel()->ShapeControl()->CententSize(), content);

        EXPECT_FALSE(view->Save());

        EXPECT_TRUE(Posts().isEmpty());
        // Compares the whole message, with the name of the control at fault in brackets.
        EXPECT_TRUE(WasShown(QStringLiteral("[%1]错误！错误原因可能是：\n1)被设置为隐藏或删除了\n2)摆放位置或大小可能影响界面操作")
                                 .arg(QString::fromUtf16(check.Named))));
    }
    // The untouched page saves, so the refusals above are due to the changes and not to the
    // built-in document.
    const auto view = OpenNew(QStringLiteral("login"));
    EXPECT_TRUE(view->Save());
}

TEST_F(TShapeFormDesignViewTest, selecting_components_of_an_unregistered_class_gives_an_empty_list)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    view->AddPaletteControl(0);
    // Starts with an entry, so the empty list at the end proves that the call clears what it was
    // given.
    QStringList ids{QStringLiteral("1=edit1")};

    EXPECT_FALSE(view->SelectComponnetID(QStringLiteral("NoSuchControl"), ids));

    EXPECT_TRUE(ids.isEmpty());
}

TEST_F(TShapeFormDesignViewTest, component_classes_list_each_class_once_with_its_registered_caption)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *edit = view->AddPaletteControl(0);
    // A second edit, which must not add a second line for its class.
    view->AddPaletteControl(0);
    IOrviUIControl *button = view->AddPaletteControl(1);
    TOrviPtyEditorsRegister *editors = TOrviPtyEditorsRegister::EditorsManager();
    // Builds the expected line, the class name and its registered caption joined by "=".
    const auto entry = [editors](IOrviUIControl *AControl, const TOrviClassRecord &AClass) {
        return AControl->GetCtrlClassName() + u'=' + editors->GetRegClassCaption(&AClass);
    };
    // The old entry has to be gone afterwards: the call replaces the list and does not add to it.
    QStringList classes{QStringLiteral("stale")};

    view->GetComponentClasses(false, classes);

    // The walk takes the last control first.
    EXPECT_EQ(classes, (QStringList{entry(button, OrviControlPropertyClass<TOrviButton>()),
                                    entry(edit, OrviControlPropertyClass<TOrviEdit>())}));
}

TEST_F(TShapeFormDesignViewTest, a_class_is_described_once_per_designer_and_only_when_registered)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    const QString edit = view->AddPaletteControl(0)->GetCtrlClassName();

    IOrviBizClass *described = view->GetComponentBizClass(edit);

    ASSERT_NE(described, nullptr);
    // Compares the pointers and not the contents, so a second description of the same class would
    // fail even if it said the same.
    EXPECT_EQ(view->GetComponentBizClass(edit), described);
    EXPECT_EQ(view->GetComponentBizClass(QStringLiteral("NoSuchControl")), nullptr);
    EXPECT_EQ(view->GetComponentBizClass(QString()), nullptr);
}

TEST_F(TShapeFormDesignViewTest, each_control_bound_to_a_field_raises_its_use_count)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    TOrviTableMap *master = view->TemplateForm()->GetMasterTableMap();
    std::unique_ptr<TOrviFieldMap> created = master->CreateDataField();
    created->SetName(QStringLiteral("f1"));
    // Taken before the move, after which the table map owns the field and the smart pointer is
    // empty.
    TOrviFieldMap *field = created.get();
    master->Add(std::move(created));
    // The count is compared with its value before the binding, so the test does not depend on
    // where it starts.
    const int tag = field->Tag;
    IOrviUIControl *first = view->AddPaletteControl(0);
    IOrviUIControl *second = view->AddPaletteControl(0);
    for (IOrviUIControl *edit : {first, second})
        edit->SetPropertyValue(QStringLiteral("数据项"), QStringLiteral("f1"));

    // Attaching turns the name "f1" in each control into a reference to the field and counts one
    // use per control, so two edits raise the count by 2. It is the counterpart of DetachTemplate.
    view->ShapeDesign().AttachTemplate(view->TemplateForm());

    EXPECT_EQ(field->Tag, tag + 2);
    EXPECT_EQ(first->GetVCLObject(QStringLiteral("数据项")), field);
    EXPECT_EQ(second->GetVCLObject(QStringLiteral("数据项")), field);
}

TEST_F(TShapeFormDesignViewTest, importing_a_style_file_replaces_the_document_and_counts_as_unchanged)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    const QString label = view->AddPaletteControl(6)->GetName();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.style"));
    ASSERT_TRUE(view->ShapeDesign().SaveFile(file));
    // After the file is written the label goes and a panel comes, so the import has to do both:
    // bring back what the file holds and drop what it lacks.
    view->ShapeDesign().GetShape(label)->Delete();
    const QString panel = view->AddPaletteControl(10)->GetName();

    view->ImportStyle(file);

    EXPECT_TRUE(view->ShapeDesign().GetShape(label));
    EXPECT_FALSE(view->ShapeDesign().GetShape(panel));
    EXPECT_FALSE(view->GetIsChanged());
    EXPECT_EQ(TreeTexts(*view->ControlTree()), (QStringList{QStringLiteral("图形新单"), label}));
    // The former selection belonged to the replaced document. Afterwards no control is selected,
    // and the tree stands on its root.
    EXPECT_EQ(view->SelectShape(), nullptr);
    EXPECT_EQ(view->ControlTree()->currentItem(), view->ControlTree()->topLevelItem(0));
}

TEST_F(TShapeFormDesignViewTest, the_style_menu_exports_and_imports_through_the_file_dialogs_listing_style_files)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    const QString label = view->AddPaletteControl(6)->GetName();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("page.style"));
    // The answers are laid down before the menu items run, so no real file dialog opens and waits
    // for a user.
    plat::TDialogScript dialogs;
    dialogs.AnswerFile(plat::TDialogKind::SaveFile, file);
    dialogs.AnswerFile(plat::TDialogKind::OpenFile, file);

    StyleMenuAction(*view, QStringLiteral("导出样式"))->trigger();
    // Deleted between export and import, so its return proves that the file was written and read
    // again.
    view->ShapeDesign().GetShape(label)->Delete();
    StyleMenuAction(*view, QStringLiteral("导入样式"))->trigger();

    EXPECT_TRUE(view->ShapeDesign().GetShape(label));
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    for (const plat::TDialogRequest &request : dialogs.Requests()) {
        EXPECT_EQ(request.Filter, QStringLiteral("样式文件(*.style;*.shapestyle)|*.style;*.shapestyle"));
        EXPECT_EQ(request.DefaultExt, QStringLiteral("style"));
        EXPECT_TRUE(request.Expected);
    }
    // The dialogs' filter separates the patterns by semicolons after a bar. Qt wants them in
    // brackets with spaces between, so *.style;*.shapestyle becomes (*.style *.shapestyle).
    EXPECT_EQ(plat::QtNameFilters(dialogs.Requests()[0].Filter),
              QStringList{QStringLiteral("样式文件(*.style;*.shapestyle) (*.style *.shapestyle)")});
}

TEST(TShapeFormGroupBar, the_property_grid_takes_the_room_while_open_else_the_open_tree_does)
{
    using TBar = TShapeFormGroupBar;
    struct TCase
    {
        const char *Name;
        // Each group goes in with its open flag and its present height, in the order control tree,
        // property grid, palette. A closed group is 26 high.
        TBar::TGroupStates Groups;
        TBar::TGroupPlaces Places;
    };
    // Three gaps of 8 and 11 at the bottom take 35 of the 800. With all open the tree gets 227 and
    // the palette 262, so the grid gets 800 - 35 - 227 - 262 = 276. With the grid closed the tree
    // gets 800 - 35 - 26 - 262 = 477. With both closed no group takes the rest, and the palette
    // moves up to 42 + 26 + 8 = 76. The heights of 100 that go in are replaced.
    const TCase cases[] = {
        {"all open", {{{true, 100}, {true, 100}, {true, 262}}}, {{{8, 227}, {243, 276}, {527, 262}}}},
        {"grid closed", {{{true, 227}, {false, 26}, {true, 262}}}, {{{8, 477}, {493, 26}, {527, 262}}}},
        {"tree closed", {{{false, 26}, {true, 100}, {true, 262}}}, {{{8, 26}, {42, 477}, {527, 262}}}},
        {"tree and grid closed", {{{false, 26}, {false, 26}, {true, 262}}}, {{{8, 26}, {42, 26}, {76, 262}}}},
        {"palette closed", {{{true, 227}, {true, 100}, {false, 26}}}, {{{8, 227}, {243, 512}, {763, 26}}}},
    };
    for (const TCase &check : cases) {
        SCOPED_TRACE(check.Name);

        const TBar::TGroupPlaces places = TBar::Arrange(800, check.Groups);

        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].Top, check.Places[i].Top) << i;
            EXPECT_EQ(places[i].Height, check.Places[i].Height) << i;
        }
    }
}

TEST_F(TShapeFormDesignViewTest, closing_the_property_group_gives_its_room_to_the_control_tree)
{
    const auto view = OpenShown();
    TShapeFormGroupBar &bar = *view->GroupBar();
    // Read from the bar and not written as a number, since toolbar and window style decide how
    // much of the window is left for it.
    const int height = bar.height();
    const int width = bar.width();
    TOrviCollapsePanel &tree = bar.Group(TShapeFormGroupBar::gTableTree);
    TOrviCollapsePanel &field = bar.Group(TShapeFormGroupBar::gField);
    ASSERT_EQ(tree.geometry(), QRect(0, 8, width, 227));
    // The open grid takes what the tree, the palette and the 35 pixels of gaps leave.
    ASSERT_EQ(field.geometry(), QRect(0, 243, width, height - 227 - 262 - 35));

    field.Toggle().click();

    // The closed group keeps its 26 pixel header, and the tree grows by the rest of what the grid
    // had.
    EXPECT_EQ(tree.geometry(), QRect(0, 8, width, height - 26 - 262 - 35));
    EXPECT_EQ(field.geometry(), QRect(0, 8 + tree.height() + 8, width, 26));
    // The palette stays at the bottom, 11 pixels above the edge, whichever of the two groups above
    // it is open.
    EXPECT_EQ(bar.Group(TShapeFormGroupBar::gCtrlSelect).geometry(), QRect(0, height - 262 - 11, width, 262));
    // The tree widget fills its group below the 26 pixel header, so it has to grow together with
    // the group.
    EXPECT_EQ(view->ControlTree()->height(), tree.height() - 26);
    // Opening the group again must give the tree its 227 back, so the larger height is not
    // remembered.
    field.Toggle().click();
    EXPECT_EQ(tree.geometry(), QRect(0, 8, width, 227));
}

TEST_F(TShapeFormDesignViewTest, the_property_grid_shows_two_data_columns_without_fixed_headers)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    view->AddPaletteControl(6);
    TVornTreeGrid &grid = *view->PropertyGrid();

    EXPECT_EQ(grid.GetColWidths(1), 100);
    EXPECT_EQ(grid.GetColWidths(2), 130);
    // Locked keeps the user from typing into the first column, and the format "@" marks its
    // content as text. The second column holds the values.
    EXPECT_TRUE(grid.Columns(1).Style().Locked());
    EXPECT_EQ(grid.Columns(1).Style().FormatString(), QStringLiteral("@"));
    // Column 0 and row 0 are the fixed headers. They exist but are hidden, so the data starts at
    // index 1.
    EXPECT_FALSE(grid.GetColVisible(0));
    EXPECT_FALSE(grid.GetRowVisible(0));
}

TEST_F(TShapeFormDesignViewTest, a_palette_node_dragged_onto_the_panel_adds_its_control_where_it_is_let_go)
{
    const auto view = OpenShown();
    QTreeWidget &palette = *view->Palette();
    QWidget &area = *view->DrawPanel()->viewport();

    MouseDrag(palette, palette.topLevelItem(6), area.mapToGlobal(QPoint(150, 60)));
    // Let go over the palette itself, which must add nothing; that is why one control is expected
    // after two drags.
    MouseDrag(palette, palette.topLevelItem(6), palette.viewport()->mapToGlobal(QPoint(5, 5)));

    ASSERT_EQ(view->ShapeDesign().Controls().size(), 1u);
    IOrviUIControl *label = view->ShapeDesign().Controls().front();
    EXPECT_EQ(label->GetCtrlClassName(), QStringLiteral("OrviLabel"));
    // The control's corner lies where the mouse was let go, in the coordinates of the panel's
    // viewport.
    EXPECT_EQ(label->GetPosition().X, 150);
    EXPECT_EQ(label->GetPosition().Y, 60);
    EXPECT_EQ(view->SelectShape(), label);
    // A tree view can move a dragged node out of itself; the palette has to keep all of its nodes.
    EXPECT_EQ(palette.topLevelItemCount(), TOrviShapePersistor::PaletteCount());
}

TEST_F(TShapeFormDesignViewTest, a_control_node_dragged_onto_a_panel_node_moves_under_that_panel)
{
    const auto view = OpenShown();
    const QString label = view->AddPaletteControl(6)->GetName();
    IOrviUIControl *panel = view->AddPaletteControl(10);
    IOrviUIControl *edit = view->AddPaletteControl(0, QPoint(300, 200));
    QTreeWidget &tree = *view->ControlTree();
    // Works out the point anew for each drag, because nodes change their places when the tree is
    // built again.
    const auto at = [&tree](const QString &AText) {
        QTreeWidgetItem *node = tree.findItems(AText, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        return tree.viewport()->mapToGlobal(tree.visualItemRect(node).center());
    };

    // A label takes no children, so this drop has to leave the edit on the root. It is checked
    // before the next drag, which would otherwise hide a wrong move.
    MouseDrag(tree, tree.findItems(edit->GetName(), Qt::MatchExactly | Qt::MatchRecursive).value(0), at(label));
    ASSERT_TRUE(edit->GetParent()->IsSame(view->DrawPanel()->ShapeManager().get()));
    MouseDrag(tree, tree.findItems(edit->GetName(), Qt::MatchExactly | Qt::MatchRecursive).value(0),
              at(panel->GetName()));

    EXPECT_TRUE(edit->GetParent()->IsSame(panel));
    EXPECT_EQ(tree.currentItem()->parent()->text(0), panel->GetName());
}

TEST_F(TShapeFormDesignViewTest, the_help_items_open_their_pages_under_the_help_site)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    QAction *wiki = view->findChild<QAction *>(QStringLiteral("btnWiki"));
    ASSERT_NE(wiki, nullptr);
    QMenu *menu = qobject_cast<QMenu *>(wiki->parent());
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction *item : menu->actions())
        captions << item->text();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("视频教程"), QStringLiteral("帮助文档"), QStringLiteral("我要提问")}));
    // The menu looks at the settings each time it is about to open. The signal is raised by hand,
    // so no menu has to be shown; without an address in the settings the item is disabled.
    Q_EMIT menu->aboutToShow();
    EXPECT_FALSE(wiki->isEnabled());
    QFile settings(TOrviPath::GetPathObj().GetAllUsersServiceConf());
    // Truncate throws away the former content, so the file holds just the one setting.
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("[Settings]\nHelpSiteURL=http://help.example/\n");
    settings.close();
    Q_EMIT menu->aboutToShow();
    ASSERT_TRUE(wiki->isEnabled());

    wiki->trigger();

    const std::vector<TProxyMessage> opened = Got(FBrowser, orviMsg::NewPage, 1);
    // Removed before the checks that follow, so a failing one does not leave the setting behind
    // for other tests.
    QFile::remove(settings.fileName());
    ASSERT_EQ(opened.size(), 1u);
    // The first line of the message is the address. It is percent-encoded and has to be decoded
    // before it can be compared with the Chinese page name.
    const QString url = QUrl::fromPercentEncoding(DecodeCopyDataLines(opened.front().Text()).value(0).toUtf8());
    EXPECT_TRUE(url.startsWith(u"http://help.example/wiki/首页")) << url.toStdString();
}

TEST_F(TShapeFormDesignViewTest, the_tree_the_scene_and_the_property_grid_select_together)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *label = view->AddPaletteControl(6);
    // Leaves the edit selected, so choosing the label in the tree below is a real change of
    // selection.
    view->AddPaletteControl(0);
    OrviShapeControl::TOrviShapeControl *scene = view->DrawPanel()->ShapeControl();
    // Searches the value column, 2, from row 1 on, since row 0 is the hidden header.
    const auto gridShows = [&view](const QString &AText) {
        TVornTreeGrid &grid = *view->PropertyGrid();
        for (int row = 1; row < grid.RowCount(); ++row)
            if (grid.GetCells(2, row).GetAsString() == AText)
                return true;
        return false;
    };

    // Choosing a node has to select the control in the scene and fill the grid with its
    // properties.
    view->ControlTree()->setCurrentItem(view->ControlTree()->topLevelItem(0)->child(0));

    EXPECT_EQ(view->SelectShape(), label);
    EXPECT_TRUE(scene->SelectedShape()->IsSame(label));
    EXPECT_TRUE(gridShows(label->GetName()));
    // The other direction: when the scene selects nothing, the tree goes to its root and the grid
    // shows the properties of the form itself.
    scene->SetSelectedShape(nullptr);
    EXPECT_EQ(view->SelectShape(), nullptr);
    EXPECT_EQ(view->ControlTree()->currentItem(), view->ControlTree()->topLevelItem(0));
    EXPECT_TRUE(gridShows(QStringLiteral("图形新单")));
}

TEST_F(TShapeFormDesignViewTest, a_saved_system_page_is_not_persistent_and_has_no_run_time_view)
{
    const auto view = OpenNew(QStringLiteral("about"));

    ASSERT_TRUE(view->Save());

    TOrviUserTemplate &tpl = *view->TemplateForm();
    EXPECT_TRUE(tpl.IsNonpersistent);
    EXPECT_TRUE(tpl.IsSingleTemp());
    // Empty for a system page, where an ordinary template is given shapeFormView by its save.
    EXPECT_EQ(tpl.FormViewClassID, QString());
    EXPECT_EQ(tpl.FormListViewClassID(), QString());
    EXPECT_EQ(tpl.CreatorViewClassId(), QStringLiteral("shapeFormDesignView"));
}

TEST_F(TShapeFormDesignViewTest, a_reference_to_a_table_the_template_lacks_is_saved_empty)
{
    const auto view = OpenNew(QStringLiteral("图形新单"));
    IOrviUIControl *listBox = view->AddPaletteControl(12);
    listBox->SetPropertyValue(QStringLiteral("数据表"), QStringLiteral("nosuch"));
    // No table is called "nosuch", so attaching finds nothing for the name to refer to.
    view->ShapeDesign().AttachTemplate(view->TemplateForm());

    // Detaching writes the names of the referenced objects. With none behind this property it
    // writes an empty text, and the unknown name does not reach the style file.
    view->ShapeDesign().DetachTemplate();

    EXPECT_EQ(listBox->GetPropertyValue(QStringLiteral("数据表")).ToText(), QString());
}

TEST_F(TShapeFormDesignViewTest, restoring_the_login_page_clears_its_client_formula)
{
    const auto view = OpenNew(QStringLiteral("login"));
    const plat::JsonPtr formula = plat::TJsonNode::Parse(QStringLiteral(
        R"({"version":1,"codeBlockList":[{"codeTemplateType":"conditionBlock","caption":"登录","executeList":[]}],)"
        R"("eventList":[{"triggerEvent":"onClick","triggerObjList":[{"name":"submitBtn","id":"submitBtn",)"
        R"("className":"OrviButton"}],"codeBlockList":["登录"]}]})"));
    // The members are copied into the formula object the template already has, so the designer
    // works on filled lists when it restores the page.
    for (const plat::TJsonMember &member : formula->Members())
        view->TemplateForm()->ClientFormulaJo()->Set(member.Key, member.Value);

    view->RestoreConfig();

    // Asked for again after the restore, so the check holds whether the object was emptied or
    // exchanged for a new one.
    const plat::JsonPtr cleared = view->TemplateForm()->ClientFormulaJo();
    for (const char *list : {"codeBlockList", "eventList"})
        EXPECT_EQ(cleared->Get(QString::fromLatin1(list))->Count(), 0) << list;
}

} // namespace
