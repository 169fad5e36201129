/*
 * Drives the editor of a statistics template's header, paging, image, catalogue and key fields,
 * and checks what reaches the template. Some tests call InitView on a view directly and then
 * CheckInput, SaveTemplateInfo or SelectCatalog, with no modal run. Others go through the static
 * Execute, where a hook plays the user while the dialog is open and the template is examined after
 * it returns. The first fixture answers dialogs through a modal spy and works without a service,
 * while the second runs over the local server so that the catalogue tree has nodes to offer. Both
 * start from the same JSON header.
 */
#include "StatTemplateInfoView.h"

#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "ImageSelectView.h"
#include "NetViewsModalSpy.h"
#include "OrviConditionRowStyle.h"
#include "OrviCustomMarkerConfig.h"
#include "OrviFormListConfig.h"
#include "OrviQueryStatTemplate.h"
#include "OrviTableMap.h"
#include "ProgramResources.h"
#include "QuillTest.h"
#include "OrviFieldMap.h"
#include "OrviSheetInfo.h"
#include "OrviSystemTemplate.h"
#include "OrviUserTemplate.h"
#include "ResourceManager.h"
#include "TreeDataListSelectView.h"
#include "../../../design/template/tests/TemplateInfoTestKit.h"
#include "../../../model/services/tests/ServicesFixture.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// The tests count on these values: three fields of which 客户 alone is a key field, one row style,
// and catalogue 销售 with ID 13.
const char *const StatInfoJson = R"({"type": "statics", "formId": "1006", "templateName": "销售统计",
  "templateCode": "XSTJ", "caption": "销售统计", "catalogCaption": "销售", "catalogId": "13", "seq": 3,
  "fieldList": [{"name": "f1", "caption": "订单号", "type": 0}, {"name": "f2", "caption": "客户", "type": 0},
                {"name": "f3", "caption": "金额", "type": 2}],
  "pageConfig": {"defaultPageSize": 20, "pageMode": "turnOver"},
  "rowStyleList": [{"rowFormula": "", "fontColor": 255, "bgColor": 65535, "isApplyBgColor": true,
                    "expression": "本表单.金额>500"}],
  "customMarkerConfig": {"enable": true, "tableMarkerConfig": {"table": "", "keyFieldList": ["客户"]}}})";

// A statistics template read from StatInfoJson with AChanges merged in.
class TStatTemplateInfoViewTest : public ::testing::Test
{
protected:
    // The merge is shallow: each top-level member of AChanges replaces the whole member of the
    // same name. A change to "pageConfig" therefore has to carry both the page size and the page
    // mode, or the one left out is lost.
    void Read(const QString &AChanges = QStringLiteral("{}"))
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(QString::fromUtf8(StatInfoJson));
        const plat::JsonPtr changes = plat::TJsonNode::Parse(AChanges);
        for (const plat::TJsonMember &member : changes->Members())
            json->Set(member.Key, member.Value);
        FTemplate.ReadFromJson(json);
    }
    // The static check may open the editor itself, so a test with a bad header puts an answer into
    // FSpy before calling this.
    bool Check() { return TStatTemplateInfoView::CheckTemplateInfo({}, &FCatalog, FTemplate, nullptr); }
    static bool Shows(const QLabel &ALabel, const char16_t *AText)
    {
        // isHidden() asks for the label's own state. isVisible() would be false for every label
        // here, because these views are checked without being shown.
        return !ALabel.isHidden() && ALabel.text() == QString::fromUtf16(AText);
    }

    netviewstest::TModalSpy FSpy;
    TOrviQueryStatTemplate FTemplate;
    // No test adds a field to this map; the report about the missing name field depends on that.
    TOrviTableMap FCatalog;
};

} // namespace

TEST_F(TStatTemplateInfoViewTest, a_complete_header_passes_the_check_without_a_dialog)
{
    Read();

    EXPECT_TRUE(Check());

    EXPECT_TRUE(FSpy.Shown.isEmpty());
}

TEST_F(TStatTemplateInfoViewTest, an_empty_name_and_code_both_show_their_messages)
{
    Read(QStringLiteral(R"({"templateName": "", "templateCode": ""})"));
    TStatTemplateInfoView view;
    view.InitView(&FCatalog, nullptr, lstBase, FTemplate);

    EXPECT_FALSE(view.CheckInput());

    EXPECT_TRUE(Shows(*view.lblTemplateNameError, u"模板名称为空，请输入模板名称!"));
    EXPECT_TRUE(Shows(*view.lblTemplateCodeError, u"模板编号为空, 请检查模板编号"));
    // The catalogue still comes from StatInfoJson, so its message has to stay away while the other
    // two show.
    EXPECT_TRUE(view.lblCatalogError->isHidden());
    // For a header that fails, the static check opens one dialog. The queued mrCancel closes it,
    // and Check() then returns false.
    FSpy.Answers = {mrCancel};
    EXPECT_FALSE(Check());
    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].startsWith(u"模板属性|"));
}

