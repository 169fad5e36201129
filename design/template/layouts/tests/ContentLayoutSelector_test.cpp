/*
 * Checks which layout the style selector yields for several ways of leaving it, and where the
 * fallback layout puts its grids. A recording loader notes what it is asked to load or install,
 * while hooks replace the modal loop and the file dialog, so no test waits for a user. The second
 * fixture works without the selector and builds its layout straight from sheets added to a
 * configuration.
 */
#include "ContentLayoutSelector.h"

#include "FormLayoutTestKit.h"
#include "OneGridPageLayout.h"
#include "OrviChoiceDialogs.h"
#include "OrviModalForm.h"
#include "QuillTest.h"
#include "TestLayout.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace formlayouttest;

namespace {

// The designer's style layout as the selector sees it.
class TRecordingLoader : public IOrviContentLoader, public IOrviContentInit
{
public:
    TOrviFormContent *LoadFromFile(const QString &AFileName) override
    {
        Loaded << AFileName;
        return nullptr;
    }
    void InitContentLayout(TOrviFormContent *ALayout) override
    {
        Installed << ALayout->LayoutType();
        // The layout gets pointers to the loader's own manager and sheet list, so sheets it adds
        // show up in Config, and the loader must outlive it.
        ALayout->InitGridList(&Manager, &Config.GetContentSheetInfoList());
    }

    QStringList Loaded;
    QStringList Installed;
    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviFormLayoutConfig Config;
};

class TContentLayoutSelectorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAll();
        RegisterSpaceLikeLayouts();
    }
    // The hooks may capture a test's locals by reference, so none may survive the test.
    void TearDown() override { SetShowModalForm({}); }

    TRecordingLoader Loader;
    QWidget Owner;
};

} // namespace

// Rejecting the dialog does not cancel: the first item's layout is still built, installed once and
// given its defaults once.
TEST_F(TContentLayoutSelectorTest, closing_with_the_close_box_builds_the_layout_of_the_first_item)
{
    QString caption;
    QStringList items;
    SetShowModalForm([&](QDialog &AForm) {
        caption = AForm.windowTitle();
        for (int i = 0; i < static_cast<TContentLayoutSelector &>(AForm).lvLayoutStyle->count(); ++i)
            items << static_cast<TContentLayoutSelector &>(AForm).lvLayoutStyle->item(i)->text();
        AForm.reject();
        return 2;
    });

    // Held here so that the layout is freed at the end of the test, before the fixture's Owner and
    // Loader.
    std::unique_ptr<TOrviFormContent> layout(TContentLayoutSelector::Execute(&Owner, &Owner, &Loader));

    EXPECT_EQ(caption, "选择模板样式");
    EXPECT_EQ(items, (QStringList{"单表格", "多表格-单明细表", "多表格-多明细表"}));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->LayoutType(), "treeSpace");
    EXPECT_TRUE(layout->IsDesignTime());
    EXPECT_EQ(static_cast<TSpaceLikeLayout &>(*layout).InitDefs, 1);
    EXPECT_EQ(Loader.Installed, QStringList{"treeSpace"});
    EXPECT_TRUE(Loader.Loaded.isEmpty());
}

TEST_F(TContentLayoutSelectorTest, a_chosen_style_file_goes_to_the_loader)
{
    TOrviFileChoice offered;
    TOrviChoiceDialogs dialogs;
    dialogs.ChooseOpenFile = [&](TOrviFileChoice &AChoice) {
        // Copied before the name is filled in, so it holds what the selector offered.
        offered = AChoice;
        AChoice.FileName = QStringLiteral("/styles/a.qgs");
        return true;
    };
    const TOrviChoiceDialogsScope scope(dialogs);
    SetShowModalForm([](QDialog &AForm) {
        static_cast<TContentLayoutSelector &>(AForm).btnLoadFileClick();
        return AForm.result();
    });

    TOrviFormContent *layout = TContentLayoutSelector::Execute(&Owner, &Owner, &Loader);

    // The null is the recording loader's own answer, passed through by Execute.
    EXPECT_EQ(layout, nullptr);
    EXPECT_EQ(Loader.Loaded, QStringList{"/styles/a.qgs"});
    EXPECT_TRUE(Loader.Installed.isEmpty());
    EXPECT_EQ(offered.Title, "导入样式文件");
    EXPECT_EQ(offered.Filter,
              u"栖格样式文件(*.qgs;*.vorn)|*.qgs;*.vorn|Excel文件(*.xlsx)|*.xlsx|Excel 97-2003文件(*.xls)|*.xls"_qs);
}

