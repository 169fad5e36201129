/*
 * Checks a queue that stores formula tokens as one run of bytes, a kind followed by its operands,
 * and steps through them with a cursor. Most tests fill a queue, place the cursor with First and
 * Next, then peek, replace or resize at the cursor and compare values, position and raw bytes.
 * EveryKind supplies the shared sample for the walking tests. The later tests read the same bytes
 * through TGxTokenReader, which has its own position and has to agree with the queue's cursor,
 * stay inside the bytes it was given and keep them while the queue changes.
 */
#include "GxTokenQueue.h"

#include <gtest/gtest.h>

#include <memory>

#include <cstring>

#include <functional>
#include <utility>
#include <vector>

namespace {

// One token of every operand layout, each followed by a number marker.
TGxTokenQueue EveryKind()
{
    // The two AddInteger calls do not add tokens: each supplies the second operand of the function
    // token before it. Seventeen calls therefore make fifteen tokens, and the -5 and 3 of
    // ttFuncVar come back together from PeekFunction.
    TGxTokenQueue queue;
    queue.Add(ttComma);
    queue.Add(ttFunc, -5);
    queue.Add(ttFuncVar, -5);
    queue.AddInteger(3);
    queue.Add(ttObjectFunc, 0);
    queue.AddInteger(2);
    queue.Add(ttVariable, 4);
    queue.AddRef(ttRef, nullptr, absCol);
    queue.AddArea(tt3dArea, nullptr, absRow, absCol | absRow);
    queue.AddNumber(ttNumber, 1.5L);
    queue.AddNumber(ttDate, 45000);
    queue.AddNumber(ttDateTime, 45000.5L);
    queue.AddString(ttString, QStringLiteral("text"));
    queue.AddString(ttIdentifier, QString());
    queue.AddBoolean(ttBoolean, true);
    queue.AddError(5, QStringLiteral("FOO"));
    queue.AddObject(ttObject, nullptr);
    return queue;
}

} // namespace

TEST(TGxTokenQueue, next_steps_over_exactly_the_operands_of_each_kind)
{
    // Listed in the order EveryKind adds them, so a token added there needs its kind added here.
    const std::vector<TGxTokenType> expected = {ttComma,  ttFunc,   ttFuncVar,  ttObjectFunc, ttVariable,
                                                ttRef,    tt3dArea, ttNumber,   ttDate,       ttDateTime,
                                                ttString, ttIdentifier, ttBoolean, ttError,   ttObject};
    TGxTokenQueue queue = EveryKind();
    std::vector<TGxTokenType> walked;

    // A step of the wrong width would land inside an operand and take one of its bytes for a kind,
    // which upsets the rest of the list and not just one entry.
    for (queue.First(); !queue.Eof(); queue.Next())
        walked.push_back(queue.CurType());

    EXPECT_EQ(walked, expected);
    EXPECT_FALSE(queue.Next());
}

