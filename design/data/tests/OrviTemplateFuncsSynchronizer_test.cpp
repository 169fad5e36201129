/*
 * Checks that a new caption for a table or field reaches the data interfaces that refer to it. A
 * case reads a JSON spec into TOrviTemplateFunctions, runs one synchronizer call on it and writes
 * it back. The expected spec takes the same way without that call, and the two written texts are
 * compared. Two kinds of spec are used: drop lists, which name a table and its fields, and list
 * selects, which hold references in the filter, the column expression and the join source.
 */
#include "OrviTemplateFuncsSynchronizer.h"

#include "OrviTemplateFunctions.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One data interface read from its JSON text, as the list writes it back.
QString Normalised(const QString &ASpecJson)
{
    // Expected specs pass through the same reader and writer as the results, so the layout of the
    // handwritten JSON cannot cause a difference.
    TOrviTemplateFunctions functions(nullptr);
    functions.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"nameSeed":1,"itemList":[%1]})").arg(ASpecJson)));
    return functions.SaveToJson()->AsJson();
}

// Does the same as Normalised except for ASynchronize between reading and writing, so a difference
// in the output comes from that call.
QString Synchronized(const QString &ASpecJson, const std::function<void(TOrviTemplateFunctions &)> &ASynchronize)
{
    TOrviTemplateFunctions functions(nullptr);
    functions.ReadFromJson(plat::TJsonNode::Parse(QStringLiteral(R"({"nameSeed":1,"itemList":[%1]})").arg(ASpecJson)));
    ASynchronize(functions);
    return functions.SaveToJson()->AsJson();
}

// Before is synchronized and After is not. A case whose reference has to stay put gives the same
// spec for both.
struct TSyncCase
{
    const char *Name;
    std::function<void(TOrviTemplateFunctions &)> Synchronize;
    QString Before;
    QString After;
};

void RenameTable(TOrviTemplateFunctions &AFunctions)
{
    // The old path comes first here and the new one second, the reverse of the order in
    // SynchronizeFieldCaption.
    TOrviTemplateFuncsSynchronizer::SynchronizeTableCaption(AFunctions, QStringLiteral("本模板.订单明细"),
                                                            QStringLiteral("本模板.明细表"));
}

void RenameField(TOrviTemplateFunctions &AFunctions, const QString &ATablePath, const QString &AOld,
                 const QString &ANew)
{
    // The synchronizer takes the new caption before the old one, while this helper takes the old
    // one first, so the last two arguments are swapped on purpose.
    TOrviTemplateFuncsSynchronizer::SynchronizeFieldCaption(AFunctions, ATablePath, ANew, AOld);
}

QString DropList(const QString &ATable, const QString &AValueField, const QString &AFilter = QString())
{
    // AValueField fills both valueField and sortField, so a field rename has to change two places.
    // AFilter is raw JSON placed right after them and brings its own leading comma. All markers
    // are filled in one pass, so a percent sign inside an argument is not taken for another
    // marker.
    return QStringLiteral(R"({"type":2,"name":"func_singlelist1","caption":"d","valueFrom":1,)"
                          R"("tableValueList":{"tableName":"%1","valueField":"%2","sortField":"%2"%3}})")
        .arg(ATable, AValueField, AFilter);
}

QString ListSelect(const QString &AFilter, const QString &ASources)
{
    // The column expression is fixed to 本模板.订单明细.数量, so each list select refers to the detail
    // table even with an empty filter. ASources is inserted as a JSON object, without quotes.
    return QStringLiteral(R"({"type":3,"name":"func_list1","caption":"l","filter":"%1",)"
                          R"("fieldList":[{"name":"f1","caption":"数量","exprCaption":"本模板.订单明细.数量"}],)"
                          R"("srcTableList":%2})")
        .arg(AFilter, ASources);
}

// In this form each table carries its own join conditions. The left side lies on the master table
// and the right side on the detail table, so renaming the detail field 数量 may change
// rightFieldCaption but not leftFieldCaption.
const QString V3Source = QStringLiteral(
    R"({"version":3,"tableList":[{"table":"本模板.订单明细","join":"inner","onList":[{"leftTable":"本模板",)"
    R"("leftField":"f1","leftFieldCaption":"订单编号","rightTable":"本模板.订单明细","rightField":"f2",)"
    R"("rightFieldCaption":"数量"}]},{"table":"本模板"}]})");

// The older form keeps tables and joins in separate lists and names fields by caption. A table
// rename has to reach both tableList and table2.
const QString OldSource = QStringLiteral(
    R"({"version":2,"tableList":["本模板.订单明细"],"joinOnList":[{"table1":"本模板",)"
    R"("table2":"本模板.订单明细","field1":"订单编号","field2":"数量"}]})");

} // namespace

