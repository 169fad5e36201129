/*
 * Checks the folder toolbar against its real layout document: binding, buttons, skins, drawing and
 * teardown. The document holds hidden template controls, and the buttons the toolbar adds show up
 * as visible controls inside its panel. A button takes caption, icon and click from an action, and
 * a skin recolours the panel, the buttons, the caption and the border and sets the container's
 * height. InitPanel binds the toolbar to a draw panel and raises an error when a control it needs
 * is absent, so tests that add buttons first open and bind the document.
 */
#include "OrviFolderToolBar.h"

#include "FolderToolBarKit.h"
#include "OrviCanvas.h"
#include "OrviException.h"
#include "OrviHotControl.h"
#include "OrviImageSpirit.h"
#include "OrviLabel.h"
#include "OrviPanel.h"
#include "OrviToolbarSkin.h"
#include "ProgramResource.h"
#include "QuillTest.h"

#include <JsonNode.h>

#include <QtGui/QImage>

using plat::JsonPtr;

namespace {

// Removes the member AName wherever it stands in the document.
bool RemoveControl(const JsonPtr &AJson, const QString &AName)
{
    // The first match ends the search. Returning at once also means that no member list is walked
    // further after something below it was removed. Only objects are entered, so a name inside an
    // array is not found.
    if (AJson->Contains(AName)) {
        AJson->Remove(AName);
        return true;
    }
    for (const plat::TJsonMember &member : AJson->Members())
        if (member.Value->IsKind(plat::TJsonKind::Object) && RemoveControl(member.Value, AName))
            return true;
    return false;
}

// The toolbar document of the kit, with its parts under the names the tests use.
class TFolderToolBarTest : public ::testing::Test
{
protected:
    void Open(const QString &ADocument) { FDoc.Open(ADocument); }
    void OpenAndBind() { FDoc.OpenAndBind(); }
    QAction &Action(const QString &ACaption, int AImageIndex) { return FDoc.Action(ACaption, AImageIndex); }

    template <class T>
    T *Control(const QString &AName)
    {
        // The result is null both when no shape has the name and when the shape is of another
        // class, so callers assert it before use.
        const GxNewShapeIntfs::TShapeRef shape = FPanel->ShapeManager()->FindByName(AName);
        return shape ? dynamic_cast<T *>(shape->GetObject()) : nullptr;
    }
    TOrviImageSpirit *Sprite(TOrviFolderToolBtn &ABtn, const QString &AName)
    {
        // The search starts at the button's own control, because the template in the document and
        // the other buttons contain parts of the same names.
        return dynamic_cast<TOrviImageSpirit *>(ABtn.BtnCtrl().FindControlByName(AName));
    }
    TOrviLabel *Label(TOrviFolderToolBtn &ABtn)
    {
        return dynamic_cast<TOrviLabel *>(ABtn.BtnCtrl().FindControlByName(QStringLiteral("工具栏按钮标题")));
    }

    // The references below are bound to members of FDoc, so it must stay declared first. FPanel is
    // a copy of the pointer and is not reset when the panel is deleted.
    folderstest::TToolBarDocument FDoc;
    QWidget &FContainer = FDoc.Container;
    TOrviDrawPanel *FPanel = FDoc.Panel;
    TOrviFolderToolBar &FToolBar = *FDoc.ToolBar;
    int &Triggered = FDoc.Triggered;
    std::function<void()> &OnTrigger = FDoc.OnTrigger;
};

TOrviToolbarSkin SkinOf(const char *AJson)
{
    TOrviToolbarSkin skin;
    skin.LoadFromJson(QString::fromUtf8(AJson));
    return skin;
}

} // namespace

