#include "OrviAPPRequestBuffer.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Bytes(const std::function<void(TOrviAPPRequestBuffer &)> &AWrite)
{
    auto buffer = spNew<TOrviAPPRequestBuffer>();
    AWrite(*buffer);
    return QByteArray(reinterpret_cast<const char *>(buffer->Memory()), buffer->Size());
}

TEST(TOrviAPPRequestBuffer, messages_carry_the_payload_byte_count_and_no_trailing_line_feed)
{
    const QString head = QStringLiteral("APP/1.1\n42\nrequest");
    struct Case
    {
        const char *Name;
        std::function<void(TOrviAPPRequestBuffer &)> Write;
        QByteArray Expected;
    } cases[] = {
        {"connecte", [](auto &B) { B.WriteConnecte(QStringLiteral("abc")); }, "APP/1.1\n0\nconnecte\n3\nabc"},
        {"protocol", [](auto &B) { B.WriteGetProtocol(QStringLiteral("42")); },
         "APP/1.1\n42\nprotocol\n7\nAPP/1.1"},
        {"empty", [&](auto &B) { B.WriteMessage(head, QString()); }, "APP/1.1\n42\nrequest\n0\n"},
        {"chinese", [&](auto &B) { B.WriteMessage(head, QStringLiteral("中文")); },
         "APP/1.1\n42\nrequest\n6\n\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(Bytes(c.Write), c.Expected);
    }
}

} // namespace
