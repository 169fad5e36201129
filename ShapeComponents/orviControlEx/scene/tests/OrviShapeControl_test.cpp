#include "OrviShapeControl.h"

#include "../../controls/tests/ControlTestKit.h"
#include "../../controls/tests/ResourceTestKit.h"
#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "Exception.h"
#include "GxShapeClipboard.h"
#include "OrviCanvas.h"
#include "OrviDataClasses.h"
#include "OrviShapeGraphicContext.h"
#include "OrviShapeManager.h"

#include <QtGui/QAction>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

using controltest::TTestDataSource;
using controltest::TTestLeaf;
using controltest::TTestValue;
using GxNewShapeIntfs::TShapeRef;
using OrviShapeControl::TOrviShapeControl;
using OrviShapeControl::TOrviViewJitTool;
using plat::JsonPtr;

namespace OrviShapeControlTest {

// A picture whose left half is red and right half blue.
QByteArray HalvesPng(int AWidth, int AHeight)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, AWidth / 2, AHeight, QColor(0xFF, 0, 0));
        painter.fillRect(AWidth / 2, 0, AWidth - AWidth / 2, AHeight, QColor(0, 0, 0xFF));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A document picture object that carries its content.
QString PictureJson(const QByteArray &ABytes)
{
    return QStringLiteral(R"({"data":"%1"})").arg(QString::fromLatin1(ABytes.toHex()));
}

constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb White = 0xFFFFFFFF;

// A shape form scene of 800 × 600 in run status unless a test says otherwise.
class ShapeForm : public GdiPlus
{
protected:
    void SetUp() override
    {
        GdiPlus::SetUp();
        controltest::RegisterTestControls();
        TOrviPtyEditorsRegister::EditorsManager()->InstallShapeClassLookups();
        QGuiApplication::clipboard()->clear();
        FScene = TGxShapeScene::CreateScene<TOrviShapeControl>(800, 600, nullptr, &FListener);
        FScene->SetMenuPresenter([this](QMenu *AMenu) {
            FMenu.clear();
            for (QAction *action : AMenu->actions())
                FMenu << (action->isSeparator() ? QStringLiteral("-") : action->text());
        });
    }
    void TearDown() override
    {
        FScene.reset();
        GdiPlus::TearDown();
    }

    TOrviShapeManager *Root() { return static_cast<TOrviShapeManager *>(FScene->ShapeManager()->GetObject()); }
    TOrviShapeGraphicContext *Context() { return FScene->Context(); }
    JsonPtr Save() { return plat::TJsonNode::Parse(FScene->AsJson()); }

    template <class T>
    T *Find(const QString &AName)
    {
        const TShapeRef shape = Root()->FindByName(AName);
        return shape ? dynamic_cast<T *>(shape->GetObject()) : nullptr;
    }

    // A control of class T under the root, of that size at (X, Y).
    template <class T>
    T *Add(float W, float H, float X, float Y)
    {
        return controltest::AddControl<T>(Root(), W, H, X, Y);
    }

    void Click(Qt::MouseButton AButton, QPoint AAt, TShiftState AShift = 0)
    {
        FScene->MouseDown(AButton, AShift | AButton, float(AAt.x()), float(AAt.y()));
        FScene->MouseUp(AButton, AShift, float(AAt.x()), float(AAt.y()));
    }

    void Key(int AKey, TShiftState AShift = Qt::ControlModifier)
    {
        FScene->KeyDown(AKey, AShift);
    }

    QImage Paint()
    {
        FScene->Draw(nullptr, {});
        return FScene->Canvas()->BufferImage().copy();
    }

    QRgb Pixel(const QImage &AImage, int X, int Y) { return AImage.pixel(X, Y) | 0xFF000000; }

    shapetest::TListener FListener;
    std::unique_ptr<TOrviShapeControl> FScene;
    QStringList FMenu;
};

} // namespace OrviShapeControlTest

using namespace OrviShapeControlTest;

// ---- the document

TEST_F(ShapeForm, starts_in_run_status_without_axes_or_panning)
{
    EXPECT_EQ(FScene->Status(), TGxSceneStatus(ssRun));
    EXPECT_FALSE(FScene->NeedAxis());
    EXPECT_FALSE(FScene->GetCanMoveViewPort());
    EXPECT_EQ(FScene->BackgroundStyle(), bsStretch);
    EXPECT_EQ(Context()->History()->GetCount(), 0);
}

