#include "SpaceDesignLayoutTestKit.h"

#include "DockViewGrabber.h"
#include "FixedRowColDesigner.h"
#include "GxCustomDataGrid.h"
#include "OneGridPageLayout.h"
#include "OrviColorEditors.h"
#include "OrviComponent.h"
#include "OrviDockClient.h"
#include "OrviDockManager.h"
#include "OrviDockTabHostForm.h"
#include "OrviException.h"
#include "OrviFormStyleFile.h"
#include "OrviSpaceDesignTreeControllor.h"
#include "OrviSpaceLayoutPersistent.h"

#include <QtCore/QBuffer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

using namespace spacedesigntest;

namespace {

using SpaceDesignProxies = TSpaceDesignTest;
using SpaceDesignSave = TSpaceDesignTest;

// A docked view for the grabber to follow.
class TGrabberTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form.resize(400, 300);
        View->setWindowTitle(QStringLiteral("联系人"));
        View->setGeometry(20, 40, 200, 100);
        Form.show();
    }

    QWidget Form;
    QWidget *View = new QWidget(&Form);
    TDockViewGrabber Grabber{&Form};
};

} // namespace

TEST_F(TGrabberTest, a_floating_view_gets_none_and_a_veto_keeps_it_hidden)
{
    QWidget floating;
    Grabber.UpdateGrabberView(&floating, QString());
    EXPECT_FALSE(Grabber.isVisible());

    Grabber.OnVisibleEvent = [](bool &AVisible) { AVisible = false; };
    Grabber.UpdateGrabberView(View, QString());
    EXPECT_FALSE(Grabber.isVisible());
    EXPECT_EQ(Grabber.View(), View);
}

TEST_F(TGrabberTest, an_empty_caption_shows_the_views_own_and_the_width_follows_the_label)
{
    Grabber.UpdateGrabberView(View, QString());

    EXPECT_TRUE(Grabber.isVisible());
    EXPECT_FALSE(Grabber.IsShowing());
    EXPECT_EQ(Grabber.lblTitle()->text(), "联系人");
    EXPECT_EQ(Grabber.width(), Grabber.lblTitle()->x() + Grabber.lblTitle()->width() + 6);
    EXPECT_EQ(Grabber.pos(), View->mapToGlobal(QPoint(0, 0)) - QPoint(0, Grabber.height()));

    Grabber.UpdateGrabberView(View, QStringLiteral("多标签页"));
    EXPECT_EQ(Grabber.lblTitle()->text(), "多标签页");
}

TEST_F(TGrabberTest, a_press_hides_it_after_one_tick_and_starts_a_drag_that_waits_for_five_pixels)
{
    new TOrviDockClient(View);
    Grabber.UpdateGrabberView(View, QString());
    const QPointF inside(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, inside, Grabber.mapToGlobal(inside), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);

    QApplication::sendEvent(&Grabber, &press);

    EXPECT_TRUE(Grabber.tmrHide().isActive());
    EXPECT_EQ(Grabber.tmrHide().interval(), 10);
    EXPECT_EQ(TOrviDockManager::Instance().DragControl(), View);
    EXPECT_FALSE(TOrviDockManager::Instance().Dragging());
    Grabber.HideTimerTick();
    EXPECT_FALSE(Grabber.isVisible());
    EXPECT_FALSE(Grabber.tmrHide().isActive());
    QMouseEvent release(QEvent::MouseButtonRelease, inside, Grabber.mapToGlobal(inside), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&Grabber, &release);
    EXPECT_EQ(TOrviDockManager::Instance().DragControl(), nullptr);
}

TEST_F(SpaceDesignProxies, a_layout_of_one_sheet_never_shows_the_grabber_and_one_of_two_does)
{
    Build(TPreset::Def);
    Activate(View(0));
    EXPECT_FALSE(Layout->ViewGrabber().isVisible());

    Build(TPreset::MainAndDetail);
    Activate(View(0));
    EXPECT_TRUE(Layout->ViewGrabber().isVisible());
    EXPECT_EQ(Layout->ViewGrabber().View(), View(0));
}

TEST_F(SpaceDesignProxies, the_form_proxy_maps_size_texts_border_and_raises_for_an_unknown_name)
{
    Build(TPreset::Def);
    TOrviFormControlProxy &proxy = Layout->FormControlProxy();
    Layout->CustomAlignInfo().WidthMin = {suAuto, 123};

    proxy.SetPropertyValue(QStringLiteral("最小宽度"), QStringLiteral("auto"));
    EXPECT_EQ(Layout->CustomAlignInfo().WidthMin.Value, 123);
    proxy.SetPropertyValue(QStringLiteral("最小宽度"), QStringLiteral("50%"));
    EXPECT_EQ(Layout->CustomAlignInfo().WidthMin.sUnit, suPercent);
    EXPECT_EQ(Layout->CustomAlignInfo().WidthMin.Value, 50);
    EXPECT_EQ(proxy.GetPropertyValue(QStringLiteral("最小宽度")).ToText(), "50%");

    proxy.SetPropertyValue(QStringLiteral("显示边框"), true);
    EXPECT_EQ(Layout->BoarderWidthEx(), 1);
    EXPECT_TRUE(proxy.GetPropertyValue(QStringLiteral("显示边框")).ToBoolean());
    proxy.SetPropertyValue(QStringLiteral("左内边距"), 7);
    EXPECT_EQ(Layout->GetPaddingLeft(), 7);

    try {
        proxy.GetPropertyValue(QStringLiteral("宽度"));
        ADD_FAILURE() << "no exception";
    } catch (const EOrviPropNotFindException &E) {
        EXPECT_TRUE(E.Message().contains("GetProperty"));
        EXPECT_TRUE(E.Message().contains("宽度"));
    }
}

