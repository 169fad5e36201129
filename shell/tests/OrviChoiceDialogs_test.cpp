/*
 * Drives Qt's file and colour dialogs through the functions that OrviChoiceDialogs() hands out. A
 * Choose call returns only when its dialog closes, so the reaction that plays the user is queued
 * with WhenShown before the call. What the reaction sees is copied to local variables and compared
 * afterwards, together with the choice or colour the call has filled in. TOrviChoiceDialogsScope
 * swaps single functions for the time of a block.
 */
#include "OrviChoiceDialogs.h"

#include "OrviFileUtils.h"
#include "QuillTest.h"
#include "ShellFormDriver.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

TEST(OrviChoiceDialogs, the_save_dialog_offers_the_types_and_a_chosen_type_renames_the_typed_file)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("choice"));
    TOrviFileChoice choice;
    // Labels and patterns alternate, divided by bars, with semicolons between the patterns of one
    // type. FilterIndex counts these pairs from 1, so 2 preselects PNG.
    choice.Filter = QStringLiteral("JPEG 图片 (*.jpg)|*.jpg|PNG 图片 (*.png)|*.png|All (*.png;*.jpg)|*.png;*.jpg");
    choice.FilterIndex = 2;
    choice.FileName = folder + "x.png";
    // Runs with the newly chosen index already in AChoice. The name it leaves there goes back into
    // the open dialog: index 1 turns x.png into x.jpg.
    choice.OnTypeChange = [](TOrviFileChoice &AChoice) {
        AChoice.FileName = ReplaceFileExt(AChoice.FileName, AChoice.FilterIndex == 1 ? ".jpg" : ".png");
    };
    QStringList filters;
    QString preselected, renamed;
    WhenShown<QFileDialog>([&](QFileDialog &ADialog) {
        filters = ADialog.nameFilters();
        preselected = ADialog.selectedNameFilter();
        auto *types = ADialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        LeaveNameBox(ADialog);
        types->setCurrentIndex(0);
        // Setting the index from code does not emit textActivated, which Qt keeps for a user's
        // pick, so the signal is sent by hand.
        Q_EMIT types->textActivated(types->itemText(0));
        renamed = QFileInfo(ADialog.selectedFiles().value(0)).fileName();
        // QFileDialog makes accept protected. The call through the public QDialog slot still
        // reaches its override, with the dialog's own checks.
        static_cast<QDialog &>(ADialog).accept();
    });

    ASSERT_TRUE(OrviChoiceDialogs().ChooseSaveFile(choice));

    // Qt wants blanks between patterns, so the semicolons of the last type are replaced here,
    // while FilterPatterns below keeps them.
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
    // The type of the callable inside the std::function tells whether an entry was replaced,
    // without opening a dialog.
    const auto program = OrviChoiceDialogs().ChooseSaveFile.target_type().name();
    {
        // Empty entries leave the current functions in place; only the colour choice is replaced.
        const TOrviChoiceDialogsScope scope({{}, {}, [](QColor &) { return true; }});
        QColor color;

        EXPECT_TRUE(OrviChoiceDialogs().ChooseColor(color));
        EXPECT_STREQ(OrviChoiceDialogs().ChooseSaveFile.target_type().name(), program);
    }
    QColor color(1, 2, 3);
    // The replacement would answer true without a dialog. The false below therefore shows that the
    // program's own function is back once the scope has ended.
    WhenShown<QColorDialog>([](QColorDialog &ADialog) { ADialog.reject(); });
    EXPECT_FALSE(OrviChoiceDialogs().ChooseColor(color));
}

TEST(OrviChoiceDialogs, the_open_dialog_stays_open_while_its_check_refuses_the_chosen_file)
{
    const QString folder = quilltest::MakeTempDir(QStringLiteral("checked"));
    // The file has to exist, since an open dialog does not accept a name that is not there.
    QFile(folder + "a.txt").open(QIODevice::WriteOnly);
    TOrviFileChoice choice;
    choice.Filter = QStringLiteral("Text (*.txt)|*.txt");
    choice.Title = QStringLiteral("打开文本");
    QStringList asked;
    // Refuses the first time, when asked holds one entry, and agrees the second time, when it
    // holds two.
    choice.OnCanClose = [&](const TOrviFileChoice &AChoice) {
        asked << QStringLiteral("%1:%2").arg(QFileInfo(AChoice.FileName).fileName()).arg(AChoice.FilterIndex);
        return asked.size() > 1;
    };
    QString title;
    bool openAfterRefusal = false;
    WhenShown<QFileDialog>([&](QFileDialog &ADialog) {
        title = ADialog.windowTitle();
        SelectFileAsTyped(ADialog, folder + "a.txt");
        static_cast<QDialog &>(ADialog).accept();
        // Read between the two accepts: the refused one must have left the dialog on screen.
        openAfterRefusal = ADialog.isVisible();
        static_cast<QDialog &>(ADialog).accept();
    });

    ASSERT_TRUE(OrviChoiceDialogs().ChooseOpenFile(choice));

    EXPECT_EQ(title, QStringLiteral("打开文本"));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(asked, (QStringList{"a.txt:1", "a.txt:1"}));
    EXPECT_EQ(QFileInfo(choice.FileName).fileName(), "a.txt");
}

TEST(OrviChoiceDialogs, an_open_dialog_for_many_files_answers_every_file_chosen)
{
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("choice-many"));
    for (const char *name : {"a.txt", "b.txt"}) {
        QFile file(folder + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TOrviFileChoice choice;
    choice.Filter = QStringLiteral("文本|*.txt");
    choice.Select = TOrviFileSelect::Many;
    // Starts at a mode the dialog should not have, so that ExistingFiles can only come from the
    // dialog itself.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    WhenShown<QFileDialog>([&](QFileDialog &ADialog) {
        mode = ADialog.fileMode();
        ADialog.setDirectory(folder);
        // Quoted names with a blank between them are how Qt's name box takes several files at
        // once.
        SelectFileAsTyped(ADialog, QStringLiteral("\"a.txt\" \"b.txt\""));
        static_cast<QDialog &>(ADialog).accept();
    });

    ASSERT_TRUE(OrviChoiceDialogs().ChooseOpenFile(choice));

    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(choice.FileNames, (QStringList{folder + "a.txt", folder + "b.txt"}));
    // FileName repeats the first of the chosen files, for callers that want just one.
    EXPECT_EQ(choice.FileName, folder + "a.txt");
    EXPECT_EQ(choice.ChosenFiles(), choice.FileNames);
}
