// fuzz-libraries: client
//
// Reads the input as UTF-8 text that another page or the server sent: as a
// page broadcast, as a form action's JSON (which must survive a clone
// unchanged) and as a resource rule's address template filled with one
// value for every placeholder (no "{" may be left). A bad template may
// raise the platform's exception, a bad field list the client's; anything
// else is a fault.

#include "OrviBizViewBroadcastMsg.h"
#include "OrviBizViewUrl.h"
#include "OrviException.h"
#include "OrviHttpFormInfo.h"

#include <JsonNode.h>

#include <cstdint>
#include <cstdlib>

namespace {

void ReadAction(const QString &AText)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AText);
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        return;
    TOrviFormActionInfo action;
    try {
        action.ReadJosn(json);
    } catch (const EOrviException &) {
        return;
    }
    const plat::JsonPtr written = plat::TJsonNode::Object();
    action.SaveToJson(written);
    const plat::JsonPtr cloned = plat::TJsonNode::Object();
    action.Clone()->SaveToJson(cloned);
    if (written->AsJson() != cloned->AsJson())
        std::abort();
}

void FillTemplate(const QString &AText)
{
    const TOrviGetUrlParamValue every = [](const QString &, QString &AValue) {
        AValue = QStringLiteral("v");
        return true;
    };
    QString url;
    try {
        url = TOrviBizViewUrl::GetUri(nullptr, nullptr, AText, every);
    } catch (const Exception &) {
        return;
    }
    if (url.contains(u'{'))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    std::unique_ptr<TOrviBizViewBroadcastMsg> msg;
    if (TOrviBizViewBroadcastMsgHelper::TryToMsg(text, msg))
        (void)msg->SaveToJsonStr();
    ReadAction(text);
    FillTemplate(text);
    return 0;
}
