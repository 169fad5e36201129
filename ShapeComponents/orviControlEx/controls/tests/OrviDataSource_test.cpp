/*
 * Checks the data source control as a container for the controls of one table. It answers its
 * children's question for their data source, keeps their fields out of an enclosing table and
 * refuses to hold a list box or another data source. Its sizing depends on the status of the
 * document: at run time it follows its first child, in design it keeps its size. Most cases work
 * on a test document in run status, and the last one paints a scene to look at pixels.
 */
#include "OrviDataSource.h"

#include "ControlSceneKit.h"
#include "OrviDataClasses.h"
#include "OrviListBox.h"

#include <gtest/gtest.h>

using controltest::Pixel;
using controltest::TTestDocument;
using controltest::TTestPanel;
using controltest::TTestValue;

namespace {

class DataSourceFixture : public ::testing::Test
{
protected:
    // The field name set here is what the control reports as its data source name, so tests can
    // expect "orders" without setting it themselves.
    TOrviShapeDataSource *NewSource(float W = 200, float H = 300)
    {
        auto *source = FDoc.Add<TOrviShapeDataSource>(nullptr, W, H, 10, 10);
        source->SetFieldName(QStringLiteral("orders"));
        return source;
    }

    TTestDocument FDoc{ssRun};
};

} // namespace

TEST_F(DataSourceFixture, a_new_data_source_is_a_table_of_100_by_50_pixels)
{
    // The scale has to be set before the control is created, because the default size is worked
    // out then: 100 / 2 = 50 wide and 50 / 2 = 25 high.
    FDoc.Context.SetViewScale(2);

    auto *source = static_cast<TOrviShapeDataSource *>(
        TGxShape::Create(TOrviShapeDataSource::ClassRecord(), FDoc.Root.get())->GetObject());

    EXPECT_EQ(source->GetWidth(), 50);
    EXPECT_EQ(source->GetHeight(), 25);
    EXPECT_TRUE(source->IsDataTable());
    EXPECT_TRUE(source->IsContainer());
    // A new data source has no child to copy, so both ways of making a row control return null.
    EXPECT_FALSE(source->NewRowControl());
    EXPECT_FALSE(source->InsertRowControl(0));
}

TEST_F(DataSourceFixture, it_names_its_table_by_its_data_key_and_answers_for_itself)
{
    TOrviShapeDataSource *source = NewSource();
    auto *field = FDoc.Add<TTestValue>(source, 50, 20);

    const plat::JsonPtr json = plat::TJsonNode::Parse(source->GetAsJson());

    // The name is saved under "dataSource" in place of the usual "fieldName", so a reader of the
    // JSON can tell a table from a field.
    EXPECT_EQ(json->GetString(QStringLiteral("dataSource")), QStringLiteral("orders"));
    EXPECT_FALSE(json->Contains(QStringLiteral("fieldName")));
    EXPECT_EQ(source->GetDataSourceName(), QStringLiteral("orders"));
    EXPECT_EQ(field->GetDataSource().get(), static_cast<IOrviDataSource *>(source));
    EXPECT_EQ(field->GetDataSourceName(), QStringLiteral("orders"));
}

TEST_F(DataSourceFixture, refuses_a_list_box_or_data_source_dropped_into_it)
{
    TOrviShapeDataSource *source = NewSource();

    EXPECT_FALSE(source->CanHoldClass(&TOrviShapeDataSource::ClassRecord()));
    EXPECT_FALSE(source->CanHoldClass(&TOrviListBox::ClassRecord()));
    EXPECT_TRUE(source->CanHoldClass(&TTestPanel::ClassRecord()));
    // Since the source refuses a list box, the search for a container moves outwards and ends at
    // the root.
    EXPECT_EQ(source->FindContainer(&TOrviListBox::ClassRecord()).get(),
              static_cast<GxNewShapeIntfs::IShape *>(FDoc.Root.get()));
}