TEST(ToolbarResources, the_icon_strip_holds_twenty_icons_of_sixteen_pixels)
{
    // The strip is looked up by its resource name, so the resources have to be registered first.
    RegisterProgramResources();

    const QImage strip = QImage::fromData(plat::TProgramResource(QStringLiteral("FolderToolBarUI")).Bytes());

    // Twenty frames of 16 pixels side by side make 320. A strip of another width would shift the
    // icons that buttons pick by index.
    EXPECT_EQ(strip.size(), QSize(320, 16));
}

TEST_F(TFolderToolBarTest, binding_the_document_hides_the_templates_and_sizes_the_container)
{
    OpenAndBind();

    for (const char *name : {"工具栏按钮", "图片按钮", "下拉按钮", "图片标题下拉组合", "图片下拉组合"}) {
        SCOPED_TRACE(name);
        auto *control = Control<TOrviCustomControl>(QString::fromUtf8(name));
        ASSERT_TRUE(control);
        EXPECT_FALSE(control->GetVisible());
    }
    auto *toolbar = Control<TOrviPanel>(QStringLiteral("工具栏"));
    auto *border = Control<TOrviPanel>(QStringLiteral("下边框"));
    ASSERT_TRUE(toolbar && border);
    EXPECT_EQ(border->GetHeight(), 2);
    // Heights in the document are rounded one by one and then added: 40 for the toolbar and 2 for
    // the border give the container's 42.
    EXPECT_EQ(FContainer.height(), std::lround(toolbar->GetHeight()) + std::lround(border->GetHeight()));
    EXPECT_EQ(FContainer.height(), 42);
    EXPECT_FALSE(FPanel->ShowScrollBar());
    auto *arrow = Control<TOrviImageSpirit>(QStringLiteral("下拉图标"));
    ASSERT_TRUE(arrow);
    // The drop-down arrow is a single picture, unlike the button icons, which pick one frame out
    // of twenty.
    EXPECT_EQ(arrow->FrameCount(), 1);
    auto *caption = Control<TOrviLabel>(QStringLiteral("工具栏按钮标题"));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetFont()->Name, QStringLiteral("微软雅黑"));
    EXPECT_EQ(caption->Padding().Right, 10);
}

TEST_F(TFolderToolBarTest, a_document_lacking_a_control_fails_with_that_controls_message)
{
    const QString document = LoadUIResource(QStringLiteral("ToolbarUI"));
    const std::pair<const char *, const char *> cases[] = {
        {"工具栏", "文件夹样式没有找到工具栏控件!"},
        {"下边框", "文件夹样式没有工具栏边框!"},
        {"工具栏按钮", "文件夹样式没有找到工具栏按钮控件!"},
        {"图片按钮", "文件夹样式没有找到图片按钮控件!"},
        {"下拉按钮", "文件夹样式没有找到下拉按钮控件!"},
    };
    for (const auto &[name, message] : cases) {
        SCOPED_TRACE(name);
        // The document is parsed anew for each case, since RemoveControl changes it. Otherwise the
        // second case would already lack the first control and raise the first message again.
        const JsonPtr json = plat::TJsonNode::Parse(document);
        ASSERT_TRUE(RemoveControl(json, QString::fromUtf8(name)));
        Open(json->AsJson());
        // A fresh toolbar is bound here instead of the fixture's, so that each case meets
        // InitPanel in its initial state.
        TOrviFolderToolBar toolbar(FContainer);

        EXPECT_EQ(quilltest::RaisedMessage<EOrviException>([&] { toolbar.InitPanel(*FPanel); }), QString::fromUtf8(message));
    }
}

