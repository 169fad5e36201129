/*
 * Checks the in-memory stream, the UTF-8 text buffer built for reading lines and receiving data,
 * the block splitter for input and the output buffer with overflow. The tests drive one object
 * through a short sequence of calls and compare positions, sizes and bytes after the steps, so
 * later expectations depend on the state left by earlier calls. The small helpers turn raw memory
 * into byte arrays so that contents can be compared whole. Two local subclasses stand in for real
 * consumers: one records the blocks it is handed, the other adds nothing to the output buffer.
 */
#include "spCustomInputBlock.h"
#include "spException.h"
#include "spMemoryStream.h"
#include "spUTF8StringBuffer.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <numeric>

namespace {

// Copies what has not been read yet: Memory() starts at the read position and Size() counts from
// there, so after a line is read from "ab\r\ncd" this gives "cd".
QByteArray Unread(const TspUTF8StringBuffer &ABuffer)
{
    return QByteArray(reinterpret_cast<const char *>(ABuffer.Memory()), ABuffer.Size());
}

// The length is passed along with the pointer, so zero bytes inside the data are kept instead of
// ending it.
TspRef<TspMemoryStream> StreamOf(const QByteArray &ABytes)
{
    return spNew<TspMemoryStream>(std::uint32_t(ABytes.size()), ABytes.constData());
}

// Takes the stream from its first byte up to its size, whatever the current position is, and
// leaves that position alone.
QByteArray Contents(TspMemoryStream &AStream)
{
    return QByteArray(reinterpret_cast<const char *>(AStream.Memory()), AStream.GetSize());
}

} // namespace

TEST(TspMemoryStream, seek_origins_count_from_position_end_and_start)
{
    auto stream = StreamOf("0123456789");

    // A negative origin counts back from the end (10 - 3 = 7), zero counts on from the position (7
    // + 2 = 9) and a positive one counts from the start. Going back 20 from the end stops at 0.
    EXPECT_EQ(stream->Seek(3, -1), 7u);
    EXPECT_EQ(stream->Seek(2, 0), 9u);
    EXPECT_EQ(stream->Seek(20, -1), 0u);
    EXPECT_EQ(stream->Seek(4, 1), 4u);
    // From position 4, a 32-bit sum with UINT32_MAX would wrap round to 3. The expected 10 shows
    // that the move is limited to the size instead.
    EXPECT_EQ(stream->Seek(UINT32_MAX, 0), 10u);
    stream->SetPos(50);
    EXPECT_EQ(stream->GetPos(), 10u);
}

TEST(TspMemoryStream, shrinking_keeps_the_position_and_reads_nothing_past_the_end)
{
    auto stream = StreamOf("0123456789");
    stream->SetPos(8);
    char byte = 0;

    stream->SetSize(4);

    // The position 8 now lies beyond the size 4. A read there has to give 0 bytes, since the
    // unsigned difference 4 - 8 would look like a huge remainder.
    EXPECT_EQ(stream->GetPos(), 8u);
    EXPECT_EQ(stream->Read(&byte, 1), 0u);
    EXPECT_EQ(Contents(*stream), "0123");
}

TEST(TspMemoryStream, writes_grow_the_size_in_pages_and_reads_are_cut_to_what_is_there)
{
    auto stream = spNew<TspMemoryStream>();
    char out[8] = {};

    // Three bytes already reserve a whole page of 4096, so capacity and size are different things
    // here.
    EXPECT_EQ(stream->Write("abc", 3), 3u);
    EXPECT_EQ(stream->Capacity(), 4096u);
    stream->SetPos(1);
    // Writing four bytes at position 1 overwrites "bc" and extends the size to 1 + 4 = 5. The read
    // from position 2 therefore finds 5 - 2 = 3 bytes although 8 were asked for.
    EXPECT_EQ(stream->Write("XYZW", 4), 4u);
    stream->SetPos(2);
    EXPECT_EQ(stream->Read(out, 8), 3u);

    EXPECT_EQ(QByteArray(out, 3), "YZW");
    EXPECT_EQ(Contents(*stream), "aXYZW");
    EXPECT_EQ(stream->AppendBytes("!", 1), 1u);
    EXPECT_EQ(stream->GetBufferSize(), 6u);
    // Setting the size to zero also gives the page back, so the capacity drops to 0 and does not
    // stay at 4096.
    stream->SetSize(0);
    EXPECT_EQ(stream->Capacity(), 0u);
}