TEST_F(DataSourceFixture, its_fields_go_to_its_own_table_and_not_to_the_callers)
{
    TOrviShapeDataSource *source = NewSource();
    auto *panel = FDoc.Add<TTestPanel>(source, 100, 50);
    // The nested "b" is added before "a" but is expected at index 1, behind the direct child. The
    // panel in between is looked through.
    FDoc.Add<TTestValue>(panel, 50, 20)->SetFieldName(QStringLiteral("b"));
    FDoc.Add<TTestValue>(source, 50, 20)->SetFieldName(QStringLiteral("a"));
    const TspRef<TOrviDBSource> outer = spNew<TOrviDBSource>(nullptr);
    const TspRef<TOrviDBSource> own = spNew<TOrviDBSource>(source);

    // This is the call an outer table would make, and it must add nothing. CollectFieldNames is
    // the one that gathers the fields, for the source's own table.
    source->RegisterFields(outer.get());
    source->CollectFieldNames(own.get());

    EXPECT_EQ(outer->FieldCount(), 0);
    ASSERT_EQ(own->FieldCount(), 2);
    EXPECT_EQ(own->IndexOfFieldName(QStringLiteral("a")), 0);
    EXPECT_EQ(own->IndexOfFieldName(QStringLiteral("b")), 1);
}

TEST_F(DataSourceFixture, at_run_time_it_can_always_be_resized)
{
    TOrviShapeDataSource *source = NewSource();
    source->SetAlign(alsClient);

    // Read before the status changes below. The same client alignment that blocks resizing in
    // design is ignored at run time.
    const bool run = source->CanResizeWidth() && source->CanResizeHeight();
    FDoc.Context.SetStatus(ssDesign);

    EXPECT_TRUE(run);
    EXPECT_FALSE(source->CanResizeWidth());
    EXPECT_FALSE(source->CanResizeHeight());
}

TEST_F(DataSourceFixture, at_run_time_its_auto_size_follows_its_first_childs_alignment)
{
    // Width and Height tell which side should change from the starting 200 × 300. A child docked
    // left or right sets the width, top, bottom or auto sets the height, and custom sets neither.
    struct TCase
    {
        const char *Name;
        TOrviAlignStyle Align;
        bool Width;
        bool Height;
    };
    for (const TCase &c : {TCase{"left", alsLeft, true, false}, TCase{"right", alsRight, true, false},
                           TCase{"top", alsTop, false, true}, TCase{"bottom", alsBottom, false, true},
                           TCase{"auto", alsAuto, false, true}, TCase{"custom", alsCustom, false, false}}) {
        SCOPED_TRACE(c.Name);
        // A new document for each case, so that no size left by an earlier alignment can pass for
        // a change.
        TTestDocument doc(ssRun);
        auto *source = doc.Add<TOrviShapeDataSource>(nullptr, 200, 300, 10, 10);
        auto *child = doc.Add<TTestPanel>(source, 40, 30);
        child->SetAlign(c.Align);
        source->Realign();

        EXPECT_EQ(source->GetWidth() != 200, c.Width) << source->GetWidth();
        EXPECT_EQ(source->GetHeight() != 300, c.Height) << source->GetHeight();
    }
}

TEST_F(DataSourceFixture, in_design_its_size_stays_whatever_its_first_child_does)
{
    FDoc.Context.SetStatus(ssDesign);
    TOrviShapeDataSource *source = NewSource();
    // At run time a child docked to the top would change the height, so the 300 below depends on
    // the design status alone.
    FDoc.Add<TTestPanel>(source, 40, 30)->SetAlign(alsTop);

    source->Realign();

    EXPECT_EQ(source->GetHeight(), 300);
}

namespace {

using DataSourcePixels = controltest::ControlScene;

} // namespace

TEST_F(DataSourcePixels, its_outline_shows_only_in_design)
{
    Add<TOrviShapeDataSource>(100, 80, 50, 50);

    const QImage design = Paint();
    FScene->SetStatus(ssRun);
    const QImage run = Paint();

    // The control spans x 50 to 150 and y 50 to 130. (100, 50) lies on its top edge and is black
    // in design; (100, 90) lies inside and stays white, so just the outline is drawn.
    EXPECT_EQ(Pixel(design, 100, 50), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(design, 100, 90), qRgb(255, 255, 255));
    EXPECT_EQ(Pixel(run, 100, 50), qRgb(255, 255, 255));
}
