#include "OrviCopyData.h"

#include "OrviMsgReceiver.h"

#include <gtest/gtest.h>

#include <SharedMemory.h>

#include <cstring>

namespace {

// Answers every query with 20,000 bytes of "a".
class TQueryAnswerer final : public TOrviMsgReceiver
{
public:
    TQueryAnswerer() : TOrviMsgReceiver(TOrviMsgDelivery::ASync) {}

    QByteArray Request;

protected:
    plat::LRESULT DoQueryMessage(plat::UINT ACode, QByteArray &AStream) override
    {
        Request = AStream;
        AStream = QByteArray(20000, 'a');
        return ACode == 1180 ? 1 : 0;
    }
};

} // namespace

TEST(SendCopyDataQuery, an_answer_larger_than_the_capacity_gives_its_size_until_the_capacity_fits)
{
    const auto answerer = TOrviProxy::Create<TQueryAnswerer>();
    std::uint32_t size = 0;
    QByteArray stream(8192, 'r');

    ASSERT_EQ(SendCopyDataQuery(answerer->Handle(), 1180, stream, size), 1);
    EXPECT_EQ(size, 20000u);
    EXPECT_EQ(stream, QByteArray(8192, 'r'));

    for (const int capacity : {16384, 32768}) {
        stream = QByteArray(capacity, 'r');
        ASSERT_EQ(SendCopyDataQuery(answerer->Handle(), 1180, stream, size), 1);
    }

    EXPECT_EQ(size, 20000u);
    EXPECT_EQ(stream, QByteArray(20000, 'a'));
    EXPECT_EQ(answerer->Request, QByteArray(32768, 'r'));
}

TEST(SendCopyDataQuery, a_block_claiming_more_than_it_holds_or_an_unknown_name_is_not_answered)
{
    const auto answerer = TOrviProxy::Create<TQueryAnswerer>();
    plat::TSharedMemory block;
    ASSERT_EQ(block.Create("_ORVI_SHARE_MEM_test", 20), plat::TSharedMemory::TCreated::Created);
    const std::uint32_t claim = 100;
    std::memcpy(block.Data(), &claim, sizeof(claim));
    const auto send = [&](const QString &AName) {
        plat::COPYDATASTRUCT data;
        data.dwData = OrviCopyDataQuery;
        data.cbData = std::uint32_t(AName.size() * 2);
        data.lpData = AName.utf16();
        return plat::SendMessage(answerer->Handle(), plat::WM_COPYDATA, 1180, reinterpret_cast<plat::LPARAM>(&data));
    };

    EXPECT_EQ(send("_ORVI_SHARE_MEM_test"), 0);
    EXPECT_EQ(send("_ORVI_SHARE_MEM_none"), 0);
    EXPECT_TRUE(answerer->Request.isNull());
}
