/*
 * Drives a form view that has no form open along two output paths, the export drop-down and saving
 * to a file. The first test reads the button and its menu, then triggers the two actions and
 * checks that the last one triggered becomes the button's default. The second swaps in its own
 * file chooser for the length of the scope, so that the view's request can be read without a
 * dialog.
 */
#include "UserFormView.h"

#include "OrviChoiceDialogs.h"
#include "QuillTest.h"

#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace UserFormViewOutputTest {

TEST(TUserFormViewOutput, the_export_button_is_hidden_and_its_clicked_item_becomes_its_default)
{
    TUserFormView view;
    // isVisible() is false for a child of a window not yet shown, so without this the hidden
    // button below would prove nothing.
    view.show();
    auto *button = view.findChild<QToolButton *>(QStringLiteral("btnExport"));
    ASSERT_NE(button, nullptr);
    auto *excel = view.findChild<QAction *>(QStringLiteral("btnExportExcel"));
    auto *csv = view.findChild<QAction *>(QStringLiteral("btnExportCSV"));
    ASSERT_TRUE(excel && csv);

    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    ASSERT_NE(button->menu(), nullptr);
    EXPECT_EQ(button->menu()->actions(), (QList<QAction *>{excel, csv}));
    EXPECT_EQ(excel->text(), "导出Excel");
    EXPECT_EQ(csv->text(), "导出明细CSV");
    EXPECT_EQ(button->text(), "导出Excel");

    // No form is open: the export has nothing to do.
    csv->trigger();
    EXPECT_EQ(button->defaultAction(), csv);
    EXPECT_EQ(button->text(), "导出明细CSV");
    button->click();
    EXPECT_EQ(button->defaultAction(), csv);
    excel->trigger();
    EXPECT_EQ(button->text(), "导出Excel");
}

TEST(TUserFormViewOutput, saving_to_a_file_without_a_name_asks_for_one_and_a_cancel_writes_nothing)
{
    QList<TOrviFileChoice> offered;
    TOrviChoiceDialogs dialogs;
    dialogs.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
        offered << AChoice;
        return false;
    };
    TOrviChoiceDialogsScope scope(dialogs);
    TUserFormView view;

    view.SaveToFile(QString(), nullptr);
    // This call brings a name, so the one offer counted below must stem from the empty name above.
    view.SaveToFile(quilltest::MakeTempDir(QStringLiteral("user-form-view")) + QStringLiteral("a.OrviForm"), nullptr);

    ASSERT_EQ(offered.size(), 1);
    EXPECT_EQ(offered[0].Title, "保存表单到文件");
    EXPECT_EQ(offered[0].Filter, "表单文件|*.OrviForm|所有文件|*");
    EXPECT_EQ(offered[0].FilterIndex, 1);
    EXPECT_EQ(offered[0].DefaultExt, "OrviForm");
}

} // namespace UserFormViewOutputTest
