#include "GridDockSheetUnitView.h"

#include "SpaceLayoutTestKit.h"

#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviDockTabHostForm.h"
#include "OrviDockTabPageControl.h"
#include "OrviLayoutControlProxy.h"
#include "OrviSheetInfo.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>

namespace {

using namespace spacelayouttest;

// sheet1 in the top panel, sheet2 and sheet3 on a tab host docked in the
// client panel, sheet4 floating.
constexpr char PanelTabAndFloating[] =
    R"({"spaceList":[{"name":"contentLayout","zoneList":[)"
    R"({"name":"TopDockPanel","width":800,"height":120,"zoneLimit":120,"children":[)"
    R"({"zoneLimit":120,"controlName":"sheet1","isInside":true,"visible":true}]},)"
    R"({"name":"CustomDockPanel","width":800,"height":400,"zoneLimit":400,"children":[)"
    R"({"zoneLimit":400,"orientation":"tab","name":"tabHost1","isInside":true,"visible":true,"children":[)"
    R"({"name":"sheet2","controlName":"sheet2"},{"name":"sheet3","controlName":"sheet3"}]}]}]},)"
    R"({"name":"sheet4","left":100,"top":120,"width":300,"height":200}]})";

class GridUnitView : public TSpaceLayoutTest
{
protected:
    void TearDown() override { TOrviDockManager::Instance().BeginDrag(nullptr, false); }

