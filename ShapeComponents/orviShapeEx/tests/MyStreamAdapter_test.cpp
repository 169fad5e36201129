/*
 * Checks the adapter that offers a Qt device as an IStream: seeking, reading, writing, status,
 * copying and ownership. The StreamAdapter tests share a buffer of ten digits, opened anew for
 * each test, and compare the results of the adapter with the state of the buffer. The copy tests
 * use TRecordingStream as the target, which keeps the requested sizes and can report short writes.
 */
#include "MyStreamAdapter.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QPointer>

#include <vector>

namespace {

// Keeps the size of every write.
class TRecordingStream : public TspInterfacedObject, public IStream
{
public:
    HRESULT Read(void *, std::uint32_t, std::uint32_t *) override { return E_NOTIMPL; }
    // Records the requested size and returns S_OK even when ShortBy lowers the reported count. The
    // caller can notice a short write only by comparing the counts.
    HRESULT Write(const void *, std::uint32_t cb, std::uint32_t *pcbWritten) override
    {
        Writes.push_back(cb);
        if (pcbWritten)
            *pcbWritten = cb - ShortBy;
        return S_OK;
    }
    HRESULT Seek(std::int64_t, std::uint32_t, std::uint64_t *) override { return E_NOTIMPL; }
    HRESULT SetSize(std::uint64_t) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream *, std::uint64_t, std::uint64_t *, std::uint64_t *) override { return E_NOTIMPL; }
    HRESULT Commit(std::uint32_t) override { return S_OK; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(std::uint64_t, std::uint64_t, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT Stat(TStatStg *, std::uint32_t) override { return E_NOTIMPL; }
    HRESULT Clone(TspRef<IStream> &) override { return E_NOTIMPL; }

    std::vector<std::uint32_t> Writes;
    std::uint32_t ShortBy = 0;
};

class StreamAdapter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FBuffer.setData(QByteArray("0123456789"));
        FBuffer.open(QIODevice::ReadWrite);
    }

    QBuffer FBuffer;
};

} // namespace

TEST_F(StreamAdapter, seek_checks_its_origin_and_keeps_the_position)
{
    const auto stream = spNew<TMyStreamAdapter>(&FBuffer, soReference);
    std::uint64_t position = 99;

    EXPECT_EQ(stream->Seek(4, STREAM_SEEK_SET, &position), S_OK);
    EXPECT_EQ(position, 4u);
    // 3 is no valid origin, and the call must fail before the device moves, so the buffer is still
    // at 4.
    EXPECT_EQ(stream->Seek(1, 3, &position), STG_E_INVALIDFUNCTION);
    EXPECT_EQ(FBuffer.pos(), 4);
    // Counts from the end of the ten bytes: 10 - 2 = 8, and one step back from there is 7.
    EXPECT_EQ(stream->Seek(-2, STREAM_SEEK_END, &position), S_OK);
    EXPECT_EQ(position, 8u);
    EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_CUR, &position), S_OK);
    EXPECT_EQ(position, 7u);
    EXPECT_EQ(stream->Seek(0x100000002LL, STREAM_SEEK_SET, &position), S_OK); // the low 32 bits count
    EXPECT_EQ(position, 2u);
}

TEST_F(StreamAdapter, read_write_and_their_errors)
{
    const auto stream = spNew<TMyStreamAdapter>(&FBuffer, soReference);
    char bytes[4] = {};
    std::uint32_t count = 0;

    // A null buffer is an error even when 0 bytes are asked for.
    EXPECT_EQ(stream->Read(nullptr, 0, &count), STG_E_INVALIDPOINTER);
    EXPECT_EQ(stream->Write(nullptr, 1, &count), STG_E_INVALIDPOINTER);
    EXPECT_EQ(stream->Read(bytes, 4, &count), S_OK);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(QByteArray(bytes, 4), QByteArray("0123"));
    // Reading and writing share one position. The read left it at 4, so "ab" replaces the digits 4
    // and 5.
    EXPECT_EQ(stream->Write("ab", 2, &count), S_OK);
    EXPECT_EQ(FBuffer.data(), QByteArray("0123ab6789"));
    EXPECT_EQ(stream->SetSize(12), S_OK);
    EXPECT_EQ(FBuffer.size(), 12);
}

