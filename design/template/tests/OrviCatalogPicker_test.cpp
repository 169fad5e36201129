/*
 * Drives TOrviCatalogPicker against the test server with a scripted tree dialog in place of a real
 * one. SetUp installs a maker that hands out TPickingTreeView objects writing into the fixture's
 * Log, so a test can compare the order in which the dialog is made, filled, preset and shown.
 * TreeRuns counts the tree queries that reached the server, which tells a reused tree from a fresh
 * run.
 */
#include "OrviCatalogPicker.h"

#include "OrviDataSpecResult.h"
#include "OrviFieldMap.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "TemplateInfoTestKit.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <gtest/gtest.h>

namespace {

// The tree dialog: it logs how it was driven and picks the node it is told.
class TPickingTreeView : public IOrviTreeSelectView
{
public:
    explicit TPickingTreeView(QStringList &ALog) : FLog(ALog) {}

    void SetCaption(const QString &ACaption) override { FLog << QStringLiteral("caption:") + ACaption; }
    void UpdateView(TOrviTreeListSelectSpecResult &ASpec) override
    {
        // A result without its table leaves a mark here, so a dialog filled without data would
        // fail the log comparison.
        FLog << QStringLiteral("tree:") + ASpec.DataSpecName() + (ASpec.DataTable() ? QString() : QStringLiteral(" (no table)"));
    }
    void SetDefValue(const QString &ADefValue) override { FLog << QStringLiteral("default:") + ADefValue; }
    bool ShowDlg() override
    {
        FLog << QStringLiteral("show");
        if (!IsChoosing)
            return false;
        // The chosen node travels through OnSelect, while the return value just says that
        // something was chosen; the test finds these two texts in Caption and Key.
        OnSelect(QStringLiteral("上海"), QStringLiteral("1.1"));
        return true;
    }

    // Static because the maker hands the dialog to the picker and the tests hold no pointer to it.
    // The value outlives a test, so SetUp puts it back to true.
    static inline bool IsChoosing = true;

private:
    QStringList &FLog;
};

class CatalogPickerTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        Picker.InitBizPageService(FBizPageService);
        TPickingTreeView::IsChoosing = true;
        TOrviCatalogPicker::SetTreeSelectViewMaker(
            [this](QWidget *, TOrviRunSpecManager &, const TOrviQueryFuncDataSrc &ADataSrc) {
                Log << QStringLiteral("made:") + ADataSrc.DataSpecName;
                return std::make_unique<TPickingTreeView>(Log);
            });
    }
    void TearDown() override
    {
        // The maker captures the fixture but is set on the class, so it has to be removed before
        // the fixture goes.
        TOrviCatalogPicker::SetTreeSelectViewMaker({});
        TServicesFixture::TearDown();
    }
    TOrviFieldMap *NameField(const QString &AName = QStringLiteral("m_name"))
    {
        return TOrviSystemTemplate::AddDataTextField(Catalog.GetMasterTableMap(), AName, QStringLiteral("名称"));
    }
    void BindTree(TOrviFieldMap &AField)
    {
        AField.InitSpecMap().SetDataSrc(
            templateinfotest::SpecSource(lrtTreeSelect, QStringLiteral("0"), QStringLiteral("func_tree1")));
    }
    int TreeRuns() const { return int(Paths().filter(QStringLiteral("/query/t/0/func_tree1")).size()); }

    TOrviUserTemplate Catalog;
    TOrviCatalogPicker Picker{nullptr};
    QStringList Log;
    QString Caption;
    QString Key;
};

} // namespace

TEST_F(CatalogPickerTest, a_catalogue_without_its_name_field_or_its_interface_is_reported)
{
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));
    // A field of another name does not count: the message stays the same until "m_name" exists,
    // and then the missing data interface is reported instead.
    NameField(QStringLiteral("m_other"));
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));
    NameField();
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));

    // The recorder adds the empty text of the form's icon label.
    EXPECT_EQ(FShown, (QStringList{QStringLiteral("提示|目录树表中Name数据项为空, 请检查!|"),
                                   QStringLiteral("提示|目录树表中Name数据项为空, 请检查!|"),
                                   QStringLiteral("警告|目录树Name数据项未绑定数据接口，请检查!|")}));
    EXPECT_TRUE(Log.isEmpty());
    EXPECT_EQ(TreeRuns(), 0);
}

TEST_F(CatalogPickerTest, the_tree_is_run_and_its_dialog_made_once_and_each_pick_presets_the_current_text)
{
    BindTree(*NameField());

    ASSERT_TRUE(Picker.Pick(Catalog.GetMasterTableMap(), QStringLiteral("销售"), Caption, Key));
    EXPECT_EQ(Caption, QStringLiteral("上海"));
    EXPECT_EQ(Key, QStringLiteral("1.1"));
    // The second pick is cancelled. Its log holds just "default" and "show", since dialog and tree
    // are reused, and Caption is cleared first so that a text written despite the cancel would be
    // seen.
    TPickingTreeView::IsChoosing = false;
    Caption.clear();
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QStringLiteral("上海"), Caption, Key));

    EXPECT_EQ(Log, (QStringList{QStringLiteral("made:func_tree1"), QStringLiteral("caption:目录选择"),
                                QStringLiteral("tree:func_tree1"), QStringLiteral("default:销售"), QStringLiteral("show"),
                                QStringLiteral("default:上海"), QStringLiteral("show")}));
    EXPECT_TRUE(Caption.isEmpty());
    EXPECT_EQ(TreeRuns(), 1);
}

TEST_F(CatalogPickerTest, a_failed_tree_run_is_shown_and_tried_again_on_the_next_pick)
{
    BindTree(*NameField());
    Hook(QStringLiteral("answer=500"));

    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));
    ASSERT_EQ(FShown.size(), 1);
    // The reset ends the 500 answer and starts the request count afresh, so the one run counted
    // below belongs to the second pick.
    FServer.Reset();
    EXPECT_TRUE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));

    EXPECT_EQ(Log.first(), QStringLiteral("made:func_tree1"));
    EXPECT_EQ(TreeRuns(), 1);
}

TEST_F(CatalogPickerTest, without_a_tree_dialog_a_pick_runs_nothing)
{
    // This undoes the maker from SetUp; the pick then ends before the query and without a message.
    TOrviCatalogPicker::SetTreeSelectViewMaker({});
    BindTree(*NameField());

    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));

    EXPECT_EQ(TreeRuns(), 0);
    EXPECT_TRUE(FShown.isEmpty());
}
