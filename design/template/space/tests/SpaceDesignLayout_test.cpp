#include "SpaceDesignLayoutTestKit.h"

#include "GxCustomDataGrid.h"
#include "OrviDockClient.h"
#include "OrviDockConjoinHostForm.h"
#include "OrviDockTabHostForm.h"
#include "OrviSpaceDesignTreeControllor.h"
#include "OrviTableMap.h"

#include <QtCore/QTimer>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

using namespace spacedesigntest;

namespace {

using SpaceDesignLayout = TSpaceDesignTest;

} // namespace

TEST_F(SpaceDesignLayout, main_and_page_shows_the_window_the_form_five_panels_and_a_tab_host_of_two_zebra_views)
{
    Build(TPreset::MainAndPage);

    EXPECT_EQ(TreeLines(), (QStringList{"窗口", "  表单", "    上面板", "      " + View(0)->windowTitle(), "    主面板",
                                        "      多标签页", "        " + View(1)->windowTitle(),
                                        "        " + View(2)->windowTitle(), "    下面板", "    左面板", "    右面板"}));
    ASSERT_EQ(Layout->UnitViewList().Count(), 3);
    EXPECT_FALSE(View(0)->Grid()->ZebraRowColor());
    EXPECT_TRUE(View(1)->Grid()->ZebraRowColor());
    EXPECT_TRUE(View(2)->Grid()->ZebraRowColor());
    EXPECT_TRUE(View(1)->GridExInfo()->HideGridLineAtRunTime());
    EXPECT_EQ(Form->GetDlgLayout().Width(), 800);
    EXPECT_EQ(Form->GetDlgLayout().Height(), 600);
    EXPECT_EQ(Layout->BoarderWidthEx(), 0);
}

TEST_F(SpaceDesignLayout, the_default_puts_one_view_under_the_main_panel_and_main_and_detail_one_on_top)
{
    Build(TPreset::Def);
    EXPECT_EQ(TreeLines().mid(3, 2), (QStringList{"    主面板", "      " + View(0)->windowTitle()}));
    EXPECT_EQ(Layout->UnitViewList().Count(), 1);

    Build(TPreset::MainAndDetail);
    EXPECT_EQ(Layout->UnitViewList().Count(), 2);
    EXPECT_TRUE(Panel(TOrviDockPanelSide::Top).DockManager().FindControlZone(View(0)));
    EXPECT_TRUE(Panel(TOrviDockPanelSide::Custom).DockManager().FindControlZone(View(1)));
    EXPECT_TRUE(View(1)->Grid()->ZebraRowColor());
}

TEST_F(SpaceDesignLayout, an_empty_panel_node_offers_add_table_and_disables_splits_pages_float_and_delete)
{
    Build(TPreset::Def);

    Layout->SpaceTreeControllor().NodeSelected(Node(QStringLiteral("下面板")));

    EXPECT_TRUE(Layout->btnAddView->isVisibleTo(Layout->pnlProp()));
    for (QToolButton *button : {Layout->btnAddHorz, Layout->btnAddVert, Layout->btnAddPage, Layout->btnFloat,
                                Layout->btnDelView, Layout->btnAddHorzMenu})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(Layout->pnlPropTitle->text(), "下面板-属性:");
    EXPECT_EQ(Layout->SpaceTreeControllor().GetSelectDockServerPanel(), &Panel(TOrviDockPanelSide::Bottom));
}

TEST_F(SpaceDesignLayout, a_view_on_a_tab_disables_both_splits_and_a_docked_one_enables_everything)
{
    Build(TPreset::MainAndPage);

    Activate(View(2));
    EXPECT_FALSE(Layout->btnAddHorz->isEnabled());
    EXPECT_FALSE(Layout->btnAddVert->isEnabled());
    EXPECT_TRUE(Layout->btnAddPage->isEnabled());
    EXPECT_FALSE(Layout->btnAddView->isVisibleTo(Layout->pnlProp()));

    Activate(View(0));
    for (QToolButton *button :
         {Layout->btnAddHorz, Layout->btnAddVert, Layout->btnAddPage, Layout->btnFloat, Layout->btnDelView})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(Layout->pnlPropTitle->text(), View(0)->windowTitle() + "-属性:");
}