TEST_F(TFolderToolBarTest, a_common_button_takes_caption_icon_and_click_from_its_action)
{
    OpenAndBind();

    TOrviFolderToolBtn *btn = FToolBar.AddCommBtn(Action(QStringLiteral("打开"), 4));
    btn->BtnCtrl().Click();

    ASSERT_EQ(FToolBar.Count(), 1);
    EXPECT_EQ(FToolBar.Btns(0), btn);
    EXPECT_EQ(btn->Caption(), QStringLiteral("打开"));
    EXPECT_EQ(btn->ImageIndex(), 4);
    TOrviImageSpirit *sprite = Sprite(*btn, QStringLiteral("工具栏按钮图标"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->FrameCount(), 20);
    // The image index of the action is used directly as the frame of the icon strip.
    EXPECT_EQ(sprite->FrameIndex(), 4);
    EXPECT_TRUE(btn->Visible());
    EXPECT_EQ(btn->BtnCtrl().Align(), alsLeft);
    EXPECT_EQ(Triggered, 1);
}

TEST_F(TFolderToolBarTest, a_click_during_the_buttons_own_handler_is_ignored)
{
    OpenAndBind();
    TOrviFolderToolBtn *btn = FToolBar.AddCommBtn(Action(QStringLiteral("刷新"), 7));
    // The handler clicks its own button again. If that nested click were accepted, it would call
    // the handler once more and recurse without end.
    OnTrigger = [btn] { btn->BtnCtrl().Click(); };

    btn->BtnCtrl().Click();
    btn->BtnCtrl().Click();

    // One trigger for each outer click: the nested ones are dropped, and the block is lifted once
    // the handler returns, or the second click would be lost too.
    EXPECT_EQ(Triggered, 2);
}

TEST_F(TFolderToolBarTest, the_layout_follows_the_list_order_after_an_insertion)
{
    OpenAndBind();
    for (const char *caption : {"后退", "打开", "删除"})
        FToolBar.AddCommBtn(Action(QString::fromUtf8(caption), 2));

    FToolBar.BeginUpdate();
    // The list is now 后退, the new button, 打开, 删除. Removing index 3 takes out 删除, so 打开 ends at
    // index 2.
    FToolBar.Insert(1, FToolBar.CreateBtn());
    FToolBar.EndUpdate();
    FToolBar.Btns(3)->RemoveFromToolBar();

    ASSERT_EQ(FToolBar.Count(), 3);
    float previousRight = 0;
    for (int i = 0; i < FToolBar.Count(); ++i) {
        SCOPED_TRACE(i);
        TOrviHotControl &control = static_cast<TOrviFolderToolBtn *>(FToolBar.Btns(i))->BtnCtrl();
        // The z-order has to equal the list index, and each button must start at or after the
        // right edge of the one before it. A button inserted in the middle but laid out last would
        // fail both.
        EXPECT_EQ(control.GetZOrder(), i);
        const float left = control.LocalToWorld(TOrviPoint{0, 0}).X;
        EXPECT_GE(left, previousRight);
        previousRight = left + control.GetWidth();
    }
    EXPECT_EQ(FToolBar.Btns(2)->Caption(), QStringLiteral("打开"));
    int copies = 0;
    auto *toolbar = Control<TOrviPanel>(QStringLiteral("工具栏"));
    // The templates are hot controls in the document too, but hidden, so only visible ones are
    // counted. The removed button must no longer be among them.
    for (int i = 0; i < toolbar->GetCount(); ++i)
        copies += dynamic_cast<TOrviHotControl *>(toolbar->GetChild(i).get()) && toolbar->GetChild(i)->GetVisible();
    EXPECT_EQ(copies, 3);
}

TEST_F(TFolderToolBarTest, a_skin_sets_the_heights_and_the_colours_of_panel_buttons_caption_and_border)
{
    OpenAndBind();
    TOrviFolderToolBtn *btn = FToolBar.AddCommBtn(Action(QStringLiteral("打开"), 4));

    FToolBar.ApplySkin(SkinOf(R"({"height": 50, "body": {"color": "#102030", "font-family": "宋体",
        "font-size": 11}, "notActive": {"background-color": "#010203"},
        "hover": {"background-color": "#040506"}, "pushed": {"background-color": "#070809"},
        "border": {"bottom": {"background-color": "#0A0B0C", "width": 3}}})"));

    // The skin's height is that of the whole container with the border included: it stays 50 with
    // a border of 3 and does not become 53.
    EXPECT_EQ(FContainer.height(), 50);
    // Control colours are opaque ARGB in the order of the hex text, so #010203 becomes 0xFF010203.
    // Font colours have red in the low byte, so #102030 becomes 0x302010.
    EXPECT_EQ(Control<TOrviPanel>(QStringLiteral("工具栏"))->Color(), 0xFF010203u);
    EXPECT_EQ(btn->BtnCtrl().DefaultColor(), 0xFF010203u);
    EXPECT_EQ(btn->BtnCtrl().OverColor(), 0xFF040506u);
    EXPECT_EQ(btn->BtnCtrl().HintColor(), 0xFF070809u);
    TOrviLabel *label = Label(*btn);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->GetFont()->Color, 0x302010u);
    EXPECT_EQ(label->GetFont()->Size(), 11);
    EXPECT_EQ(label->GetFont()->Name, QStringLiteral("宋体"));
    auto *border = Control<TOrviPanel>(QStringLiteral("下边框"));
    EXPECT_EQ(border->Color(), 0xFF0A0B0Cu);
    EXPECT_EQ(border->GetHeight(), 3);
    // A button added after the skin was applied must take over its colours and font as well, so
    // the toolbar has to remember the skin.
    TOrviFolderToolBtn *later = FToolBar.AddCommBtn(Action(QStringLiteral("删除"), 6));
    EXPECT_EQ(later->BtnCtrl().OverColor(), 0xFF040506u);
    EXPECT_EQ(Label(*later)->GetFont()->Size(), 11);
}

