#pragma once
// The organisation in a test: the local platform server's departments of
// 组织机构 (admin_org.py: 总公司 1 with 销售部 2, 财务部 3 and the disabled
// 旧部门 4 with its child 5), read with the page-service record of the role
// picks; modal forms are answered through FOnDialog when set, else through
// the designer test bed's queue.

#include "../../role/tests/RolePickTestKit.h"
#include "GxTree.h"
#include "GxTreeNode.h"
#include "GxDataGridColumn.h"
#include "OrviDataGrid.h"
#include "QuillTest.h"

#include <functional>

namespace admintest {

class TOrgTest : public TRolePickTest
{
protected:
    void SetUp() override
    {
        TRolePickTest::SetUp();
        SetShowModalForm([this](QDialog &AForm) {
            if (auto *view = dynamic_cast<TDataListSelectBaseView *>(&AForm))
                return Pick(*view);
            return FOnDialog && FOnDialog(AForm) ? dynamic_cast<TApiView &>(AForm).GetModalResult() : Answer(AForm);
        });
    }
    void OrgHook(const QString &AQuery) const { FServer.Get(QStringLiteral("/_test/adminorg?") + AQuery); }
    // The form ids of the tree's rows, in row order.
    static QStringList RowIds(TGxCustomTreeGrid &AGrid)
    {
        QStringList ids;
        for (int index = 0; index < AGrid.Tree().Count(); ++index)
            ids << AGrid.GetRowNode(AGrid.TreeRow() + index)->Note();
        return ids;
    }
    static int RowOf(TGxCustomTreeGrid &AGrid, const QString &AID)
    {
        return int(RowIds(AGrid).indexOf(AID)) + AGrid.TreeRow();
    }

    // Answers a dialog (true: handled, its modal result counts).
    std::function<bool(QDialog &AForm)> FOnDialog;
};

} // namespace admintest
