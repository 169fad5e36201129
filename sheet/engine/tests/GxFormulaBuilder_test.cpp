#include "GxFormulaTestHost.h"

#include "GxFormulaName.h"

using formulatest::Dump;
using formulatest::ExpectRenders;
using formulatest::TFormulaCase;
using formulatest::TTestHost;

TEST(TGxFormulaBuilder, renders_compiled_formulas_back_to_text)
{
    const TFormulaCase cases[] = {
        {u"=SUM(A1,2)*-B1", u"SUM(A1,2)*-B1"},
        {u"+1", u"1"},
        {u"5%", u"5%"},
        {u"1=1 AND 2=2", u"1=1 and 2=2"},
        {u"1 or 2", u"1 or 2"},
        {u"\"say \"\"hi\"\"\"", u"\"say \"\"hi\"\"\""},
        {u"IF(A1,,2)", u"IF(A1,,2)"},
        {u"$A$1:B$2", u"$A$1:B$2"},
        {u"A:B", u"A:B"},
        {u"$1:$3", u"$1:$3"},
        {u"'2020'!A1", u"'2020'!A1"},
        {u"'2020'!A1:B2", u"'2020'!A1:B2"},
        {u"Sheet1!b2", u"Sheet1!B2"},
        {u"IF(A1,#n/a,1)", u"IF(A1,#N/A,1)"},
        {u"foo", u"foo"},
        {u"total*2", u"TOTAL*2"},
        {u"PI()", u"PI()"},
        {u"ROUND(1.25,1)", u"ROUND(1.25,1)"},
        {u"(1+2)*3", u"(1+2)*3"},
        {u"SUM(ABS(1", u"SUM(ABS(1))"},
        {u"1e20+0.1+1e-7", u"1E20+0.1+1E-7"},
        {u"true<>FALSE", u"TRUE<>FALSE"},
        {u"IV1+IZ1", u"IV1+IZ1"},
        {u"A1:B", u"A1:B"},
        {u"A5000", u"#REF!"},
        {u"1,2", u"1,2"},
    };
    TTestHost host;
    host.Engine.Names().Add(QStringLiteral("total"), 0, true);
    ExpectRenders(host, cases);
}

TEST(TGxFormulaBuilder, quotes_sheet_names_that_start_with_a_digit)
{
    TTestHost host;
    host.Sheets = {QStringLiteral("Sheet1"), QStringLiteral("9 o'clock")};

    EXPECT_EQ(host.Render(QStringLiteral("'9 o''clock'!C3")), QStringLiteral("'9 o''clock'!C3"));
}

TEST(TGxFormulaBuilder, copying_shifts_relative_references)
{
    struct TCopyCase
    {
        const char16_t *Text;
        int FromCol, FromRow, ToCol, ToRow;
        const char16_t *Copied;
    };
    const TCopyCase cases[] = {
        {u"=A1+$B$1", 2, 0, 2, 1, u"A2+$B$1"},
        {u"=A1+1", 0, 1, 0, 0, u"#REF!+1"},
        {u"=SUM(A1:B2)*$A1", 0, 0, 2, 3, u"SUM(C4:D5)*$A4"},
        {u"=SUM(B2:A1)", 3, 3, 4, 4, u"SUM(B2:C3)"},
        {u"=SUM(A:A)+SUM($1:$1)", 0, 0, 1, 1, u"SUM(B:B)+SUM($1:$1)"},
        {u"='2020'!A1+A1", 0, 0, 1, 0, u"'2020'!B1+B1"},
        {u"=A1:B2+C3", 0, 5, 0, 0, u"#REF!+#REF!"},
    };
    for (const TCopyCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        TTestHost host;
        const TGxTokenQueue source = host.Compile(QString::fromUtf16(c.Text));
        TGxTokenQueue copied;

        host.Engine.CopyTokens(*host.Cell(0, c.FromCol, c.FromRow), *host.Cell(0, c.ToCol, c.ToRow), source, copied);

        EXPECT_EQ(host.Engine.BuildFormula(copied), QString::fromUtf16(c.Copied));
    }
}

TEST(TGxFormulaBuilder, a_reference_off_the_sheet_becomes_ref_error_in_place)
{
    TTestHost host;
    const TGxTokenQueue source = host.Compile(QStringLiteral("A1+\"tail\"&SUM(B1,2)"));
    TGxTokenQueue copied;

    host.Engine.CopyTokens(*host.Cell(0, 0, 1), *host.Cell(0, 0, 0), source, copied);

    EXPECT_EQ(Dump(host.Engine, copied), QStringLiteral("#4: \"tail\" + #4: 2 , () SUM/2 &"));
}

TEST(TGxFormulaBuilder, offset_keeps_the_sheet_of_qualified_references)
{
    TTestHost host;
    TGxTokenQueue queue = host.Compile(QStringLiteral("Sheet1!A1+B1"));
    std::vector<TGxObject *> refs;

    host.Engine.OffsetRef(queue, 1, 1, 2);
    host.Engine.GetRefList(queue, refs);

    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0], host.Cell(0, 1, 2));
    EXPECT_EQ(refs[1], host.Cell(1, 2, 2));
}

TEST(TGxFormulaBuilder, ref_list_and_replace_ref_see_every_reference)
{
    TTestHost host;
    TGxTokenQueue queue = host.Compile(QStringLiteral("A1+SUM(B1:C2)+A1"));
    std::vector<TGxObject *> refs;

    host.Engine.GetRefList(queue, refs);
    host.Engine.ReplaceRef(queue, host.Cell(0, 0, 0), host.Cell(0, 4, 4));

    ASSERT_EQ(refs.size(), 3u);
    EXPECT_EQ(refs[0], host.Cell(0, 0, 0));
    EXPECT_NE(dynamic_cast<TGxArea *>(refs[1]), nullptr);
    EXPECT_EQ(refs[2], host.Cell(0, 0, 0));
    EXPECT_EQ(host.Engine.BuildFormula(queue), QStringLiteral("E5+SUM(B1:C2)+E5"));
}

TEST(TGxFormulaBuilder, finds_date_and_time_functions)
{
    struct TDateCase
    {
        const char16_t *Text;
        bool Found, HasDate, HasTime;
    };
    const TDateCase cases[] = {
        {u"TODAY()+1", false, false, false},
        {u"NOW()", true, true, true},
        {u"DATE(2020,1,1)+TIME(1,2,3)", true, true, false},
        {u"1+TIME(1,2,3)", true, false, true},
    };
    TTestHost host;
    for (const TDateCase &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Text).toStdString());
        bool hasDate = true;
        bool hasTime = true;

        const bool found = host.Engine.HasDateTimeFunc(host.Compile(QString::fromUtf16(c.Text)), hasDate, hasTime);

        EXPECT_EQ(found, c.Found);
        EXPECT_EQ(hasDate, c.HasDate);
        EXPECT_EQ(hasTime, c.HasTime);
    }
}