TEST_F(ShapeForm, a_plain_document_writes_its_version_and_style_but_no_picture_or_white)
{
    const JsonPtr json = Save();

    EXPECT_EQ(json->GetString(QStringLiteral("version")), QStringLiteral("1.2.0"));
    EXPECT_EQ(json->GetString(QStringLiteral("fillType")), QStringLiteral("bsStretch"));
    EXPECT_FALSE(json->Contains(QStringLiteral("background")));
    EXPECT_FALSE(json->Contains(QStringLiteral("color")));
    EXPECT_TRUE(json->Contains(QStringLiteral("formClass")));
    EXPECT_TRUE(json->Contains(QStringLiteral("caption")));
    ASSERT_TRUE(json->Contains(QStringLiteral("resource")));
    EXPECT_TRUE(json->Get(QStringLiteral("resource"))->IsKind(plat::TJsonKind::Array));
}

TEST_F(ShapeForm, the_document_keys_come_back_after_a_reload)
{
    FScene->SetBackgroundColor(0xFF112233);
    FScene->SetFormClass(QStringLiteral("orders"));
    FScene->SetCaption(QStringLiteral("订单"));
    FScene->SetBackgroundStyle(bsTile);
    const QString text = FScene->AsJson();
    const auto again = TGxShapeScene::CreateScene<TOrviShapeControl>(800, 600, nullptr, &FListener);

    again->SetAsJson(text);

    EXPECT_EQ(plat::TJsonNode::Parse(text)->GetString(QStringLiteral("color")), QStringLiteral("#FF112233"));
    EXPECT_EQ(again->BackgroundColor(), 0xFF112233u);
    EXPECT_EQ(again->FormClass(), QStringLiteral("orders"));
    EXPECT_EQ(again->Caption(), QStringLiteral("订单"));
    EXPECT_EQ(again->BackgroundStyle(), bsTile);
}

TEST_F(ShapeForm, a_colour_without_a_version_keeps_the_default)
{
    FScene->SetAsJson(QStringLiteral(R"({"color":"#FF112233","fillType":"nonsense"})"));

    EXPECT_EQ(FScene->BackgroundColor(), 0xFFFFFFFFu);
    EXPECT_EQ(FScene->BackgroundStyle(), bsStretch);
    FScene->SetAsJson(QStringLiteral(R"({"version":"1.2.0"})"));
    EXPECT_EQ(FScene->BackgroundColor(), 0u) << "a versioned document without colour has none";
    EXPECT_EQ(Pixel(Paint(), 5, 5), White) << "the plain colour clears the view then";
}

TEST_F(ShapeForm, the_three_background_styles_paint_the_picture_by_their_rules)
{
    FScene->SetBackgroundColor(0xFF00FF00);
    FScene->SetBackgroundFormStream(OrviResUtils::MemoryStream(HalvesPng(20, 10)));
    ASSERT_TRUE(FScene->HasBackground());
    struct TCase
    {
        TOrviBackgroundStyle Style;
        QPoint At;
        QRgb Colour;
    };
    const TCase cases[] = {
        {bsTile, {4, 4}, Red},       {bsTile, {15, 4}, Blue},     {bsTile, {24, 14}, Red},
        {bsTile, {795, 595}, Blue},  {bsStretch, {200, 300}, Red}, {bsStretch, {600, 300}, Blue},
        {bsCenter, {394, 300}, Red}, {bsCenter, {405, 300}, Blue}, {bsCenter, {10, 10}, 0xFF00FF00},
    };

    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.Style << " at " << c.At.x() << "," << c.At.y());
        FScene->SetBackgroundStyle(c.Style);
        EXPECT_EQ(Pixel(Paint(), c.At.x(), c.At.y()), c.Colour);
    }
}

TEST_F(ShapeForm, a_background_that_is_no_picture_is_dropped)
{
    FScene->SetBackgroundFormStream(OrviResUtils::MemoryStream(QByteArray("not a picture")));
    EXPECT_FALSE(FScene->HasBackground());
    FScene->SetBackground(restest::WriteFile(QStringLiteral("bg.png"), HalvesPng(8, 8)));
    EXPECT_TRUE(FScene->HasBackground());
    FScene->SetBackground(quilltest::TempRoot() + QStringLiteral("/missing.png"));
    EXPECT_FALSE(FScene->HasBackground());
    FScene->SetBackgroundFormStream(nullptr);
    EXPECT_FALSE(FScene->SuitBackground());
}

