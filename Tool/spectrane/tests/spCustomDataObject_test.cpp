#include "spCustomDataObject.h"

#include "spDateTime.h"
#include "spStringBuilder.h"

#include <FormatSettings.h>
#include <QuillTest.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Runs a test with "," as the process's decimal separator.
class TypedValueUnderCommaLocale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plat::FormatSettings fs = FSaved;
        fs.DecimalSeparator = u',';
        fs.ThousandSeparator = u'.';
        plat::FormatSettings::Set(fs);
    }
    void TearDown() override { plat::FormatSettings::Set(FSaved); }

    const plat::FormatSettings FSaved = plat::FormatSettings::Current();
};

struct TConversionCase
{
    const char *Name;
    TspDataRef Value;
    std::int64_t Int;
    double Float;
    QString String;
    bool Boolean;
    TspCurrency Currency;
};

TspDataRef Str(const char *AText) { return spNew<TspDataObjectStr>(QString::fromUtf8(AText)); }

} // namespace

TEST(TypedValue, scalar_conversions)
{
    const TConversionCase cases[] = {
        {"null", spNew<TspCustomDataObject>(), 0, 0, "", false, 0},
        {"integer", spNew<TspDataObjectInt>(-42), -42, -42, "-42", true, -420000},
        {"float", spNew<TspDataObjectFloat>(2.5), 2, 2.5, "2.5", true, 25000},
        {"float tie to even", spNew<TspDataObjectFloat>(3.5), 4, 3.5, "3.5", true, 35000},
        {"float beyond 64 bits", spNew<TspDataObjectFloat>(1e300), 0, 1e300, "1E300", true, 0},
        {"currency", spNew<TspDataObjectCurrency>(12345), 1, 1.2345, "1.2345", true, 12345},
        {"boolean", spNew<TspDataObjectBool>(true), 1, 1, "true", true, 10000},
        {"string integer", Str("12"), 12, 12, "12", true, 120000},
        {"string fraction", Str("12.5"), 0, 12.5, "12.5", true, 125000},
        {"string exponent", Str("1e3"), 0, 1000, "1e3", true, 10000000},
        {"string comma", Str("1,5"), 0, 0, "1,5", false, 0},
        {"string yes", Str("yes"), 0, 0, "yes", false, 0},
        {"string TRUE", Str("TRUE"), 0, 0, "TRUE", true, 0},
        {"string zero", Str("0"), 0, 0, "0", false, 0},
        {"string hex", Str("$ff"), 255, 0, "$ff", false, 0},
        {"string too big", Str("9223372036854775808"), 0, 9223372036854775808.0, "9223372036854775808", true, 0},
        {"empty string", Str(""), 0, 0, "", false, 0},
    };
    for (const TConversionCase &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(c.Value->AsInt(), c.Int);
        EXPECT_EQ(c.Value->AsFloat(), c.Float);
        EXPECT_EQ(c.Value->AsString(), c.String);
        EXPECT_EQ(c.Value->AsBoolean(), c.Boolean);
        EXPECT_EQ(c.Value->AsCurrency(), c.Currency);
        EXPECT_FALSE(c.Value->AsObject());
        EXPECT_FALSE(c.Value->AsArray());
        EXPECT_FALSE(c.Value->AsStream());
    }
}

struct TJsonCase
{
    const char *Name;
    TspDataRef Value;
    QString Json;
};

void ExpectJsonTexts()
{
    const TJsonCase cases[] = {
        {"null", spNew<TspCustomDataObject>(), "null"},
        {"float 0.1", spNew<TspDataObjectFloat>(0.1), "0.1"},
        {"float 1e20", spNew<TspDataObjectFloat>(1e20), "1E20"},
        {"float small", spNew<TspDataObjectFloat>(-1.5e-7), "-1.5E-7"},
        {"float fifteen digits", spNew<TspDataObjectFloat>(1.0 / 3), "0.333333333333333"},
        {"currency", spNew<TspDataObjectCurrency>(-15000), "-1.5"},
        {"integer", spNew<TspDataObjectInt>(INT64_MIN), "-9223372036854775808"},
        {"boolean", spNew<TspDataObjectBool>(false), "false"},
        {"string", Str("a\"\xe4\xb8\xad"), "\"a\\\"\\u4e2d\""},
        {"empty string", Str(""), "\"\""},
        {"timestamp", spNew<TspDataObjectTimestamp>(45000.5 + 1.0 / 86400000 * 7), "\"2023-03-15 12:00:00.007\""},
        {"date-time", spNew<TspDataObjectDateTime>(45000.75), "\"2023-03-15 18:00:00\""},
    };
    for (const TJsonCase &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value->AsJSON(), c.Json);
    }
}

