#include "OrviFileDlg.h"

#include "NetViewsModalSpy.h"
#include "OrviChoiceDialogs.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using namespace netviewstest;

namespace {

// The choice the dialog was given, and how the user answers it.
struct TOffered
{
    TOrviFileChoice Choice;
    QList<bool> Closes;
};

// The user picks each (file, type) in turn until the dialog lets one close,
// then confirms; with none left the user cancels.
TOrviChoiceDialogs Answering(TOffered &AOffered, const std::vector<std::pair<QString, int>> &APicks,
                             bool AIsOpen = true)
{
    const auto choose = [&AOffered, APicks](TOrviFileChoice &AChoice) {
        AOffered.Choice = AChoice;
        for (const auto &[file, type] : APicks) {
            AChoice.FileName = file;
            AChoice.FilterIndex = type;
            const bool closes = !AChoice.OnCanClose || AChoice.OnCanClose(AChoice);
            AOffered.Closes << closes;
            if (closes)
                return true;
        }
        return false;
    };
    TOrviChoiceDialogs dialogs;
    (AIsOpen ? dialogs.ChooseOpenFile : dialogs.ChooseSaveFile) = choose;
    return dialogs;
}

const QString ExcelOrAll = u"Excel文件(*.xlsx)|*.xlsx|所有文件|*.*"_qs;

} // namespace

TEST(TOrviFileDlg, a_file_outside_the_selected_type_is_refused_and_the_dialog_stays_open)
{
    TModalSpy spy;
    TOffered offered;
    const TOrviChoiceDialogsScope dialogs(Answering(offered, {{"/d/a.txt", 1}, {"/d/a.txt", 2}}));
    QString file;

    const bool chosen = TOrviFileDlg::GetOpenFile(u"打开"_qs, ExcelOrAll, file);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(file, "/d/a.txt");
    EXPECT_EQ(offered.Closes, (QList<bool>{false, true}));
    EXPECT_EQ(spy.Shown, QStringList{u"提示|文件[a.txt]不合规"_qs});
    EXPECT_EQ(offered.Choice.Title, u"打开"_qs);
    EXPECT_EQ(offered.Choice.Filter, ExcelOrAll);
}

