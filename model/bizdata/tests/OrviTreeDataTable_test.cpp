#include "OrviTreeDataTable.h"

#include "GxTree.h"
#include "GxTreeNode.h"
#include "OrviDataRow.h"
#include "OrviModelTest.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace OrviTreeDataTableTest {

// {"valueRec":[AName],"childList":[AChildren]}.
QString Node(const QString &AName, const QStringList &AChildren = {})
{
    return QStringLiteral(R"({"valueRec":["%1"],"childList":[%2]})").arg(AName, AChildren.join(u','));
}

} // namespace OrviTreeDataTableTest

TEST(TOrviTreeDataTable, reads_rows_in_pre_order_and_writes_the_same_tree)
{
    QStringList roots;
    for (const QString &root : {QStringLiteral("a"), QStringLiteral("b")})
        roots.append(OrviTreeDataTableTest::Node(root, {OrviTreeDataTableTest::Node(root + u'1'),
                                                         OrviTreeDataTableTest::Node(root + u'2'),
                                                         OrviTreeDataTableTest::Node(root + u'3')}));
    const QString text = QStringLiteral(R"({"tableCaption":"部门","metaList":[{"fieldName":"n","fieldCaption":"名称",)"
                                        R"("fieldType":0}],"treeList":[%1]})")
                             .arg(roots.join(u','));
    TOrviTreeDataTable table;

    table.InitDataTable(plat::TJsonNode::Parse(text));

    ASSERT_EQ(table.GetDataRowCount(), 8);
    QStringList order;
    for (int i = 0; i < table.GetDataRowCount(); ++i)
        order.append(table.DataRows(i)->GetAsString(0));
    EXPECT_EQ(order.join(u' '), QStringLiteral("a a1 a2 a3 b b1 b2 b3"));
    EXPECT_EQ(TOrviTreeDataTable::RowOf(*table.Tree().Items(4)), table.DataRows(4));
    EXPECT_EQ(table.ToCummitJSON()->AsJson(), plat::TJsonNode::Parse(text)->AsJson());

    table.Clear();
    EXPECT_EQ(table.GetDataRowCount(), 0);
    EXPECT_EQ(table.Tree().Count(), 0);
}
