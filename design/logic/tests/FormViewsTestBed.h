#pragma once
// The form-opening procedure views on the logic design test bed, with the
// local platform server behind the host's page service (the page 5001 of
// 销售订单): templates load from it and the template picker reads its
// catalogue, which also lists 客户档案. Pick(name) makes the picker answer
// that template (an empty name cancels it); TemplateRequests counts the
// template loads since the set-up.

#include "GxCell.h"
#include "GxCheckBoxCell.h"
#include "GxCustomDataGrid.h"
#include "TableSelectView.h"
#include "logicdesign/LogicDesignTestBed.h"
#include "pageapp/PageAppTestBed.h"

#include <QtCore/QUrl>
#include <QtWidgets/QLabel>

namespace formviewstest {

class TFormViewsFixture : public logicdesigntest::TLogicDesignFixture, public TPageAppRig
{
protected:
    void SetUp() override
    {
        StartBizPage(PagePath, FRules, FBizPageService);
        FServer.Get(QStringLiteral("/_test/folders?customers=1"));
        Host.InitBizPageService(FBizPageService);
        OnTablePicker = [this](TTableSelectView &APicker) {
            ++Picked;
            const bool found = !PickedName.isEmpty() && APicker.LocateTemplateNode(PickedName);
            APicker.SetModalResult(found ? mrOk : mrCancel);
        };
    }
    void TearDown() override
    {
        View.reset();
        StopPageApp();
    }

    // The picker answers ATemplate from now on; empty cancels.
    void Pick(const QString &ATemplate) { PickedName = ATemplate; }
    int TemplateRequests() const
    {
        int count = 0;
        for (const QString &path : FServer.Paths())
            count += path.endsWith(QStringLiteral("/template"));
        return count;
    }
    // The cells of a binding grid's data rows, "<name>|<operator>|<expression>" each.
    QStringList Rows(const char *AGrid) const
    {
        TGxCustomDataGrid &grid = Control<TGxCustomDataGrid>(AGrid);
        QStringList rows;
        for (int row = 1; row < grid.RowCount(); ++row)
            rows << QStringList{grid.GetCells(1, row).GetText(), grid.GetCells(2, row).GetText(),
                                grid.GetCells(3, row).GetText()}
                        .join(u'|');
        return rows;
    }
    bool Shows(const char *AName) const { return !Control<QWidget>(AName).isHidden(); }

    static inline const QString PagePath = QStringLiteral("/app/销售订单/5001");

    TOrviResourceRule FRules;
    TOrviBizPageService FBizPageService;
    QString PickedName;
    int Picked = 0;
};

} // namespace formviewstest