TEST_F(SpaceDesignLayout, adding_a_table_into_an_empty_panel_is_one_step_that_undo_and_redo_walk)
{
    Build(TPreset::Def);
    Layout->SpaceTreeControllor().NodeSelected(Node(QStringLiteral("左面板")));

    ExpectRoundTrip([this] { Layout->btnAddView->click(); });

    EXPECT_EQ(UndoList(), QStringList{"添加表格"});
    History.Undo();
    History.Redo();
    EXPECT_EQ(Layout->UnitViewList().Count(), 2);
}

TEST_F(SpaceDesignLayout, a_split_docks_a_half_sized_view_beside_the_activated_one)
{
    Build(TPreset::Def);
    TGridDockSheetUnitView *main = View(0);
    Activate(main);

    Layout->btnAddHorz->click();

    ASSERT_EQ(Layout->UnitViewList().Count(), 2);
    TOrviDockTree &tree = Panel(TOrviDockPanelSide::Custom).DockManager();
    EXPECT_TRUE(tree.FindControlZone(View(1)));
    EXPECT_TRUE(tree.FindControlZone(main));
    EXPECT_EQ(UndoList(), QStringList{"添加表格"});
    EXPECT_EQ(tree.DropDockSize(), 0);
}

TEST_F(SpaceDesignLayout, the_view_split_off_is_activated_so_that_delete_removes_it)
{
    Build(TPreset::Def);
    QPointer<TGridDockSheetUnitView> main = View(0);
    Activate(main);
    Layout->btnAddHorz->click();
    ASSERT_EQ(Layout->UnitViewList().Count(), 2);
    QPointer<TGridDockSheetUnitView> added = View(1);

    Layout->btnDelView->click();
    Flush();

    EXPECT_FALSE(added) << "the new view stayed";
    EXPECT_TRUE(main);
    EXPECT_EQ(Layout->UnitViewList().Count(), 1);
    EXPECT_EQ(UndoList(), (QStringList{"关闭表格", "添加表格"}));
}

TEST_F(SpaceDesignLayout, splitting_a_floating_view_makes_a_conjoined_host_holding_it_and_one_new_view)
{
    Build(TPreset::Def);
    TGridDockSheetUnitView *main = View(0);
    main->DockClient()->MakeFloat(QPoint(50, 50));
    Activate(main);

    Layout->btnAddVert->click();

    ASSERT_EQ(Layout->UnitViewList().Count(), 2);
    auto *host = dynamic_cast<TOrviDockConjoinHostForm *>(main->window());
    ASSERT_TRUE(host);
    EXPECT_EQ(View(1)->window(), host);
    EXPECT_EQ(host->ConjoinPanel()->DockManager().Controls().size(), 2u);
}

TEST_F(SpaceDesignLayout, a_file_list_adds_its_view_and_table_in_one_step_and_deleting_it_brings_both_back)
{
    Build(TPreset::Def);
    Activate(View(0));
    const int tables = Template->TableMaps().Count();

    ExpectRoundTrip([this] { Layout->popupMenuAddPage->actions().at(1)->trigger(); });
    ASSERT_EQ(Template->TableMaps().Count(), tables + 1);
    EXPECT_EQ(UndoList(), QStringList{"添加文件表格"});
    TGridDockSheetUnitView *files = View(1);
    EXPECT_EQ(files->windowTitle(), Template->TableMaps().Last()->Caption());

    Activate(files);
    ExpectRoundTrip([this] { Layout->btnDelView->click(); });

    EXPECT_EQ(UndoList(), (QStringList{"删除文件列表", "添加文件表格"}));
    EXPECT_EQ(Template->TableMaps().Count(), tables);
}

TEST_F(SpaceDesignLayout, closing_a_grid_view_is_a_step_and_one_the_content_refuses_to_delete_stays)
{
    Build(TPreset::MainAndDetail);
    Layout->OnDeletingGrid = [this](TGxCustomDataGrid *AGrid, bool &AAllow) { AAllow = AGrid != View(0)->Grid(); };
    QPointer<TGridDockSheetUnitView> top = View(0);
    Activate(top);

    Layout->btnDelView->click();
    Flush();
    EXPECT_TRUE(top);
    EXPECT_EQ(Layout->UnitViewList().Count(), 2);
    EXPECT_TRUE(UndoList().isEmpty());

    Activate(View(1));
    ExpectRoundTrip([this] { Layout->btnDelView->click(); });
    EXPECT_EQ(UndoList(), QStringList{"关闭表格"});
}