TEST_F(TFolderToolBarTest, buttons_without_a_label_or_a_sprite_answer_empty_caption_and_no_icon)
{
    OpenAndBind();

    TOrviFolderToolBtn *image = FToolBar.AddImageBtn(Action(QStringLiteral("视图"), 9), alsRight);
    TOrviFolderToolBtn *dropDown = FToolBar.AddDropDownBtn(Action(QStringLiteral("历史"), 3));
    // An image button has no label, so the caption is dropped without an error. A drop-down button
    // has no icon sprite and likewise answers -1 before and after an index is set, yet its click
    // still reaches the action.
    image->SetCaption(QStringLiteral("不显示"));
    dropDown->BtnCtrl().Click();

    EXPECT_EQ(image->Caption(), QString());
    EXPECT_EQ(image->ImageIndex(), 9);
    EXPECT_EQ(image->BtnCtrl().Align(), alsRight);
    EXPECT_EQ(dropDown->Caption(), QString());
    EXPECT_EQ(dropDown->ImageIndex(), -1);
    dropDown->SetImageIndex(5);
    EXPECT_EQ(dropDown->ImageIndex(), -1);
    EXPECT_EQ(Triggered, 1);
}

TEST_F(TFolderToolBarTest, setting_the_current_icon_index_leaves_the_sprite_alone)
{
    OpenAndBind();
    TOrviFolderToolBtn *btn = FToolBar.AddCommBtn(Action(QStringLiteral("设计"), 5));
    TOrviImageSpirit *sprite = Sprite(*btn, QStringLiteral("工具栏按钮图标"));
    ASSERT_TRUE(sprite);
    // The frame is moved behind the button's back, so the sprite shows 3 while the button still
    // holds 5. Setting 5 again is then no change and leaves the sprite at 3, and setting 6 writes
    // through.
    sprite->SetFrameIndex(3);

    btn->SetImageIndex(5);
    const int unchanged = sprite->FrameIndex();
    btn->SetImageIndex(6);

    EXPECT_EQ(unchanged, 3);
    EXPECT_EQ(sprite->FrameIndex(), 6);
    EXPECT_EQ(btn->ImageIndex(), 6);
}

