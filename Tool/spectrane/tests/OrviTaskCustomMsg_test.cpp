#include "OrviTaskCustomMsg.h"

#include "ProxyWindow.h"
#include "spJsonObject.h"
#include "spMemoryStream.h"

#include <Exception.h>

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

namespace {

constexpr plat::HWND kFrom = 0x0000123400000056;

QByteArray Utf16Bytes(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

TspRef<IDataObject> SampleObject()
{
    const TspRef<IDataObject> object = TspJsonSupport::CreateObject();
    object->SetS("name", QStringLiteral("报表"));
    object->SetI("rows", 3);
    return object;
}

// A stream that fails while it is read.
class TBrokenStream : public TspMemoryStream
{
public:
    TBrokenStream() : TspMemoryStream(8) {}
    std::uint32_t Read(void *, std::uint32_t) override { throw EPlainError("磁盘已拔出"); }
};

} // namespace

TEST(TOrviTaskCustomMsg, json_kinds_carry_their_utf16_text_without_terminator)
{
    TProxyWindow proxy;
    const struct
    {
        std::function<plat::LRESULT()> Send;
        std::uintptr_t Kind;
        QString Json;
    } cases[] = {
        {[&] { return TOrviTaskCustomMsg::SendMsg(proxy.Handle(), kFrom, 1034, QStringLiteral("中文\"x")); },
         orviCopyKind::Str, TOrviTaskCustomMsg::StrJson(1034, QStringLiteral("中文\"x"))},
        {[&] { return TOrviTaskCustomMsg::SendMsg(proxy.Handle(), kFrom, 1033, QStringList{"a=1", "b=2"}); },
         orviCopyKind::Ary, TOrviTaskCustomMsg::AryJson(1033, {"a=1", "b=2"})},
        {[&] { return TOrviTaskCustomMsg::SendMsg(proxy.Handle(), kFrom, 1036, SampleObject().get()); },
         orviCopyKind::Obj, TOrviTaskCustomMsg::ObjJson(1036, SampleObject().get())},
    };

    for (const auto &c : cases) {
        SCOPED_TRACE(c.Json.toStdString());
        const std::size_t before = proxy.Count();

        c.Send();

        ASSERT_EQ(proxy.Count(), before + 1);
        const TProxyMessage received = proxy.Received().back();
        EXPECT_EQ(received.Message.Msg, plat::WM_COPYDATA);
        EXPECT_EQ(received.Message.WParam, kFrom);
        EXPECT_EQ(received.Kind, c.Kind);
        EXPECT_EQ(received.Bytes, Utf16Bytes(c.Json));
    }
}

TEST(TOrviTaskCustomMsg, json_texts_hold_code_and_data)
{
    const QString texts[] = {TOrviTaskCustomMsg::StrJson(1034, "x"), TOrviTaskCustomMsg::AryJson(1033, {"a=1", "b=2"}),
                             TOrviTaskCustomMsg::ObjJson(1036, SampleObject().get())};
    const QString data[] = {R"("x")", R"(["a=1","b=2"])", SampleObject()->AsJSON()};
    const std::int64_t codes[] = {1034, 1033, 1036};

    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        const TspRef<IDataObject> parsed = TspJsonObject::ParseJsonStr(texts[i])->AsObject();
        EXPECT_EQ(parsed->GetI("code"), codes[i]);
        EXPECT_EQ(parsed->GetData("data")->AsJSON(), data[i]);
    }
}

TEST(TOrviTaskCustomMsg, integer_parameter_goes_as_a_plain_message)
{
    TProxyWindow proxy;

    TOrviTaskCustomMsg::SendMsg(proxy.Handle(), kFrom, plat::WM_USER + 2, plat::LPARAM(-77));

    ASSERT_EQ(proxy.Count(), 1u);
    const plat::TMessage message = proxy.Received().front().Message;
    EXPECT_EQ(message.Msg, plat::WM_USER + 2);
    EXPECT_EQ(message.WParam, kFrom);
    EXPECT_EQ(message.LParam, -77);
}

TEST(TOrviTaskCustomMsg, stream_is_sent_whole_after_its_code_and_keeps_its_position)
{
    TProxyWindow proxy;
    const QByteArray bytes("0123456789");
    TspMemoryStream stream(10, bytes.constData());
    stream.SetPos(5);

    TOrviTaskCustomMsg::SendMsg(proxy.Handle(), kFrom, 1040, &stream);

    ASSERT_EQ(proxy.Count(), 1u);
    const TProxyMessage received = proxy.Received().front();
    EXPECT_EQ(received.Kind, orviCopyKind::Stream);
    ASSERT_EQ(received.Bytes.size(), 14);
    EXPECT_EQ(qFromLittleEndian<quint32>(received.Bytes.constData()), 1040u);
    EXPECT_EQ(received.Bytes.mid(4), bytes);
    EXPECT_EQ(stream.GetPos(), 5u);
}

TEST(TOrviTaskCustomMsg, tasks_send_what_the_parameter_held_when_they_were_made)
{
    TProxyWindow proxy;
    const TspRef<IDataObject> object = SampleObject();
    const QString before = TOrviTaskCustomMsg::ObjJson(1033, object.get());
    TspMemoryStream stream(3, "abc");
    const TspRef<IThreadTask> objectTask = TOrviTaskCustomMsg::MsgTask(proxy.Handle(), kFrom, 1033, object.get());
    const TspRef<IThreadTask> streamTask = TOrviTaskCustomMsg::MsgTask(proxy.Handle(), kFrom, 1041, &stream);

    object->SetS("name", "changed");
    stream.SetPos(0);
    stream.Write("xyz", 3);
    objectTask->Execute(nullptr);
    streamTask->Execute(nullptr);

    const auto received = proxy.Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Text(), before);
    EXPECT_EQ(received[1].Bytes.mid(4), QByteArray("abc"));
    EXPECT_EQ(dynamic_cast<TOrviTaskMsgText &>(*objectTask).Handle(), proxy.Handle());
    EXPECT_EQ(dynamic_cast<TOrviTaskMsgText &>(*objectTask).From(), kFrom);
}

TEST(TOrviTaskCustomMsg, failing_source_stream_raises_with_its_message)
{
    TBrokenStream broken;

    try {
        TOrviTaskMsgStream task(1, kFrom, 1041, &broken);
        FAIL() << "no exception";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("磁盘已拔出"));
    }
}

TEST(TOrviTaskCustomMsg, broadcast_task_reaches_enumerable_windows)
{
    TProxyWindow shown(plat::TWindowKind::Enumerable);
    TProxyWindow hidden;
    const plat::UINT message = plat::RegisterWindowMessage("QuillTest.OrviBroadcast");

    TOrviTaskCustomMsg::BroadcastTask(message, 4, 5)->Execute(nullptr);

    ASSERT_EQ(shown.Count(), 1u);
    EXPECT_EQ(shown.Received().front().Message.WParam, 4u);
    EXPECT_EQ(shown.Received().front().Message.LParam, 5);
    EXPECT_EQ(hidden.Count(), 0u);
}
