// fuzz-libraries: foundation
//
// Reads the input as Set-Cookie lines (UTF-8) answered by a few addresses into
// the base library's jar, and as a Cookie header into the client's cookie
// list. The jar's JSON reads back to the same JSON; the list's text reads back
// to the same text.

#include "OrviHttpCookieList.h"
#include "spCookieService.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

const QString kAddresses[] = {QStringLiteral("http://h.example/a/b"), QStringLiteral("https://s.h.example/"),
                              QStringLiteral("http://127.0.0.1:8080/x")};

void FillJar(const QString &AText)
{
    const TspRef<TspCookieService> jar = spNew<TspCookieService>();
    const QStringList lines = AText.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i)
        jar->SetCookie(kAddresses[i % 3], lines[i]);
    for (const QString &address : kAddresses) {
        (void)jar->GetCookies(address, TspCookieSecure::Yes, true);
        (void)jar->GetCookie(address, lines.front(), TspCookieSecure::No, false);
    }
    const QString json = jar->SaveToJson();
    const TspRef<TspCookieService> copy = spNew<TspCookieService>();
    copy->LoadFromJson(json);
    if (copy->SaveToJson() != json)
        std::abort();
}

void ReadCookieHeader(const QString &AText)
{
    TOrviHttpCookieList list;
    list.LoadCookies(AText);
    TOrviHttpCookieList again;
    again.LoadCookies(list.ToCookesStr());
    if (again.ToCookesStr() != list.ToCookesStr())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    FillJar(text);
    ReadCookieHeader(text);
    return 0;
}