TEST_F(SpaceDesignProxies, the_window_proxy_nests_the_dialog_settings_and_ignores_an_unknown_name)
{
    Build(TPreset::Def);
    TOrviWindowControlProxy &proxy = Layout->WindowProxy();

    proxy.SetPropertyValue(QStringLiteral("对话框.标题栏.颜色"), QStringLiteral("#FF112233"));
    proxy.SetPropertyValue(QStringLiteral("对话框.宽度"), 640);
    proxy.SetPropertyValue(QStringLiteral("对话框.边框宽度.上"), 3);
    proxy.SetPropertyValue(QStringLiteral("宽度"), 1);

    TOrviFormDlgLayoutConfig &dlg = Form->GetDlgLayout();
    EXPECT_EQ(dlg.Title().Color(), TOrviHtmlColorEditor::ToColor(QStringLiteral("#FF112233")));
    EXPECT_EQ(proxy.GetPropertyValue(QStringLiteral("对话框.标题栏.颜色")).ToText(), "#FF112233");
    EXPECT_EQ(dlg.Width(), 640);
    EXPECT_EQ(dlg.Border().Top().Width, 3);
    EXPECT_TRUE(proxy.GetPropertyValue(QStringLiteral("宽度")).IsNull());
    TOrviClassInfo *info = TOrviPtyEditorsRegister::EditorsManager()->FindClassInfo(&TOrviWindowControlProxy::Class);
    ASSERT_TRUE(info && info->FindPropertyObj(QStringLiteral("对话框")));
    TOrviClassPty *title = info->FindPropertyObj(QStringLiteral("对话框"))->FindSubProperty(QStringLiteral("对话框.标题栏"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->FindSubProperty(QStringLiteral("对话框.标题栏.颜色")));
}

TEST_F(SpaceDesignProxies, selecting_the_window_and_form_nodes_shows_their_proxies)
{
    Build(TPreset::Def);

    Layout->SpaceTreeControllor().NodeSelected(Layout->SpaceTreeControllor().MainFormNode());

    EXPECT_EQ(Layout->pnlPropTitle->text(), "表单-属性:");
    EXPECT_TRUE(Layout->treeGridProperty->isEnabled());
    EXPECT_EQ(Layout->SpaceTreeControllor().PropEditor().PropGrid(), Layout->treeGridProperty);
}

// A one-grid form converted through its button.
class SpaceDesignConvertTest : public TSpaceDesignTest
{
protected:
    TOneGridPageLayout *LoadOneGrid()
    {
        Form = std::make_unique<TDesignFormLayout>(true);
        Form->Parent.show();
        return dynamic_cast<TOneGridPageLayout *>(
            formlayouttest::Load(*Form, formlayouttest::StyleStream(QStringLiteral("page"), {QStringLiteral("main")})));
    }
};

TEST_F(SpaceDesignConvertTest, no_keeps_the_one_grid_layout)
{
    TOneGridPageLayout *content = LoadOneGrid();
    ASSERT_TRUE(content);
    Answers.push_back(mrNo);

    content->btnConvertToSpaceTree()->click();
    Flush();

    EXPECT_TRUE(WasShown(QStringLiteral("转换为多表格样式后,将无法还原为现在的样式格式，确认转换吗?")));
    EXPECT_EQ(Form->ContentLayout(), content);
}

TEST_F(SpaceDesignConvertTest, yes_docks_the_grid_in_the_main_panel_sized_by_its_content)
{
    QPointer<TOneGridPageLayout> content = LoadOneGrid();
    ASSERT_TRUE(content);
    TGxCustomDataGrid *grid = content->DataGrid();
    // The grid's total column width and row height, each + 20.
    const QSize size = content->GetContentSize(true);
    Answers.push_back(mrYes);

    content->btnConvertToSpaceTree()->click();
    Flush();

    Layout = dynamic_cast<TSpaceDesignLayout *>(Form->ContentLayout());
    ASSERT_TRUE(Layout);
    EXPECT_TRUE(content.isNull());
    const TOrviAlignInfo &align = Layout->CustomAlignInfo();
    EXPECT_EQ(align.WidthMax.sUnit, suPixels);
    EXPECT_EQ(align.WidthMax.Value, size.width());
    EXPECT_EQ(align.HeightMin.Value, size.height());
    EXPECT_EQ(align.WidthMin.sUnit, suAuto);
    EXPECT_EQ(Form->GetDlgLayout().Width(), size.width() + 10);
    EXPECT_EQ(Form->GetDlgLayout().Height(), size.height() + 60);
    ASSERT_EQ(Layout->UnitViewList().Count(), 1);
    EXPECT_EQ(View(0)->Grid(), grid);
    EXPECT_TRUE(Panel(TOrviDockPanelSide::Custom).DockManager().FindControlZone(View(0)));
    EXPECT_FALSE(grid->GetRowVisible(0));
    EXPECT_FALSE(grid->GetColVisible(0));
    EXPECT_EQ(Form->FormLayoutConfig().Content().LayoutType(), "treeSpace");
}

TEST_F(SpaceDesignSave, a_saved_layout_reads_back_in_a_run_time_layout_with_its_views_sheets_and_places)
{
    Build(TPreset::MainAndPage);
    Layout->FormControlProxy().SetPropertyValue(QStringLiteral("最大宽度"), QStringLiteral("900px"));
    Layout->SetBoarderWidthEx(3);
    Layout->SetBgColor(0x00336699);
    TOrviFormLayoutConfig &config = Form->FormLayoutConfig();
    config.Content().SetLayoutType(Layout->LayoutType());
    config.Content().SetLayoutData(Layout->GetData());
    const plat::JsonPtr data = config.Content().LayoutData();
    ASSERT_TRUE(data);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TOrviFormStyleFile file;
    file.Write(Form->GridManager(), config);
    file.SaveToStream(buffer);

    spacelayouttest::TSpaceFormLayout runtime(false);
    runtime.Parent.show();
    auto *read = dynamic_cast<TOrviSpaceBaseLayout *>(formlayouttest::Load(runtime, bytes));

    ASSERT_TRUE(read);
    ASSERT_EQ(read->UnitViewList().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read->UnitViewList().Items(i)->objectName(), View(i)->objectName());
    }
    EXPECT_TRUE(read->DockServer().Panels()[2]->DockManager().FindControlZone(read->UnitViewList().Items(0)));
    EXPECT_TRUE(dynamic_cast<TOrviDockTabHostForm *>(read->UnitViewList().Items(2)->GetGrabberForm()));
    EXPECT_EQ(read->BoarderWidthEx(), 3);
    EXPECT_EQ(read->GetBgColor(), plat::TColor(0x00336699));
    EXPECT_EQ(read->CustomAlignInfo().WidthMax.Value, 900);
    EXPECT_EQ(runtime.ContentSheetInfoList().Count(), 3);
}

