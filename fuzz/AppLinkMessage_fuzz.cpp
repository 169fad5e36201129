// fuzz-libraries: platform
//
// Reads the input as the messages a local program sends the application
// link's server, one after another; every message read is written again
// and must read back the same.

#include "../logic/devices/OrviAppSocket_p.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    TOrviAppSocket input(QByteArray(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
    while (const std::optional<TAppMessage> message = ReadAppMessage(input)) {
        if (message->Version.contains(u'\n') || message->Kind.contains(u'\n'))
            std::abort();
        const QString kind = message->Kind + (message->Argument.isNull() ? QString() : u':' + message->Argument);
        TOrviAppSocket again(AppMessageBytes(message->Version + u'\n' + QString::number(message->Session) + u'\n' + kind,
                                             message->Payload));
        const std::optional<TAppMessage> read = ReadAppMessage(again);
        if (!read || read->Kind != message->Kind || read->Argument != message->Argument ||
            read->Payload != message->Payload || read->Session != message->Session)
            std::abort();
    }
    return 0;
}
