/*
 * Checks a list of 64-bit integers that can carry an object pointer with each value. The tests
 * cover its sorted mode and duplicate policies, its error texts, its change events and its binary
 * form in streams and files. The helpers fill a list, catch its error text and build the expected
 * bytes, and the results are mostly compared as plain vectors. Sorting and the duplicate policy
 * affect every way of filling a list that is tried here: single adds, assignment and loading.
 */
#include "GxIntList.h"
#include "GxIntListValues.h"

#include <QtCore/QBuffer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Adds one value at a time, so a sorted list orders each value and applies its duplicate policy on
// the way.
void Fill(TGxIntList &AList, std::initializer_list<std::int64_t> AValues)
{
    for (std::int64_t value : AValues)
        AList.Add(value);
}

// Returns an empty string when nothing is thrown, so a comparison with an expected text fails in
// that case. Exceptions of other types pass through and fail the test themselves.
QString ErrorOf(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const EStringListError &AError) {
        return AError.Message();
    }
    return QString();
}

// The count is a parameter of its own and need not match the values given, which lets a test build
// a stream that promises more than it holds. Both the 4-byte count and the 8-byte values are
// little-endian.
QByteArray CountThenValues(std::int32_t ACount, std::initializer_list<std::int64_t> AValues)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian(ACount, bytes.data());
    for (std::int64_t value : AValues) {
        char raw[8];
        qToLittleEndian(value, raw);
        bytes.append(raw, 8);
    }
    return bytes;
}

} // namespace

TEST(TGxIntList, a_sorted_list_applies_its_duplicate_policy)
{
    TGxIntList ignoring;
    ignoring.SetSorted(true);
    Fill(ignoring, {9, 1});

    EXPECT_EQ(ignoring.Add(5), 1);
    // Without a policy being set, a repeated value is dropped and Add returns the index of the one
    // already there. Between 1 and 9, the value 5 sits at index 1 both times.
    EXPECT_EQ(ignoring.Add(5), 1);
    EXPECT_EQ(Values(ignoring), (std::vector<std::int64_t>{1, 5, 9}));

    TGxIntList refusing;
    refusing.SetSorted(true);
    refusing.SetDuplicates(dupError);
    refusing.Add(5);
    // The text is compared exactly, spelling included, so rewording the message in the list breaks
    // this check.
    EXPECT_EQ(ErrorOf([&] { refusing.Add(5); }), QStringLiteral("Cannot add integer because if already exists"));
    EXPECT_EQ(refusing.Count(), 1);

    TGxIntList accepting;
    accepting.SetSorted(true);
    accepting.SetDuplicates(dupAccept);
    Fill(accepting, {5, 5, 3});
    EXPECT_EQ(Values(accepting), (std::vector<std::int64_t>{3, 5, 5}));
}

TEST(TGxIntList, bad_indexes_and_inserts_into_a_sorted_list_raise_the_list_texts)
{
    TGxIntList list;
    Fill(list, {1, 2});
    TGxIntList sorted;
    sorted.SetSorted(true);
    // A sorted list refuses an insert before it looks at the index, so index 7 in an empty sorted
    // list gives the same text as index 0. The plain list holds two items, which makes 2 the first
    // index that Delete, SetObjects and Exchange reject.
    const struct
    {
        const char *What;
        std::function<void()> Action;
        const char16_t *Message;
    } cases[] = {
        {"insert sorted", [&] { sorted.Insert(0, 1); }, u"Cannont insert to sorted list"},
        {"insert sorted past the end", [&] { sorted.Insert(7, 1); }, u"Cannont insert to sorted list"},
        {"insert past the end", [&] { list.Insert(3, 1); }, u"List index Error"},
        {"delete", [&] { list.Delete(2); }, u"List index Error"},
        {"read", [&] { list.Items(-1); }, u"List index Error"},
        {"object", [&] { list.SetObjects(2, nullptr); }, u"List index Error"},
        {"exchange", [&] { list.Exchange(0, 2); }, u"List index Error"},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.What);
        EXPECT_EQ(ErrorOf(entry.Action), QString::fromUtf16(entry.Message));
    }
    // None of the failed calls may change the list. Exchange in particular gets one good and one
    // bad index and must not move anything.
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{1, 2}));
}

