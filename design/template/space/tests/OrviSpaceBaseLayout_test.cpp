/*
 * Loads form layouts from JSON text, at run time or design time, and checks the views, docking
 * state and grid bindings that result. A test calls Load with a time, a sheet count and usually a
 * layout text, then inspects Layout, Form and the views through the fixture's lookups. Where a
 * test loads twice to compare run time with design time, it reads Layout and the views again after
 * the second call. The binding tests also alter a template in SetUp and hand it to
 * InitFixedupTableMapGrid after Load, because the outcome depends on which sheets exist by then.
 */
#include "OrviSpaceBaseLayout.h"

#include "SpaceLayoutTestKit.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "OrviDockClient.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "SpaceRuntimeLayout.h"
#include "../../../../model/services/tests/TemplateFixture.h"
#include "../../../../net/views/tests/NetViewsModalSpy.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QToolBar>

namespace {

using namespace spacelayouttest;

// sheet1 in the top panel, sheet2 and sheet3 on a floating tab host,
// sheet4 floating at 100, 120.
constexpr char TopTabAndFloating[] =
    R"({"spaceList":[{"name":"contentLayout","zoneList":[)"
    R"({"name":"TopDockPanel","width":800,"height":120,"zoneLimit":120,"children":[)"
    R"({"zoneLimit":120,"controlName":"sheet1","isInside":true,"visible":true}]}]},)"
    R"({"name":"tabHost1","left":40,"top":50,"width":360,"height":240,"zoneList":[{"orientation":"tab",)"
    R"("name":"tabHost1","children":[{"name":"sheet2","controlName":"sheet2"},)"
    R"({"name":"sheet3","controlName":"sheet3"}]}]},)"
    R"({"name":"sheet4","caption":"浮动","left":100,"top":120,"width":300,"height":200}]})";

class SpaceBaseLayout : public TSpaceLayoutTest
{
protected:
    // Looks the host up by its stored name on each call, so nothing is kept across a second Load.
    // The result is null when the form found is not a tab host.
    TOrviDockTabHostForm *TabHost() const
    {
        return dynamic_cast<TOrviDockTabHostForm *>(Layout->UnitViewList().FindUnitDockForm(u"tabHost1"_qs));
    }
};

TEST_F(SpaceBaseLayout, without_layout_data_only_the_first_of_three_sheets_stays_docked_in_the_client_panel)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 3);

    // Three sheets were asked for, but one view is left; the checks below show that the sheet list
    // and the grid manager shrink with it, so no grid survives without a view.
    ASSERT_EQ(layout.UnitViewList().Count(), 1);
    EXPECT_EQ(layout.UnitViewList().Items(0), View("sheet1"));
    EXPECT_TRUE(Panel("CustomDockPanel").isAncestorOf(View("sheet1")));
    EXPECT_TRUE(View("sheet1")->isVisible());
    ASSERT_EQ(Sheets().Count(), 1);
    EXPECT_EQ(Sheets().First()->Name(), "sheet1");
    EXPECT_EQ(Form->GridManager().Count(), 1);
    EXPECT_EQ(Form->FindGrid(u"sheet2"_qs), nullptr);
    EXPECT_EQ(Form->FindGrid(u"sheet3"_qs), nullptr);
    // With no stored constraints, all eight size limits and margins must come out as automatic.
    const TOrviAlignInfo &align = layout.CustomAlignInfo();
    for (const TOrviSizeInfo *size : {&align.WidthMin, &align.WidthMax, &align.HeightMin, &align.HeightMax,
                                      &align.MarginLeft, &align.MarginTop, &align.MarginRight, &align.MarginBottom})
        EXPECT_EQ(size->sUnit, suAuto);
}

TEST_F(SpaceBaseLayout, with_layout_data_the_views_are_made_in_sheet_order_and_placed_as_stored)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 4, TopTabAndFloating);

    ASSERT_EQ(layout.UnitViewList().Count(), 4);
    // View order follows the sheets, not the kind of window: index 0 is the docked sheet1, 1 and 2
    // are the tabs, and 3 is the floating sheet4.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(layout.UnitViewList().Items(i)->objectName(), QStringLiteral("sheet%1").arg(i + 1));
    EXPECT_TRUE(Panel("TopDockPanel").isAncestorOf(View("sheet1")));
    ASSERT_TRUE(TabHost());
    EXPECT_TRUE(TabHost()->isAncestorOf(View("sheet2")));
    EXPECT_TRUE(TabHost()->isAncestorOf(View("sheet3")));
    EXPECT_TRUE(View("sheet4")->isWindow());
    EXPECT_TRUE(View("sheet4")->isVisible());
    // A floating view takes its bounds straight from its own entry: left 100, top 120, width 300,
    // height 200.
    EXPECT_EQ(View("sheet4")->geometry(), QRect(100, 120, 300, 200));
    EXPECT_EQ(View("sheet4")->windowTitle(), "浮动");
    EXPECT_EQ(View("sheet1")->Grid()->parentWidget(), View("sheet1"));
}