TEST(TspMemoryStream, copy_from_takes_the_rest_or_the_whole_source_in_pieces)
{
    QByteArray big(3000, Qt::Uninitialized);
    std::iota(big.begin(), big.end(), char(0));
    auto source = StreamOf(big);
    auto whole = spNew<TspMemoryStream>();
    auto part = spNew<TspMemoryStream>();
    source->SetPos(2990);

    // A count above zero copies from the source's current position: 3000 - 2990 leaves 10 of the
    // 50 bytes wanted.
    part->CopyFrom(source.get(), 50);
    // A count of 0 means the entire source from its beginning, even though the previous copy
    // started near the end. The null source after it must leave the target as it is.
    whole->CopyFrom(source.get(), 0);
    whole->CopyFrom(nullptr, 0);

    EXPECT_EQ(Contents(*part), big.right(10));
    EXPECT_EQ(Contents(*whole), big);
}

TEST(TspMemoryStream, exhausted_memory_raises_1001_through_the_error_state)
{
    auto stream = StreamOf("ab");
    stream->SetPos(2);

    try {
        // The needed size, 2 + UINT32_MAX, does not fit in 32 bits and would wrap to 1. The
        // request must fail before anything is read from "x", which is far shorter than the stated
        // length.
        stream->Write("x", UINT32_MAX);
        FAIL() << "no exception";
    } catch (const spException &e) {
        EXPECT_EQ(e.ErrorCode(), 1001);
        EXPECT_EQ(e.Message(), "Out of memory while expanding memory stream.");
    }
    // The purpose stays readable on the stream after the exception, and the failed write has not
    // changed the two bytes already held.
    EXPECT_EQ(stream->GetLastPurpose(), "Trying to get memory stream");
    EXPECT_EQ(Contents(*stream), "ab");
}

TEST(TspUTF8StringBuffer, line_reading_finds_crlf_and_keeps_the_carriage_return)
{
    auto buffer = spNew<TspUTF8StringBuffer>(QStringLiteral("ab\r\ncd"));

    // The index is that of the carriage return, counted from the read position.
    EXPECT_EQ(buffer->IndexOfCRLF(), 2);
    // The line feed is consumed but not returned, while the carriage return before it stays in the
    // line, so callers who expect CRLF have to strip it themselves.
    EXPECT_EQ(buffer->ReadLine('\n'), "ab\r");
    EXPECT_EQ(Unread(*buffer), "cd");
    // Without an end byte the result is empty and "cd" stays unread, so a line that has arrived in
    // part can be completed by later data.
    EXPECT_EQ(buffer->ReadLine('\n'), "");
    EXPECT_EQ(Unread(*buffer), "cd");
    EXPECT_EQ(buffer->IndexOfCRLF(), -1);
}

TEST(TspUTF8StringBuffer, crlf_search_cases)
{
    struct TCase
    {
        QByteArray Bytes;
        int Index;
    };
    // In "\r\r\n" the first carriage return is no match, and the search must try again at the
    // second one, index 1. A lone "\r" at the end and the reversed pair "\n\r" count as not found.
    const TCase cases[] = {{"\r\r\n", 1}, {"abc\r", -1}, {"\n\r", -1}, {"", -1}, {"\r\n", 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Bytes.toHex().toStdString());
        auto buffer = spNew<TspUTF8StringBuffer>(std::uint32_t(c.Bytes.size()), c.Bytes.constData());
        EXPECT_EQ(buffer->IndexOfCRLF(), c.Index);
    }
}

