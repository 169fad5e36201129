/*
 * Exercises TResourceManager both through static calls that need no object, such as the loaders
 * and the icon lookups, and through instances whose image lists are counted and drawn. Tests that
 * read a resource by name, or expect the module's own pictures, call RegisterProgramResources
 * first. The theme icon tests walk tables of index and expected result, and they fail where the
 * Breeze icons are not installed. Each instance is local to its test, which the last test relies
 * on when it expects Instance() to be null.
 */
#include "ResourceManager.h"

#include "GxSheetDialogHooks.h"
#include "OrviModalForm.h"
#include "OrviResUtils.h"
#include "OrviStream.h"
#include "ProgramResources.h"

#include <QtCore/QBuffer>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtWidgets/QDialog>

#include <gtest/gtest.h>

// The argument may be a whole file name or a bare extension, in upper or lower case: "REPORT.XLSX"
// gives 3 and "png" gives 7. "a.jpeg" and the empty text both give 0.
TEST(TResourceManager, a_file_type_picture_is_the_first_part_its_type_holds)
{
    const std::pair<QString, int> cases[] = {
        {"x.txt.doc", 1}, {"a.jpeg", 0}, {"REPORT.XLSX", 3}, {"png", 7}, {"b.PDF", 4}, {"", 0},
    };
    for (const auto &[type, index] : cases) {
        // The checks in the loop do not stop it, so the trace names the type that failed.
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(TResourceManager::GetFileIcon(type), index);
    }
}

TEST(TResourceManager, a_resource_the_program_lacks_loads_as_nothing)
{
    EXPECT_TRUE(TResourceManager::LoadResource("NoSuchResource").isEmpty());
    // A name written like a path out of the folder also gives an empty result.
    EXPECT_TRUE(TResourceManager::LoadResourceJson("../x").isEmpty());
}

TEST(TResourceManager, stream_loaders_copy_the_bytes_into_a_stream_of_their_own)
{
    RegisterProgramResources();
    QBuffer source;
    // The data is set before opening because QBuffer ignores setData while it is open.
    source.setData("abc");
    source.open(QIODevice::ReadOnly);
    // Position 2 stands before "c"; the copy must still be "abc", so LoadStream has to read from
    // the start and not from the current position.
    source.seek(2);

    const TspRef<IStream> resource = TResourceManager::LoadResStream("defimage");
    const TspRef<IStream> copy = TResourceManager::LoadStream(source);
    // Overwriting the source after the copy was made shows that the stream does not share the
    // buffer's bytes.
    source.buffer() = "xyz";

    ASSERT_TRUE(resource);
    // The two spellings of the name also check that lookup ignores case.
    EXPECT_EQ(OrviResUtils::ReadWholeStream(resource.get()), TResourceManager::LoadResource("DEFIMAGE"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(OrviResUtils::ReadWholeStream(copy.get()), "abc");
}

TEST(TResourceManager, stream_loaders_give_none_for_what_they_cannot_read)
{
    // Never opened, so nothing can be read from it and LoadStream must return an empty reference.
    QBuffer unopened;

    EXPECT_FALSE(TResourceManager::LoadResStream("NoSuchResource"));
    EXPECT_FALSE(TResourceManager::LoadStream(unopened));
}

TEST(TResourceManager, the_module_carries_its_pictures_and_shows_sheet_dialogs_the_process_way)
{
    RegisterProgramResources();
    SetShowModalForm([](QDialog &) { return 42; });
    QDialog dialog;
    {
        // The inner block ends the module's life before the hooks are checked again.
        const TResourceManager resources;

        EXPECT_EQ(resources.imgListFileType16.Count(), 8);
        EXPECT_EQ(resources.imgListFileType32.Count(), 8);
        EXPECT_EQ(resources.imgListFileType32.Image(7).size(), QSize(32, 32));
        EXPECT_EQ(resources.imgListDefState.Count(), 1);
        EXPECT_EQ(resources.imgListSmall.Count(), 91);
        EXPECT_EQ(resources.imgList32.Count(), 91);
        EXPECT_EQ(resources.imgList32.Image(90).size(), QSize(32, 32));
        EXPECT_EQ(resources.imgListTable.Count(), 10);
        EXPECT_EQ(ShowFormHook()(&dialog), 42);
        EXPECT_EQ(ShowSheetDialogModal(dialog), 42);
    }

    // Both hooks must be empty once the module is destroyed, or later calls would still go through
    // it.
    EXPECT_FALSE(ShowFormHook());
    EXPECT_FALSE(SheetDialogModalShowHook());
    // The function is process-wide, so it is emptied again for the tests that follow.
    SetShowModalForm({});
}

// The business views' list holds a picture for every index in use; an index
// with a meaning draws its theme icon there and in tool bars and menus, one
// without a meaning stays blank.
TEST(TResourceManager, business_view_pictures_draw_the_theme_icon_of_their_index)
{
    const TResourceManager resources;
    // True at the first pixel that is not fully transparent. An image without pixels also gives
    // false, so a blank picture and an absent one look alike here; the count check below tells
    // them apart.
    const auto inked = [](const QImage &AImage) {
        for (int y = 0; y < AImage.height(); ++y)
            for (int x = 0; x < AImage.width(); ++x)
                if (qAlpha(AImage.pixel(x, y)) > 0)
                    return true;
        return false;
    };
    const struct
    {
        int Index;
        bool Drawn;
    } cases[] = {{0, true},   {7, true},   {19, true},  {31, true},  {36, true}, {118, true},
                 {124, true}, {125, true}, {1, false},  {123, false}};

    // Stops the test if the count is wrong, since the table reads up to index 125, the last of
    // 126.
    ASSERT_EQ(resources.ilBizView.Count(), 126);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);

        EXPECT_EQ(inked(resources.ilBizView.Image(c.Index)), c.Drawn)
            << "Breeze (breeze-icon-theme, libqt6svg6) is missing";
        // The static lookup must agree with the list: index 123 has a blank picture there and a
        // null icon here.
        EXPECT_EQ(!TResourceManager::BizViewIcon(c.Index).isNull(), c.Drawn);
    }
    EXPECT_TRUE(TResourceManager::BizViewIcon(-1).isNull());
}