TEST_F(SpaceBaseLayout, a_node_naming_a_view_that_does_not_exist_fails_the_build)
{
    // The layout text refers to sheet2 while only one sheet is loaded, so the lookup of that
    // control fails and its name ends up in the message.
    const QString message = quilltest::RaisedMessage<Exception>([&] { Load(TTime::Run, 1, TopAndClient); });

    EXPECT_EQ(message, "加载布局节点控件[sheet2]时出错");
}

TEST_F(SpaceBaseLayout, the_layout_reads_its_border_colour_and_size_constraints_from_its_own_space)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 1,
                                        R"({"spaceList":[{"name":"contentLayout","borderWidth":3,)"
                                        R"("bgColor":"#102030","width":{"min":"1000px","max":"50%"},)"
                                        R"("margins":["20px","auto","20px","auto"],"zoneList":[]}]})");

    EXPECT_EQ(layout.BoarderWidthEx(), 3);
    // The colour text is in red, green, blue order, while the number holds red in the lowest byte:
    // #102030 has red 10, green 20 and blue 30 in hex, which gives 0x302010.
    EXPECT_EQ(layout.GetBgColor(), 0x302010u);
    EXPECT_EQ(layout.CustomAlignInfo().WidthMin.sUnit, suPixels);
    // The unit is split from the number: "1000px" becomes the value 1000 with suPixels, and "50%"
    // gets suPercent.
    EXPECT_EQ(layout.CustomAlignInfo().WidthMin.Value, 1000);
    EXPECT_EQ(layout.CustomAlignInfo().WidthMax.sUnit, suPercent);
    EXPECT_EQ(layout.CustomAlignInfo().MarginLeft.Value, 20);
    EXPECT_EQ(layout.CustomAlignInfo().MarginTop.sUnit, suAuto);

    // An empty object must clear what the previous load set instead of leaving the old colour in
    // place.
    layout.LoadAlignInfoFromJson(Json("{}"));

    // The expected value goes through a QColor and back, so the comparison is made with the
    // resolved colour and not with the raw constant.
    EXPECT_EQ(layout.GetBgColor(), plat::FromQColor(plat::ToQColor(0xFF00000F)));
}

// The sales order bound to sheet1, with 订单明细 and 客户 naming the grid ASheet.
class SpaceBaseLayoutBinding : public TSpaceLayoutTest
{
protected:
    void SetUp() override
    {
        TSpaceLayoutTest::SetUp();
        // Everything is bound to sheet1 first and two names are changed afterwards; in the other
        // order this loop would overwrite them.
        for (TOrviTableMap *table : Template->TableMaps()) {
            table->GridName = u"sheet1"_qs;
            for (const auto &field : *table)
                field->SetGridName(u"sheet1"_qs);
        }
        // No test here loads a sheet9, so this detail table and the master field below refer to a
        // grid that cannot be found.
        Template->FindTableMapByCaption(u"订单明细"_qs)->GridName = u"sheet9"_qs;
        Field(u"销售订单"_qs, u"客户"_qs)->SetGridName(u"sheet9"_qs);
    }
    // Both captions must exist in the template, since neither lookup result is checked before use.
    TOrviFieldMap *Field(const QString &ATable, const QString &ACaption) const
    {
        return Template->FindTableMapByCaption(ATable)->FindFieldMapByCaption(ACaption);
    }

    std::unique_ptr<TOrviUserTemplate> Template = servicestest::SalesOrderTemplate();
    // Made anew with the fixture for each test, so the recorded messages start empty and belong to
    // that test alone.
    netviewstest::TModalSpy Modal;
};