TEST(TspUTF8StringBuffer, an_end_byte_at_the_read_position_gives_an_empty_line_and_is_consumed)
{
    auto buffer = spNew<TspUTF8StringBuffer>(QStringLiteral("\nx\n"));

    // This empty result consumes one byte, unlike the empty result for a missing end byte. The
    // next call can only reach "x" because of that.
    EXPECT_EQ(buffer->ReadLine('\n'), "");
    EXPECT_EQ(buffer->ReadLine('\n'), "x");
    EXPECT_EQ(buffer->Size(), 0u);
}

TEST(TspUTF8StringBuffer, a_buffer_that_never_held_a_byte_finds_no_line)
{
    auto buffer = spNew<TspUTF8StringBuffer>();

    // With nothing stored yet, the searches must report -1 and the line must be empty rather than
    // fail.
    EXPECT_EQ(buffer->IndexOf('\n'), -1);
    EXPECT_EQ(buffer->IndexOfCRLF(), -1);
    EXPECT_EQ(buffer->ReadLine('\n'), QString());
}

TEST(TspUTF8StringBuffer, malformed_text_raises_1000_and_consumes_nothing)
{
    // These four bytes are the standard UTF-8 form of U+1F600, yet the decoder accepts sequences
    // of up to three bytes and rejects them.
    const QByteArray bytes("\xf0\x9f\x98\x80\n", 5);
    auto buffer = spNew<TspUTF8StringBuffer>(std::uint32_t(bytes.size()), bytes.constData());

    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            // The second attempt sees the same bad bytes through ReadString, which works only if
            // the failed ReadLine left the read position where it was.
            attempt == 0 ? buffer->ReadLine('\n') : buffer->ReadString();
            ADD_FAILURE() << "no exception";
        } catch (const spException &e) {
            EXPECT_EQ(e.ErrorCode(), 1000);
            EXPECT_EQ(e.Message(), "Invalid utf8 encoding.");
        }
    }
    EXPECT_EQ(buffer->GetLastPurpose(), "Try to convert to UTF8 string.");
    EXPECT_EQ(Unread(*buffer), bytes);
}

TEST(TspUTF8StringBuffer, read_string_and_skip_are_cut_to_the_unread_bytes)
{
    auto buffer = spNew<TspUTF8StringBuffer>(QStringLiteral("\u4e2dabcdef"));

    // U+0800 takes three bytes, so the return value counts bytes and not characters. The buffer
    // now holds 3 + 6 + 3 = 12 bytes.
    EXPECT_EQ(buffer->WriteString(QStringLiteral("\u0800")), 3u);
    // The argument is a byte count too: three bytes make up the single character U+4E2D.
    EXPECT_EQ(buffer->ReadString(3), QStringLiteral("\u4e2d"));
    buffer->Skip(2);
    // An explicit 0 reads nothing, whereas the call without an argument reads all that is left.
    EXPECT_EQ(buffer->ReadString(0), "");
    EXPECT_EQ(buffer->ReadString(2), "cd");
    buffer->Skip(100);
    EXPECT_EQ(buffer->Size(), 0u);
    buffer->WriteString("gh");
    // A negative count discards everything unread, here the two bytes of "gh".
    buffer->Skip(-1);
    EXPECT_EQ(buffer->Size(), 0u);
    EXPECT_EQ(buffer->ReadString(), "");
}

TEST(TspUTF8StringBuffer, receiving_into_the_region_compacts_consumed_bytes_when_room_is_needed)
{
    auto buffer = spNew<TspUTF8StringBuffer>();
    // This writes 4000 + 1 + 4 = 4005 bytes, and reading the line consumes 4001 of them, leaving
    // "tail" near the end of the 4096-byte page.
    buffer->WriteString(QString(4000, u'a') + "\n" + "tail");
    buffer->ReadLine('\n');

    // Behind the text there are only 4096 - 4005 = 91 free bytes. Moving the four unread bytes to
    // the front frees 4092, enough for 4000 without growing the capacity.
    EXPECT_EQ(buffer->GetCache(4000), 4000u);
    // Buffer() is asked for after GetCache, because compaction moves the place where new bytes
    // belong. OccupyBuffer then makes the copied bytes count as unread.
    std::memcpy(buffer->Buffer(), "more", 4);
    EXPECT_EQ(buffer->OccupyBuffer(4), 4u);

    EXPECT_EQ(Unread(*buffer), "tailmore");
    EXPECT_EQ(buffer->Capacity(), 4096u);
    // More than the free room cannot be occupied: with 8 bytes in use, 10000 is cut to 4088.
    EXPECT_EQ(buffer->OccupyBuffer(10000), 4096u - 8u);
}

