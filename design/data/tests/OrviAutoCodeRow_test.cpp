#include "OrviAutoCodeDefine.h"
#include "OrviAutoCodeRow.h"
#include "GxFormulaEnvironment.h"
#include "OrviFormatDateTime.h"

#include <QtCore/QDate>

#include <gtest/gtest.h>

namespace {

QString SixDigitDate(const QDate &ADate)
{
    return QStringLiteral("%1%2%3")
        .arg(ADate.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(ADate.month(), 2, 10, QLatin1Char('0'))
        .arg(ADate.day(), 2, 10, QLatin1Char('0'));
}

QString FirstHint(const std::vector<TOrviAutoCodeRow> &ARows, int &AFailedRow)
{
    AFailedRow = -1;
    return TOrviAutoCodeRows::CheckRows(ARows, AFailedRow);
}

} // namespace

TEST(TOrviAutoCodeRows, example_joins_text_today_and_the_padded_number)
{
    const std::vector<TOrviAutoCodeRow> rows{{ackText, QStringLiteral("NO-")},
                                             {ackDate, QStringLiteral("yyMMDD")},
                                             {ackNone, QString()},
                                             {ackNumber, QStringLiteral("4")}};

    const QDate before = QDate::currentDate();
    const QString example = TOrviAutoCodeRows::BuildExample(rows, TGxFormulaEnvironment::Current().Now());
    const QDate after = QDate::currentDate();

    EXPECT_TRUE(example == QStringLiteral("NO-") + SixDigitDate(before) + QStringLiteral("0001") ||
                example == QStringLiteral("NO-") + SixDigitDate(after) + QStringLiteral("0001"))
        << example.toStdString();
}

TEST(TOrviAutoCodeRows, date_letters_of_any_case_name_the_same_parts)
{
    const double day = TOrviFormatDateTime::GetTheDate(2024, 3, 7);

    for (const QString &format : {QStringLiteral("MMDD"), QStringLiteral("mmdd")})
        EXPECT_EQ(TOrviAutoCodeRows::BuildExample({{ackDate, format}}, day), QStringLiteral("0307"));
    EXPECT_EQ(TOrviAutoCodeRows::BuildExample({{ackDate, QStringLiteral("yyyyMMDD")}}, day),
              QStringLiteral("20240307"));
}

TEST(TOrviAutoCodeRows, number_examples_keep_their_width)
{
    EXPECT_EQ(TOrviAutoCodeRows::NumberExample(20), QString(19, u'0') + u'1');
    EXPECT_EQ(TOrviAutoCodeRows::NumberExample(1), QStringLiteral("1"));
    EXPECT_EQ(TOrviAutoCodeRows::BuildExample({{ackNumber, QStringLiteral("x")}, {ackSystemVar, QStringLiteral("用户")}}, 0),
              QStringLiteral("用户"));
}

TEST(TOrviAutoCodeRows, checks_stop_at_the_first_failing_row)
{
    struct TCase
    {
        std::vector<TOrviAutoCodeRow> Rows;
        const char *Hint;
        int FailedRow;
    };
    const TCase cases[] = {
        {{{ackNumber, QStringLiteral("21")}}, "顺序号位数不能超过20", 0},
        {{{ackNumber, QStringLiteral("20")}}, "", -1},
        {{{ackText, QString(21, u'x')}}, "固定文字长度请保存在20个以内", 0},
        {{{ackText, QString(20, u'x')}}, "", -1},
        {{{ackNumber, QStringLiteral("4")}, {ackNumber, QStringLiteral("3")}}, "只能设置一个顺序号", 1},
        {{{ackText, QString()}}, "固定文字为空 请输入固定文字", 0},
        {{{ackText, QStringLiteral("a")}, {ackSystemVar, QString()}}, "请选择系统变量项的值", 1},
        {{{ackDate, QString()}}, "请选择当前日期的格式项", 0},
        {{{ackNumber, QStringLiteral("four")}}, "请输入数字", 0},
        {{{ackParam, QString()}}, "请选择自定义参数", 0},
        {{{ackNone, QString()}}, "", -1},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Hint);
        int failedRow = -1;

        EXPECT_EQ(FirstHint(c.Rows, failedRow), QString::fromUtf8(c.Hint));
        EXPECT_EQ(failedRow, c.FailedRow);
    }
}

TEST(TOrviAutoCodeRows, rows_and_parts_convert_both_ways)
{
    const std::vector<TOrviAutoCodeRow> rows{{ackText, QStringLiteral("NO-")}, {ackSystemVar, QStringLiteral("部门")},
                                             {ackDate, QStringLiteral("yyMM")},  {ackNumber, QStringLiteral("5")},
                                             {ackParam, QStringLiteral("p")}};

    for (const TOrviAutoCodeRow &row : rows) {
        SCOPED_TRACE(row.Value.toStdString());
        const std::unique_ptr<TOrviAutoCodeFormat> format = TOrviAutoCodeRows::ToFormat(row);
        ASSERT_TRUE(format);
        const TOrviAutoCodeRow back = TOrviAutoCodeRows::FromFormat(*format);

        EXPECT_EQ(back.Kind, row.Kind);
        EXPECT_EQ(back.Value, row.Value);
    }
    EXPECT_FALSE(TOrviAutoCodeRows::ToFormat({ackNone, QStringLiteral("x")}));
}