// The application pictures that folders, templates and navigation entries
// pick by index are the theme's, at both sizes (a folder 0, a form
// template 1), and the address box menu's items have theirs by their order.
TEST(TResourceManager, application_and_address_menu_pictures_come_from_the_theme)
{
    const TResourceManager resources;
    const struct
    {
        // A pointer to the lookup lets one table cover both functions.
        QIcon (*Icon)(int);
        int Index;
        bool Drawn;
    } cases[] = {{&TResourceManager::AppIcon, 0, true},     {&TResourceManager::AppIcon, 1, true},
                 {&TResourceManager::AppIcon, 12, true},    {&TResourceManager::AppIcon, 90, true},
                 {&TResourceManager::AppIcon, -1, false},   {&TResourceManager::AppIcon, 91, false},
                 {&TResourceManager::UrlMenuIcon, 0, true}, {&TResourceManager::UrlMenuIcon, 3, true},
                 {&TResourceManager::UrlMenuIcon, 4, false}};

    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);

        const QIcon icon = c.Icon(c.Index);

        // Ends the test on a mismatch, so no null icon is rendered and compared below.
        ASSERT_EQ(!icon.isNull(), c.Drawn) << "Breeze (breeze-icon-theme, libqt6svg6) is missing";
        // The two lists are compared with AppIcon alone; the address menu's icons are checked just
        // for being there.
        if (c.Drawn && c.Icon == &TResourceManager::AppIcon) {
            // QImage equality takes the pixel format into account, so the rendered icon is
            // converted to ARGB32 before the comparison.
            EXPECT_EQ(resources.imgListSmall.Image(c.Index), icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32));
            EXPECT_EQ(resources.imgList32.Image(c.Index), icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
    // Without this, a lookup that gave the same picture for every index would pass.
    EXPECT_NE(resources.imgList32.Image(0), resources.imgList32.Image(1)) << "a folder looks like a template";
}

// The browser window's tool bar and its tabs and menus take their pictures
// from the theme by the indexes of its two image lists, before any resource
// module is made (the main process makes none).
TEST(TResourceManager, the_browser_windows_pictures_come_from_the_theme_by_their_image_lists_indexes)
{
    const struct
    {
        QIcon (*Icon)(int);
        int Index;
        bool Drawn;
    } cases[] = {{&TResourceManager::BrowserIcon, 1, true}, {&TResourceManager::BrowserIcon, 3, true},
                 {&TResourceManager::BrowserIcon, 4, true}, {&TResourceManager::BrowserIcon, 0, false},
                 {&TResourceManager::PageIcon, 1, true},    {&TResourceManager::PageIcon, 7, true},
                 {&TResourceManager::PageIcon, 8, true},    {&TResourceManager::PageIcon, -1, false},
                 {&TResourceManager::PageIcon, 9, false}};

    // Checked first, so that the icons below are known to come without an instance.
    ASSERT_EQ(TResourceManager::Instance(), nullptr);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);

        const QIcon icon = c.Icon(c.Index);

        EXPECT_EQ(!icon.isNull(), c.Drawn) << "Breeze (breeze-icon-theme, libqt6svg6) is missing";
        // A null icon renders to an empty pixmap, so the size is checked for drawn cases only.
        if (c.Drawn) {
            EXPECT_EQ(icon.pixmap(32, 32).size(), QSize(32, 32)) << "a theme picture scales to any size";
        }
    }
}