TEST(TspUTF8StringBuffer, reset_buffer_turns_written_text_into_the_region_to_send)
{
    auto buffer = spNew<TspUTF8StringBuffer>();
    buffer->WriteString("xxhello");
    buffer->Skip(2);

    // The five bytes still unread after the skip become the region, and the text side is left
    // empty, so the same bytes are not handed out twice.
    EXPECT_EQ(buffer->ResetBuffer(), 5u);

    EXPECT_EQ(buffer->GetBufferSize(), 5u);
    EXPECT_EQ(QByteArray(static_cast<const char *>(buffer->GetBuffer()), 5), "hello");
    EXPECT_EQ(buffer->Size(), 0u);
}

TEST(TspUTF8StringBuffer, region_size_and_appended_bytes)
{
    auto buffer = spNew<TspUTF8StringBuffer>();
    buffer->WriteString("abc");

    buffer->SetBufferSize(10);
    EXPECT_EQ(buffer->GetBufferSize(), 10u);
    // Appended bytes go behind the region's set size of 10, not behind the three bytes of text,
    // which is why "xyz" is looked up at offset 10.
    EXPECT_EQ(buffer->AppendBytes("xyz", 3), 3u);
    EXPECT_EQ(buffer->GetBufferSize(), 13u);
    EXPECT_EQ(QByteArray(static_cast<const char *>(buffer->GetBuffer()) + 10, 3), "xyz");
    EXPECT_EQ(buffer->AppendBytes("", 0), 0u);
    // Clear can prepare a region at once: its size is the 200 asked for, while the capacity is
    // rounded up to 256.
    buffer->Clear(200);
    EXPECT_EQ(buffer->Capacity(), 256u);
    EXPECT_EQ(buffer->GetBufferSize(), 200u);
}

namespace {

// Logs the data of each ProcessBlocks call and owns the storage in which the base class collects
// an incomplete block.
class TBlockRecorder : public TspCustomInputFixedBlock
{
public:
    // The storage is handed over in the constructor body because FBlock does not exist yet while
    // the base class is being constructed. FBlock must not be resized later, as that could move
    // the memory.
    explicit TBlockRecorder(std::uint32_t ABlockSize) : FBlock(ABlockSize) { SetBlockBuffer(FBlock.data(), ABlockSize); }

    QList<QByteArray> Calls;

protected:
    void ProcessBlocks(const std::uint8_t *AData, std::uint32_t ABlockSize, std::uint32_t ACount) override
    {
        // One entry is made per call, not per block, so the log shows how many blocks were passed
        // together.
        Calls.append(QByteArray(reinterpret_cast<const char *>(AData), ABlockSize * ACount));
    }

private:
    std::vector<std::uint8_t> FBlock;
};

class TOutput : public TspCustomOutputBuffer
{
};

} // namespace

