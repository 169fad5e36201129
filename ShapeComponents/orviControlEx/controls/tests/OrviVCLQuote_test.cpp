/*
 * Covers two separate things: decoding pictures from program resources and streams, and a holder
 * that maps names to components. Picture functions answer unusable input with null or an empty
 * size. The holder reports each change through a callback, watches the components it holds and
 * drops them when they are freed. Its fixture collects the reports in order, and tests clear them
 * after the setup so that only the step under test is compared.
 */
#include "OrviVCLQuote.h"

#include "Exception.h"
#include "OrviBitmap.h"
#include "OrviCanvas.h"
#include "ProgramResources.h"
#include "ResourceTestKit.h"
#include "ShapesRegistration.h"

#include <gtest/gtest.h>

namespace {

// Pictures decode through GDI+; the default classes go again afterwards.
class ResourceImages : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterShapesLibrary();
        RegisterProgramResources();
    }
    // The defaults are process-wide, so they are set back to null to keep later tests from
    // depending on this fixture.
    void TearDown() override
    {
        DefaultCanvasClass = nullptr;
        DefaultFilterClass = nullptr;
    }
};

// Equality is by exact name and by pointer, so the comparisons below also check how the name was
// spelled in the report.
struct TNotified
{
    QString Name;
    TOrviComponent *Sender;
    friend bool operator==(const TNotified &, const TNotified &) = default;
};

class VCLObj : public ::testing::Test
{
protected:
    // Declared before Holder, whose callback writes here, so the list still exists while the
    // holder is destroyed.
    std::vector<TNotified> Notices;
    TOrviPtyVCLObj Holder{[this](const QString &AName, TOrviComponent *ASender) {
        Notices.push_back({AName, ASender});
    }};
};

// A component that is not a holder, as a source that Assign has to refuse.
class TOtherComponent : public TOrviComponent
{
};

} // namespace

TEST_F(ResourceImages, program_pictures_decode)
{
    const std::unique_ptr<TOrviBitmap> image = BitmapFromStream(LoadResourceStream(QStringLiteral("DefImage")).get());

    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 198);
    EXPECT_EQ(image->Height(), 194);
    // Written in lower case, to show that the case of a resource name does not matter.
    EXPECT_EQ(ImageSizeFromResource(QStringLiteral("defcheckbox")), (TOrviSize{30, 15}));
}

TEST_F(ResourceImages, unknown_and_empty_names_give_nothing)
{
    EXPECT_FALSE(LoadResourceStream(QString()));
    EXPECT_FALSE(LoadResourceStream(QStringLiteral("NoSuchPicture")));
    // A name is not followed like a path, even where the parts would lead back to a picture that
    // exists.
    EXPECT_FALSE(LoadResourceStream(QStringLiteral("../rcdata/DEFIMAGE")));
    EXPECT_EQ(ImageSizeFromResource(QString()), TOrviSize{});
    EXPECT_EQ(ImageSizeFromResource(QStringLiteral("NoSuchPicture")), TOrviSize{});
}

TEST_F(ResourceImages, oversized_and_broken_pictures_give_no_bitmap)
{
    // The first is a well-formed PNG that is refused for its width alone. The last is cut after 40
    // bytes, past the 33 bytes of signature and header, so its size could be read but the picture
    // is incomplete; it gives no size either.
    const QByteArray inputs[] = {restest::PngBytes(16385, 1), QByteArray("not a picture"),
                                 restest::PngBytes(4, 4).left(40)};
    for (const QByteArray &bytes : inputs) {
        SCOPED_TRACE(bytes.size());
        const TspRef<IStream> stream = OrviResUtils::MemoryStream(bytes);
        EXPECT_FALSE(BitmapFromStream(stream.get()));
        EXPECT_EQ(ImageSizeFromStream(stream.get()), TOrviSize{});
    }
    EXPECT_FALSE(BitmapFromStream(nullptr));
}

