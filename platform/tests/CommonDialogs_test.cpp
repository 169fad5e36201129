/*
 * Tests the dialogs that the program opens through Dialogs(). While a TDialogScript lives, it
 * answers those calls from a queue and records each request, so no window appears; scripts nest,
 * and the outer one takes over again when the inner one is destroyed. Two tests work without a
 * script: one drives Qt's real file dialog from a timer, the other checks which folder a dialog
 * starts in. The rest cover filter conversion and Qt's translated texts.
 */
#include "CommonDialogs.h"

#include "Folders.h"

#include "QuillTest.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTimer>
#include <QtGui/QPageLayout>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>

#include <gtest/gtest.h>

using plat::TDialogKind;
using plat::TDialogScript;
using plat::TFileRequest;

TEST(QtNameFilters, turns_system_filters_into_one_qt_filter_per_description)
{
    // System filters alternate description and patterns, split by bars. Qt takes the patterns from
    // the last brackets, so they are appended even where the description already shows some.
    // Semicolons become spaces, stray blanks are trimmed, and a description without patterns
    // matches every file.
    const struct
    {
        QString Filter;
        QStringList Expected;
    } cases[] = {
        {"A(*.x)|*.x|B(*.y)|*.y", {"A(*.x) (*.x)", "B(*.y) (*.y)"}},
        {"Pictures(*.png;*.jpg)|*.png;*.jpg", {"Pictures(*.png;*.jpg) (*.png *.jpg)"}},
        {"图片| *.png ; *.bmp ", {"图片 (*.png *.bmp)"}},
        {"All", {"All (*)"}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Filter.toStdString());

        EXPECT_EQ(plat::QtNameFilters(c.Filter), c.Expected);
    }
}

TEST(TDialogScript, a_scripted_answer_reaches_the_caller_and_the_request_is_recorded)
{
    TDialogScript script;
    script.AnswerFile(TDialogKind::OpenFile, "/tmp/skin.png");

    // The script has to exist before this call, since Dialogs() is what it answers for.
    const std::optional<QString> chosen =
        plat::Dialogs().OpenFile({"A(*.x)|*.x|B(*.y)|*.y", "选择图片文件", "png", {}});

    EXPECT_EQ(chosen, std::optional<QString>("/tmp/skin.png"));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].Title, "选择图片文件");
    EXPECT_EQ(script.Requests()[0].Filter, "A(*.x)|*.x|B(*.y)|*.y");
    EXPECT_EQ(script.UnexpectedCount(), 0);
    EXPECT_EQ(script.PendingCount(), 0);
}

TEST(TDialogScript, a_dialog_without_its_answer_cancels_and_is_recorded_as_unexpected)
{
    TDialogScript script;
    // Only a colour is queued. The save and font calls find no answer of their kind, so they
    // cancel and leave the colour for the third call.
    script.AnswerColor(Qt::blue);

    EXPECT_FALSE(plat::Dialogs().SaveFile({}).has_value());
    EXPECT_FALSE(plat::Dialogs().ChooseFont({QFont(), Qt::black}).has_value());
    EXPECT_EQ(plat::Dialogs().ChooseColor(Qt::red), std::optional<QColor>(QColor(Qt::blue)));

    EXPECT_EQ(script.UnexpectedCount(), 2);
    EXPECT_EQ(script.Requests().size(), 3u);
    EXPECT_TRUE(script.Requests()[2].Expected);
}

TEST(TDialogScript, a_scripted_cancel_answers_nothing)
{
    TDialogScript script;
    // A queued cancel gives the caller the same empty result as a missing answer, but does not
    // count as unexpected.
    script.AnswerCancel(TDialogKind::OpenFile);

    EXPECT_FALSE(plat::Dialogs().OpenFile({}).has_value());
    EXPECT_EQ(script.UnexpectedCount(), 0);
}

