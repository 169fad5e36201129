/*
 * Checks how a text from a device is recognised by its JSON head and the brackets of its row list.
 * AnswerOf runs either check, IsOrviFormat or IsOrviText, and gathers the result, the out
 * parameters and a raised message in one TFormatAnswer, so that both can be tested with tables of
 * cases. The two differ on an unusable head: the first raises, the second just answers false.
 */
#include "OrviQuillgridMsgDataFormat.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

struct TFormatAnswer
{
    bool IsOrvi = false;
    std::int32_t Version = 0;
    QString DataName;
    // Stays empty when nothing was raised.
    QString Raised;
};

using TFormatCheck = bool (*)(const QString &, std::int32_t &, QString &);

// Both checks share one signature, so they are passed as function pointers. When a check raises,
// IsOrvi keeps its initial false.
TFormatAnswer AnswerOf(TFormatCheck ACheck, const QString &AText)
{
    TFormatAnswer answer;
    try {
        answer.IsOrvi = ACheck(AText, answer.Version, answer.DataName);
    } catch (const EOrviException &E) {
        answer.Raised = E.Message();
    }
    return answer;
}

} // namespace

TEST(TOrviQuillgridMsgDataFormat, the_head_names_version_and_data_and_the_rows_are_not_read)
{
    struct TCase
    {
        QString Text;
        bool IsOrvi;
        QString DataName;
        QString Raised;
    };
    // The list breaks off inside its second row. With "broken]}" added it still has its closing
    // bracket but is not valid JSON, and it must be accepted because the rows are not parsed.
    const QString rows = R"(,"dataSet":[{"a":1},{"a":)";
    // A missing dataSet, a missing closing bracket or brackets in the wrong order give a plain
    // false. The messages quote the head with the rows cut out: "dataSet":[{"code":"A1"}] comes
    // back as "dataSet":[].
    const TCase cases[] = {
        {R"({"quillgrid":{"version":1}})", false, {}, {}},
        {R"({"quillgrid":{"version":1,"dataName":"扫码"},"dataSet":[{"code":"A1"},{"code":"A2"}]})", true, u"扫码"_qs,
         {}},
        {R"({"quillgrid":{"version":1,"dataName":"扫码"})" + rows + "broken]}", true, u"扫码"_qs, {}},
        {R"({"quillgrid":{"version":1,"dataName":"扫码"}, "dataSet": ] [ "x"})", false, {}, {}},
        {R"({"quillgrid":{"version":1,"dataName":"扫码"}, "dataSet": [ "x")", false, {}, {}},
        {R"({"other":{"version":1,"dataName":"扫码"},"dataSet":[{"code":"A1"}]})", false, {},
         u"加载设备数据头部信息的{\"other\":{\"version\":1,\"dataName\":\"扫码\"},\"dataSet\":[]}串时出错, 请检查！"_qs},
        {R"(plain text that is long enough to be looked at, but no JSON)", false, {},
         u"加载设备数据头部信息的plain text that is long enough to be looked at, but no JSON串时出错, 请检查！"_qs},
        {R"({"quillgrid":{"version":2,"dataName":"扫码"},"dataSet":[]})", false, {},
         u"设备数据格式现在只支持version 1, 请检查！"_qs},
        {R"({"quillgrid":{"version":1,"dataName":""},"dataSet":[{"code":"A1"}]})", false, {},
         u"加载设备数据头部信息的\"dataName\"属性值为空, 请检查!"_qs},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Text.toStdString());

        const TFormatAnswer answer = AnswerOf(&TOrviQuillgridMsgDataFormat::IsOrviFormat, item.Text);

        EXPECT_EQ(answer.Raised, item.Raised);
        EXPECT_EQ(answer.IsOrvi, item.IsOrvi);
        // Version and name are compared for accepted texts only; a refused text makes no promise
        // about them.
        if (item.IsOrvi) {
            EXPECT_EQ(answer.Version, 1);
            EXPECT_EQ(answer.DataName, item.DataName);
        }
    }
}

TEST(TOrviQuillgridMsgDataFormat, a_text_from_anywhere_with_a_bad_head_is_not_ours_but_a_wrong_version_raises)
{
    struct TCase
    {
        QString Text;
        QString Raised;
    };
    // The first two texts have no usable head and stay silent. The last two have one, so their
    // wrong version or empty name is still reported.
    const TCase cases[] = {
        {QString(100, u'x'), {}},
        {R"({"other":{"version":1,"dataName":"扫码"},"dataSet":[{"code":"A1"}]})", {}},
        {R"({"quillgrid":{"version":2,"dataName":"扫码"},"dataSet":[]})", u"设备数据格式现在只支持version 1, 请检查！"_qs},
        {R"({"quillgrid":{"version":1,"dataName":""},"dataSet":[{"code":"A1"}]})",
         u"加载设备数据头部信息的\"dataName\"属性值为空, 请检查!"_qs},
    };

    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Text.toStdString());

        const TFormatAnswer answer = AnswerOf(&TOrviQuillgridMsgDataFormat::IsOrviText, item.Text);

        EXPECT_FALSE(answer.IsOrvi);
        EXPECT_EQ(answer.Raised, item.Raised);
    }
}
