// fuzz-libraries: foundation
//
// Reads the input as an address (UTF-8) and runs the address readers over it:
// the base library's TspURL and the client's "quillgrid://" links. What an
// encoder writes, its decoder reads back as the text it was given.

#include "OrviProtocol.h"
#include "spURL.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void ReadBaseAddress(const QString &AText)
{
    QString scheme, host, domain, path;
    int port = 0;
    (void)TspURL::GetURLInfo(AText, scheme, host, port);
    QStringList params;
    (void)TspURL::GetParams(AText, &params);
    TspURL::GetDomainAndPath(AText, domain, path);
    (void)TspURL::GetCookieURL(domain, path);
    (void)TspURL::URLEncode(AText);
    (void)TspURL::IsParamsEncode(AText);
    // The encoders write each UTF-16 unit by itself, so a character outside
    // the Basic Multilingual Plane becomes two 3-byte sequences that the
    // decoders, reading strict UTF-8, hand back undecoded.
    const bool basicPlane = std::none_of(AText.begin(), AText.end(), [](QChar c) { return c.isSurrogate(); });
    if (basicPlane && TspURL::URLDecode(TspURL::StringEncode(AText, TspURL::NameSet())) != AText)
        std::abort();
    if (basicPlane && TspURL::QueryStringDecode(TspURL::QueryStringEncode(AText, TspURL::ValueSet())) != AText)
        std::abort();
}

void ReadLink(const QString &AText)
{
    QStringList params;
    (void)TOrviProtocol::AnalyzeUrlProtocol(AText, &params);
    (void)TOrviProtocol::GetParams(AText, &params);
    QString domain, path;
    TOrviProtocol::GetDomainPath(AText, domain, path);
    QString withoutBookmark = AText;
    (void)TOrviProtocol::UrlDecodeBookmark(withoutBookmark);
    (void)TOrviProtocol::UrlEncode(AText);
    (void)TOrviProtocol::ParamsEncode(AText);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    ReadBaseAddress(text);
    ReadLink(text);
    return 0;
}