TEST(TOrviFileDlg, the_selected_types_patterns_match_ignoring_case)
{
    struct TCase
    {
        QString Filter;
        int Index;
        QString File;
        QString Refused;
    } cases[] = {
        {ExcelOrAll, 1, "/d/B.XLSX", ""},
        {ExcelOrAll, 1, "/d/b.xls", "b.xls"},
        {"Pic|*.png;*.jpg", 1, "/d/c.JPG", ""},
        {"Pic|*.png; *.jpg", 1, "/d/c.jpg", ""},
        {"Pic|*.png;*.jpg", 1, "/d/c.gif", "c.gif"},
        {"", 1, "/d/c.gif", ""},
        {"NoMask|", 1, "/d/c.gif", ""},
        {"Pic|*.png", 3, "/d/c.gif", ""},
        {"Pic|a?.png", 1, "/d/ab.png", ""},
        {"Pic|a?.png", 1, "/d/abc.png", "abc.png"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE((c.Filter + u' ' + c.File).toStdString());

        const QString refused = TOrviOpenDialog::FirstNonCompliant(c.Filter, c.Index, {c.File});

        EXPECT_EQ(refused, c.Refused);
    }
}

TEST(TOrviFileDlg, a_cancelled_dialog_answers_false_and_leaves_the_name)
{
    TModalSpy spy;
    TOffered offered;
    const TOrviChoiceDialogsScope dialogs(Answering(offered, {}));
    QString file = "kept";

    EXPECT_FALSE(TOrviFileDlg::GetOpenPicFile(u"图片"_qs, file, QString()));

    EXPECT_EQ(file, "kept");
    EXPECT_TRUE(offered.Choice.Filter.startsWith(u"所有图片(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|"_qs));
}

TEST(TOrviFileDlg, the_business_data_import_offers_five_types_defaulting_to_xls)
{
    TModalSpy spy;
    TOffered offered;
    const TOrviChoiceDialogsScope dialogs(Answering(offered, {{"/d/a.vorn", 3}}));
    QString file;

    EXPECT_TRUE(TOrviFileDlg::GetImportBizDataFile(u"导入"_qs, "data", file));

    EXPECT_EQ(FilterPatterns(offered.Choice.Filter), (QStringList{"*.xlsx", "*.xls", "*.vorn", "*.txt", "*.*"}));
    EXPECT_EQ(offered.Choice.Filter,
              u"Excel文件(*.xlsx)|*.xlsx|Excel 97-2003文件(*.xls)|*.xls|VornGrid表格文件(*.vorn)|*.vorn|"
              "文本文件(制表符分隔)(*.txt)|*.txt|所有文件|*.*"_qs);
    EXPECT_EQ(offered.Choice.DefaultExt, "xls");
    EXPECT_TRUE(offered.Choice.Title.isEmpty());
    EXPECT_EQ(file, "/d/a.vorn");
}

TEST(TOrviFileDlg, save_dialogs_propose_the_name_with_their_types_and_default_extension)
{
    struct TCase
    {
        std::function<bool(QString &)> Save;
        QString Filter;
        QString DefaultExt;
    } cases[] = {
        {[](QString &AFile) { return TOrviFileDlg::GetSaveExcelFile("book", AFile); },
         u"所有Excel文件|*.xls;*.xlsx|Excel97-2003文件(*.xls)|*.xls|Excel文件(*.xlsx)|*.xlsx"_qs, "xlsx"},
        {[](QString &AFile) { return TOrviFileDlg::GetSaveCSVFile("book", AFile); }, u"CSV文件(*.csv)|*.csv"_qs,
         "csv"},
        {[](QString &AFile) { return TOrviFileDlg::GetSavePicFile("book", "jpg", AFile); },
         u"Png文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|JPEG文件(*.jpeg)|*.jpeg|Bitmaps(*.bmp)|*.bmp|"
         "All(*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp"_qs,
         "jpg"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.DefaultExt.toStdString());
        TOffered offered;
        const TOrviChoiceDialogsScope dialogs(Answering(offered, {{"/d/out", 1}}, false));
        QString file;

        EXPECT_TRUE(c.Save(file));

        EXPECT_EQ(offered.Choice.Filter, c.Filter);
        EXPECT_EQ(offered.Choice.DefaultExt, c.DefaultExt);
        EXPECT_EQ(offered.Choice.FileName, "book");
        EXPECT_FALSE(offered.Choice.OnCanClose);
        EXPECT_EQ(file, "/d/out");
    }
}

TEST(TOrviFileDlg, a_save_dialog_shows_the_caption_only_when_given)
{
    TOffered offered;
    const TOrviChoiceDialogsScope dialogs(Answering(offered, {{"/d/out.txt", 1}}, false));
    QString file;

    TOrviFileDlg::GetSaveFile(u"另存为"_qs, "Text|*.txt", "a.txt", "txt", file);

    EXPECT_EQ(offered.Choice.Title, u"另存为"_qs);
}

TEST(TOrviFileDlg, files_picked_together_close_the_dialog_only_when_each_matches_the_type)
{
    TModalSpy spy;
    QList<bool> closes;
    TOrviFileSelect asked = TOrviFileSelect::One;
    TOrviChoiceDialogs dialogs;
    dialogs.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        asked = AChoice.Select;
        for (const QStringList &picked : {QStringList{"/d/a.xlsx", "/d/b.txt"}, QStringList{"/d/a.xlsx", "/d/c.xlsx"}}) {
            AChoice.FileNames = picked;
            AChoice.FileName = picked.front();
            closes << AChoice.OnCanClose(AChoice);
            if (closes.back())
                return true;
        }
        return false;
    };
    const TOrviChoiceDialogsScope scope(std::move(dialogs));
    QStringList files;

    const bool chosen = TOrviFileDlg::GetOpenFiles(u"上传文件"_qs, ExcelOrAll, files);

    EXPECT_TRUE(chosen);
    EXPECT_EQ(asked, TOrviFileSelect::Many);
    EXPECT_EQ(closes, (QList<bool>{false, true}));
    EXPECT_EQ(spy.Shown, QStringList{u"提示|文件[b.txt]不合规"_qs});
    EXPECT_EQ(files, (QStringList{"/d/a.xlsx", "/d/c.xlsx"}));
}
