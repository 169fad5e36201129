/*
 * Checks how a form for a left and a top side bar maps its check boxes, type lists and edits onto
 * a configuration object, and back. Init loads the configuration, the tests then click and type,
 * and Save writes the result, which is compared as JSON or field by field. A bar that is not
 * ticked is left out of the JSON, while a ticked bar of type 不显示 is written as "none". The last
 * test replaces the modal template picker with a handler.
 */
#include "SideBarConfigView.h"

#include "GxTreeNode.h"
#include "OrviAppNavigateSkin.h"
#include "OrviChartColorEdit.h"
#include "OrviSideBarConfig.h"
#include "TableSelectView.h"
#include "TemplateInfoTestKit.h"
#include "VornTreeView.h"
#include "../../../../model/services/tests/ServicesFixture.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using templateinfotest::Choose;
using templateinfotest::Shown;

namespace {

class SideBarConfigViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        View.OnChanged = [this](TOrviBizConfigView &) { ++Changes; };
    }
    // Saves before serialising, so calling this changes Config; a second view opened on Config
    // afterwards loads what the first one held.
    QString SavedJson()
    {
        View.Save();
        return Config.SaveToJson()->AsJson();
    }

    TOrviSideBarConfig Config;
    // Holds the address of Config after Init, so it is declared later and destroyed first.
    TSideBarConfigView View;
    int Changes = 0;
};

} // namespace

TEST_F(SideBarConfigViewTest, an_empty_configuration_shows_no_bars_and_saves_an_empty_array)
{
    View.Init(&Config);

    EXPECT_FALSE(View.chkShowLeftBarCatalogTree->isChecked());
    EXPECT_FALSE(View.chkShowTopBar->isChecked());
    EXPECT_EQ(View.cbbLeftBarType->currentText(), QStringLiteral("导航目录"));
    EXPECT_FALSE(Shown(*View.edtLeftBarParams, View));
    EXPECT_FALSE(Shown(*View.edtTopBarParams, View));
    EXPECT_EQ(View.colorEdtLeftbarSplliter->Color(), TOrviAppNavigateSkin::GetDefSplitterColor());
    EXPECT_EQ(SavedJson(), QStringLiteral("[]"));
    // Loading and saving without an edit must not report a change.
    EXPECT_EQ(Changes, 0);
}

TEST_F(SideBarConfigViewTest, a_hidden_left_bar_is_written_as_none_and_shown_again_as_ticked)
{
    View.Init(&Config);

    View.chkShowLeftBarCatalogTree->click();
    // Index 3 is the entry 不显示. The click and this choice each report a change, hence at least
    // two.
    Choose(*View.cbbLeftBarType, 3);

    EXPECT_TRUE(View.IsChanged());
    EXPECT_GE(Changes, 2);
    EXPECT_FALSE(Shown(*View.edtLeftBarParams, View));
    EXPECT_EQ(SavedJson(), QStringLiteral(R"([{"type":"none","align":"left"}])"));
    // A fresh view proves that "none" differs from a missing bar: the box comes back ticked, with
    // the type 不显示, and loading does not count as a change.
    TSideBarConfigView again;
    again.Init(&Config);
    EXPECT_TRUE(again.chkShowLeftBarCatalogTree->isChecked());
    EXPECT_EQ(again.cbbLeftBarType->currentText(), QStringLiteral("不显示"));
    EXPECT_FALSE(again.IsChanged());
}

TEST_F(SideBarConfigViewTest, the_catalogue_on_the_left_keeps_its_width_parameters_and_splitter)
{
    View.Init(&Config);
    View.chkShowLeftBarCatalogTree->click();
    // The blanks around the parameters and the width are there to be trimmed: " a=1 " is saved as
    // "a=1" and " 220 " as "220".
    templateinfotest::TypeInto(*View.edtLeftBarParams, QStringLiteral(" a=1 "));
    View.cbbLeftBarWidth->setCurrentText(QStringLiteral(" 220 "));

    View.Save();

    const TOrviSideBarItem &left = Config.Left();
    EXPECT_EQ(left.SideBarObject, TSideBarConfigView::CatalogTreeObject);
    EXPECT_EQ(left.SideBarType, sbtFormList);
    EXPECT_EQ(left.Params, QStringLiteral("a=1"));
    EXPECT_EQ(left.Width, QStringLiteral("220"));
    // Asked before the splitter is read, because Splitter() also hands out a usable object for an
    // item that was given none, as the next test does. The colour was not touched here, yet one is
    // saved.
    ASSERT_TRUE(left.HasSplitter());
    EXPECT_EQ(Config.Left().Splitter().Color, QStringLiteral("#31a66b"));
    EXPECT_TRUE(Config.Top().IsEmpty());
}

