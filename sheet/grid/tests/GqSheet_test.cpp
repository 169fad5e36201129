/*
 * Checks how TGqSheet splits tab-separated text into cells, where its wide form stops, and how its
 * counts follow the stored values. Contents reads a sheet back as rows of strings, so one
 * comparison covers both the values and the counts.
 */
#include "GqSheet.h"

#include "Exception.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TRows = std::vector<std::vector<QString>>;

// Each row is read to the full column count, so a short line shows up padded with empty strings,
// like the one after "c" in the first case.
TRows Contents(const TGqSheet &ASheet)
{
    TRows rows(std::size_t(ASheet.RowCount()));
    for (std::int32_t row = 0; row < ASheet.RowCount(); ++row) {
        for (std::int32_t col = 0; col < ASheet.ColCount(); ++col)
            rows[std::size_t(row)].push_back(ASheet.GetValue(col, row));
    }
    return rows;
}

} // namespace

TEST(TGqSheet, parses_tab_separated_text_with_quoted_fields)
{
    struct TCase
    {
        const char *Name;
        QString Text;
        TRows Rows;
    };
    const TCase cases[] = {
        {"quoted field and CR LF", QStringLiteral("a\t\"x\"\"y\"\r\nc"),
         {{QStringLiteral("a"), QStringLiteral("x\"y")}, {QStringLiteral("c"), QString()}}},
        {"quote inside a field protects a tab", QStringLiteral("ab\"c\td\"e\r"), {{QStringLiteral("ab\"c\td\"e")}}},
        {"unclosed quote runs to the end", QStringLiteral("a\t\"bc\td"), {{QStringLiteral("a"), QStringLiteral("bc\td")}}},
        {"last quoted field unquoted", QStringLiteral("\"q\""), {{QStringLiteral("q")}}},
        {"line feed alone is text", QStringLiteral("a\nb\tc"), {{QStringLiteral("a\nb"), QStringLiteral("c")}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TGqSheet sheet;
        // A leftover that would keep the sheet at ten rows and columns if parsing did not replace
        // the old contents.
        sheet.SetValue(9, 9, QStringLiteral("old"));

        sheet.ParseTexts(c.Text);

        EXPECT_EQ(Contents(sheet), c.Rows);
    }
}

TEST(TGqSheet, the_wide_form_stops_at_a_nul_character)
{
    TGqSheet sheet;

    // Reading past the NUL would add a second row with "c".
    sheet.ParseWideTexts(QStringLiteral("a\tb") + QChar(u'\0') + QStringLiteral("\rc"));

    EXPECT_EQ(Contents(sheet), (TRows{{QStringLiteral("a"), QStringLiteral("b")}}));
}

TEST(TGqSheet, counts_follow_the_stored_values)
{
    TGqSheet sheet;
    sheet.SetValue(2, 5, QStringLiteral("x"));
    // Raised above what is stored: the value in row 5, column 2 needs only 6 rows and 3 columns,
    // which the reset must restore.
    sheet.SetRowCount(10);

    sheet.ResetRowCount();

    EXPECT_EQ(sheet.RowCount(), 6);
    EXPECT_EQ(sheet.ColCount(), 3);
    sheet.ClearValues();
    EXPECT_EQ(sheet.GetValue(2, 5), QString());
    EXPECT_EQ(sheet.RowCount(), 0);
    // A negative column raises on writing but reads as empty.
    EXPECT_THROW(sheet.SetValue(-1, 0, QStringLiteral("x")), EListError);
    EXPECT_EQ(sheet.GetValue(-1, 0), QString());
}
