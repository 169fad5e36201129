#include "OrviFormLayoutConfig.h"

#include "OrviSheetInfo.h"

namespace OrviFormLayoutDefaults {

constexpr plat::TColor FrameColor = 0xF7AD6D;
constexpr TOrviDefDlgValue DlgValue{29, FrameColor, 6, FrameColor};
constexpr int DlgWidth = 800;
constexpr int DlgHeight = 600;
constexpr int TopBorderWidth = 1;

} // namespace OrviFormLayoutDefaults

TOrviContentLayoutConfig::TOrviContentLayoutConfig()
    : FSheetInfoList(std::make_unique<TOrviSheetInfoList>())
{
}

TOrviContentLayoutConfig::~TOrviContentLayoutConfig() = default;

plat::JsonPtr TOrviContentLayoutConfig::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("layoutType"), FLayoutType);
    json->Set(QStringLiteral("layout"), FLayoutData);
    json->Set(QStringLiteral("sheetList"), FSheetInfoList->SaveToJson());
    return json;
}

void TOrviContentLayoutConfig::ReadFromJson(const plat::JsonPtr &AJson)
{
    const bool present = AJson && AJson->IsKind(plat::TJsonKind::Object);
    FLayoutType = present ? AJson->GetString(QStringLiteral("layoutType")) : QString();
    const plat::JsonPtr data = present ? AJson->Get(QStringLiteral("layout")) : plat::JsonPtr();
    FLayoutData = data && !data->IsNull() ? data : plat::JsonPtr();
    FSheetInfoList->ReadFromJson(present ? AJson->Get(QStringLiteral("sheetList")) : plat::JsonPtr());
}

plat::JsonPtr TOrviContentLayoutConfig::FieldsJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->SetString(QStringLiteral("layoutType"), FLayoutType);
    json->Set(QStringLiteral("layoutData"), FLayoutData);
    json->Set(QStringLiteral("sheetInfoList"), FSheetInfoList->SaveToJson());
    return json;
}

QString TOrviContentLayoutConfig::ToJson() const
{
    return FieldsJson()->AsJson();
}

TOrviFormLayoutConfig::TOrviFormLayoutConfig()
    : FDlgConfig(OrviFormLayoutDefaults::DlgValue)
{
    FDlgConfig.SetWidth(OrviFormLayoutDefaults::DlgWidth);
    FDlgConfig.SetHeight(OrviFormLayoutDefaults::DlgHeight);
    FDlgConfig.Border().Top().Width = OrviFormLayoutDefaults::TopBorderWidth;
}

TOrviFormLayoutConfig::~TOrviFormLayoutConfig() = default;

plat::JsonPtr TOrviFormLayoutConfig::SaveToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->Set(QStringLiteral("content"), FContent.SaveToJson());
    json->Set(QStringLiteral("dialogBox"), FDlgConfig.SaveToJson());
    json->SetInteger(QStringLiteral("version"), 1);
    json->SetString(QStringLiteral("fileType"), QStringLiteral("qgs"));
    return json;
}

bool TOrviFormLayoutConfig::ReadFromJson(const QString &AText)
{
    const plat::JsonPtr json = plat::TJsonNode::Parse(AText);
    if (!json || !json->IsKind(plat::TJsonKind::Object))
        return false;
    ReadFromJson(json);
    return true;
}

void TOrviFormLayoutConfig::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson)
        return;
    FContent.ReadFromJson(AJson->Get(QStringLiteral("content")));
    if (const plat::JsonPtr dialog = AJson->Get(QStringLiteral("dialogBox")); dialog && !dialog->IsNull())
        FDlgConfig.ReadFromJson(dialog);
}

void TOrviFormLayoutConfig::Clear()
{
    FContent.SheetInfoList().Clear();
    FContent.SetLayoutData(plat::JsonPtr());
}

QString TOrviFormLayoutConfig::ToJson() const
{
    plat::JsonPtr json = plat::TJsonNode::Object();
    json->Set(QStringLiteral("content"), FContent.FieldsJson());
    json->Set(QStringLiteral("dlgConfig"), FDlgConfig.SaveToJson());
    return json->AsJson();
}