TEST_F(ShapeForm, a_saved_picture_travels_in_the_resource_list_and_comes_back)
{
    FScene->SetBackgroundFormStream(OrviResUtils::MemoryStream(HalvesPng(20, 10)));
    const JsonPtr json = Save();
    const auto again = TGxShapeScene::CreateScene<TOrviShapeControl>(800, 600, nullptr, &FListener);

    again->SetAsJson(json->AsJson(plat::TJsonForm::Compact));
    ASSERT_TRUE(restest::LoadPassesEnded());

    const JsonPtr background = json->Get(QStringLiteral("background"));
    ASSERT_TRUE(background);
    EXPECT_FALSE(background->Contains(QStringLiteral("data")));
    EXPECT_EQ(json->Get(QStringLiteral("resource"))->Count(), 1);
    ASSERT_TRUE(again->HasBackground());
    EXPECT_TRUE(quilltest::WaitFor([&] { return bool(again->Background()->GetStream(nullptr)); }));
    EXPECT_TRUE(again->SuitBackground());
    EXPECT_EQ(again->ViewSize(), QSize(20, 10));
}

TEST_F(ShapeForm, a_form_closed_while_its_pictures_load_is_told_nothing)
{
    const QByteArray picture = HalvesPng(20, 10);
    const QString id = OrviResUtils::MD5OfBuffer(picture);
    const QString document =
        QStringLiteral(R"({"version":"1.2.0","background":{"id":"%1"},"resource":[{"id":"%1","data":"%2"}],)"
                       R"("image":{"className":"OrviImage","image":{"id":"%1"}}})")
            .arg(id, QString::fromLatin1(picture.toHex()));
    for (int i = 0; i < 20; ++i) {
        auto scene = TGxShapeScene::CreateScene<TOrviShapeControl>(800, 600, nullptr, &FListener);
        scene->SetAsJson(document);
        scene->Draw(nullptr, {});
        scene.reset();
    }

    EXPECT_TRUE(restest::LoadPassesEnded());
    QCoreApplication::processEvents();
}

// ---- the data of the form

namespace OrviShapeControlTest {

const QString BoundDocument = QStringLiteral(
    R"({"version":"1.2.0",)"
    R"("first":{"className":"TestValue","fieldName":"a"},)"
    R"("second":{"className":"TestValue","fieldName":"A"},)"
    R"("orders":{"className":"TestDataSource","dataSource":"Orders",)"
    R"("qty":{"className":"TestValue","fieldName":"qty"}}})");

QStringList FieldNames(IOrviTable *ATable)
{
    QStringList names;
    for (int i = 0; i < ATable->GetFieldCount(); ++i)
        names << dynamic_cast<TOrviDBField *>(ATable->GetField(i).get())->GetFieldName();
    return names;
}

} // namespace OrviShapeControlTest

TEST_F(ShapeForm, a_run_status_load_binds_the_main_fields_to_one_row)
{
    FScene->SetAsJson(BoundDocument);

    ASSERT_EQ(Root()->GetTableCount(), 2);
    const TspRef<IOrviTable> main = Root()->GetTable(0);
    EXPECT_EQ(FieldNames(main.get()), QStringList({QStringLiteral("A")})) << "the last control names the field";
    ASSERT_EQ(main->GetRowCount(), 1);
    auto *first = Find<TTestValue>(QStringLiteral("first"));
    auto *second = Find<TTestValue>(QStringLiteral("second"));
    ASSERT_TRUE(first && second);
    main->GetRow(0)->GetData(0)->SetValue(QStringLiteral("x"));
    EXPECT_EQ(first->Value, TOrviVariant(QStringLiteral("x")));
    EXPECT_EQ(second->Value, TOrviVariant(QStringLiteral("x")));
    second->Type(QStringLiteral("typed"));
    EXPECT_EQ(first->Value, TOrviVariant(QStringLiteral("typed")));
}

TEST_F(ShapeForm, a_data_source_gets_a_table_of_its_own_fields)
{
    FScene->SetAsJson(BoundDocument);

    const TspRef<IOrviTable> orders = Root()->FindDataSource(QStringLiteral("Orders"));
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders, Root()->GetTable(1));
    EXPECT_EQ(FieldNames(orders.get()), QStringList({QStringLiteral("qty")}));
    EXPECT_EQ(orders->GetRowCount(), 0);
    EXPECT_FALSE(Root()->FindDataSource(QStringLiteral("orders"))) << "data source names keep their letter case";
    EXPECT_EQ(Root()->AddDataSource(nullptr), Root()->GetTable(0));
    EXPECT_TRUE(quilltest::Raised<EListError>([this] { Root()->GetTable(2); }));
}