TEST_F(TContentLayoutSelectorTest, double_clicking_an_item_closes_with_that_choice)
{
    TContentLayoutSelector selector(&Owner);
    selector.show();

    selector.lvLayoutStyleDblClick(selector.lvLayoutStyle->item(2));

    EXPECT_EQ(selector.SelectIndex(), 2);
    EXPECT_EQ(selector.GetModalResult(), 1);
}

// The "main" sheet reaches Loader.Config through the list that InitContentLayout hands over, so
// finding it there shows that the installation came before the default was made.
TEST_F(TContentLayoutSelectorTest, the_one_grid_build_installs_the_layout_before_its_default)
{
    std::unique_ptr<TOrviFormContent> layout(TContentLayoutSelector::BuildOneGridLayout(&Owner, &Loader));

    EXPECT_EQ(Loader.Installed, QStringList{"page"});
    ASSERT_EQ(Loader.Config.GetContentSheetInfoList().Count(), 1);
    EXPECT_EQ(Loader.Config.GetContentSheetInfoList().First()->Name(), "main");
    EXPECT_TRUE(layout->IsDesignTime());
}

namespace {

class TTestLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterAll();
        Layout.InitGridList(&Manager, &Config.GetContentSheetInfoList());
        Layout.resize(600, 400);
    }

    TGxCustomDataGrid *AddSheet(const QString &ADocker)
    {
        auto *info = static_cast<TOrviGridExInfo *>(
            Config.GetContentSheetInfoList().AddSheetExInfo(QStringLiteral("dataGrid")));
        // Build finds the sheet by this name, so sheets have to be added before Build is called.
        info->SetDockerName(ADocker);
        TOrviDataGrid *grid = Manager.AddDataSheet();
        info->SetGrid(grid);
        return grid;
    }

    QWidget Parent;
    TOrviFormGridManager Manager{&Parent};
    TOrviFormLayoutConfig Config;
    // Declared last and so destroyed first, while the parent, manager and configuration it uses
    // still exist.
    TTestLayout Layout{&Parent, false};
};

} // namespace

TEST_F(TTestLayoutTest, main_fills_the_main_area_and_tab1_sits_on_the_detail_page)
{
    TGxCustomDataGrid *main = AddSheet(QStringLiteral("main"));
    TGxCustomDataGrid *detail = AddSheet(QStringLiteral("tab1"));
    Parent.show();

    Layout.Build({});
    // Layouts settle their geometry once shown and their events have run; the size checks below
    // would otherwise see old values.
    QApplication::processEvents();

    EXPECT_EQ(Layout.LayoutType(), "test");
    EXPECT_EQ(main->parentWidget(), Layout.MainArea());
    EXPECT_EQ(main->geometry(), Layout.MainArea()->rect());
    EXPECT_EQ(main->width(), Layout.width());
    EXPECT_EQ(detail->parentWidget(), Layout.ts1());
    EXPECT_EQ(Layout.pgcSheet()->tabText(0), "明细");
    EXPECT_EQ(detail->geometry(), Layout.ts1()->rect());
}

TEST_F(TTestLayoutTest, a_missing_sheet_leaves_its_place_empty)
{
    TGxCustomDataGrid *detail = AddSheet(QStringLiteral("tab1"));

    Layout.Build({});

    EXPECT_EQ(detail->parentWidget(), Layout.ts1());
    // The place has its own QVBoxLayout as a child even when empty, so the check looks for a grid
    // and not for an empty list.
    for (const QObject *child : Layout.MainArea()->children())
        EXPECT_FALSE(dynamic_cast<const TGxCustomDataGrid *>(child));
}
