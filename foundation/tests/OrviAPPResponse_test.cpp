#include "OrviAPPResponse.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

namespace {

// The bytes a buffer holds ready to be sent.
QByteArray Wire(IBufferSupport &ABuffer)
{
    return QByteArray(static_cast<const char *>(ABuffer.GetBuffer()), qsizetype(ABuffer.GetBufferSize()));
}

TEST(TOrviAPPResponse, messages_carry_the_payload_byte_count_and_no_trailing_line_feed)
{
    const QString head = QStringLiteral("APP/1.1\n42\nrequest");
    struct Case
    {
        const char *Name;
        TspRef<IBufferSupport> Buffer;
        QByteArray Expected;
    } cases[] = {
        {"connecte", spNew<TOrviAPPUpgradeBuffer>(QStringLiteral("abc"), nullptr), "APP/1.1\n0\nconnecte\n3\nabc"},
        {"protocol", spNew<TOrviAPPGetProtocol>(QStringLiteral("42"), nullptr, nullptr),
         "APP/1.1\n42\nprotocol\n7\nAPP/1.1"},
        {"empty", spNew<TOrviAPPResponse>(head, QString(), nullptr), "APP/1.1\n42\nrequest\n0\n"},
        {"chinese", spNew<TOrviAPPResponse>(head, QStringLiteral("中文"), nullptr),
         "APP/1.1\n42\nrequest\n6\n\xE4\xB8\xAD\xE6\x96\x87"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);

        EXPECT_EQ(Wire(*c.Buffer), c.Expected);
    }
}

} // namespace
