/*
 * Checks TPostMsgHelper from both sides: what it packs, what its readers make of short, null or
 * damaged parameters, and what a window procedure receives from its send, post and perform calls.
 * Payloads travel behind an OrviParamRecord in lParam or inside a WM_COPYDATA block, and each form
 * has its own readers. The records and blocks built here point into byte arrays that must outlive
 * the read.
 */
#include "PostMsgHelper.h"

#include "OrviPluginAbi.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

using plat::LPARAM;

namespace {

// Answers with the message's lParam read back through each reader.
struct TPostMsgEcho
{
    QStringList Items;
    QString Text;
    QByteArray Stream;
    plat::UINT SyncMsg = 0;
};

} // namespace

TEST(TPostMsgHelper, a_text_list_packs_as_counted_utf16_items)
{
    const QByteArray packed = TPostMsgHelper::CreateStream(QStringList{"ab", "c"});

    // Each item is its length in bytes, little-endian, then UTF-16LE: ab gives 4 and 61 00 62 00.
    // One zero byte closes the list; fromHex skips the blank before it.
    EXPECT_EQ(packed, QByteArray::fromHex("04000000610062000200000063 00"));
}

TEST(TPostMsgHelper, counted_reader_gives_all_asked_items_or_nothing)
{
    const QByteArray packed = TPostMsgHelper::CreateStream(QStringList{"ab", "c"});
    const OrviParamRecord record{packed.constData(), quint32(packed.size())};
    const LPARAM param = reinterpret_cast<LPARAM>(&record);

    // Asking for fewer items gives the first ones, but asking for three of two gives nothing, so a
    // returned list has the length asked for.
    EXPECT_EQ(TPostMsgHelper::ParamAsStrings(param, 2), (QStringList{"ab", "c"}));
    EXPECT_EQ(TPostMsgHelper::ParamAsStrings(param, 1), QStringList{"ab"});
    EXPECT_EQ(TPostMsgHelper::ParamAsStrings(param, 3), std::nullopt);
    EXPECT_EQ(TPostMsgHelper::ParamAsStrings(param, 0), std::nullopt);
    EXPECT_EQ(TPostMsgHelper::ParamAsStrings(0, 1), std::nullopt);
}

TEST(TPostMsgHelper, readers_stop_at_the_record_size)
{
    // The second item claims more bytes than the record holds.
    const QByteArray packed = QByteArray::fromHex("020000006100" "10000000 6200");
    const OrviParamRecord record{packed.constData(), quint32(packed.size())};
    // The old item must vanish: the reader replaces the list. It keeps the good item before the
    // bad one, whose length 0x10 asks for 16 bytes where 2 are left.
    QStringList items{"old"};

    TPostMsgHelper::ParamAsStrings(reinterpret_cast<LPARAM>(&record), items);

    EXPECT_EQ(items, QStringList{"a"});
    EXPECT_EQ(TPostMsgHelper::ParamAsString(0), QString());
}

TEST(TPostMsgHelper, empty_and_odd_copy_data_blocks_read_as_whole_characters)
{
    // Half a UTF-16 unit is dropped: the three bytes 61 00 62 give a alone, and one byte gives
    // nothing.
    const struct
    {
        QByteArray Bytes;
        QString Text;
    } cases[] = {
        {QByteArray(), QString()},
        {QByteArray("a", 1), QString()},
        {QByteArray("a\0b", 3), QStringLiteral("a")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Bytes.toHex().toStdString());
        const plat::COPYDATASTRUCT block{plat::WM_USER, std::uint32_t(c.Bytes.size()), c.Bytes.constData()};

        EXPECT_EQ(TPostMsgHelper::ParamSyncAsString(reinterpret_cast<LPARAM>(&block)), c.Text);
    }
}

TEST(TPostMsgHelper, sends_and_performs_carry_each_payload_kind)
{
    TPostMsgEcho echo;
    const plat::WindowProc dispatch = [&](plat::TMessage &AMessage) {
        if (AMessage.Msg == plat::WM_COPYDATA) {
            // These readers all run on each block, whatever was packed in it; the checks below
            // look at the fitting one.
            echo.SyncMsg = TPostMsgHelper::GetSyncMsg(AMessage.LParam);
            echo.Text = TPostMsgHelper::ParamSyncAsString(AMessage.LParam);
            TPostMsgHelper::ParamSyncAsStrings(AMessage.LParam, echo.Items);
            TPostMsgHelper::ParamSyncAsStream(AMessage.LParam, echo.Stream);
        } else {
            echo.Text = TPostMsgHelper::ParamAsString(AMessage.LParam);
            TPostMsgHelper::ParamAsStream(AMessage.LParam, echo.Stream);
        }
        // Answering wParam + 1 shows that wParam arrived and the result came back: 41 gives 42.
        AMessage.Result = LPARAM(AMessage.WParam) + 1;
    };
    const plat::HWND window = plat::AllocateHWnd(dispatch);

    EXPECT_EQ(TPostMsgHelper::SendMsg(window, plat::WM_USER + 9, QStringLiteral("中文"), 41), 42);
    EXPECT_EQ(echo.Text, QStringLiteral("中文"));
    echo = {};
    EXPECT_EQ(TPostMsgHelper::Perform(dispatch, plat::WM_USER + 9, QByteArray("xyz"), 1), 2);
    EXPECT_EQ(echo.Stream, QByteArray("xyz"));
    echo = {};
    EXPECT_EQ(TPostMsgHelper::SendSyncMsg(window, plat::WM_USER + 6, QStringList{"a", "bc"}, 6), 7);
    EXPECT_EQ(echo.SyncMsg, plat::WM_USER + 6);
    EXPECT_EQ(echo.Items, (QStringList{"a", "bc"}));
    echo = {};
    TPostMsgHelper::PostSyncMsg(window, plat::WM_USER + 4, QByteArray("\x01\x02\x03", 3), 0);
    // A posted message may arrive after the call returns, so this waits for it.
    EXPECT_TRUE(quilltest::WaitFor([&] { return echo.Stream.size() == 3; }));
    plat::DeallocateHWnd(window);
}

TEST(TPostMsgHelper, a_copy_data_payload_above_64_mib_is_not_sent)
{
    int received = 0;
    const plat::HWND window = plat::AllocateHWnd([&](plat::TMessage &AMessage) {
        ++received;
        AMessage.Result = 1;
    });
    const QByteArray large(64 * 1024 * 1024 + 1, 'x');

    // One byte over the limit answers 0 without reaching the window; exactly 67,108,864 bytes get
    // the window's 1.
    EXPECT_EQ(TPostMsgHelper::SendSyncMsg(window, plat::WM_USER + 4, large, 0), 0);
    EXPECT_EQ(TPostMsgHelper::SendSyncMsg(window, plat::WM_USER + 4, large.left(64 * 1024 * 1024), 0), 1);
    EXPECT_EQ(received, 1);
    plat::DeallocateHWnd(window);
}