namespace {

// A point of the grid's window that lies in ACell.
QPoint PointIn(const TGxCustomDataGrid &AGrid, const QPoint &ACell)
{
    for (int y = 0; y < AGrid.height(); ++y)
        for (int x = 0; x < AGrid.width(); ++x)
            if (AGrid.PtToCoord(QPoint(x, y)) == ACell)
                return {x, y};
    return {-1, -1};
}

} // namespace

TEST_F(SpaceDesignProxies, near_a_hidden_header_the_ruler_follows_the_grid_and_a_title_double_click_edits_it)
{
    Build(TPreset::MainAndDetail);
    TGxCustomDataGrid *top = View(0)->Grid();
    top->SetRowVisible(0, false);
    std::vector<TOperation> operations;
    Layout->OnGridTitleEditorOperation = [&](TOrviGridTitleEditor *, TOperation AOperation) {
        operations.push_back(AOperation);
    };

    top->OnMouseMove(top, {}, 40, 3);
    ASSERT_TRUE(Layout->GridRuler());
    EXPECT_EQ(Layout->GridRuler()->SrcGrid(), top);
    EXPECT_TRUE(Layout->GridRuler()->IsHandlingColTitie());

    TGxCustomDataGrid *main = View(1)->Grid();
    main->SetRowVisible(0, true);
    const QPoint title = PointIn(*main, QPoint(2, 0));
    ASSERT_NE(title, QPoint(-1, -1));
    main->OnMouseDown(main, Qt::LeftButton, plat::TShiftState(plat::ssLeft) | plat::ssDouble, title.x(), title.y());
    EXPECT_FALSE(Layout->GridTitleEditor());
    Flush();

    ASSERT_TRUE(Layout->GridTitleEditor());
    EXPECT_EQ(Layout->GridTitleEditor()->SrcGrid(), main);
    EXPECT_EQ(operations, (std::vector<TOperation>{TOperation::opInsert, TOperation::opInsert}));
    delete Layout->GridTitleEditor();
    EXPECT_EQ(operations.back(), TOperation::opRemove);
    EXPECT_FALSE(Layout->GridTitleEditor());
    Layout->OnGridTitleEditorOperation = {};
}