TEST(TGxIntList, values_beyond_32_bits_sort_and_exchange_as_64_bit_numbers)
{
    // The low 32 bits of this number are 1, so comparing values cut to 32 bits would place it
    // before 7.
    const std::int64_t big = (std::int64_t(1) << 40) + 1;
    TGxIntList list;
    Fill(list, {big, -1, 7});
    int dummy = 0;
    // The address only serves as a recognisable mark. It has to follow its value through the
    // exchange and the sort below.
    list.SetObjects(0, &dummy);

    list.Exchange(0, 2);
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{7, -1, big}));
    EXPECT_EQ(list.Objects(2), &dummy);

    list.SetSorted(true);
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{-1, 7, big}));
    EXPECT_EQ(list.Objects(2), &dummy);
    EXPECT_EQ(list.IndexOf(big), 2);
    EXPECT_FALSE(list.Contains(big - 1));

    // Turning sorting off keeps the current order, and the next Add appends at the end, so 0 stays
    // behind the largest value.
    list.SetSorted(false);
    list.Add(0);
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{-1, 7, big, 0}));
}

TEST(TGxIntList, events_fire_around_every_change_and_assign_applies_the_target_policy)
{
    TGxIntList source;
    Fill(source, {3, 1, 3});
    TGxIntList target;
    target.SetSorted(true);
    std::vector<char> events;
    target.OnChanging = [&](TGxIntList *) { events.push_back('['); };
    target.OnChange = [&](TGxIntList *) { events.push_back(']'); };

    target.Assign(source);

    EXPECT_EQ(Values(target), (std::vector<std::int64_t>{1, 3}));
    // Each opening event is closed before the next one starts, so the events never nest. There are
    // five pairs although only two values remain in the target, so a handler may run more often
    // than the result suggests.
    EXPECT_EQ(std::string(events.begin(), events.end()), "[][][][][]");
    events.clear();
    target.Clear();
    // Clearing a list that is already empty fires no events, which is why one pair remains for the
    // two calls.
    target.Clear();
    EXPECT_EQ(std::string(events.begin(), events.end()), "[]");
}

TEST(TGxIntList, streams_hold_a_count_and_eight_bytes_per_value)
{
    TGxIntList list;
    Fill(list, {5, -2, 5});
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);

    list.SaveToStream(buffer);

    // A 4-byte count plus three values of 8 bytes each makes 28. The repeated 5 is stored twice,
    // since the unsorted list keeps duplicates.
    EXPECT_EQ(buffer.size(), 28);
    EXPECT_EQ(buffer.data(), CountThenValues(3, {5, -2, 5}));
    TGxIntList sorted;
    sorted.SetSorted(true);
    // Saving leaves the position at the end, so the buffer is rewound first. Three values are then
    // read, but the sorted target orders them and keeps a single 5.
    buffer.seek(0);
    sorted.LoadFromStream(buffer);
    EXPECT_EQ(Values(sorted), (std::vector<std::int64_t>{-2, 5}));
}

TEST(TGxIntList, a_stream_shorter_than_its_count_raises_the_read_error_and_keeps_what_was_read)
{
    // The count promises a million values while only two follow, so the load has to notice the end
    // of the data rather than rely on the count.
    QByteArray bytes = CountThenValues(1000000, {4, 8});
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    TGxIntList list;
    list.Add(99);

    EXPECT_THROW(list.LoadFromStream(buffer), EReadError);

    // The 99 added before is gone, because loading empties the list first. The values read before
    // the error stay in it.
    EXPECT_EQ(Values(list), (std::vector<std::int64_t>{4, 8}));
    // One value is promised but only 3 of its 8 bytes are present. A partial value is not added,
    // and the 4 and 8 from the earlier load are cleared.
    QByteArray truncated = CountThenValues(1, {}).append("abc");
    QBuffer shortValue(&truncated);
    shortValue.open(QIODevice::ReadOnly);
    EXPECT_THROW(list.LoadFromStream(shortValue), EReadError);
    EXPECT_EQ(list.Count(), 0);
}

TEST(TGxIntList, files_round_trip_and_a_missing_file_raises)
{
    // The folder is removed with its contents when this object goes out of scope, so the test
    // leaves no files behind.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ints.bin"));
    TGxIntList list;
    Fill(list, {1, 2, 3});

    list.SaveToFile(path);
    TGxIntList loaded;
    loaded.LoadFromFile(path);

    EXPECT_EQ(Values(loaded), Values(list));
    EXPECT_THROW(loaded.LoadFromFile(folder.filePath(QStringLiteral("none.bin"))), EReadError);
}

TEST(TGxIntList, the_scratch_lists_come_back_empty_and_distinct)
{
    // Each call hands out an emptied list, so a caller must not expect values to survive the next
    // call to the same function. The two functions return different lists, which lets both be used
    // side by side.
    TGxIntList &first = TGxIntList::GetTempGlobleList();
    first.Add(1);
    TGxIntList &second = TGxIntList::GetTempGlobleList2();
    second.Add(2);

    EXPECT_NE(&first, &second);
    EXPECT_EQ(TGxIntList::GetTempGlobleList().Count(), 0);
    EXPECT_EQ(TGxIntList::GetTempGlobleList2().Count(), 0);
}