TEST(TGxTokenQueue, peeks_read_the_operands_and_keep_the_cursor)
{
    // The out variables start with values that differ from the expected ones, so a peek that
    // writes nothing is noticed. The "x" in text matters most, because the expected string is
    // empty.
    TGxTokenQueue queue = EveryKind();
    std::int32_t number = 0, count = 0;
    long double value = 0;
    QString text = QStringLiteral("x");
    std::uint16_t code = 0;

    // First and two steps pass ttComma and ttFunc and stop on ttFuncVar, the token with both a
    // number and a count.
    queue.First();
    queue.Next();
    queue.Next();
    const qsizetype at = queue.Position();
    ASSERT_TRUE(queue.PeekFunction(number, count));
    EXPECT_EQ(queue.Position(), at);
    // The loops have no end check. They rely on EveryKind holding ttDateTime and, after it,
    // ttError.
    while (queue.CurType() != ttDateTime)
        queue.Next();
    queue.PeekNumber(value);
    // Two steps from ttDateTime pass ttString and reach ttIdentifier, which was added with a null
    // string.
    queue.Next();
    queue.Next();
    queue.PeekString(text);
    while (queue.CurType() != ttError)
        queue.Next();
    QString errorText;
    queue.PeekError(code, errorText);

    EXPECT_EQ(number, -5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(value, 45000.5L);
    EXPECT_EQ(text, QString());
    EXPECT_EQ(code, 5);
    EXPECT_EQ(errorText, QStringLiteral("FOO"));
}

TEST(TGxTokenQueue, peeks_and_replaces_at_the_end_change_nothing)
{
    TGxTokenQueue queue;
    queue.AddNumber(ttNumber, 1);
    // The queue has a single token, so after this step no token is left under the cursor to peek
    // at or replace.
    queue.Next();
    const QByteArray before = queue.Bytes();
    std::int32_t value = 7;

    EXPECT_FALSE(queue.PeekInteger(value));
    EXPECT_FALSE(queue.Replace(9));
    EXPECT_FALSE(queue.ReplaceRef(nullptr));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(queue.Bytes(), before);
}

TEST(TGxTokenQueue, a_read_longer_than_the_token_is_refused)
{
    // ttFunc carries one integer. PeekFunction wants two and PeekNumber a ten-byte number, so both
    // would run past the token. The refusals must also leave the cursor alone, since PeekInteger
    // still reads -5 afterwards.
    TGxTokenQueue queue;
    queue.Add(ttFunc, -5);
    queue.First();
    std::int32_t number = 0, count = 0;
    long double value = 0;

    EXPECT_FALSE(queue.PeekFunction(number, count));
    EXPECT_FALSE(queue.PeekNumber(value));
    EXPECT_TRUE(queue.PeekInteger(number));
    EXPECT_EQ(number, -5);
}

TEST(TGxTokenQueue, last_token_is_read_and_replaced_in_place)
{
    // Both tokens are of the same kind and differ in value alone, so a write to the wrong one
    // shows up as first being 8.
    TGxTokenQueue queue;
    queue.Add(ttVariable, 1);
    queue.Add(ttVariable, 2);
    queue.First();
    std::int32_t last = 0;

    // The cursor stays on the first token while the last one is changed and read, hence the check
    // that Position is 0.
    queue.ReplaceAtLast(8);
    queue.PeekAtLast(last);
    std::int32_t first = 0;
    queue.PeekInteger(first);

    EXPECT_EQ(queue.LastCurType(), ttVariable);
    EXPECT_EQ(last, 8);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(queue.Position(), 0);
}

TEST(TGxTokenQueue, move_resizes_a_token_and_keeps_the_following_ones_intact)
{
    // Pairs of old and new size: growing twice, shrinking, and no change. For 10 -> 7 the byte
    // that was at start + 10 must be found at start + 7.
    const std::pair<qsizetype, qsizetype> cases[] = {{6, 7}, {10, 11}, {10, 7}, {10, 10}};
    for (const auto &[oldSize, newSize] : cases) {
        SCOPED_TRACE(testing::Message() << oldSize << " -> " << newSize);
        TGxTokenQueue queue;
        queue.AddNumber(ttNumber, 1);
        queue.AddRef(ttRef, nullptr, 0);
        queue.AddString(ttString, QStringLiteral("after"));
        queue.First();
        queue.Next();
        const qsizetype start = queue.Position();
        const QByteArray before = queue.Bytes();

        queue.Move(oldSize, newSize);

        EXPECT_EQ(queue.Position(), start);
        // Just the shorter of the two sizes is compared. When the token grows, the bytes between
        // the old and new size are left unchecked.
        EXPECT_EQ(queue.Bytes().left(start + std::min(oldSize, newSize)),
                  before.left(start + std::min(oldSize, newSize)));
        EXPECT_EQ(queue.Bytes().mid(start + newSize), before.mid(start + oldSize));
    }
}

TEST(TGxTokenQueue, a_reader_walks_the_same_kinds_as_the_queue_cursor)
{
    const TGxTokenQueue queue = EveryKind();
    TGxTokenQueue cursor = EveryKind();
    cursor.First();

    // The reader starts on the first token by itself, while the queue's cursor needed First. Both
    // then advance together, so a difference in size is reported at the token where it arises.
    for (TGxTokenReader reader(queue); !reader.Eof(); reader.Next(), cursor.Next()) {
        SCOPED_TRACE(int(reader.CurType()));
        EXPECT_EQ(reader.CurType(), cursor.CurType());
        EXPECT_EQ(reader.TokenSize(), cursor.TokenSize());
    }

    // Shows that the cursor had no tokens left when the reader finished.
    EXPECT_TRUE(cursor.Eof());
}

// A number closing a formula's bytes is read from its ten bytes alone, also
// when nothing follows them in memory (a formula's bytes copied to their size).
TEST(TGxTokenQueue, a_number_at_the_end_of_exactly_sized_bytes_reads_back)
{
    TGxTokenQueue queue;
    queue.AddNumber(ttNumber, 1234.5L);
    // A QByteArray normally has a zero byte after its data, which would hide a read that goes too
    // far. This array has exactly Size() bytes, so a memory checker can catch one.
    const std::unique_ptr<char[]> exact(new char[std::size_t(queue.Size())]);
    std::memcpy(exact.get(), queue.Bytes().constData(), std::size_t(queue.Size()));
    // The view does not own the bytes, so exact is declared first and outlives the reader.
    const TGxTokenReader reader(QByteArrayView(exact.get(), queue.Size()), 0);

    long double value = 0;
    ASSERT_TRUE(reader.PeekNumber(value));
    EXPECT_EQ(value, 1234.5L);
}

// A script may set a formula again while the formula is being evaluated:
// the walks under way read on what they started with, each kind of change
// alike, nested walks too.
TEST(TGxTokenQueue, walks_under_way_keep_their_bytes_when_the_queue_changes)
{
    const std::vector<std::pair<const char *, std::function<void(TGxTokenQueue &)>>> changes = {
        {"cleared and refilled", [](TGxTokenQueue &AQueue) { AQueue.Clear(); AQueue.Add(ttPlus); }},
        {"assigned", [](TGxTokenQueue &AQueue) { AQueue = TGxTokenQueue(); }},
        {"set from bytes", [](TGxTokenQueue &AQueue) { AQueue.SetBytes(QByteArray(1, char(ttSub))); }},
        {"replaced in place", [](TGxTokenQueue &AQueue) { AQueue.First(); AQueue.Next(); AQueue.Replace(99); }},
        {"appended to", [](TGxTokenQueue &AQueue) {
             // A hundred numbers add at least a thousand bytes, enough to make it likely that the
             // queue's storage has to move.
             for (int i = 0; i < 100; ++i)
                 AQueue.AddNumber(ttNumber, i);
         }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        TGxTokenQueue queue;
        queue.AddNumber(ttNumber, 2.5L);
        queue.Add(ttFunc, 7);
        const QByteArray before = queue.Bytes();
        // The outer walk is already on the ttFunc token when the change comes, while the nested
        // one is still on the number and has to step over old bytes afterwards. Both must read 7,
        // even where Replace has put 99 in that very place.
        TGxTokenReader outer(queue);
        outer.Next();
        std::int32_t inner = 0;
        {
            TGxTokenReader nested(queue);
            change(queue);
            nested.Next();
            nested.PeekInteger(inner);
        }

        std::int32_t function = 0;
        outer.PeekInteger(function);
        EXPECT_EQ(inner, 7);
        EXPECT_EQ(function, 7);
        outer.Next();
        EXPECT_TRUE(outer.Eof());
        // Proves that the change took effect. Otherwise the walks would pass without having been
        // put to the test.
        EXPECT_NE(queue.Bytes(), before);
    }
}
