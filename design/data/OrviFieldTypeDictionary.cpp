/*
 * Picks a field type by walking a rule table from top to bottom and stopping at the first rule
 * that fits the text, with lftString when none does.
 */
#include "OrviFieldTypeDictionary.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace OrviFieldTypeDictionaryP {

struct TTypeRule
{
    QStringList Words;
    // The text ending with this character also matches; none when 0.
    char16_t LastChar;
    TOrviFieldType FieldType;
};

// The order matters: "日期时间" contains both "日期" and "时间", and "datetime" both "date" and "time", so
// the combined rule must stand above the two single ones.
const TTypeRule TypeRules[] = {
    {{"数量", "度数", "次数", "岁数", "年龄"}, 0, lftBigInt},
    {{"合计", "单价", "价格", "小计", "金额", "运费", "折扣", "弧度", "COUNT", "PRICE", "SUM"}, u'费',
     lftDouble},
    {{"日期时间", "datetime"}, 0, lftTimestamp},
    {{"时间", "time"}, 0, lftTime},
    {{"日期", "期间", "date"}, u'期', lftDate},
};

bool Matches(const TTypeRule &ARule, const QString &AText)
{
    // Only the end of the text counts here: "学费" matches through u'费', while "费用" does not.
    if (ARule.LastChar && AText.endsWith(QChar(ARule.LastChar)))
        return true;
    return std::any_of(ARule.Words.begin(), ARule.Words.end(),
                       [&AText](const QString &AWord) { return AText.contains(AWord, Qt::CaseInsensitive); });
}

} // namespace OrviFieldTypeDictionaryP

TOrviFieldType TOrviFieldTypeDictionary::GetFieldType(const QString &AText)
{
    for (const auto &rule : OrviFieldTypeDictionaryP::TypeRules)
        if (OrviFieldTypeDictionaryP::Matches(rule, AText))
            return rule.FieldType;
    return lftString;
}