TEST_F(TStatTemplateInfoViewTest, a_sequence_that_is_no_number_is_refused_and_an_empty_one_becomes_0)
{
    Read();
    TStatTemplateInfoView view;
    view.InitView(&FCatalog, nullptr, lstBase, FTemplate);

    view.cbbSeq->setCurrentText(QStringLiteral("x"));
    EXPECT_FALSE(view.CheckInput());
    EXPECT_TRUE(Shows(*view.lblSeqError, u"请输入有效的正数序号"));

    // The same view still shows the error for "x", so this step also proves that a passing check
    // clears the old message. CheckInput writes the 0 back into the box.
    view.cbbSeq->setCurrentText(QString());
    EXPECT_TRUE(view.CheckInput());
    EXPECT_EQ(view.cbbSeq->currentText(), u"0");
    EXPECT_TRUE(view.lblSeqError->isHidden());
}

TEST_F(TStatTemplateInfoViewTest, paging_shows_50_for_no_page_size_and_without_paging_stores_none)
{
    Read(QStringLiteral(R"({"pageConfig": {"defaultPageSize": 0, "pageMode": "turnOver"}})"));
    TStatTemplateInfoView view;
    view.InitView(&FCatalog, nullptr, lstBase, FTemplate);
    EXPECT_EQ(view.edtDefPageSize->text(), u"50");

    // Entry 0 of the box is the mode without paging. SaveTemplateInfo writes straight into
    // FTemplate, with no dialog or OK in between.
    view.cbbPageMode->setCurrentIndex(0);
    view.SaveTemplateInfo();

    EXPECT_EQ(FTemplate.PageInfoConfig().PageMode, TOrviPageMode::pmNone);
}

TEST_F(TStatTemplateInfoViewTest, ok_writes_the_header_and_the_key_fields_in_grid_order)
{
    Read();
    // Runs while Execute has its dialog open. The cast holds because the info view is the one
    // dialog this test opens, and the modal result set at the end decides what Execute returns.
    FSpy.OnView = [](TApiView &AView) {
        auto &view = static_cast<TStatTemplateInfoView &>(AView);
        view.edtTemplateName->setText(QStringLiteral("销售统计2"));
        // The blanks around the caption are there to be trimmed: 月度销售 is expected in the template.
        view.edtTemplateCaption->setText(QStringLiteral("  月度销售  "));
        view.pgcTemplate->setCurrentIndex(1);
        TVornDataGrid &keys = view.KeyFieldGrid();
        EXPECT_EQ(keys.GetCells(1, 1).GetAsString(), u"客户");
        // Arguments are column, then row. Row 1 is 客户, the field already chosen, although 订单号
        // comes first in the field list; row 3 is 金额. Ticking row 3 gives the keys 客户, 金额.
        keys.GetCheckBoxCells(2, 3).SetChecked(true);
        view.chkEnable->setChecked(false);
        view.SetModalResult(mrOk);
    };

    EXPECT_TRUE(TStatTemplateInfoView::Execute({}, &FCatalog, lstBase, FTemplate, nullptr));

    EXPECT_EQ(FTemplate.GetName(), u"销售统计2");
    EXPECT_EQ(FTemplate.Caption, u"月度销售");
    const TOrviStatTempTableMarkerConfig &keys = FTemplate.CustomMarkerConfig().KeyFieldConfig();
    ASSERT_EQ(keys.Count(), 2);
    EXPECT_EQ(keys.Items(0)->Caption(), u"客户");
    EXPECT_EQ(keys.Items(1)->Caption(), u"金额");
    EXPECT_FALSE(FTemplate.CustomMarkerConfig().Enable);
    // The hook leaves the row styles alone, so OK has to keep the one that was read.
    EXPECT_EQ(FTemplate.RowStyleSetManager().Count(), 1);
}

TEST_F(TStatTemplateInfoViewTest, cancel_leaves_the_template_its_row_styles_and_key_fields_untouched)
{
    Read();
    // Comparing the saved JSON covers everything the template writes, not just the members edited
    // below.
    const QByteArray before = FTemplate.SaveToJson()->AsJsonUtf8();
    FSpy.OnView = [](TApiView &AView) {
        auto &view = static_cast<TStatTemplateInfoView &>(AView);
        view.edtTemplateName->setText(QStringLiteral("别的"));
        view.cbbPageMode->setCurrentIndex(0);
        view.pgcTemplate->setCurrentIndex(1);
        // Row 1 is 客户, the sole key field, so an edit that leaked through would empty the key
        // list.
        view.KeyFieldGrid().GetCheckBoxCells(2, 1).SetChecked(false);
        view.SetModalResult(mrCancel);
    };

    EXPECT_FALSE(TStatTemplateInfoView::Execute({}, &FCatalog, lstFormList, FTemplate, nullptr));

    EXPECT_EQ(FTemplate.SaveToJson()->AsJsonUtf8(), before);
}

