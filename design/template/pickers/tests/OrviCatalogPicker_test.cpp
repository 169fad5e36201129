#include "OrviCatalogPicker.h"

#include "GxTreeNode.h"
#include "OrviFieldMap.h"
#include "OrviModalForm.h"
#include "OrviSheetInfo.h"
#include "OrviSystemTemplate.h"
#include "OrviTableMap.h"
#include "TemplateInfoTestKit.h"
#include "TreeDataListSelectView.h"
#include "../../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace {

// The catalogue tree of the server's interface func_tree1: 华东 › 上海,
// 华南 › 广州, leaves only.
class CatalogPickerTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        Picker.InitBizPageService(FBizPageService);
        // The tree dialog logs its title and ticked node, and answers OK
        // or Cancel.
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = dynamic_cast<TTreeDataListSelectView *>(&AForm);
            if (!view)
                return RecordModal(AForm);
            QStringList ticked;
            for (TGxTreeNode *node : view->CheckedNodes())
                ticked << view->GetNodeText(*node);
            Log << view->windowTitle() + u':' + ticked.join(u',');
            (IsChoosing ? view->btnOK : view->btnCancel)->click();
            return view->GetModalResult();
        });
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
    TOrviCatalogPicker Picker;
    bool IsChoosing = true;
    QStringList Log;
    QString Caption;
    QString Key;
};

} // namespace

TEST_F(CatalogPickerTest, a_catalogue_without_its_name_field_or_its_interface_is_reported)
{
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));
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

TEST_F(CatalogPickerTest, the_tree_is_run_once_and_each_pick_presets_the_current_text)
{
    BindTree(*NameField());

    ASSERT_TRUE(Picker.Pick(Catalog.GetMasterTableMap(), QStringLiteral("广州"), Caption, Key));
    EXPECT_EQ(Caption, QStringLiteral("广州"));
    EXPECT_EQ(Key, QStringLiteral("2.1"));
    IsChoosing = false;
    Caption.clear();
    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QStringLiteral("销售"), Caption, Key));

    EXPECT_EQ(Log, (QStringList{QStringLiteral("目录选择:广州"), QStringLiteral("目录选择:广州")}));
    EXPECT_TRUE(Caption.isEmpty());
    EXPECT_EQ(TreeRuns(), 1);
}

TEST_F(CatalogPickerTest, a_failed_tree_run_is_shown_and_tried_again_on_the_next_pick)
{
    BindTree(*NameField());
    Hook(QStringLiteral("answer=500"));

    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));
    ASSERT_EQ(FShown.size(), 1);
    EXPECT_TRUE(Log.isEmpty());
    FServer.Reset();
    EXPECT_TRUE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));

    EXPECT_EQ(Log, QStringList{QStringLiteral("目录选择:")});
    EXPECT_EQ(TreeRuns(), 1);
}

TEST_F(CatalogPickerTest, an_interface_that_is_no_tree_is_refused)
{
    NameField()->InitSpecMap().SetDataSrc(
        templateinfotest::SpecSource(lrtListSelect, QStringLiteral("0"), QStringLiteral("func_list1")));

    EXPECT_FALSE(Picker.Pick(Catalog.GetMasterTableMap(), QString(), Caption, Key));

    EXPECT_EQ(FShown.size(), 1);
    EXPECT_EQ(TreeRuns(), 0);
}