TEST_F(SpaceBaseLayoutBinding, at_design_time_a_missing_grid_is_warned_about_and_the_binding_goes_on)
{
    // The space list is empty, so the single sheet comes from the sheet count and sheet1 is the
    // one grid that bindings can find.
    Load(TTime::Design, 1, R"({"spaceList":[]})");

    Layout->InitFixedupTableMapGrid(Template.get());

    // The order matters in this comparison: the master field is reported before the detail table.
    // Each entry is the title, a bar and the text.
    EXPECT_EQ(Modal.Shown, QStringList({u"警告|基础数据项客户绑定的表格sheet9未找到，保存后会丢失绑定的表格信息,请注意检查!"_qs,
                                  u"警告|明细表订单明细绑定的表格sheet9未找到，保存后会丢失绑定的表格信息,请注意检查!"_qs}));
    // The unresolved names are already emptied in memory by the binding, which is why saving
    // afterwards would lose them; 联系人 names an existing grid and keeps it.
    EXPECT_EQ(Template->FindTableMapByCaption(u"订单明细"_qs)->GridName, "");
    EXPECT_EQ(Field(u"销售订单"_qs, u"客户"_qs)->GridName(), "");
    EXPECT_EQ(Field(u"销售订单"_qs, u"联系人"_qs)->GridName(), "sheet1");
}

TEST_F(SpaceBaseLayoutBinding, at_run_time_nothing_is_warned_and_a_bound_detail_tables_fields_keep_no_grid)
{
    Load(TTime::Run, 1, R"({"spaceList":[]})");

    Layout->InitFixedupTableMapGrid(Template.get());

    EXPECT_TRUE(Modal.Shown.isEmpty()) << Modal.Shown.join(u'\n').toStdString();
    // 收款计划 is a detail table whose grid exists. The table keeps the name sheet1, while its fields,
    // also set to sheet1 in SetUp, must come out empty.
    const TOrviTableMap &payments = *Template->FindTableMapByCaption(u"收款计划"_qs);
    EXPECT_EQ(payments.GridName, "sheet1");
    for (const auto &field : payments)
        EXPECT_EQ(field->GridName(), "");
    // The master table was given sheet1 in SetUp as well, but the binding leaves it with no grid
    // name of its own.
    EXPECT_EQ(Template->GetMasterTableMap()->GridName, "");
}

