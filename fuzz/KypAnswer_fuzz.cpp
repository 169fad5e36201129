// fuzz-libraries: net
//
// Reads the input as an open-API answer: its header lines go through the
// response cookie reader, its first line through the address encoder (which
// must leave its own result unchanged), and its body, after a blank line,
// into a data object, a list answer and a name/value list. Only the value
// model's own exceptions may come out, and the encoder's refusal of an empty
// or blank host (never of its own result).

#include "KypFormDataObject.h"
#include "KypHttpCookies.h"
#include "KypNameValueList.h"
#include "KypProtocol.h"

#include <Exception.h>
#include <spInterfacedObject.h>

#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

template <class TRead>
void Tolerate(TRead ARead)
{
    try {
        ARead();
    } catch (const Exception &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    const qsizetype split = input.indexOf(QStringLiteral("\r\n\r\n"));
    const QString head = split < 0 ? input : input.left(split);
    const QString body = split < 0 ? QString() : input.mid(split + 4);
    const QStringList lines = head.split(QStringLiteral("\r\n"));

    TKypHttpDomainCookies cookies(QStringLiteral("127.0.0.1:8080"));
    cookies.LoadFromHeaders(lines);
    std::optional<QString> encoded;
    Tolerate([&] { encoded = TKypProtocol::UrlEncode(lines.first()); });
    if (encoded && TKypProtocol::UrlEncode(*encoded) != *encoded)
        std::abort();
    (void)TKypProtocol::GetFullUrl(QStringLiteral("http://h:8080/a/b/c"), lines.first());

    const TspRef<TKypFormDataObject> record = TOAFormDataFactory::CreateFormDataObject(nullptr, QStringLiteral("t"));
    Tolerate([&] { record->LoadFromJsonStr(body); });
    (void)record->SaveToJsonStr();
    const TspRef<TKypFormListDataObject> list = TOAFormDataFactory::CreatFormListDataObject();
    Tolerate([&] { list->LoadFromJsonStr(body); });
    TKypNameValueItemManager names;
    Tolerate([&] { names.ReadFromJson(ParseKypJson(body)); });
    return 0;
}
