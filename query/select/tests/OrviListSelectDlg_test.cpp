// The list-select dialogs of code outside a list page, over the local
// platform server's list interface func_list1 (rows "code<n>"/"name<n>"):
// the field checks, a cancel, a pick and a refused result.
#include "OrviListSelectDlg.h"

#include "../../../model/services/tests/ServicesFixture.h"
#include "DataListSelectBaseView.h"
#include "Exception.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviDataRow.h"
#include "OrviFieldControlConfig.h"
#include "OrviFieldMap.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviRunSpecManager.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviVertExBizTable.h"
#include "OrviMessageLayer.h"
#include "OrviSheetInfo.h"

#include <QtWidgets/QPushButton>

namespace {

// The account picker's caption; its check takes or refuses any table.
class TCheckedPicker : public TOrviFieldListDataSpecDlg
{
public:
    bool Accept = true;
    int Checks = 0;

protected:
    QString DlgCaption() const override { return QStringLiteral("账号选择"); }
    bool CheckResultTable(TOrviDataTable &) override { return ++Checks, Accept; }
};

class TListSelectDlgTest : public servicestest::TServicesFixture
{
protected:
    void SetUp() override
    {
        TServicesFixture::SetUp();
        RegisterSheetInfoKinds();
        Hook(QStringLiteral("listRows=3"));
        Source.DataSpecName = QStringLiteral("func_list1");
        Picker.InitBizPageService(FBizPageService);
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = dynamic_cast<TDataListSelectBaseView *>(&AForm);
            if (!view)
                return RecordModal(AForm);
            ++Dialogs;
            if (!IsPicking)
                return int(mrCancel);
            PickFirst(*view);
            view->btnOK->click();
            return view->GetModalResult();
        });
    }

    // The dialog's first record becomes its current one.
    static void PickFirst(TDataListSelectBaseView &AView)
    {
        TGxCustomDataGrid &grid = *AView.gridListValue;
        TOrviVertExBizTable &list = *AView.GetDataListSet();
        for (int row = 0; row < grid.RowCount(); ++row)
            if (list.GetCellBizObject(&grid, 1, row) == list.GetBizObject(0))
                return grid.ChangeCurrent(QPoint(1, row), true, true);
    }

    TCheckedPicker Picker;
    TOrviListQueryDataSrc Source;
    bool IsPicking = true;
    int Dialogs = 0;
};

} // namespace

TEST_F(TListSelectDlgTest, a_field_is_needed_and_its_data_spec_too)
{
    TOrviUserTemplate templ;
    templ.ReadFromJson(FServer.Get(QStringLiteral("/app/销售订单/template")));
    TOrviTableMap &master = *templ.GetMasterTableMap();

    const QString none = quilltest::RaisedMessage<Exception>([&] { Picker.InitField(nullptr); });
    const QString bare = quilltest::RaisedMessage<Exception>([&] { Picker.InitField(master.FindFieldMap("f3")); });
    Picker.InitField(master.FindFieldMap("f2"));

    EXPECT_EQ(none, "运行账号选择列表选择时, 字段为nil, 请联系开发人员检查");
    EXPECT_EQ(bare, "运行账号选择列表选择时, [联系人]字段的填写规范为nil, 请联系开发人员检查");
    EXPECT_EQ(Picker.Field(), master.FindFieldMap("f2"));
}

TEST_F(TListSelectDlgTest, a_cancelled_pick_returns_nothing)
{
    IsPicking = false;

    const std::optional<TOrviSelectedDataRows> rows = Picker.GetSelectDataRow(Source, false);

    EXPECT_EQ(Dialogs, 1);
    EXPECT_FALSE(rows.has_value());
    EXPECT_EQ(Picker.Checks, 0);
}

TEST_F(TListSelectDlgTest, a_pick_returns_the_current_row_unless_the_check_refuses_the_result)
{
    const std::optional<TOrviSelectedDataRows> picked = Picker.GetSelectDataRow(Source, false);
    Picker.Accept = false;
    const std::optional<TOrviSelectedDataRows> refused = Picker.GetSelectDataRow(Source, false);

    ASSERT_TRUE(picked.has_value());
    ASSERT_EQ(picked->size(), 1u);
    EXPECT_EQ(picked->front()->GetAsString(0), "code1");
    EXPECT_FALSE(refused.has_value());
    EXPECT_EQ(Picker.Checks, 2);
}

TEST_F(TListSelectDlgTest, a_manager_given_is_used_and_kept_by_its_owner)
{
    TCheckedPicker picker;
    auto manager = std::make_unique<TOrviRunSpecManager>(nullptr, QStringLiteral("销售订单"), FBizPageService);

    picker.InitRunSpecManager(FBizPageService, manager.get(), false);
    picker.InitBizPageService(FBizPageService);

    EXPECT_EQ(picker.RunSpecManager(), manager.get());
    ASSERT_TRUE(picker.GetSelectDataRow(Source, false).has_value());
}