TEST_F(SideBarConfigViewTest, a_splitter_colour_that_is_no_colour_shows_the_skins_default)
{
    TOrviSideBarItem &left = Config.Left();
    left.SideBarObject = QStringLiteral("客户");
    left.SideBarType = sbtNewForm;
    // "rot" does not parse as a colour, so the editor falls back to the skin's default, while the
    // width next to it is still shown as 3.
    left.Splitter().Color = QStringLiteral("rot");
    left.Splitter().Width = QStringLiteral("3");
    Config.Top().SideBarObject = QStringLiteral("收款单");
    // An object name with type none still counts as a configured bar: its box is ticked, but the
    // parameter edit stays hidden.
    Config.Top().SideBarType = sbtNone;

    View.Init(&Config);

    EXPECT_EQ(View.cbbLeftBarType->currentText(), QStringLiteral("新建表单"));
    EXPECT_EQ(View.edtBtnLeftBarTemplate->text(), QStringLiteral("客户"));
    EXPECT_TRUE(Shown(*View.edtBtnLeftBarTemplate, View));
    EXPECT_EQ(View.colorEdtLeftbarSplliter->Color(), TOrviAppNavigateSkin::GetDefSplitterColor());
    EXPECT_EQ(View.cbbSplitterWidth->currentText(), QStringLiteral("3"));
    EXPECT_TRUE(View.chkShowTopBar->isChecked());
    EXPECT_EQ(View.cbbTopBarType->currentText(), QStringLiteral("不显示"));
    EXPECT_FALSE(Shown(*View.edtTopBarParams, View));
}

TEST_F(SideBarConfigViewTest, unticking_a_bar_clears_it)
{
    Config.Top().SideBarObject = QStringLiteral("收款单");
    Config.Top().Params = QStringLiteral("x");
    View.Init(&Config);

    // Init ticked the box because the bar has an object, so this click unticks it, and the save
    // drops both object and parameters.
    View.chkShowTopBar->click();

    EXPECT_EQ(SavedJson(), QStringLiteral("[]"));
}

namespace {

class SideBarTemplatePickTest : public servicestest::TServicesFixture
{
};

} // namespace

TEST_F(SideBarTemplatePickTest, a_template_chosen_for_the_top_bar_ticks_its_box)
{
    TOrviSideBarConfig config;
    TSideBarConfigView view;
    view.InitBizPageService(FBizPageService);
    view.Init(&config);
    QString title;
    // Runs in place of the modal loop, so it must be installed before the click. The cast to a
    // reference throws if some other dialog is opened, which fails the test.
    SetShowModalForm([&](QDialog &AForm) {
        auto &picker = dynamic_cast<TTableSelectView &>(AForm);
        title = picker.windowTitle();
        picker.LocateTemplateNode(QStringLiteral("销售订单"));
        picker.SetModalResult(1);
        return picker.GetModalResult();
    });

    view.btnTopBarTemplate->click();
    view.Save();

    EXPECT_EQ(title, QStringLiteral("请选择目标模板"));
    // Nobody clicked the box; picking a template ticks it, and the bar is saved with type
    // sbtFormList.
    EXPECT_TRUE(view.chkShowTopBar->isChecked());
    EXPECT_EQ(view.edtBtnTopBarTemplate->text(), QStringLiteral("销售订单"));
    EXPECT_TRUE(view.IsChanged());
    EXPECT_EQ(config.Top().SideBarObject, QStringLiteral("销售订单"));
    EXPECT_EQ(config.Top().SideBarType, sbtFormList);
}