TEST_F(ShapeForm, design_status_builds_no_tables_and_saving_drops_them)
{
    FScene->SetStatus(ssDesign);
    FScene->SetAsJson(BoundDocument);
    EXPECT_EQ(Root()->GetTableCount(), 0);

    FScene->SetStatus(ssRun);
    FScene->SetAsJson(BoundDocument);
    EXPECT_EQ(Root()->GetTableCount(), 2);
    (void)FScene->AsJson();
    EXPECT_EQ(Root()->GetTableCount(), 0);
}

TEST_F(ShapeForm, a_form_without_fields_has_a_main_table_without_a_row)
{
    FScene->SetAsJson(QStringLiteral(R"({"version":"1.2.0","leaf":{"className":"TestLeaf"}})"));

    ASSERT_EQ(Root()->GetTableCount(), 1);
    EXPECT_EQ(Root()->GetTable(0)->GetRowCount(), 0);
}

// ---- documents of older versions

namespace OrviShapeControlTest {

QString LegacyDocument(const QString &AFillType, const QString &AChildren = {})
{
    return QStringLiteral(R"({"w":300,"h":200,"fillType":"%1","background":%2%3})")
        .arg(AFillType, PictureJson(HalvesPng(20, 10)), AChildren);
}

} // namespace OrviShapeControlTest

TEST_F(ShapeForm, an_old_document_is_centred_in_an_undeletable_panel)
{
    FScene->SetStatus(ssDesign);
    FScene->SetAsJson(LegacyDocument(QStringLiteral("bsCenter")));

    ASSERT_EQ(Root()->GetCount(), 1);
    auto *panel = dynamic_cast<TOrviPanel *>(Root()->GetChild(0)->GetObject());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TGxShape::GetName(), QStringLiteral("兼容老版本"));
    EXPECT_FALSE(panel->GetIsCanDelete());
    EXPECT_EQ(panel->Align(), alsCenter);
    EXPECT_EQ(panel->GetBasePoint(), (TOrviPoint{250, 200}));
    EXPECT_EQ(panel->GetWidth(), 300);
    EXPECT_EQ(panel->GetHeight(), 200);
    EXPECT_EQ(panel->ImageStyle(), isCenter);
    EXPECT_TRUE(panel->Image());
}

TEST_F(ShapeForm, an_untouched_old_document_saves_as_a_current_one)
{
    FScene->SetStatus(ssDesign);
    FScene->SetAsJson(LegacyDocument(QStringLiteral("bsCenter")));

    const JsonPtr json = Save();

    EXPECT_EQ(Root()->GetCount(), 0);
    EXPECT_EQ(json->GetString(QStringLiteral("fillType")), QStringLiteral("bsCenter"));
    ASSERT_TRUE(json->Contains(QStringLiteral("background")));
    EXPECT_TRUE(json->Get(QStringLiteral("background"))->Contains(QStringLiteral("id")));
    EXPECT_EQ(json->GetString(QStringLiteral("version")), QStringLiteral("1.2.0"));
    EXPECT_FALSE(json->Contains(QStringLiteral("兼容老版本")));
}

TEST_F(ShapeForm, an_old_stretched_document_sizes_its_panel_to_the_content_without_a_picture)
{
    const QString leaf = QStringLiteral(R"(,"leaf":{"className":"TestLeaf"})");

    FScene->SetAsJson(LegacyDocument(QStringLiteral("bsStretch"), leaf));

    auto *panel = dynamic_cast<TOrviPanel *>(Root()->GetChild(0)->GetObject());
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->HorzAuto());
    EXPECT_TRUE(panel->VertAuto());
    EXPECT_FALSE(panel->Image());
    ASSERT_EQ(panel->GetCount(), 1);
    EXPECT_TRUE(FScene->HasBackground()) << "the scene paints the old background";
    EXPECT_TRUE(Save()->Contains(QStringLiteral("兼容老版本"))) << "a panel with content stays";
}