TEST(TypedValue, json_texts)
{
    ExpectJsonTexts();
}

TEST_F(TypedValueUnderCommaLocale, floats_keep_the_decimal_point)
{
    ExpectJsonTexts();

    EXPECT_EQ(Str("2.5")->AsFloat(), 2.5);
    EXPECT_EQ(Str("2,5")->AsFloat(), 0);
    EXPECT_TRUE(Str("2.5")->AsBoolean());
}

TEST(TypedValue, string_json_minimal_escaping_keeps_non_ascii)
{
    auto value = spNew<TspDataObjectStr>(QStringLiteral("\u4e2d\"/"));
    TspStringBuilder minimal;
    TspStringBuilder full;

    value->WriteMinimalJson(minimal);
    value->WriteJson(full);

    EXPECT_EQ(minimal.GetString(), QStringLiteral("\"\u4e2d\\\"\\/\""));
    EXPECT_EQ(full.GetString(), value->AsJSON());
}

TEST(TypedValue, date_conversions_use_the_right_millisecond_scale)
{
    const double when = 45000.25;

    EXPECT_EQ(spNew<TspDataObjectInt>(0)->AsDateTime(), TspDateTime::UTCToLocal(0));
    EXPECT_EQ(spNew<TspDataObjectDateTime>(when)->AsInt(), TspDateTime::LocalToUTC(when));
    EXPECT_EQ(spNew<TspDataObjectTimestamp>(when)->AsInt(), TspDateTime::DateTimeToMilliseconds(when));
    EXPECT_GT(spNew<TspDataObjectTimestamp>(when)->AsInt(), 6.3e13);
    EXPECT_EQ(spNew<TspDataObjectBool>(true)->AsDateTime(), TspDateTime::CS_19700101);
    EXPECT_EQ(spNew<TspDataObjectFloat>(when)->AsDateTime(), when);
    EXPECT_FALSE(spNew<TspDataObjectDateTime>(when)->AsBoolean());
}

TEST(TypedValue, equality_crosses_kinds_and_need_not_be_symmetric)
{
    auto one = spNew<TspDataObjectInt>(1);
    auto floatOne = spNew<TspDataObjectFloat>(1);
    auto textOnePointZero = Str("1.0");

    EXPECT_TRUE(one->IsEqual(spNew<TspDataObjectBool>(true).get()));
    EXPECT_TRUE(one->IsEqual(Str("1").get()));
    EXPECT_TRUE(floatOne->IsEqual(textOnePointZero.get()));
    EXPECT_FALSE(textOnePointZero->IsEqual(floatOne.get()));
    EXPECT_FALSE(one->IsEqual(nullptr));
    EXPECT_TRUE(spNew<TspCustomDataObject>()->IsEqual(nullptr));
    EXPECT_FALSE(Str("a")->IsEqual(Str("A").get()));
}

TEST(TypedValue, kinds_and_clones)
{
    auto dateTime = spNew<TspDataObjectDateTime>(1);
    auto timestamp = spNew<TspDataObjectTimestamp>(1);
    auto null = spNew<TspCustomDataObject>();
    auto number = spNew<TspDataObjectInt>(5);

    EXPECT_TRUE(dateTime->IsType(dtDateTime));
    EXPECT_FALSE(timestamp->IsType(dtDateTime));
    EXPECT_TRUE(Supports<IDataDateTime>(timestamp));
    EXPECT_EQ(null->Clone().get(), static_cast<IDataSupport *>(null.get()));
    TspDataRef copy = number->Clone();
    number->SetValue(6);
    EXPECT_EQ(copy->AsInt(), 5);
    EXPECT_EQ(copy->GetDataType(), dtInteger);
    EXPECT_EQ(dateTime->Clone()->GetDataType(), dtDateTime);
}

TEST(TypedValue, non_finite_floats_convert_to_zero_and_write_json_null)
{
    for (double v : {std::nan(""), std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(v);
        auto value = spNew<TspDataObjectFloat>(v);

        EXPECT_EQ(value->AsInt(), 0);
        EXPECT_EQ(value->AsCurrency(), 0);
        EXPECT_EQ(value->AsJSON(), "null");
    }
}

TEST(TypedValue, integer_currency_that_does_not_fit_is_zero)
{
    EXPECT_EQ(spNew<TspDataObjectInt>(INT64_MAX / 10000)->AsCurrency(), INT64_MAX / 10000 * 10000);
    EXPECT_EQ(spNew<TspDataObjectInt>(INT64_MAX / 10000 + 1)->AsCurrency(), 0);
}
