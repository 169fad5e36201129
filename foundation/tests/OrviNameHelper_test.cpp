#include "OrviNameHelper.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviNameHelper, name_check_gives_the_first_reason)
{
    const struct {
        QString Name;
        bool Valid;
        QString Error;
    } cases[] = {
        {"", true, ""},
        {"客户_名称2", true, ""},
        {"1abc", false, "首字母不能为数字"},
        {"٣abc", false, "首字母不能为数字"},
        {"-5", false, "不能为纯数字"},
        {".5e3", false, "不能为纯数字"},
        {"a-b c", false, "有非法字符:-"},
        {"名 称", false, "有非法字符: "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        QString error;
        EXPECT_EQ(TOrviNameHelper::IsValidateName(c.Name, error), c.Valid);
        EXPECT_EQ(error, c.Error);
    }
}

TEST(TOrviNameHelper, names_are_repaired_by_kind)
{
    const struct {
        QString Name, Fixed, Folder, File;
    } cases[] = {
        {"  1a.b-c ", "s_1abc", "s_1a.bc", "1a.b-c"},
        {"-x.y", "-xy", "-x.y", "-x.y"},
        {"名称:<a>|\"b\"?", "名称ab", "名称ab", "名称ab"},
        {"a\tb/c\\d*", "abcd", "abcd", "abcd"},
        {"   ", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(TOrviNameHelper::FixedName(c.Name), c.Fixed);
        EXPECT_EQ(TOrviNameHelper::FixedFolderName(c.Name), c.Folder);
        EXPECT_EQ(TOrviNameHelper::FixedFileName(c.Name), c.File);
    }
}

TEST(TOrviNameHelper, bracketed_remarks_are_dropped_or_kept_alone)
{
    const struct {
        QString Name, Expected;
    } cases[] = {
        {"名称(备注)", "名称"},
        {"名称（备注）", "名称"},
        {"(备注)名称", "备注"},
        {"（备注）名称", "备注"},
        {"(备注", "备注"},
        {"名称", "名称"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(TOrviNameHelper::DelBracketsStr(c.Name), c.Expected);
    }
}

TEST(TOrviNameHelper, name_keys_let_through_letters_and_refuse_a_leading_digit)
{
    const struct {
        QChar Key;
        int SelStart;
        QChar Expected;
    } cases[] = {
        {u'a', 0, u'a'},  {u'名', 0, u'名'}, {u'_', 0, u'_'},        {u'7', 0, QChar()},
        {u'7', 3, u'7'},  {u'-', 2, QChar()}, {u' ', 2, QChar()},    {QChar(8), 0, QChar(8)},
        {QChar(3), 0, QChar(3)}, {QChar(22), 1, QChar(22)}, {QChar(26), 1, QChar(26)}, {QChar(13), 1, QChar()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Key.unicode()));
        QChar key = c.Key;
        TOrviNameHelper::EditNameKeyPress(c.SelStart, key);
        EXPECT_EQ(key, c.Expected);
    }
}