TEST_F(ShapeForm, a_print_layout_in_design_puts_its_children_on_a_pager)
{
    FScene->SetStatus(ssDesign | ssPrint);
    FScene->SetAsJson(QStringLiteral(R"({"version":"1.2.0","leaf":{"className":"TestLeaf"}})"));

    ASSERT_EQ(Root()->GetCount(), 1);
    auto *pager = dynamic_cast<TOrviPager *>(Root()->GetChild(0)->GetObject());
    ASSERT_NE(pager, nullptr);
    EXPECT_FALSE(pager->GetIsCanDelete());
    ASSERT_EQ(pager->GetCount(), 1);
    EXPECT_EQ(pager->GetChild(0)->GetObject()->InteriorName(), QStringLiteral("leaf"));
    EXPECT_EQ(Root()->GetRootShape().get(), static_cast<GxNewShapeIntfs::IShape *>(pager));
    const JsonPtr json = Save();
    EXPECT_TRUE(json->Contains(QStringLiteral("leaf")));
    EXPECT_TRUE(json->Contains(QStringLiteral("pager")));
    EXPECT_FALSE(json->Contains(QStringLiteral("fillType"))) << "a print layout writes no background keys";
}

// ---- the view

TEST_F(ShapeForm, the_view_origin_stays_between_the_top_left_corner_and_the_far_edge)
{
    EXPECT_FALSE(FScene->MoveViewOrgTo(10, 10));
    EXPECT_EQ(FScene->GetViewOrgCoord(), (TOrviPoint{0, 0}));

    Add<TTestLeaf>(2000, 1500, 0, 0);
    FScene->RealignShapes();
    EXPECT_TRUE(FScene->MoveViewOrgTo(-5000, -5000));

    EXPECT_EQ(FScene->GetViewOrgCoord(), (TOrviPoint{-1200, -900}));
    EXPECT_EQ(Context()->ViewToWorld({0, 0}), (TOrviPoint{1200, 900}));
    EXPECT_EQ(Context()->WorldToView({1210, 905}), (TOrviPoint{10, 5}));
}

// ---- design status

TEST_F(ShapeForm, a_design_press_on_empty_space_gives_the_view_tool_and_its_menu)
{
    QMenu window;
    window.addAction(QStringLiteral("刷新"));
    FListener.Menu = &window;
    FScene->SetStatus(ssDesign);

    FScene->MouseDown(Qt::LeftButton, Qt::LeftButton, 700, 500);
    ASSERT_TRUE(dynamic_cast<TOrviViewJitTool *>(FScene->ActiveTool().get()));
    EXPECT_EQ(FScene->KeyTool(), FScene->ActiveTool());
    EXPECT_FALSE(FScene->SelectedShape());
    FScene->MouseMove(Qt::LeftButton, 650, 450);
    FScene->MouseUp(Qt::LeftButton, 0, 650, 450);
    EXPECT_EQ(FScene->GetViewOrgCoord(), (TOrviPoint{0, 0})) << "the view is not panned";
    Click(Qt::RightButton, {700, 500});

    EXPECT_EQ(FMenu, QStringList({QStringLiteral("撤销(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("粘帖(&P)"),
                                  QStringLiteral("-"), QStringLiteral("刷新")}));
}

TEST_F(ShapeForm, the_view_tool_pastes_undoes_and_redoes_with_ctrl_keys)
{
    FScene->SetStatus(ssDesign);
    auto *leaf = Add<TTestLeaf>(40, 20, 10, 10);
    CopyShapeToClipboard(leaf);
    Click(Qt::LeftButton, {700, 500});

    Key(Qt::Key_V);
    EXPECT_EQ(Root()->GetCount(), 2);
    EXPECT_EQ(Context()->History()->GetCount(), 1);
    Key(Qt::Key_Z);
    EXPECT_EQ(Root()->GetCount(), 1);
    Key(Qt::Key_Y);
    EXPECT_EQ(Root()->GetCount(), 2);
    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Root()->GetCount(), 2) << "only Ctrl alone";
    EXPECT_EQ(Context()->History()->GetCount(), 1);
    EXPECT_EQ(Context()->History()->GetStep(0)->OperationType(), QStringLiteral("Paste"));
}

TEST_F(ShapeForm, a_deletion_in_design_is_undone_from_the_view_menu)
{
    FScene->SetStatus(ssDesign);
    auto *leaf = Add<TTestLeaf>(40, 20, 10, 10);
    const QString name = leaf->TGxShape::GetName();

    leaf->Delete();
    EXPECT_EQ(Root()->GetCount(), 0);
    Click(Qt::RightButton, {700, 500});

    EXPECT_EQ(FMenu.value(0), QStringLiteral("撤销(&U)"));
    Click(Qt::LeftButton, {700, 500});
    Key(Qt::Key_Z);
    EXPECT_TRUE(Find<TTestLeaf>(name));
    EXPECT_EQ(Context()->History()->GetStep(0)->OperationType(), QStringLiteral("Delete"));
}

