/*
 * Exports and imports style files through the designer's buttons, with scripted file choices in
 * place of the dialogs. With a one-grid layout the buttons pass on to the grid commands. With the
 * two-grid layout loaded by the fixture the extension of the chosen file decides: the whole
 * layout, the active grid or an error. Results are read back from disk or from the view's layout.
 */
#include "TemplateDesignTestBed.h"

#include "OrviChoiceDialogs.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "QuillTest.h"
#include "TestLayout.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QAction>

using namespace templatedesigntest;

namespace {

class TTemplateDesignStyleFileTest : public TTemplateDesignPageTest
{
protected:
    // The designer's sheets in a layout of two grids that is not the one-grid
    // one (a load keeps the type of a layout shown, so the page is emptied first).
    void LoadTwoGridLayout() const
    {
        View->StyleLayout().Clear();
        formlayouttest::Load(View->StyleLayout(), formlayouttest::StyleStream(
                                                      QStringLiteral("test"), {QStringLiteral("main"), QStringLiteral("tab1")}));
    }
    // The layout type of a style file on disk.
    static QString LayoutTypeOf(const QString &AFile)
    {
        QFile file(AFile);
        // A text that is no layout type, so a missing file shows plainly in a failed comparison.
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(no file)");
        TOrviFormStyleFile style;
        style.LoadFromStream(file);
        // The layout sits as JSON text in the custom data of the style file, with its type under
        // content.
        const plat::JsonPtr layout = plat::TJsonNode::Parse(style.CustomData());
        return layout ? layout->Get(QStringLiteral("content"))->GetString(QStringLiteral("layoutType")) : QString();
    }
    void ExportTo(const QString &AFile) const
    {
        TOrviChoiceDialogs dialogs;
        // Returning true means the user accepted the name. The trigger below runs to its end at
        // once, so the captured references stay valid.
        dialogs.ChooseSaveFile = [&](TOrviFileChoice &AChoice) {
            AChoice.FileName = AFile;
            return true;
        };
        const TOrviChoiceDialogsScope scope(dialogs);
        View->btnExportFile->trigger();
    }
};

} // namespace

TEST_F(TTemplateDesignStyleFileTest, the_one_grid_layouts_import_and_export_are_the_grid_commands)
{
    int imports = 0;
    int exports = 0;
    QObject::connect(View->actImportStyleFileToGrid, &QAction::triggered, [&] { ++imports; });
    QObject::connect(View->actExportStyleFromGrid, &QAction::triggered, [&] { ++exports; });

    // No layout is loaded first, so the page still has its single grid.
    View->btnImportFile->trigger();
    View->btnExportFile->trigger();

    EXPECT_EQ(imports, 1);
    EXPECT_EQ(exports, 1);
}

TEST_F(TTemplateDesignStyleFileTest, exporting_as_qgs_in_any_case_replaces_the_file_with_the_whole_layout)
{
    LoadTwoGridLayout();
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("style-export"));
    // The upper-case extension checks that the type is recognised whatever its case.
    const QString target = folder + QStringLiteral("订单.QGS");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an older export");
    old.close();

    ExportTo(target);

    // The type can only be read if the older bytes were replaced, not kept or added to.
    EXPECT_EQ(LayoutTypeOf(target), u"test");
    // The list must match exactly, so a helper file left by the export would fail here too.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"订单.QGS"});
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}

TEST_F(TTemplateDesignStyleFileTest, another_export_type_needs_an_active_grid_and_an_unknown_one_fails)
{
    LoadTwoGridLayout();
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("style-export"));

    ExportTo(folder + QStringLiteral("订单.xls"));

    // The loaded layout has no active grid yet, and an xls export needs one.
    EXPECT_EQ(FShown, QStringList{"提示|未选中表格"});
    // With a grid active, the failure below can only be due to the extension.
    View->SetActiveGrid(View->StyleLayout().FindGrid(QStringLiteral("tab1")));
    ExportTo(folder + QStringLiteral("订单.doc"));

    EXPECT_TRUE(WasShown(QStringLiteral("不支持的导出样式文件类型"))) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(WasShown(QStringLiteral("另存样式模板时出错")));
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(TTemplateDesignStyleFileTest, an_imported_style_file_replaces_the_layout_and_an_unknown_type_is_refused)
{
    LoadTwoGridLayout();
    const QString folder = quilltest::MakeEmptyTempDir(QStringLiteral("style-import"));
    QFile style(folder + QStringLiteral("一格.vorn"));
    ASSERT_TRUE(style.open(QIODevice::WriteOnly));
    style.write(formlayouttest::StyleStream(QStringLiteral("page")));
    // Closing writes out the buffered bytes before the import opens the file.
    style.close();
    QString chosen = style.fileName();
    TOrviChoiceDialogs dialogs;
    // Captures chosen by reference, so the second import gets the name assigned further down.
    dialogs.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        AChoice.FileName = chosen;
        return true;
    };
    const TOrviChoiceDialogsScope scope(dialogs);

    View->btnImportFile->trigger();

    // The file says page, yet the shown layout keeps its type test. The sheets are what gets
    // replaced: two become one.
    EXPECT_EQ(View->StyleLayout().ContentLayout()->LayoutType(), u"test");
    EXPECT_EQ(View->StyleLayout().ContentSheetInfoList().Count(), 1);
    // The import also makes the remaining grid the active one.
    EXPECT_EQ(View->ActiveGrid(), View->StyleLayout().FindGrid(QStringLiteral("main")));

    // This file is never created, so the refusal rests on the extension and not on its content.
    chosen = folder + QStringLiteral("a.txt");
    View->btnImportFile->trigger();

    EXPECT_TRUE(WasShown(QStringLiteral("不支持的导入样式文件类型"))) << FShown.join(u'\n').toStdString();
    EXPECT_TRUE(WasShown(QStringLiteral("导入模板出错!")));
}
