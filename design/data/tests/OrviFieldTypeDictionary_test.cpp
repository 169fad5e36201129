/*
 * Checks which field type GetFieldType suggests for a caption, over one table of Chinese, English
 * and empty captions.
 */
#include "OrviFieldTypeDictionary.h"

#include <gtest/gtest.h>

TEST(TOrviFieldTypeDictionary, a_caption_suggests_the_type_of_the_first_rule_it_matches)
{
    // Captions with two keywords pin the rule order: DateTime gives a timestamp, not a date or a
    // time. A caption that matches nothing falls back to lftString.
    const struct
    {
        QString Caption;
        TOrviFieldType Type;
    } cases[] = {
        {"单价", lftDouble},
        {"数量合计", lftBigInt},
        {"开始日期时间", lftTimestamp},
        {"会计期间", lftDate},
        {"账期", lftDate},
        {"Amount Count", lftDouble},
        {"Start time", lftTime},
        {"快递费", lftDouble},
        {"年龄", lftBigInt},
        {"price", lftDouble},
        {"DateTime", lftTimestamp},
        {"Due date", lftDate},
        {"费用说明", lftString},
        {"客户", lftString},
        {"", lftString},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Caption.toStdString());
        EXPECT_EQ(TOrviFieldTypeDictionary::GetFieldType(c.Caption), c.Type);
    }
}