TEST(TDialogScript, page_setup_gives_the_printer_the_answered_layout)
{
    TDialogScript script;
    QPrinter printer;
    // PDF output keeps the page layout independent of any printer installed on the machine.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(10, 20, 30, 40),
                         QPageLayout::Millimeter);
    script.AnswerPageLayout(a5);
    script.AnswerCancel(TDialogKind::PageSetup);

    ASSERT_TRUE(plat::Dialogs().PageSetup(printer));
    // Taken between the two calls, so the last check can show that the cancelled setup left the
    // printer's layout unchanged.
    const QPageLayout chosen = printer.pageLayout();
    EXPECT_FALSE(plat::Dialogs().PageSetup(printer));

    EXPECT_EQ(chosen.pageSize().id(), QPageSize::A5);
    EXPECT_EQ(chosen.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.pageLayout(), chosen);
}

TEST(TDialogScript, scripts_nest_and_the_outer_one_comes_back)
{
    TDialogScript outer;
    outer.AnswerFile(TDialogKind::SaveFile, "outer.txt");
    {
        TDialogScript inner;
        inner.AnswerFile(TDialogKind::SaveFile, "inner.txt");

        EXPECT_EQ(plat::Dialogs().SaveFile({}), std::optional<QString>("inner.txt"));
    }

    EXPECT_EQ(plat::Dialogs().SaveFile({}), std::optional<QString>("outer.txt"));
}

// Qt's own dialog, answered from inside its event loop.
TEST(Dialogs, the_file_dialog_shows_title_and_descriptions_as_given)
{
    const QString folder = quilltest::MakeTempDir("dialogs");
    QFile file(folder + "a.x");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString title;
    QStringList shown;
    // OpenFile blocks until the dialog closes, so the answer is queued first. The timer fires once
    // the dialog's own event loop runs, when the dialog is the active modal window.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // The box is found by the object name Qt gives it. If it is missing, the list stays empty
        // and the comparison below fails.
        if (auto *types = dialog->findChild<QComboBox *>("fileTypeCombo"))
            for (int i = 0; i < types->count(); ++i)
                shown << types->itemText(i);
        dialog->selectFile(folder + "a.x");
        // Called by name because accept is protected in QFileDialog.
        QMetaObject::invokeMethod(dialog, "accept");
    });

    const std::optional<QString> chosen =
        plat::Dialogs().OpenFile({"A(*.x)|*.x|B(*.y;*.z)|*.y;*.z", "选择图片文件", {}, folder});

    EXPECT_EQ(title, "选择图片文件");
    // The patterns added for Qt are hidden in the list, so the user sees each description just as
    // the caller wrote it.
    EXPECT_EQ(shown, QStringList({"A(*.x)", "B(*.y;*.z)"}));
    EXPECT_EQ(chosen, std::optional<QString>(folder + "a.x"));
}

TEST(Dialogs, a_file_dialog_starts_in_the_proposed_folder_or_else_the_documents_folder)
{
    const QString documents = QDir::homePath() + "/Documents/";
    // The fallback folder has to exist before the cases run.
    ASSERT_TRUE(QDir().mkpath(documents));
    const QString folder = quilltest::MakeTempDir("start");
    // A proposed path counts only if its folder exists: a file in the folder and the folder itself
    // both give that folder. Relative names, even with a subfolder, an empty name and a missing
    // folder fall back to the documents folder.
    const struct
    {
        QString FileName;
        QString Expected;
    } cases[] = {
        {folder + "report.xlsx", QDir::cleanPath(folder)},
        {folder, QDir::cleanPath(folder)},
        {"report.xlsx", documents},
        {"sub/report.xlsx", documents},
        {"", documents},
        {folder + "missing/report.xlsx", documents},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FileName.toStdString());

        // Both sides are cleaned, so a trailing slash makes no difference here; the check after
        // the loop does require it.
        EXPECT_EQ(QDir::cleanPath(plat::FileDialogFolder(c.FileName)), QDir::cleanPath(c.Expected));
    }
    EXPECT_EQ(plat::FolderPath(plat::TFolder::Documents), documents);
}

// Qt's own file dialog words ("Look in:", "Cancel") come from Qt's
// translations, which the program installs at start.
TEST(Dialogs, qt_dialogs_speak_chinese_once_the_qt_texts_are_installed)
{
    // The lookups below return the English source text unless the translations were installed
    // first.
    ASSERT_TRUE(plat::InstallQtTexts()) << "Qt's Chinese translations (qt6-translations-l10n) are missing";

    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "取消");
}