TEST(TspCustomInputFixedBlock, input_in_pieces_is_processed_in_whole_blocks)
{
    auto input = spNew<TBlockRecorder>(3);

    // With blocks of three, "ab" is just held. "cd" then completes "abc" and leaves "d" behind.
    input->InputData("ab", 2);
    EXPECT_TRUE(input->Calls.isEmpty());
    input->InputData("cd", 2);
    EXPECT_EQ(input->Calls, QList<QByteArray>({"abc"}));
    EXPECT_EQ(input->BlockBufferSize(), 1u);
    // The held "d" is filled up to "def" and processed by itself, and the remaining "ghi" follows
    // in a separate call.
    input->InputData("efghi", 5);

    EXPECT_EQ(input->Calls, QList<QByteArray>({"abc", "def", "ghi"}));
    EXPECT_EQ(input->BlockBufferSize(), 0u);
    // Nothing is held now, so the two whole blocks "jklmno" arrive in a single call and "p" is
    // kept.
    input->InputData("jklmnop", 7);
    EXPECT_EQ(input->Calls.back(), "jklmno");
    EXPECT_EQ(input->BlockBufferSize(), 1u);
    input->Clear();
    EXPECT_EQ(input->BlockBufferSize(), 0u);
}

TEST(TspCustomOutputBuffer, bytes_beyond_the_output_area_are_held_until_taken)
{
    auto output = spNew<TOutput>();
    char area[4] = {};
    char taken[8] = {};
    output->SetOutput(area, sizeof area);

    // The area takes the first 4 of 10 bytes and the other 6 are held. BufferSize counts held
    // bytes, CacheSize the room still free in the area.
    output->WriteBuffer("0123456789", 10);

    EXPECT_EQ(QByteArray(area, 4), "0123");
    EXPECT_EQ(output->BufferSize(), 6u);
    EXPECT_EQ(output->CacheSize(), 0u);
    // Taking removes bytes from the front of the held data, so 6 - 4 = 2 remain.
    EXPECT_EQ(output->TakeBuffer(taken, 4), 4u);
    EXPECT_EQ(QByteArray(taken, 4), "4567");
    EXPECT_EQ(output->BufferSize(), 2u);
}

TEST(TspCustomOutputBuffer, a_new_area_takes_held_overflow_first)
{
    auto output = spNew<TOutput>();
    char first[2] = {}, second[3] = {}, third[8] = {};
    output->SetOutput(first, sizeof first);
    output->WriteBuffer("abcdefg", 7);

    // "cdefg" is held at this point. The new area is filled with "cde" straight away, before any
    // further write, which keeps the bytes in order.
    output->SetOutput(second, sizeof second);
    EXPECT_EQ(QByteArray(second, 3), "cde");
    EXPECT_EQ(output->BufferSize(), 2u);
    output->SetOutput(third, sizeof third);

    EXPECT_EQ(QByteArray(third, 2), "fg");
    EXPECT_EQ(output->BufferSize(), 0u);
    // Two held bytes went into the eight-byte area, leaving 6 free for later writes.
    EXPECT_EQ(output->CacheSize(), 6u);
}

TEST(TspCustomOutputBuffer, producers_write_in_place_or_into_a_reservation)
{
    auto output = spNew<TOutput>();
    char area[4] = {};
    output->SetOutput(area, sizeof area);

    // Three bytes fit into the free area, so the returned pointer is the area itself. EndCache(2)
    // commits fewer bytes than were reserved, and the third byte is given up.
    std::uint8_t *direct = output->BeginCache(3);
    std::memcpy(direct, "abc", 3);
    output->EndCache(2);
    EXPECT_EQ(direct, reinterpret_cast<std::uint8_t *>(area));
    EXPECT_EQ(output->CacheSize(), 2u);

    // Only two bytes are free now, so five need separate memory. EndCache then divides them: "VW"
    // fills the area and "XYZ" is held as overflow.
    std::uint8_t *reserved = output->BeginCache(5);
    EXPECT_NE(reserved, reinterpret_cast<std::uint8_t *>(area) + 2);
    std::memcpy(reserved, "VWXYZ", 5);
    output->EndCache(5);

    EXPECT_EQ(QByteArray(area, 4), "abVW");
    EXPECT_EQ(output->BufferSize(), 3u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(output->Memory()), 3), "XYZ");
    // Clear drops the overflow and also the output area, as the free room of 0 shows.
    output->Clear();
    EXPECT_EQ(output->BufferSize(), 0u);
    EXPECT_EQ(output->CacheSize(), 0u);
}
