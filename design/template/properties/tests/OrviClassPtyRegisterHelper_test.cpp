/*
 * Checks the font name property as registered on a class and below another property, then through
 * a property grid. The test class record lets the kit build class info by calling
 * AddFontTestProperties.
 */
#include "OrviClassPtyRegisterHelper.h"

#include "PropGridTestKit.h"

#include <QtGui/QFontDatabase>

#include <gtest/gtest.h>

namespace {

void AddFontTestProperties(IClassInfoRegister *AInfo)
{
    TOrviClassPtyRegisterHelper::AddFontNameProp(AInfo, QStringLiteral("fontName"), QStringLiteral("字体"));
    // A parent of type 7, so that the helper's overload for sub-properties is exercised as well.
    IClassPtyRegister *title = AInfo->AddProperty(QStringLiteral("title"), QStringLiteral("标题"), 7, false);
    TOrviClassPtyRegisterHelper::AddFontNameProp(title, QStringLiteral("face"), QStringLiteral("字形"));
}

const TOrviClassRecord FontTestClass{"TOrviFontNameTested", nullptr, &AddFontTestProperties};

} // namespace

TEST(TOrviClassPtyRegisterHelper, a_font_name_is_a_writable_choice_of_the_installed_families_in_order)
{
    TOrviClassInfo *info = gridtest::RegisteredClassInfo(&FontTestClass);

    const struct
    {
        const char *Trace;
        TOrviClassPty *Property;
        const char *Caption;
    } cases[] = {{"class", info->FindPropertyObj(QStringLiteral("fontName")), "字体"},
                 {"sub-property", info->FindPropertyObj(QStringLiteral("title"))->FindSubProperty(QStringLiteral("face")),
                  "字形"}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Trace);
        // Stops here on a failed lookup, as the following checks dereference the property.
        ASSERT_NE(entry.Property, nullptr);
        // Type 6 lies outside the range 7 to 10 that the grid editor locks, so the value can be
        // edited there.
        EXPECT_EQ(entry.Property->PropertyType(), 6);
        EXPECT_FALSE(entry.Property->OnlyRead());
        EXPECT_EQ(entry.Property->Describe(), QString::fromUtf8(entry.Caption));
        EXPECT_EQ(entry.Property->Defaults(), QFontDatabase::families());
    }
}

TEST(TOrviClassPtyRegisterHelper, without_a_parent_nothing_is_registered)
{
    // The casts pick the overload; a bare nullptr would fit both parent types.
    EXPECT_EQ(TOrviClassPtyRegisterHelper::AddFontNameProp(static_cast<IClassInfoRegister *>(nullptr),
                                                           QStringLiteral("a"), QStringLiteral("b")),
              nullptr);
    EXPECT_EQ(TOrviClassPtyRegisterHelper::AddFontNameProp(static_cast<IClassPtyRegister *>(nullptr),
                                                           QStringLiteral("a"), QStringLiteral("b")),
              nullptr);
}

TEST(TOrviClassPtyRegisterHelper, a_font_that_is_not_installed_is_accepted_from_the_grid)
{
    // Called for the registration alone; the returned class info is not needed here.
    gridtest::RegisteredClassInfo(&FontTestClass);
    gridtest::TValueStore instance{&FontTestClass};
    TVornDataGrid grid;
    gridtest::TAppendingPropGridEditor editor(&grid);
    editor.Initial(&instance);
    const QString missing = QStringLiteral("No Such Font Family 7");
    // The test proves nothing if a family of this name happens to be installed.
    ASSERT_FALSE(QFontDatabase::families().contains(missing));

    // Row 1 is the first property, column 2 its value. Setting the text raises the grid's change
    // event, which writes the instance.
    grid.GetCells(2, 1).SetAsString(missing);

    // The cell remains a drop-down list although its text is not among the choices.
    EXPECT_EQ(grid.GetCells(2, 1).GetCellType(), int(cellDropDownList));
    EXPECT_EQ(instance.Values.value(QStringLiteral("fontName")), TOrviVariant(missing));
}
