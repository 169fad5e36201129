// fuzz-libraries: shapes
//
// Reads the input as shape JSON (what the clipboard carries) and creates a
// shape tree from it under a root, with both loading passes; then saves the
// tree, and reads the fonts, polygons and borders of the JSON helpers from
// every member. Nothing may raise or crash.

#include "GxBasicGraphicContext.h"
#include "GxShapeClipboard.h"
#include "GxShapeJson.h"
#include "OrviAlignInfo.h"
#include "ShapeManager.h"

#include <cstdint>

namespace {

void ReadHelpers(const plat::JsonPtr &AValue)
{
    TOrviFontRecord font;
    GxShapeJson::JsonToFont(AValue, &font);
    (void)GxShapeJson::FontToJson(&font);
    (void)GxShapeJson::PolygonToJson(GxShapeJson::JsonToPolygon(AValue));
    TOrviBorderOption border;
    border.ReadFromJson(AValue, 1, 0);
    border.SaveToJson(plat::TJsonNode::Object());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    GxShapeJson::SetShapeClassCallbacks(
        [](const QString &AName) { return AName == QLatin1String("TGxShape") ? &TGxShape::ClassRecord() : nullptr; },
        [](const TGxShapeClass *AClass) { return QString::fromLatin1(AClass->Name); }, {});
    TGxBasicGraphicContext context(nullptr, nullptr);
    const TspRef<GxNewShapeBases::TShapeManager> root = GxNewShapeBases::TShapeManager::Create(&context);
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    if (const GxNewShapeIntfs::TShapeRef shape = CreateShapeFromJsonText(text, root.get(), {}))
        (void)shape->GetAsJson();
    if (const plat::JsonPtr doc = plat::TJsonNode::Parse(text))
        for (const plat::TJsonMember &member : doc->Members())
            ReadHelpers(member.Value);
    return 0;
}
