#include "spDictionary.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TspRef<TspDictionary> Dict(std::initializer_list<std::pair<const char *, const char *>> AEntries)
{
    auto dict = spNew<TspDictionary>();
    for (const auto &[key, value] : AEntries)
        dict->SetValue(key, value);
    return dict;
}

QString Text(const TspDictionary &ADict) { return ADict.GetDelimiterText("=", ";", QChar()); }

} // namespace

TEST(TspDictionary, empty_value_removes_and_never_adds)
{
    auto dict = Dict({{"a", "1"}});

    dict->SetValue("b", "");
    dict->SetValue("a", "");

    EXPECT_TRUE(dict->IsEmpty());
    EXPECT_EQ(dict->GetValue("a"), QString());
}

TEST(TspDictionary, keys_are_case_sensitive)
{
    auto dict = Dict({{"Key", "1"}, {"key", "2"}});

    EXPECT_EQ(dict->Count(), 2);
    EXPECT_EQ(dict->GetValue("Key"), "1");
    EXPECT_EQ(dict->GetValue("KEY"), QString());
}

struct TSetCase
{
    const char *Name;
    TspOverlapHandleType Overlap;
    const char *Expected;
};

TEST(TspDictionary, union_merges_by_overlap_rule)
{
    const TSetCase cases[] = {
        {"keep", ohtKeep, "c=3;b=2;a=1"},
        {"replace", ohtReplace, "c=3;b=20;a=1"},
        {"delete", ohtDelete, "c=3"},
        {"delete same", ohtDeleteSameValue, "c=3;b=2"},
        {"delete diverse", ohtDeleteDiverseValue, "c=3;a=1"},
    };
    for (const TSetCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto own = Dict({{"a", "1"}, {"b", "2"}});

        own->Union(Dict({{"a", "1"}, {"b", "20"}, {"c", "3"}}).get(), c.Overlap);

        EXPECT_EQ(Text(*own), c.Expected);
    }
}

TEST(TspDictionary, union_with_the_same_entries_and_delete_same_value_empties)
{
    auto own = Dict({{"a", "1"}, {"b", "2"}});

    own->Union(Dict({{"a", "1"}, {"b", "2"}}).get(), ohtDeleteSameValue);
    auto self = Dict({{"a", "1"}, {"b", "2"}});
    self->Union(self.get(), ohtDelete);

    EXPECT_TRUE(own->IsEmpty());
    EXPECT_TRUE(self->IsEmpty());
}

TEST(TspDictionary, intersection_keeps_common_keys_by_overlap_rule)
{
    const TSetCase cases[] = {
        {"keep", ohtKeep, "b=2;a=1"},
        {"replace", ohtReplace, "b=20;a=1"},
        {"delete same", ohtDeleteSameValue, "b=2"},
        {"delete diverse", ohtDeleteDiverseValue, "a=1"},
    };
    for (const TSetCase &c : cases) {
        SCOPED_TRACE(c.Name);
        auto own = Dict({{"a", "1"}, {"b", "2"}, {"x", "9"}});

        own->Intersection(Dict({{"a", "1"}, {"b", "20"}}).get(), c.Overlap);

        EXPECT_EQ(Text(*own), c.Expected);
    }
}

TEST(TspDictionary, difference_removes_the_other_keys)
{
    auto own = Dict({{"a", "1"}, {"b", "2"}});

    own->Difference(Dict({{"a", "other"}, {"z", "1"}}).get());
    own->Difference(nullptr);

    EXPECT_EQ(Text(*own), "b=2");
}

struct TDelimiterCase
{
    QString Text;
    TspTrim Trim;
    const char *Expected; // "=" ";" text of the resulting dictionary
};

TEST(TspDictionary, set_delimiter_text_reads_plain_quoted_and_bare_items)
{
    const TDelimiterCase cases[] = {
        {"a=1;b=\"x y\"", TspTrim::Yes, "b=x y;a=1"},
        {" a = 1 ; b = \" x \"", TspTrim::Yes, "b=x;a=1"},
        {" a = 1 ;b=2", TspTrim::No, "b=2;a= 1 "},
        {"a=\"1;2\";b=3", TspTrim::No, "b=3;a=1;2"},
        {"a=\"say \"\"hi\"\"\"", TspTrim::No, "b=old;a=say \"hi\""},
        {"a=\"open;b=2", TspTrim::No, "b=old;a=\"open;b=2"},
        {"a=1;b=", TspTrim::No, "a=1"},
        {"a=1;b;c=3", TspTrim::No, "c=3;a=1"},
        {"", TspTrim::Yes, "b=old"},
        {";;;", TspTrim::Yes, "b=old"},
    };
    for (const TDelimiterCase &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        auto dict = Dict({{"b", "old"}});

        dict->SetDelimiterText(c.Text, "=", ";", u'"', c.Trim);

        EXPECT_EQ(Text(*dict), c.Expected);
    }
}

TEST(TspDictionary, delimiter_text_quotes_values_that_need_it)
{
    auto dict = Dict({{"a", "x y"}, {"b", "1"}, {"c", "p;q"}, {"d", "say\"hi"}});

    EXPECT_EQ(dict->GetDelimiterText(":", ";", u'"'), "d:\"say\"\"hi\";c:\"p;q\";b:1;a:\"x y\"");
    EXPECT_EQ(dict->GetDelimiterText(":", ";", QChar()), "d:say\"hi;c:p;q;b:1;a:x y");
    EXPECT_EQ(Dict({})->GetDelimiterText("=", ";", u'"'), QString());
}

TEST(TspDictionary, written_text_reads_back_to_the_same_entries)
{
    auto dict = Dict({{"a", "x y"}, {"b", "1"}, {"c", "p;q"}, {"d", "say\"hi"}});
    auto copy = Dict({});

    copy->SetDelimiterText(dict->GetDelimiterText("=", ";", u'"'), "=", ";", u'"', TspTrim::No);

    EXPECT_EQ(Text(*copy), Text(*dict));
}

TEST(TspDictionary, add_line_splits_at_the_first_separator_and_unquotes)
{
    auto dict = Dict({{"gone", "1"}});

    dict->AddLine("a=b=c", "=", u'"');
    dict->AddLine("q=\"x y\"", "=", u'"');
    dict->AddLine("gone", "=", u'"');
    dict->AddLine("", "=", u'"');

    EXPECT_EQ(dict->GetValue("a"), "b=c");
    EXPECT_EQ(dict->GetValue("q"), "x y");
    EXPECT_EQ(dict->Count(), 2);
}

TEST(TspDictionary, enum_values_walks_in_tree_order_with_abort_on_the_last)
{
    class TRecorder : public IDictEnumerator
    {
    public:
        std::int32_t _AddRef() override { return -1; }
        std::int32_t _Release() override { return -1; }
        void EnumValue(const QString &AKey, const QString &, bool &AAbort) override
        {
            Seen.push_back(AKey + (AAbort ? "!" : ""));
        }
        std::vector<QString> Seen;
    } recorder;
    auto dict = Dict({{"AA", "1"}, {"@E", "2"}, {"b", "3"}});

    dict->EnumValues(&recorder);

    EXPECT_EQ(recorder.Seen, (std::vector<QString>{"@E", "AA", "b!"}));
}