TEST_F(ResourceImages, a_stream_is_read_from_its_start)
{
    const TspRef<IStream> stream = OrviResUtils::MemoryStream(restest::PngBytes(5, 3));
    // Position 10 lies inside the PNG header, so reading on from there would find no picture.
    stream->Seek(10, STREAM_SEEK_SET, nullptr);

    EXPECT_EQ(ImageSizeFromStream(stream.get()), (TOrviSize{5, 3}));
}

TEST_F(VCLObj, setting_a_name_twice_keeps_one_entry)
{
    TOrviComponent first, second;

    Holder.SetVCLObject(QStringLiteral("Grid"), &first);
    // Names match without regard to case, so this replaces the first entry, while the notice
    // carries the name as this call spelled it.
    Holder.SetVCLObject(QStringLiteral("GRID"), &second);

    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("grid")), &second);
    EXPECT_EQ(Notices, (std::vector<TNotified>{{QStringLiteral("Grid"), &first}, {QStringLiteral("GRID"), &second}}));
}

TEST_F(VCLObj, a_freed_component_leaves_and_is_notified_as_null)
{
    auto component = std::make_unique<TOrviComponent>();
    TOrviComponent kept;
    Holder.SetVCLObject(QStringLiteral("a"), component.get());
    Holder.SetVCLObject(QStringLiteral("b"), &kept);
    // The same component is held under two names, and freeing it must clear both and leave "b"
    // alone.
    Holder.SetVCLObject(QStringLiteral("c"), component.get());
    Notices.clear();

    component.reset();

    // One notice comes for each name, in the order in which the names were set.
    EXPECT_EQ(Notices, (std::vector<TNotified>{{QStringLiteral("a"), nullptr}, {QStringLiteral("c"), nullptr}}));
    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("a")), nullptr);
    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("b")), &kept);
}

TEST_F(VCLObj, clearing_a_name_notifies_only_when_it_is_held)
{
    TOrviComponent component;
    Holder.SetVCLObject(QStringLiteral("a"), &component);
    Notices.clear();

    // Nothing is held under this name, so there is no change to report.
    Holder.SetVCLObject(QStringLiteral("other"), nullptr);
    EXPECT_TRUE(Notices.empty());

    Holder.SetVCLObject(QStringLiteral("A"), nullptr);
    EXPECT_EQ(Notices, (std::vector<TNotified>{{QStringLiteral("A"), nullptr}}));
}

TEST_F(VCLObj, a_replaced_component_is_no_longer_watched)
{
    auto replaced = std::make_unique<TOrviComponent>();
    TOrviComponent current;
    Holder.SetVCLObject(QStringLiteral("a"), replaced.get());
    Holder.SetVCLObject(QStringLiteral("a"), &current);
    Notices.clear();

    // The holder let go of this component when the name was set again, so freeing it neither sends
    // a notice nor clears the entry that now holds current.
    replaced.reset();

    EXPECT_TRUE(Notices.empty());
    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("a")), &current);
}

TEST_F(VCLObj, assign_copies_another_holder_and_refuses_other_classes)
{
    auto component = std::make_unique<TOrviComponent>();
    // A holder without a callback is allowed; its own changes are then reported to nobody.
    TOrviPtyVCLObj source(nullptr);
    source.SetVCLObject(QStringLiteral("x"), component.get());
    TOrviComponent own;
    Holder.SetVCLObject(QStringLiteral("own"), &own);
    Notices.clear();

    // Assign replaces the content rather than adding to it, so "own" is gone afterwards.
    Holder.Assign(&source);
    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("own")), nullptr);
    EXPECT_EQ(Holder.GetVCLObject(QStringLiteral("x")), component.get());
    component.reset();
    // The holder watches what it copied, just as if it had been set by name. The list was cleared
    // before Assign, so this single entry also shows that Assign itself sent no notice.
    EXPECT_EQ(Notices, (std::vector<TNotified>{{QStringLiteral("x"), nullptr}}));

    TOtherComponent other;
    // Another class of component and null both raise EConvertError.
    EXPECT_THROW(Holder.Assign(&other), EConvertError);
    EXPECT_THROW(Holder.Assign(nullptr), EConvertError);
}
