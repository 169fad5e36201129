#include "OrviAPPSDKClasses.h"

#include "Exception.h"
#include "OrviTaskCustomMsg.h"
#include "ProxyWindow.h"
#include "QuillTest.h"
#include "spCustomStream.h"
#include "spJsonObject.h"

#include <gtest/gtest.h>

namespace {

// Records what reaches each handler and answers 7, or raises for code 99.
class TRecordingProxy : public TOrviCustomProxy
{
public:
    using TOrviCustomProxy::TOrviCustomProxy;

    QStringList Seen;

protected:
    void DoStrMessage(TOrviStrMessage &AMessage) override
    {
        if (AMessage.Msg == 99)
            throw Exception(QStringLiteral("handler failed"));
        Seen << QStringLiteral("str %1 %2").arg(AMessage.Msg).arg(AMessage.Str);
        AMessage.Result = 7;
    }
    void DoStringsMessage(TOrviProxyStringsMessage &AMessage) override
    {
        Seen << QStringLiteral("strings %1 %2").arg(AMessage.Msg).arg(AMessage.Strings.join('|'));
        AMessage.Result = 7;
    }
    void DoStreamMessage(TOrviProxyStreamMessage &AMessage) override
    {
        QByteArray bytes(AMessage.Stream->GetSize(), '\0');
        AMessage.Stream->Read(bytes.data(), std::uint32_t(bytes.size()));
        Seen << QStringLiteral("stream %1 %2").arg(AMessage.Msg).arg(QString::fromLatin1(bytes.toHex()));
        AMessage.Result = 7;
    }
};

plat::LRESULT SendBlock(plat::HWND AWnd, std::uintptr_t AKind, const QByteArray &ABytes)
{
    const plat::COPYDATASTRUCT block{AKind, std::uint32_t(ABytes.size()), ABytes.constData()};
    return plat::SendMessage(AWnd, plat::WM_COPYDATA, 5, plat::LPARAM(&block));
}

QByteArray Utf16(const QString &AText)
{
    return QByteArray(reinterpret_cast<const char *>(AText.utf16()), AText.size() * 2);
}

} // namespace

TEST(TOrviCustomProxy, each_payload_kind_is_decoded_or_answered_with_zero)
{
    const struct
    {
        const char *Name;
        std::uintptr_t Kind;
        QByteArray Bytes;
        plat::LRESULT Result;
        QString Seen; // empty: nothing dispatched
    } cases[] = {
        {"text", 1028, Utf16(R"({"code":12,"data":"中文"})"), 7, QStringLiteral("str 12 中文")},
        {"object as its JSON text", 1030, Utf16(R"({"code":13,"data":{"a":1}})"), 7, R"(str 13 {"a":1})"},
        {"strings", 1029, Utf16(R"({"code":14,"data":["a=1","b"]})"), 7, "strings 14 a=1|b"},
        {"stream of the code alone", 1031, QByteArray("\x0f\x00\x00\x00", 4), 7, "stream 15 "},
        {"stream with bytes", 1031, QByteArray("\x10\x04\x00\x00\xab", 5), 7, "stream 1040 ab"},
        {"stream of 3 bytes", 1031, QByteArray("\x0f\x00\x00", 3), 0, ""},
        {"empty text", 1028, QByteArray(), 0, ""},
        {"odd byte", 1028, QByteArray("{", 1), 0, ""},
        {"no JSON", 1028, Utf16("code=1"), 0, ""},
        {"JSON array", 1028, Utf16("[1]"), 0, ""},
        {"strings without data", 1029, Utf16(R"({"code":14})"), 0, ""},
        {"strings with a text", 1029, Utf16(R"({"code":14,"data":"x"})"), 0, ""},
        {"text without data", 1028, Utf16(R"({"code":12})"), 0, ""},
        {"unknown kind", 1129, Utf16(R"({"code":12,"data":"x"})"), 0, ""},
        {"handler raises", 1028, Utf16(R"({"code":99,"data":"x"})"), 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingProxy proxy(0);

        EXPECT_EQ(SendBlock(proxy.Handle(), c.Kind, c.Bytes), c.Result);

        EXPECT_EQ(proxy.Seen, c.Seen.isEmpty() ? QStringList() : QStringList{c.Seen});
    }
}

TEST(TOrviCustomProxy, tasks_send_to_the_other_side_as_this_window_and_going_posts_1027)
{
    TProxyWindow other;
    plat::HWND own = 0;
    {
        TRecordingProxy proxy(other.Handle());
        own = proxy.Handle();
        const TspRef<IDataObject> object = TspJsonObject::ParseJsonStr(R"({"k":"v"})")->AsObject();

        proxy.MakeTask(21, QStringLiteral("t"))->Execute();
        proxy.MakeTask(22, QStringList{"a", "b"})->Execute();
        proxy.MakeTask(23, object.get())->Execute();
    }

    ASSERT_TRUE(quilltest::WaitFor([&] { return other.Count() == 4; }));
    const std::vector<TProxyMessage> received = other.Received();
    EXPECT_EQ(received[0].Kind, orviCopyKind::Str);
    EXPECT_EQ(received[0].Text(), TOrviTaskCustomMsg::StrJson(21, "t"));
    EXPECT_EQ(received[1].Kind, orviCopyKind::Ary);
    EXPECT_EQ(received[1].Text(), TOrviTaskCustomMsg::AryJson(22, {"a", "b"}));
    EXPECT_EQ(received[2].Kind, orviCopyKind::Obj);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(received[i].Message.WParam, own);
    EXPECT_EQ(received[3].Message.Msg, 1027u);
}