TEST_F(SpaceDesignLayout, without_a_command_facade_a_file_list_is_refused_with_a_hint)
{
    Build(TPreset::Def, THistory::None);
    Activate(View(0));

    Layout->popupMenuAddHorz->actions().at(1)->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("没有命令行集，请联系开发人员检查!")));
    EXPECT_EQ(Layout->UnitViewList().Count(), 1);
    Layout->btnAddHorz->click();
    EXPECT_EQ(Layout->UnitViewList().Count(), 2);
}

TEST_F(SpaceDesignLayout, three_undocked_windows_reappear_floating_300_square_40_pixels_apart)
{
    Build(TPreset::MainAndDetail);
    Layout->SpaceTreeControllor().NodeSelected(Node(QStringLiteral("左面板")));
    Layout->btnAddView->click();
    std::vector<QWidget *> views;
    for (int i = 0; i < 3; ++i) {
        views.push_back(View(i));
        OrviUnDockWindow(View(i));
        View(i)->move(100, 70);
    }
    ASSERT_TRUE(Layout->tmrShowUnDock().isActive());
    const int left = views[2]->geometry().left();

    Layout->ShowUnDockTimerTick();

    std::vector<int> lefts;
    for (QWidget *view : {views[2], views[1], views[0]}) {
        EXPECT_TRUE(view->isWindow());
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->size(), QSize(300, 300));
        lefts.push_back(view->geometry().left());
    }
    EXPECT_EQ(lefts, (std::vector<int>{left, left + 40, left + 80}));
    EXPECT_FALSE(Layout->tmrShowUnDock().isActive());
    EXPECT_EQ(TreeLines().count(), 7 + 3);
}

TEST_F(SpaceDesignLayout, importing_a_style_file_into_a_template_with_master_fields_is_refused)
{
    Build(TPreset::Def);

    EXPECT_FALSE(Layout->CheckImportFile());

    EXPECT_TRUE(WasShown(QStringLiteral(
        "模板中已定义了数据项，不能导入样式文件, 用户可以通过导入样式文件到选中表格，进行局部导入样式!")));
}

TEST_F(SpaceDesignLayout, the_layout_menu_lists_two_file_items_and_the_five_buttons_with_their_states)
{
    Build(TPreset::MainAndPage);
    QAction item(QStringLiteral("x"));
    Layout->UpdatePopupMenu(&item);
    EXPECT_FALSE(item.isVisible());

    Activate(View(2));
    Layout->UpdatePopupMenu(&item);

    ASSERT_TRUE(item.menu());
    EXPECT_TRUE(item.isVisible());
    EXPECT_EQ(item.text(), "布局");
    QStringList texts;
    for (const QAction *action : item.menu()->actions())
        texts << action->text() + (action->isEnabled() ? "" : "(off)");
    EXPECT_EQ(texts, (QStringList{"导出表格的样式文件", "导入样式文件到表格", "垂直拆分(off)", "水平拆分(off)",
                                  "添加标签页", "取消停靠", "删除"}));
}

TEST_F(SpaceDesignLayout, the_selector_closed_without_a_choice_builds_the_default_and_item_one_main_and_detail)
{
    struct TCase
    {
        int Item;
        int Views;
    };
    for (const TCase testCase : {TCase{-1, 1}, TCase{1, 2}}) {
        SCOPED_TRACE(testCase.Item);
        Form = std::make_unique<TDesignFormLayout>(true);
        Form->Parent.show();
        SetShowModalForm([&](QDialog &ADialog) {
            auto &selector = static_cast<TContentLayoutSelector &>(ADialog);
            if (testCase.Item < 0)
                return mrCancel;
            selector.lvLayoutStyleDblClick(selector.lvLayoutStyle->item(testCase.Item));
            return mrOk;
        });

        Layout = dynamic_cast<TSpaceDesignLayout *>(
            TContentLayoutSelector::Execute(&Form->Parent, Form->EnsureContainer().Page(), Form.get()));

        ASSERT_TRUE(Layout);
        EXPECT_EQ(Layout->UnitViewList().Count(), testCase.Views);
        EXPECT_EQ(Form->ContentLayout(), Layout);
    }
}