TEST_F(TStatTemplateInfoViewTest, a_catalogue_table_without_its_name_field_is_reported)
{
    Read();
    TStatTemplateInfoView view;
    view.InitView(&FCatalog, nullptr, lstBase, FTemplate);

    view.SelectCatalog();

    ASSERT_EQ(FSpy.Shown.size(), 1);
    EXPECT_TRUE(FSpy.Shown[0].contains(u"目录树表中Name数据项为空, 请检查!")) << FSpy.Shown[0].toStdString();
    // A failed selection keeps the catalogue the box had before.
    EXPECT_EQ(view.edtBtnCatalog->text(), u"销售");
}

TEST_F(TStatTemplateInfoViewTest, the_image_picked_from_the_palette_is_the_templates_on_ok)
{
    RegisterProgramResources();
    const TResourceManager resources;
    Read();
    // Stays -1 if the hook does not get as far as the palette. ASSERT_TRUE inside the lambda
    // leaves the lambda alone, so the ASSERT_GE after Execute is what stops the test then.
    int expected = -1;
    FSpy.OnView = [&expected](TApiView &AView) {
        auto &view = static_cast<TStatTemplateInfoView &>(AView);
        view.show();
        view.imgTemplate->click();
        auto *palette = view.findChild<TImageSelectView *>();
        ASSERT_TRUE(palette);
        TVornDataGrid &grid = palette->GridImage();
        expected = palette->CellImage(5, 3);
        // The cell is the one whose image was just noted, column 5 and row 3. Its centre is used
        // as a viewport position, since the events go to the grid's viewport.
        const QPoint at = grid.CalcRangeRect(QRect(5, 3, 1, 1)).center();
        // In Qt a release event's buttons exclude the one just let go, hence LeftButton for the
        // press and NoButton for the release. sendEvent delivers both at once, so the icon can be
        // checked right after the loop.
        for (const auto &[type, buttons] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                                            std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
            QCoreApplication::sendEvent(grid.viewport(), &event);
        }
        EXPECT_FALSE(view.imgTemplate->icon().isNull());
        view.SetModalResult(mrOk);
    };

    EXPECT_TRUE(TStatTemplateInfoView::Execute({}, &FCatalog, lstBase, FTemplate, nullptr));

    ASSERT_GE(expected, 0);
    EXPECT_EQ(FTemplate.ImgIndex, expected);
}

namespace {

// The info view over the local server: the catalogue table's "m_name" is
// bound to the tree interface func_tree1 (华东 › 上海, 华南 › 广州).
class TStatTemplateInfoCatalogTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        // SelectCatalog needs this name field to find its tree; the table map of the other fixture
        // lacks it.
        TOrviSystemTemplate::AddDataTextField(FCatalog.GetMasterTableMap(), QStringLiteral("m_name"),
                                              QStringLiteral("名称"))
            ->InitSpecMap()
            .SetDataSrc(templateinfotest::SpecSource(lrtTreeSelect, QStringLiteral("0"), QStringLiteral("func_tree1")));
        FTemplate.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(StatInfoJson)));
    }

    TOrviUserTemplate FCatalog;
    TOrviQueryStatTemplate FTemplate;
};

} // namespace

TEST_F(TStatTemplateInfoCatalogTest, the_node_picked_in_the_catalogue_tree_is_the_templates_on_ok)
{
    QStringList trees;
    // Called again while it is still running: the info view's branch calls SelectCatalog, which
    // opens the tree dialog through this same handler. Dialogs of any other type go to
    // RecordModal, and the test ends by expecting none in FShown.
    SetShowModalForm([this, &trees](QDialog &AForm) {
        if (auto *tree = dynamic_cast<TTreeDataListSelectView *>(&AForm)) {
            trees << tree->windowTitle();
            // No node is clicked here. The tree is accepted as it opens, so it must already stand
            // on 广州, the text put into the box before SelectCatalog.
            tree->btnOK->click();
            return tree->GetModalResult();
        }
        auto *view = dynamic_cast<TStatTemplateInfoView *>(&AForm);
        if (!view)
            return RecordModal(AForm);
        view->edtBtnCatalog->setText(QStringLiteral("广州"));
        view->SelectCatalog();
        EXPECT_EQ(view->edtBtnCatalog->text(), QStringLiteral("广州"));
        // The cast is needed because a lambda without a declared return type must return the same
        // type on every path, here int.
        return int(mrOk);
    });

    EXPECT_TRUE(TStatTemplateInfoView::Execute(FBizPageService, FCatalog.GetMasterTableMap(), lstBase, FTemplate,
                                               nullptr));

    EXPECT_EQ(trees, QStringList{QStringLiteral("目录选择")});
    EXPECT_EQ(FTemplate.Catalog, QStringLiteral("广州"));
    // The ID has to follow the name: 13 belonged to 销售, and 2.1 is the ID of 广州 in the tree. A box
    // text stored without its node would leave 13 behind.
    EXPECT_EQ(FTemplate.CatalogID, QStringLiteral("2.1"));
    EXPECT_TRUE(FShown.isEmpty()) << FShown.join(u'\n').toStdString();
}