    static void Mouse(QWidget &AReceiver, QEvent::Type AType, const QPoint &APos)
    {
        QMouseEvent event(AType, QPointF(APos), QPointF(AReceiver.mapToGlobal(APos)), Qt::LeftButton,
                          AType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&AReceiver, &event);
    }
    // All four sheets show their title bars, once they are placed.
    static void TitlesOn(TOrviGridExInfo &AInfo) { AInfo.SetTitleBarVisible(true); }
};

TEST_F(GridUnitView, the_visible_property_shows_and_hides_the_view_and_others_do_nothing)
{
    Load(TTime::Run, 2, TopAndClient);
    TGridDockSheetUnitView &view = *View("sheet2");

    view.SetProp(u"宽度"_qs, BooleanValue(false));
    EXPECT_TRUE(view.isVisible());
    view.SetProp(u"可视"_qs, BooleanValue(false));
    EXPECT_TRUE(view.isHidden());
    view.SetProp(u"可视"_qs, BooleanValue(true));
    EXPECT_TRUE(view.isVisible());
}

TEST_F(GridUnitView, a_handler_that_handles_a_property_stops_the_views_own_handling)
{
    Load(TTime::Run, 2, TopAndClient);
    TGridDockSheetUnitView &view = *View("sheet2");
    QStringList seen;
    view.OnHandleSetProp = [&](const QString &AName, const TGxFormulaValue &, bool &AHandled) {
        seen << AName;
        AHandled = AName == u"可视";
    };

    view.SetProp(u"可视"_qs, BooleanValue(false));

    EXPECT_EQ(seen, QStringList{u"可视"_qs});
    EXPECT_TRUE(view.isVisible());
}

TEST_F(GridUnitView, focusing_by_control_answers_only_for_the_views_own_controls)
{
    Load(TTime::Run, 4, PanelTabAndFloating);

    EXPECT_FALSE(View("sheet1")->SetFocusByControl(View("sheet2")->Grid()));
    EXPECT_FALSE(View("sheet1")->SetFocusByControl(nullptr));
    EXPECT_TRUE(View("sheet3")->SetFocusByControl(View("sheet3")->Grid()));
    auto *host = dynamic_cast<TOrviDockTabHostForm *>(Layout->UnitViewList().FindUnitDockForm(u"tabHost1"_qs));
    ASSERT_TRUE(host);
    EXPECT_EQ(host->RealPageContrl()->ActivePageIndex(), 1);
}

TEST_F(GridUnitView, the_grabber_window_is_the_tab_host_of_a_tab_page_the_view_in_a_panel_and_none_floating)
{
    Load(TTime::Run, 4, PanelTabAndFloating);

    QWidget *host = Layout->UnitViewList().FindUnitDockForm(u"tabHost1"_qs);
    ASSERT_TRUE(dynamic_cast<TOrviDockTabHostForm *>(host));
    EXPECT_EQ(View("sheet2")->GetGrabberForm(), host);
    EXPECT_EQ(View("sheet1")->GetGrabberForm(), View("sheet1"));
    EXPECT_EQ(View("sheet4")->GetGrabberForm(), nullptr);
}

TEST_F(GridUnitView, the_register_makes_registered_types_only_and_takes_each_type_once)
{
    RegisterGridDockSheetUnitView();

    EXPECT_EQ(quilltest::RaisedMessage<EListError>(
                  [] { TDockSheetUnitViewRegister::CreateView(u"noSuchSheetType"_qs, nullptr); }),
              "Item not found");
    EXPECT_EQ(quilltest::RaisedMessage<EListError>([] {
                  TDockSheetUnitViewRegister::RegistView(TOrviDataGridSheetInfo::GetSheetType(),
                                                         [](QWidget *) { return nullptr; });
              }),
              "Duplicates not allowed");
    const std::unique_ptr<TDockSheetUnitView> made =
        TDockSheetUnitViewRegister::CreateView(TOrviFileListSheetInfo::GetSheetType(), nullptr);
    EXPECT_TRUE(dynamic_cast<TGridDockSheetUnitView *>(made.get()));
}

TEST_F(GridUnitView, the_grid_options_name_range_and_row_selection_in_that_order)
{
    Load(TTime::Run, 1, R"({"spaceList":[]})");
    TGridDockSheetUnitView &view = *View("sheet1");
    view.Grid()->SetOptions(view.Grid()->Options() - TGridOptions{goRangeSelect, goRowSelect});
    EXPECT_EQ(view.GetGridOptions(), "[]");

    view.SetGridOptions(u"支持行选,支持区域选择"_qs);

    EXPECT_TRUE(view.Grid()->Options().Contains(goRangeSelect));
    EXPECT_TRUE(view.Grid()->Options().Contains(goRowSelect));
    EXPECT_EQ(view.GetGridOptions(), "[支持区域选择,支持行选]");
    view.SetGridOptions(QString());
    EXPECT_EQ(view.GetGridOptions(), "[]");
    EXPECT_EQ(view.Proxy()->GetPropertyValue(u"功能选项"_qs).ToText(), "[]");
}

TEST_F(GridUnitView, the_title_bar_shows_when_asked_only_in_a_plain_dock_site)
{
    Load(TTime::Run, 4, PanelTabAndFloating, TitlesOn);

    EXPECT_TRUE(View("sheet1")->TitleBar()->isVisible());
    EXPECT_EQ(View("sheet1")->TitleBar()->text(), "sheet1");
    EXPECT_TRUE(View("sheet2")->TitleBar()->isHidden());
    EXPECT_TRUE(View("sheet3")->TitleBar()->isHidden());
    EXPECT_TRUE(View("sheet4")->TitleBar()->isHidden());

    View("sheet1")->SetTitleBarVisible(false);
    View("sheet3")->SetTitleBarVisible(true);

    EXPECT_TRUE(View("sheet1")->TitleBar()->isHidden());
    EXPECT_TRUE(View("sheet3")->TitleBar()->isHidden());
    EXPECT_TRUE(View("sheet3")->GridExInfo()->TitleBarVisible());
}

TEST_F(GridUnitView, freeing_a_view_removes_its_sheet_and_its_grid)
{
    Load(TTime::Run, 2, TopAndClient);
    const QPointer<TVornDataGrid> grid = View("sheet2")->Grid();

    Layout->ReleaseSheetUnitView(View("sheet2"));

    EXPECT_EQ(Sheets().Find(u"sheet2"_qs), nullptr);
    EXPECT_EQ(Sheets().Count(), 1);
    EXPECT_FALSE(grid);
    EXPECT_EQ(Layout->UnitViewList().Count(), 1);
    EXPECT_FALSE(Panel("CustomDockPanel").HoldsWindows());
}

TEST_F(GridUnitView, a_floating_view_never_closes_by_itself_and_asks_the_form_about_its_grid)
{
    Load(TTime::Run, 4, PanelTabAndFloating);
    std::vector<TGxCustomDataGrid *> asked;
    Layout->OnDeletingGrid = [&asked](TGxCustomDataGrid *AGrid, bool &AAllow) {
        asked.push_back(AGrid);
        AAllow = false;
    };

    View("sheet4")->close();
    View("sheet1")->close();

    EXPECT_EQ(asked, std::vector<TGxCustomDataGrid *>{View("sheet4")->Grid()});
    EXPECT_TRUE(View("sheet4")->isVisible());
    EXPECT_TRUE(View("sheet1")->isHidden());
    EXPECT_FALSE(Layout->CanCloseView(View("sheet4")));
    Layout->OnDeletingGrid = {};
    EXPECT_TRUE(Layout->CanCloseView(View("sheet4")));
}

TEST_F(GridUnitView, in_the_designer_a_title_drag_of_three_pixels_starts_a_docking_drag_and_two_do_not)
{
    Load(TTime::Design, 2, TopAndClient, TitlesOn);
    TGridDockSheetUnitView &view = *View("sheet1");
    QLabel &title = *view.TitleBar();

    Mouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    Mouse(title, QEvent::MouseMove, QPoint(12, 12));
    EXPECT_EQ(view.TitleDrag(), TGridDockSheetUnitView::TTitleDrag::Pressed);
    EXPECT_NE(TOrviDockManager::Instance().DragControl(), &view);

    Mouse(title, QEvent::MouseMove, QPoint(10, 13));

    EXPECT_EQ(view.TitleDrag(), TGridDockSheetUnitView::TTitleDrag::Dragging);
    EXPECT_EQ(TOrviDockManager::Instance().DragControl(), &view);
}

TEST_F(GridUnitView, at_run_time_the_title_bar_drags_nothing)
{
    Load(TTime::Run, 2, TopAndClient, TitlesOn);
    QLabel &title = *View("sheet1")->TitleBar();

    Mouse(title, QEvent::MouseButtonPress, QPoint(10, 10));
    Mouse(title, QEvent::MouseMove, QPoint(10, 30));

    EXPECT_EQ(View("sheet1")->TitleDrag(), TGridDockSheetUnitView::TTitleDrag::Idle);
    EXPECT_EQ(TOrviDockManager::Instance().DragControl(), nullptr);
}

TEST_F(GridUnitView, the_layout_json_keeps_the_views_colour_and_its_grids_margins)
{
    Load(TTime::Run, 1, R"({"spaceList":[]})");
    TGridDockSheetUnitView &view = *View("sheet1");
    view.SetBgColor(0x336699);
    view.SetGridMargins(QMargins(1, 2, 3, 4));
    const plat::JsonPtr saved = plat::TJsonNode::Object();

    view.SaveAlignInfoToJson(saved);

    EXPECT_EQ(saved->AsJson(), R"({"bgColor":"#996633","margins":["1px","2px","3px","4px"]})");
    view.LoadAlignInfoFromJson(Json(R"({"margins":["5px","0px","0px","6px"]})"));
    EXPECT_EQ(view.GetBgColor(), 0u);
    EXPECT_EQ(view.GridMargins(), QMargins(5, 0, 0, 6));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(view.Grid()->geometry().left(), 5);
}

TEST_F(GridUnitView, at_run_time_the_sheets_run_time_settings_reach_the_grid)
{
    const auto hideSelection = [](TOrviGridExInfo &AInfo) { AInfo.SetHideSelectionBoxAtRunTime(true); };

    Load(TTime::Design, 1, R"({"spaceList":[]})", hideSelection);
    EXPECT_TRUE(View("sheet1")->Grid()->Selection().Visible());
    EXPECT_TRUE(View("sheet1")->DockClient()->CanFloat);

    Load(TTime::Run, 1, R"({"spaceList":[]})", hideSelection);
    EXPECT_FALSE(View("sheet1")->Grid()->Selection().Visible());
    EXPECT_FALSE(View("sheet1")->DockClient()->CanFloat);
}

} // namespace
