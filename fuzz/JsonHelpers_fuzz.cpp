// fuzz-libraries: foundation
//
// Reads the input as a JSON document and runs the model's JSON readers over
// it: name/value lists, rectangles, px side arrays and the dialog title. Bad
// content may raise the family's exceptions; anything else is a fault.

#include "OrviDlgLayoutConfig.h"
#include "OrviException.h"
#include "OrviNameValueItem.h"
#include "OrviPaddingJson.h"
#include "OrviSuperObjHelper.h"

#include <cstdint>

namespace {

void ReadMember(const plat::JsonPtr &AObject, const plat::TJsonMember &AMember)
{
    plat::TRect rect;
    TOrviSuperObjHelper::ReadFromJsonPropAsRect(AObject, AMember.Key, rect, TOrviRaise::No);
    (void)ReadSidesJson(AMember.Value);
    TOrviDlgTitle title(0, 0);
    title.ReadFromJson(AMember.Value, 1, 2);
    (void)title.SaveToJson();
    QStringList texts;
    TOrviSuperObjHelper::GetStrsInJsonAry(texts, AMember.Value);
    TOrviNameValueItemManager list;
    try {
        list.ReadFromJson(AMember.Value);
    } catch (const EOrviException &) {
        return;
    }
    (void)list.SaveToJsonStr();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const plat::JsonPtr doc = plat::TJsonNode::ParseUtf8(QByteArrayView(AData, qsizetype(ASize)));
    if (!doc)
        return 0;
    for (const plat::TJsonMember &member : doc->Members())
        ReadMember(doc, member);
    return 0;
}