TEST_F(TFolderToolBarTest, a_button_answers_its_states_and_a_removed_one_leaves_the_document)
{
    OpenAndBind();
    TOrviFolderToolBtn *btn = FToolBar.AddCommBtn(Action(QStringLiteral("删除"), 6));
    // This reference keeps the control alive past the removal, so that its missing parent can be
    // checked. The button itself is not touched after RemoveFromToolBar.
    const TspRef<TOrviHotControl> control(&btn->BtnCtrl());

    btn->SetEnabled(false);
    btn->SetVisible(false);
    btn->SetName(QStringLiteral("btnDele"));

    EXPECT_FALSE(btn->Enabled());
    EXPECT_FALSE(btn->Visible());
    EXPECT_EQ(FToolBar.FindBtn(QStringLiteral("btnDele")), btn);
    btn->RemoveFromToolBar();
    EXPECT_EQ(FToolBar.Count(), 0);
    EXPECT_FALSE(control->GetParent());
}

TEST_F(TFolderToolBarTest, hiding_the_toolbar_hides_its_container)
{
    OpenAndBind();
    // Shown first, so that the hidden state below is the work of SetVisible and not that of a
    // window nobody has opened yet.
    FContainer.show();

    FToolBar.SetVisible(false);

    EXPECT_TRUE(FContainer.isHidden());
    EXPECT_FALSE(FToolBar.GetVisible());
    FToolBar.SetVisible(true);
    EXPECT_TRUE(FToolBar.GetVisible());
}


TEST_F(TFolderToolBarTest, the_drawn_toolbar_shows_the_skins_panel_and_border_colours_and_the_icons)
{
    OpenAndBind();
    FToolBar.AddCommBtn(Action(QStringLiteral("删除"), 6));
    FToolBar.ApplySkin(SkinOf(R"({"height": 42, "notActive": {"background-color": "#336699"},
        "border": {"bottom": {"background-color": "#CC0000", "width": 2}}})"));

    FPanel->ShapeControl()->Draw(nullptr, {});
    // The copy detaches the picture from the canvas buffer, so a later drawing cannot change it.
    const QImage drawn = FPanel->ShapeControl()->Canvas()->BufferImage().copy();

    ASSERT_EQ(drawn.height(), 42);
    // Column 500 lies far to the right of the only button, so the plain panel colour shows there.
    // Row 41 is the last of 42 and belongs to the border of 2. The alpha bits are forced on to
    // compare colour alone.
    EXPECT_EQ(drawn.pixel(500, 10) | 0xFF000000, qRgb(0x33, 0x66, 0x99));
    EXPECT_EQ(drawn.pixel(500, 41) | 0xFF000000, qRgb(0xCC, 0x00, 0x00));
    // The delete icon is a red cross in the middle of the button's icon box.
    int reddish = 0;
    // The rows stop at 40 on purpose. Rows 40 and 41 are the border, whose #CC0000 would pass the
    // test for red by itself, while the panel's red of 0x33, or 51, stays below 150.
    for (int x = 0; x < 31; ++x)
        for (int y = 0; y < 40; ++y) {
            const QColor pixel = drawn.pixelColor(x, y);
            reddish += pixel.red() > 150 && pixel.green() < 120;
        }
    EXPECT_GT(reddish, 10);
}

TEST_F(TFolderToolBarTest, a_toolbar_outliving_its_draw_panel_still_skins_its_container_and_frees_its_buttons)
{
    OpenAndBind();
    FToolBar.AddCommBtn(Action(QStringLiteral("打开"), 4));
    FToolBar.AddImageBtn(Action(QStringLiteral("视图"), 9));

    // From here on FPanel dangles, so neither it nor Control may be used. The toolbar must notice
    // the loss itself: the skin then still sets the container's height, and Clear frees buttons
    // whose controls stood in the deleted panel.
    delete FPanel;
    FToolBar.ApplySkin(SkinOf(R"({"height": 48})"));
    FToolBar.Clear();

    EXPECT_EQ(FContainer.height(), 48);
    EXPECT_EQ(FToolBar.Count(), 0);
}