TEST(TOrviTemplateFuncsSynchronizer, references_follow_new_table_and_field_captions)
{
    using namespace std::placeholders;
    const QString detail = QStringLiteral("本模板.订单明细");
    // The table 收款计划 shows what must not move: its path and its own field 数量 stay when the detail
    // table or its field is renamed. Captions match by exact case, so filterField Qty becomes Amt
    // while qty stays. In the last case the column's own caption is 数量 too and must survive. The
    // quoted caption is therefore replaced in the join source alone, and the dotted path
    // afterwards in the whole spec.
    const TSyncCase cases[] = {
        {"list-select texts and joins follow a table rename", RenameTable,
         ListSelect(QStringLiteral("本模板.订单明细.数量>0"), V3Source),
         ListSelect(QStringLiteral("本模板.订单明细.数量>0"), V3Source).replace(detail, "本模板.明细表")},
        {"drop-list table path follows a table rename", RenameTable, DropList(detail, QStringLiteral("数量")),
         DropList(QStringLiteral("本模板.明细表"), QStringLiteral("数量"))},
        {"a path written with the template's name follows",
         [](TOrviTemplateFunctions &AFunctions) {
             // The last argument is the template's name. With it 销售订单.订单明细 counts as 本模板.订单明细, and
             // the renamed path keeps the prefix it was written with.
             TOrviTemplateFuncsSynchronizer::SynchronizeTableCaption(AFunctions, QStringLiteral("本模板.订单明细"),
                                                                     QStringLiteral("本模板.明细表"), "销售订单");
         },
         DropList(QStringLiteral("销售订单.订单明细"), "数量"), DropList(QStringLiteral("销售订单.明细表"), "数量")},
        {"drop list on another table keeps its path", RenameTable, DropList(QStringLiteral("本模板.收款计划"), "期数"),
         DropList(QStringLiteral("本模板.收款计划"), "期数")},
        {"old join source follows a table rename", RenameTable, ListSelect(QStringLiteral("本模板.订单明细.数量>0"), OldSource),
         ListSelect(QStringLiteral("本模板.订单明细.数量>0"), OldSource).replace(detail, "本模板.明细表")},
        {"value field of a drop list on the renamed field's table", std::bind(RenameField, _1, detail, "数量", "件数"),
         DropList(detail, QStringLiteral("数量")), DropList(detail, QStringLiteral("件数"))},
        {"drop list on another table with its own 数量 stays",
         std::bind(RenameField, _1, detail, "数量", "件数"), DropList(QStringLiteral("本模板.收款计划"), "数量"),
         DropList(QStringLiteral("本模板.收款计划"), "数量")},
        {"filter item fields follow with their exact caption only",
         std::bind(RenameField, _1, detail, "Qty", "Amt"),
         DropList(detail, "v", R"(,"filter":[{"filterField":"Qty","operator":0,"valueList":["本模板.订单明细.Qty"]},)"
                               R"({"filterField":"qty","operator":0,"valueList":["1"]}])"),
         DropList(detail, "v", R"(,"filter":[{"filterField":"Amt","operator":0,"valueList":["本模板.订单明细.Amt"]},)"
                               R"({"filterField":"qty","operator":0,"valueList":["1"]}])")},
        {"master fields match under 本模板", std::bind(RenameField, _1, "本模板", "客户", "顾客"),
         DropList(QStringLiteral("本模板"), QStringLiteral("客户")),
         DropList(QStringLiteral("本模板"), QStringLiteral("顾客"))},
        {"a join side on the table and the list texts follow a field rename",
         std::bind(RenameField, _1, detail, "数量", "件数"),
         ListSelect(QStringLiteral("本模板.订单明细.数量>0"), V3Source),
         ListSelect(QStringLiteral("本模板.订单明细.件数>0"),
                    QString(V3Source).replace(QStringLiteral("\"数量\""), QStringLiteral("\"件数\"")))
             .replace(QStringLiteral("本模板.订单明细.数量"), QStringLiteral("本模板.订单明细.件数"))},
    };
    for (const TSyncCase &c : cases) {
        SCOPED_TRACE(c.Name);

        const QString after = Synchronized(c.Before, c.Synchronize);

        // Compared as std::string, which gtest prints as text when the two sides differ.
        EXPECT_EQ(after.toStdString(), Normalised(c.After).toStdString());
    }
}

TEST(TOrviTemplateFuncsSynchronizer, a_table_joined_with_itself_follows_on_both_sides)
{
    // Both sides of the join name the same table and field, so a rename that stopped after the
    // first matching side would leave the other one with the old caption.
    const QString selfJoin = QStringLiteral(
        R"({"version":3,"tableList":[{"table":"本模板.订单明细","join":"inner","onList":[{"leftTable":"本模板.订单明细",)"
        R"("leftField":"f1","leftFieldCaption":"数量","rightTable":"本模板.订单明细","rightField":"f1",)"
        R"("rightFieldCaption":"数量"}]},{"table":"本模板.订单明细"}]})");

    const QString tableAfter = Synchronized(ListSelect(QString(), selfJoin), RenameTable);
    const QString fieldAfter = Synchronized(ListSelect(QString(), selfJoin), [](TOrviTemplateFunctions &AFunctions) {
        RenameField(AFunctions, QStringLiteral("本模板.订单明细"), QStringLiteral("数量"), QStringLiteral("件数"));
    });

    // Searches the whole output, so the table list, both join sides and the column expression all
    // have to carry the new name.
    EXPECT_FALSE(tableAfter.contains(QStringLiteral("订单明细")));
    EXPECT_TRUE(fieldAfter.contains(QStringLiteral(R"("leftFieldCaption":"件数")"))) << fieldAfter.toStdString();
    EXPECT_TRUE(fieldAfter.contains(QStringLiteral(R"("rightFieldCaption":"件数")"))) << fieldAfter.toStdString();
}
