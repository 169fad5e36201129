#include "OrviFormFileValueConvert.h"

#include "OrviImportMapConfig.h"
#include "OrviPropDefine.h"

namespace OrviFormFileValueConvertImpl {

QString CaptionOf(const TOrviPropMapItem &AItem)
{
    return AItem.MapedSrc() ? AItem.MapedSrc()->Caption() : QString();
}

} // namespace OrviFormFileValueConvertImpl

using namespace OrviFormFileValueConvertImpl;

bool TFormFileConverter::IsFieldProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                     const TOrviPropMapItem *&APropMap) const
{
    APropMap = nullptr;
    for (int i = 0; i < AMapConfigItem.PropMapList().Count() && !APropMap; ++i)
        if (KeyOf(AMapConfigItem.PropMapList().At(i)) == AKeyValue)
            APropMap = &AMapConfigItem.PropMapList().At(i);
    return APropMap;
}

bool TFormFileConverter::IsSubTableProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                        const TOrviImportMapConfigItem *&ASubMapConfigItem) const
{
    ASubMapConfigItem = nullptr;
    for (int i = 0; i < AMapConfigItem.SubMapConfigList().Count() && !ASubMapConfigItem; ++i)
        if (KeyOf(AMapConfigItem.SubMapConfigList().At(i).ClassMap()) == AKeyValue)
            ASubMapConfigItem = &AMapConfigItem.SubMapConfigList().At(i);
    return ASubMapConfigItem;
}

plat::JsonPtr TFormFileConverter::Convert(const plat::JsonPtr &AFormValueJson,
                                          const TOrviImportMapConfigItem &AMapConfigItem) const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    for (const auto &[name, value] : AFormValueJson->Members()) {
        const TOrviPropMapItem *prop = nullptr;
        const TOrviImportMapConfigItem *sub = nullptr;
        if (name == u"className") {
            result->SetString(name, GetDestValue(AMapConfigItem.ClassMap()));
        } else if (value->IsNull()) {
            continue;
        } else if (IsSubTableProp(AMapConfigItem, name, sub)) {
            plat::JsonPtr records = plat::TJsonNode::Array();
            for (const plat::JsonPtr &record : value->Elements())
                records->Append(record->IsKind(plat::TJsonKind::Object) ? Convert(record, *sub) : record);
            result->Set(GetDestValue(sub->ClassMap()), records);
        } else if (IsFieldProp(AMapConfigItem, name, prop)) {
            result->Set(GetDestValue(*prop), value);
        } else {
            result->Set(name, value);
        }
    }
    return result;
}

QString TSaveFormFileConverter::KeyOf(const TOrviPropMapItem &APropMapItem) const
{
    return CaptionOf(APropMapItem);
}

QString TSaveFormFileConverter::GetDestValue(const TOrviPropMapItem &APropMapItem) const
{
    return APropMapItem.DestProp.isEmpty() ? CaptionOf(APropMapItem) : APropMapItem.DestProp;
}

QString TLoadFormFileConverter::KeyOf(const TOrviPropMapItem &APropMapItem) const
{
    return APropMapItem.DestProp;
}

QString TLoadFormFileConverter::GetDestValue(const TOrviPropMapItem &APropMapItem) const
{
    return CaptionOf(APropMapItem);
}

plat::JsonPtr TOrviFormFileValueConvert::Convert(const plat::JsonPtr &AFormValueJson,
                                                 const TOrviImportMapConfigItem &AFormat, bool IsSaveFileConver)
{
    if (!AFormValueJson)
        return AFormValueJson;
    if (IsSaveFileConver)
        return TSaveFormFileConverter().Convert(AFormValueJson, AFormat);
    return TLoadFormFileConverter().Convert(AFormValueJson, AFormat);
}