TEST_F(StreamAdapter, stat_fills_the_record_when_there_is_one)
{
    const auto stream = spNew<TMyStreamAdapter>(&FBuffer, soReference);
    TStatStg stat;
    // Set to a value other than 0, so that the check below shows that Stat overwrites the field.
    stat.Mode = 7;

    // A null record is accepted and the call still succeeds.
    EXPECT_EQ(stream->Stat(nullptr, 0), S_OK);
    EXPECT_EQ(stream->Stat(&stat, 0), S_OK);

    EXPECT_EQ(stat.Type, STGTY_STREAM);
    EXPECT_EQ(stat.Size, 10u);
    EXPECT_EQ(stat.Mode, 0u);
    EXPECT_EQ(stat.LocksSupported, STREAM_LOCK_WRITE);
    EXPECT_GT(stat.MTime, 132000000000000000ull); // after 2019
    // Starts out non-null, so the test can see that Clone clears the reference although it fails.
    TspRef<IStream> clone = stream.get();
    EXPECT_EQ(stream->Clone(clone), E_NOTIMPL);
    EXPECT_FALSE(clone);
    EXPECT_EQ(stream->Revert(), STG_E_REVERTED);
    EXPECT_EQ(stream->LockRegion(0, 1, 1), STG_E_INVALIDFUNCTION);
}

TEST(StreamAdapterCopy, copies_in_chunks_of_one_mebibyte)
{
    // The source holds 3 MiB. A request of exactly that size must not add an empty fourth write, a
    // request of 1000 bytes takes one write, and a request of 5 MiB stops at the end of the source
    // and still succeeds.
    const struct
    {
        std::uint64_t Cb;
        std::vector<std::uint32_t> Writes;
    } cases[] = {{3 * 1048576, {1048576, 1048576, 1048576}}, {1000, {1000}}, {5 * 1048576, {1048576, 1048576, 1048576}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cb);
        QBuffer source;
        source.setData(QByteArray(3 * 1048576, 'x'));
        source.open(QIODevice::ReadOnly);
        const auto stream = spNew<TMyStreamAdapter>(&source, soReference);
        const auto target = spNew<TRecordingStream>();
        std::uint64_t read = 0, written = 0;

        EXPECT_EQ(stream->CopyTo(target.get(), c.Cb, &read, &written), S_OK);

        EXPECT_EQ(target->Writes, c.Writes);
        EXPECT_EQ(read, std::min<std::uint64_t>(c.Cb, 3 * 1048576));
        EXPECT_EQ(written, read);
    }
}

TEST(StreamAdapterCopy, a_short_write_fails)
{
    QBuffer source;
    source.setData(QByteArray(10, 'x'));
    source.open(QIODevice::ReadOnly);
    const auto stream = spNew<TMyStreamAdapter>(&source, soReference);
    const auto target = spNew<TRecordingStream>();
    // The target reports 9 of 10 bytes, so CopyTo must fail, but it still passes on the 9 as
    // written. The null pointer for the read count is allowed.
    target->ShortBy = 1;
    std::uint64_t written = 0;

    EXPECT_EQ(stream->CopyTo(target.get(), 10, nullptr, &written), E_FAIL);
    EXPECT_EQ(written, 9u);
}

TEST(StreamAdapterOwnership, owned_streams_go_with_the_adapter)
{
    // A QPointer turns null when its object is deleted, which shows whether the adapter deleted
    // the buffer.
    QPointer<QBuffer> referenced = new QBuffer;
    QPointer<QBuffer> owned = new QBuffer;

    // Releases the one reference to the adapter, which destroys it at once.
    spNew<TMyStreamAdapter>(referenced.data(), soReference).reset();
    spNew<TMyStreamAdapter>(owned.data(), soOwned).reset();

    EXPECT_FALSE(referenced.isNull());
    EXPECT_TRUE(owned.isNull());
    // With soReference the buffer still belongs to the test and has to be deleted here.
    delete referenced.data();
}
