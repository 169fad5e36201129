#pragma once
// Role picks in a test: the local platform server's users source template
// (/admin/account/template), whose table "role" picks through the list
// select "roleList" (columns "orviId", "name", "desc" of the stored roles);
// the list-select dialog is answered with the records of FPicks, other
// modal forms through the designer test bed's queue.

#include "../../services/tests/ServiceViewTestKit.h"
#include "DataListSelectBaseView.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviSheetInfo.h"
#include "OrviSrcTemplate.h"
#include "OrviTableMap.h"
#include "OrviVertExBizTable.h"

#include <QtWidgets/QPushButton>

namespace admintest {

class TRolePickTest : public TServiceViewTest
{
protected:
    void SetUp() override
    {
        TServiceViewTest::SetUp();
        RegisterSheetInfoKinds();
        FRules.ReadFromJson(FServer.Get(QStringLiteral("/app/testview/page"))->Get(QStringLiteral("resourceRule")));
        FBizPageService.Init(FServer.Url(PagePath), &FRules, FService);
        FSource.ReadFromJson(FServer.Get(QStringLiteral("/admin/account/template")));
        FRoleTable = FSource.FindTableMapByName(QStringLiteral("role"));
        ASSERT_NE(FRoleTable, nullptr);
        SetShowModalForm([this](QDialog &AForm) {
            auto *view = dynamic_cast<TDataListSelectBaseView *>(&AForm);
            return view ? Pick(*view) : Answer(AForm);
        });
    }
    // Chooses the records of FPicks (by position) and confirms; none picked
    // cancels.
    int Pick(TDataListSelectBaseView &AView)
    {
        FPickModes << AView.MultiSelect();
        if (FPicks.isEmpty())
            return mrCancel;
        TOrviVertExBizTable &list = *AView.GetDataListSet();
        if (AView.MultiSelect())
            for (int index : FPicks)
                AView.SetRecordSelected(*list.GetBizObject(index), true);
        else
            PickCurrent(AView, *list.GetBizObject(FPicks.front()));
        AView.btnOK->click();
        return AView.GetModalResult();
    }
    static void PickCurrent(TDataListSelectBaseView &AView, TOrviBizObject &ARecord)
    {
        TGxCustomDataGrid &grid = *AView.gridListValue;
        for (int row = 0; row < grid.RowCount(); ++row)
            if (AView.GetDataListSet()->GetCellBizObject(&grid, 1, row) == &ARecord)
                return grid.ChangeCurrent(QPoint(1, row), true, true);
    }

    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
    TOrviSrcTemplate FSource;
    TOrviTableMap *FRoleTable = nullptr;
    QList<int> FPicks{0};
    QList<bool> FPickModes;
};

} // namespace admintest
