#include "OrviChoiceDialogs.h"

#include "OrviFileUtils.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

TEST(OrviChoiceDialogs, the_save_dialog_offers_the_types_and_a_chosen_type_renames_the_typed_file)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("choice"));
    TOrviFileChoice choice;
    choice.Filter = QStringLiteral("JPEG 图片 (*.jpg)|*.jpg|PNG 图片 (*.png)|*.png|All (*.png;*.jpg)|*.png;*.jpg");
    choice.FilterIndex = 2;
    choice.FileName = folder + "x.png";
    choice.OnTypeChange = [](TOrviFileChoice &AChoice) {
        AChoice.FileName = ReplaceFileExt(AChoice.FileName, AChoice.FilterIndex == 1 ? ".jpg" : ".png");
    };
    QStringList filters;
    QString preselected, renamed;
    WhenShown<QFileDialog>([&](QFileDialog &ADialog) {
        filters = ADialog.nameFilters();
        preselected = ADialog.selectedNameFilter();
        auto *types = ADialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        types->setCurrentIndex(0);
        Q_EMIT types->textActivated(types->itemText(0));
        renamed = QFileInfo(ADialog.selectedFiles().value(0)).fileName();
        static_cast<QDialog &>(ADialog).accept();
    });

    ASSERT_TRUE(OrviChoiceDialogs().ChooseSaveFile(choice));

    EXPECT_EQ(filters, (QStringList{"JPEG 图片 (*.jpg)", "PNG 图片 (*.png)", "All (*.png *.jpg)"}));
    EXPECT_EQ(preselected, QStringLiteral("PNG 图片 (*.png)"));
    EXPECT_EQ(renamed, QStringLiteral("x.jpg"));
    EXPECT_EQ(choice.FilterIndex, 1);
    EXPECT_EQ(choice.FileName, folder + "x.jpg");
    EXPECT_EQ(FilterPatterns(choice.Filter), (QStringList{"*.jpg", "*.png", "*.png;*.jpg"}));
}

TEST(OrviChoiceDialogs, the_colour_dialog_starts_at_the_preset_and_only_a_confirmed_choice_counts)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        QColor color(255, 0, 0);
        QColor shown;
        WhenShown<QColorDialog>([&](QColorDialog &ADialog) {
            shown = ADialog.currentColor();
            ADialog.setCurrentColor(QColor(0, 0, 255));
            confirm ? ADialog.accept() : ADialog.reject();
        });

        EXPECT_EQ(OrviChoiceDialogs().ChooseColor(color), confirm);

        EXPECT_EQ(shown, QColor(255, 0, 0));
        EXPECT_EQ(color, confirm ? QColor(0, 0, 255) : QColor(255, 0, 0));
    }
}

TEST(OrviChoiceDialogs, a_scope_answers_what_it_sets_and_leaves_the_rest)
{
    const auto program = OrviChoiceDialogs().ChooseSaveFile.target_type().name();
    {
        const TOrviChoiceDialogsScope scope({{}, {}, [](QColor &) { return true; }});
        QColor color;

        EXPECT_TRUE(OrviChoiceDialogs().ChooseColor(color));
        EXPECT_STREQ(OrviChoiceDialogs().ChooseSaveFile.target_type().name(), program);
    }
    QColor color(1, 2, 3);
    WhenShown<QColorDialog>([](QColorDialog &ADialog) { ADialog.reject(); });
    EXPECT_FALSE(OrviChoiceDialogs().ChooseColor(color));
}