TEST_F(ShapeForm, run_status_keeps_no_history)
{
    auto *leaf = Add<TTestLeaf>(40, 20, 10, 10);

    leaf->Delete();

    EXPECT_EQ(Context()->History()->GetCount(), 0);
}

TEST_F(ShapeForm, a_dropped_file_sets_the_background_only_while_the_view_tool_has_the_keys)
{
    const QString first = restest::WriteFile(QStringLiteral("first.png"), HalvesPng(8, 8));
    const QString second = restest::WriteFile(QStringLiteral("second.png"), HalvesPng(16, 8));
    FScene->SetStatus(ssDesign);
    Add<TTestLeaf>(40, 20, 10, 10);

    FScene->DragFile(first);
    EXPECT_FALSE(FScene->HasBackground()) << "no key tool yet";
    Click(Qt::LeftButton, {700, 500});
    FScene->DragFile(first);
    ASSERT_TRUE(FScene->HasBackground());
    const TspRef<OrviResIntfs::IStreamSupport> background = FScene->Background();
    Click(Qt::LeftButton, {20, 15});
    FScene->DragFile(second);

    EXPECT_EQ(FScene->Background(), background);
}

TEST_F(ShapeForm, a_press_selects_one_control_at_a_time)
{
    FScene->SetStatus(ssDesign);
    auto *a = Add<TTestLeaf>(40, 20, 10, 10);
    auto *b = Add<TTestLeaf>(40, 20, 100, 10);

    Click(Qt::LeftButton, {20, 15});
    Click(Qt::LeftButton, {110, 15}, Qt::ControlModifier);

    EXPECT_FALSE(a->GetSelected());
    EXPECT_TRUE(b->GetSelected());
    EXPECT_EQ(FScene->SelectedShape().get(), static_cast<GxNewShapeIntfs::IShape *>(b));
    EXPECT_TRUE(FScene->SelectedList().empty());
    Click(Qt::LeftButton, {700, 500});
    EXPECT_FALSE(b->GetSelected());
    EXPECT_FALSE(FScene->SelectedShape());
}

TEST_F(ShapeForm, selecting_a_control_makes_its_press_tool_current_and_idle)
{
    FScene->SetStatus(ssDesign);
    auto *leaf = Add<TTestLeaf>(40, 20, 10, 10);
    const int selects = FListener.Selects;

    FScene->SetSelectedShape(leaf);

    ASSERT_TRUE(FScene->ActiveTool());
    EXPECT_TRUE(FScene->ActiveTool()->GetCompleted());
    EXPECT_EQ(FScene->ActiveTool()->GetShape().get(), static_cast<GxNewShapeIntfs::IShape *>(leaf));
    EXPECT_FALSE(FScene->KeyTool()) << "controls give no key tool";
    EXPECT_EQ(FListener.Selects, selects + 1);
    FScene->SetSelectedShape(leaf);
    EXPECT_EQ(FListener.Selects, selects + 1);
}

// ---- run status

TEST_F(ShapeForm, a_run_press_on_empty_space_has_no_tool_and_opens_the_window_menu)
{
    QMenu window;
    window.addAction(QStringLiteral("刷新"));
    FListener.Menu = &window;
    Add<TTestLeaf>(40, 20, 10, 10);

    EXPECT_FALSE(FScene->MouseDown(Qt::RightButton, Qt::RightButton, 700, 500));
    EXPECT_FALSE(FScene->ActiveTool());
    EXPECT_TRUE(FScene->MouseUp(Qt::RightButton, 0, 700, 500));

    EXPECT_EQ(FMenu, QStringList({QStringLiteral("刷新")}));
    EXPECT_FALSE(FScene->SelectedShape());
    FListener.Menu = nullptr;
    EXPECT_FALSE(FScene->MouseUp(Qt::RightButton, 0, 700, 500));
}

TEST_F(ShapeForm, a_move_to_the_same_pixel_is_ignored)
{
    FScene->SetStatus(ssDesign);
    Add<TTestLeaf>(40, 20, 10, 10);

    EXPECT_TRUE(FScene->MouseMove(0, 20, 15));
    EXPECT_FALSE(FScene->MouseMove(0, 20, 15));
    EXPECT_TRUE(FScene->HotJitTool());
    EXPECT_FALSE(FScene->MouseMove(0, 600, 500));
    EXPECT_FALSE(FScene->HotJitTool());
}
