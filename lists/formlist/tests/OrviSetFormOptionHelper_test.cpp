/*
 * Checks the JSON text that sets one option on a single form or on a batch of list rows. Ids and
 * versions differ from row to row, so a wrong column or a shifted range shows in the compared
 * text.
 */
#include "OrviSetFormOptionHelper.h"

#include "OrviDataRow.h"
#include "OrviDataTable.h"

#include <JsonNode.h>

#include <gtest/gtest.h>

namespace {

// A list of five forms: ids 11 to 15, versions 1 to 5 in column 2.
class TFormOptionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FTable.InitDataTable(plat::TJsonNode::Parse(
            R"({"tableCaption":"t","fieldList":["orviId","f1","orviVersion"],
                "valueList":[["11","a",1],["12","b",2],["13","c",3],["14","d",4],["15","e",5]]})"));
        // FRows borrows its pointers from FTable, which is declared first and therefore destroyed
        // last.
        for (int i = 0; i < FTable.GetDataRowCount(); ++i)
            FRows.push_back(FTable.DataRows(i));
    }

    TOrviDataTable FTable;
    std::vector<TOrviDataRow *> FRows;
};

TEST(TOrviSetFormOptionHelper, one_form_gets_the_field_and_its_version)
{
    EXPECT_EQ(TOrviSetFormOptionHelper::GetSetFormOptionJson("orviLocked", true, 3),
              R"({"orviLocked":true,"orviVersion":3})");
}

TEST_F(TFormOptionTest, a_batch_holds_the_rows_of_its_range_in_list_order)
{
    // Both ends of the range are included: 2 to 4 gives ids 13, 14 and 15. A start past the end
    // gives an empty formList, not an error.
    const struct
    {
        int Start;
        int End;
        const char *Expected;
    } cases[] = {
        {2, 4,
         R"({"fieldName":"orviLocked","stateValue":false,"formList":[{"formId":"13","orviVersion":3},{"formId":"14","orviVersion":4},{"formId":"15","orviVersion":5}]})"},
        {3, 1, R"({"fieldName":"orviLocked","stateValue":false,"formList":[]})"},
        {0, 0, R"({"fieldName":"orviLocked","stateValue":false,"formList":[{"formId":"11","orviVersion":1}]})"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.Start);

        // The 2 is the index of the orviVersion column.
        const QString json =
            TOrviSetFormOptionHelper::GetBatchSetFormOptionJson("orviLocked", false, 2, FRows, test.Start, test.End);

        EXPECT_EQ(json, test.Expected);
    }
}

TEST_F(TFormOptionTest, a_single_row_batch_ignores_the_range)
{
    // As a range, 7 to 0 would select nothing, yet the row passed in, id 12, is written.
    EXPECT_EQ(TOrviSetFormOptionHelper::GetBatchSetFormOptionJson("s", true, 2, *FRows[1], 7, 0),
              R"({"fieldName":"s","stateValue":true,"formList":[{"formId":"12","orviVersion":2}]})");
}

} // namespace
