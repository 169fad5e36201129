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

TEST(TOrviAPPRequestBuffer, every_complete_message_in_the_bytes_is_taken_in_order)
{
    using R = TOrviAPPRequestBuffer::TReadResult;
    const QByteArray wire = "event\n2\n{}\nevent\n6\n\xE4\xB8\xAD\xE6\x96\x87response\n0\nevent\n5\n{\"a";
    auto buffer = spNew<TOrviAPPRequestBuffer>(std::uint32_t(wire.size()), wire.constData());
    QString kind;
    QString payload;
    QStringList taken;

    while (buffer->TakeMessage(kind, payload) == R::Message)
        taken << kind + u'=' + payload;

    EXPECT_EQ(taken, (QStringList{QStringLiteral("event={}"), QStringLiteral("event=中文"),
                                  QStringLiteral("response=")}));
    EXPECT_EQ(buffer->Size(), 11u);
}

TEST(TOrviAPPRequestBuffer, a_length_that_is_not_a_number_is_malformed)
{
    const QByteArray wire = "event\nx1\n{}";
    auto buffer = spNew<TOrviAPPRequestBuffer>(std::uint32_t(wire.size()), wire.constData());
    QString kind;
    QString payload;

    EXPECT_EQ(buffer->TakeMessage(kind, payload), TOrviAPPRequestBuffer::TReadResult::Malformed);
}

} // namespace
