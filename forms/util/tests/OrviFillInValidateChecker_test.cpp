/*
 * Checks the validation of cells against their field, both while a value is being entered and once
 * the form is filled in. The checker answers true when it objects and then supplies a message, so
 * the fixture's Filling and Filled turn this into the message itself, with an empty string for an
 * accepted cell. One field and one cell are shared by the steps of a test, and each step changes
 * just what it needs. The last case checks which field types can be filled from which others.
 */
#include "OrviFillInValidateChecker.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviFieldMap.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// A field of a given type and the message of checking cell (1, 1) against it.
class TOrviFillInValidateCheckerTest : public ::testing::Test
{
protected:
    TGxCell &Cell() { return FGrid.GetCells(1, 1); }
    // Sets the type and caption alone. MustFill, Editable and the name survive, so a test can set
    // them once and then go through several types.
    void Field(TOrviFieldType AType, const QString &ACaption = QStringLiteral("名称"))
    {
        FField.SetFieldType(AType);
        FField.BareSetCaption(ACaption);
    }
    // Overwrites the cell's text before checking. A test that needs a number or a note in the cell
    // has to call the checker directly or use Filled.
    QString Filling(const QString &AText)
    {
        Cell().SetText(AText);
        QString message;
        return TOrviFillInValidateChecker::CheckFillingCell(FField, Cell(), message) ? message : QString();
    }
    QString Filled()
    {
        QString message;
        return TOrviFillInValidateChecker::CheckFilledCell(FField, Cell(), message) ? message : QString();
    }

    TVornDataGrid FGrid;
    TOrviDataFieldMap FField;
};

} // namespace

TEST_F(TOrviFillInValidateCheckerTest, typed_values_must_read_as_the_field_type)
{
    // An empty message marks a text that must be accepted. The big integer is beyond 32 bits, and
    // the booleans show that both Chinese and Latin spellings are read.
    const struct
    {
        TOrviFieldType Type;
        const char *Text;
        const char *Message;
    } cases[] = {
        {lftInteger, "12a", "请输入有效的整数!"},
        {lftInteger, "12", ""},
        {lftBigInt, "5000000000", ""},
        {lftFloat, "1.5x", "请输入有效的数字!"},
        {lftDouble, "1.5", ""},
        {lftBoolean, "是", ""},
        {lftBoolean, "F", ""},
        {lftBoolean, "maybe", "请输入有效的是否型内容!"},
        {lftTimestamp, "2024-03-05 08:09:10", ""},
        {lftDate, "2024-03-05", ""},
        {lftTime, "tomorrow", "请联系开发人员检查单元格类型是否为日期时间类型!"},
        {lftString, "anything", ""},
    };
    for (const auto &item : cases) {
        SCOPED_TRACE(item.Text);
        Field(item.Type);

        EXPECT_EQ(Filling(QString::fromUtf8(item.Text)), QString::fromUtf8(item.Message));
    }
}

TEST_F(TOrviFillInValidateCheckerTest, a_number_passes_a_date_field_only_in_a_date_time_format)
{
    Field(lftDate);
    // The number stays the same throughout. It is refused while the cell has no date format and
    // accepted once the format is set, so the format decides whether 45000 may stand for a date.
    Cell().SetAsFloat(45000);
    QString message;

    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillingCell(FField, Cell(), message));
    EXPECT_EQ(message, "请输入有效的日期类型内容!");
    Cell().GetStyle().SetFormatString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_FALSE(TOrviFillInValidateChecker::CheckFillingCell(FField, Cell(), message));
}

TEST_F(TOrviFillInValidateCheckerTest, empty_must_fill_cells_fail_only_where_the_user_can_fill_them)
{
    FField.MustFill = true;

    // An empty boolean passes even though the field must be filled.
    Field(lftBoolean);
    EXPECT_EQ(Filled(), "");
    Field(lftImage, QStringLiteral("照片"));
    EXPECT_EQ(Filled(), "请选择[照片]的图片");
    // An image counts as filled by its note, with the cell's text still empty.
    Cell().SetNote(QStringLiteral("picture-key"));
    EXPECT_EQ(Filled(), "");
    Cell().SetNote(QString());
    Field(lftString);
    EXPECT_EQ(Filled(), "[名称]不能为空值");
    // Without a caption the message falls back to the field's name.
    Field(lftString, QString());
    FField.SetName(QStringLiteral("f1"));
    EXPECT_EQ(Filled(), "[f1]不能为空值");
    // A field the user cannot edit is not held to MustFill.
    FField.Editable = false;
    EXPECT_EQ(Filled(), "");
}

TEST_F(TOrviFillInValidateCheckerTest, a_filled_cell_is_checked_by_its_type)
{
    FField.MustFill = true;
    Field(lftInteger);
    Cell().SetText(QStringLiteral("x"));

    EXPECT_EQ(Filled(), "请输入有效的整数!");
}

TEST(TOrviFillInValidateChecker, fill_types_accept_their_compatible_sources)
{
    // The field to fill comes first and the source second, and the relation is one-way: a
    // timestamp takes a date, but a date does not take a timestamp.
    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillType(lftTimestamp, lftDate));
    EXPECT_FALSE(TOrviFillInValidateChecker::CheckFillType(lftDate, lftTimestamp));
    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillType(lftInteger, lftBoolean));
    EXPECT_FALSE(TOrviFillInValidateChecker::CheckFillType(lftBoolean, lftInteger));
    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillType(lftFloat, lftBigInt));
    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillType(lftImage, lftMemo));
    EXPECT_FALSE(TOrviFillInValidateChecker::CheckFillType(lftString, lftFile));
    EXPECT_TRUE(TOrviFillInValidateChecker::CheckFillType(lftFile, lftFile));
}