TEST_F(SpaceBaseLayout, at_run_time_the_edge_splitters_have_no_size_while_at_design_time_one_resizes_its_panel)
{
    Load(TTime::Run, 2, TopAndClient);
    for (const TOrviDockSplitter *splitter : Layout->DockServer().Splitters())
        EXPECT_EQ(splitter->Size(), 0);
    // Load at run time must have made the runtime class, whose constructor is what takes the size
    // from the splitters.
    EXPECT_TRUE(dynamic_cast<TSpaceRuntimeLayout *>(Layout));

    // This replaces the run time layout, so the splitter and the panel are fetched from the new
    // one.
    Load(TTime::Design, 2, TopAndClient);
    TOrviDockSplitter &top = *Layout->DockServer().Splitters()[2];
    ASSERT_TRUE(top.isVisible());
    // The drag is described in global coordinates because the splitter may move while it is
    // dragged; the local position is worked out again for each event.
    const QPoint grip = top.mapToGlobal(top.rect().center());
    const std::pair<QEvent::Type, QPoint> drag[] = {{QEvent::MouseButtonPress, grip},
                                                    {QEvent::MouseMove, grip + QPoint(0, 30)},
                                                    {QEvent::MouseButtonRelease, grip + QPoint(0, 30)}};
    for (const auto &[type, at] : drag) {
        // A release event reports the buttons still held after it, hence NoButton there, while
        // press and move report the left button as down.
        QMouseEvent event(type, QPointF(top.mapFromGlobal(at)), QPointF(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&top, &event);
    }

    // The pointer travels 30 pixels down, and the top panel must end up 150 high.
    EXPECT_EQ(Panel("TopDockPanel").height(), 150);
}

TEST_F(SpaceBaseLayout, at_run_time_no_view_may_float_while_at_design_time_the_designer_decides)
{
    Load(TTime::Run, 2, TopAndClient);
    // Asking for floating has no effect at run time: both CanFloat and EnableDock stay false.
    View("sheet1")->SetCanFloat(true);
    EXPECT_FALSE(View("sheet1")->DockClient()->CanFloat);
    EXPECT_FALSE(View("sheet1")->DockClient()->EnableDock);

    Load(TTime::Design, 2, TopAndClient);
    // Both values are tried in turn, so a setter that did nothing could not pass, whatever the
    // initial value is.
    View("sheet1")->SetCanFloat(false);
    EXPECT_FALSE(View("sheet1")->DockClient()->CanFloat);
    View("sheet1")->SetCanFloat(true);
    EXPECT_TRUE(View("sheet1")->DockClient()->CanFloat);
}

TEST_F(SpaceBaseLayout, deactivating_hides_the_floating_windows_and_stops_docking_until_activated)
{
    Load(TTime::Run, 4, TopTabAndFloating);
    // The windows must be visible beforehand, or finding them hidden later would prove nothing.
    ASSERT_TRUE(TabHost() && TabHost()->isVisible() && View("sheet4")->isVisible());

    Layout->DeActivateView();

    EXPECT_TRUE(TabHost()->isHidden());
    EXPECT_TRUE(View("sheet4")->isHidden());
    // sheet1 is docked in the form itself, so it is not among the windows that deactivating hides.
    EXPECT_TRUE(View("sheet1")->isVisible());
    EXPECT_FALSE(Layout->DockServer().EnableDock());

    Layout->ActivateView();

    EXPECT_TRUE(TabHost()->isVisible());
    EXPECT_TRUE(View("sheet4")->isVisible());
    EXPECT_TRUE(Layout->DockServer().EnableDock());
}

TEST_F(SpaceBaseLayout, a_floating_view_hidden_before_deactivating_stays_hidden_after)
{
    Load(TTime::Run, 4, TopTabAndFloating);
    // The view is hidden by itself before the layout is deactivated. Activating must bring back
    // the windows that deactivating hid, such as the tab host, and not every floating window.
    View("sheet4")->hide();

    Layout->DeActivateView();
    Layout->ActivateView();

    EXPECT_TRUE(View("sheet4")->isHidden());
    EXPECT_TRUE(TabHost()->isVisible());
}

TEST_F(SpaceBaseLayout, every_view_is_a_tool_bar_named_by_its_grid)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 2, TopAndClient);
    // Only the caption changes, so the checks below can tell it from the name, which stays sheet2.
    View("sheet2")->UpdateCaption(u"联系人"_qs);

    EXPECT_EQ(layout.ToolBarCount(), 2);
    EXPECT_EQ(layout.GetToolBarName(1), "sheet2");
    EXPECT_EQ(layout.GetToolBarCaption(1), "联系人");
    EXPECT_EQ(layout.IndexOfToolBar(u"sheet2"_qs), 1);
    // An unknown name is an ordinary result here, -1 or null, whereas an index past the end raises
    // EListError: with two tool bars the last valid index is 1.
    EXPECT_EQ(layout.IndexOfToolBar(u"x"_qs), -1);
    EXPECT_EQ(layout.GetToolBar(u"x"_qs), nullptr);
    ASSERT_NE(layout.GetToolBar(u"sheet1"_qs), nullptr);
    EXPECT_EQ(layout.GetToolBar(u"sheet1"_qs), View("sheet1")->GetToolBar());
    EXPECT_THROW(layout.GetToolBarName(2), EListError);

    layout.GetToolBar(u"sheet2"_qs);
    // The predicate picks the tool bars that stay: it is true for sheet2, which remains visible,
    // while sheet1 is hidden.
    layout.HideToolBar([](const QString &AName) { return AName == u"sheet2"; });

    EXPECT_TRUE(View("sheet1")->ToolBarControl()->isHidden());
    EXPECT_TRUE(View("sheet2")->ToolBarControl()->isVisible());
}

TEST_F(SpaceBaseLayout, client_logic_finds_a_grid_view_by_its_grid_and_sets_its_properties)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 2, TopAndClient);

    // Kind and name must both match: an unknown grid name gives null, and so does a known name
    // under the kind "button".
    QObject *found = layout.FindFormCtrl(u"grid"_qs, u"sheet2"_qs);

    EXPECT_EQ(found, View("sheet2"));
    EXPECT_EQ(layout.FindFormCtrl(u"grid"_qs, u"sheet3"_qs), nullptr);
    EXPECT_EQ(layout.FindFormCtrl(u"button"_qs, u"sheet2"_qs), nullptr);
    // The view is found as a QObject, so the control interface is reached by a dynamic cast, which
    // gives null if the view does not implement it.
    auto *ctrl = dynamic_cast<IOrviFormCtrl *>(found);
    ASSERT_TRUE(ctrl);
    EXPECT_EQ(ctrl->GetName(), "sheet2");
    ctrl->SetProp(u"可视"_qs, BooleanValue(false));
    EXPECT_TRUE(View("sheet2")->isHidden());
}

TEST_F(SpaceBaseLayout, focusing_a_control_asks_the_views_until_one_holds_it)
{
    TOrviSpaceBaseLayout &layout = Load(TTime::Run, 4, TopTabAndFloating);
    // sheet2 is selected first, so the later page index 1, which is sheet3, can only come from the
    // focus call.
    TabHost()->SelectDock(View("sheet2"));

    layout.SetFocusByControl(View("sheet3")->Grid());

    EXPECT_EQ(TabHost()->RealPageContrl()->ActivePageIndex(), 1);
}

} // namespace
