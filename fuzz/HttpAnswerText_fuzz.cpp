// fuzz-libraries: net
//
// Reads the input as an answer's header block and body: every Set-Cookie
// and Set-Cookie2 line is parsed as the HTTP stack parses them, and the body
// goes through the HTML charset sniffing and decoding. Nothing may raise.

#include "OrviHttpCookies.h"
#include "OrviNetResponse.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QByteArray input(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const qsizetype split = input.indexOf("\r\n\r\n");
    const QByteArray head = split < 0 ? input : input.left(split);
    const QByteArray body = split < 0 ? QByteArray() : input.mid(split + 4);
    plat::THttpHeaders headers;
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    (void)ParseSetCookies(QStringLiteral("http://127.0.0.1:8080/app/x"), headers);
    (void)DecodeCharset(body, SniffHtmlCharset(body));
    return 0;
}
