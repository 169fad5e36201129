#include "OrviFormFileValueConvert.h"

#include "OrviImportMapConfig.h"
#include "OrviPropDefine.h"

namespace OrviFormFileValueConvertImpl {

// The first field mapping (or sub mapping) whose key, as AKeyOf reads it, is AKey.
template <class TKeyOf>
const TOrviPropMapItem *FindProp(const TOrviImportMapConfigItem &AItem, const QString &AKey, TKeyOf AKeyOf)
{
    for (int i = 0; i < AItem.PropMapList().Count(); ++i)
        if (const TOrviPropMapItem &prop = AItem.PropMapList().At(i); AKeyOf(prop) == AKey)
            return &prop;
    return nullptr;
}

template <class TKeyOf>
const TOrviImportMapConfigItem *FindSub(const TOrviImportMapConfigItem &AItem, const QString &AKey, TKeyOf AKeyOf)
{
    for (int i = 0; i < AItem.SubMapConfigList().Count(); ++i)
        if (const TOrviImportMapConfigItem &sub = AItem.SubMapConfigList().At(i); AKeyOf(sub.ClassMap()) == AKey)
            return &sub;
    return nullptr;
}

QString CaptionOf(const TOrviPropMapItem &AItem)
{
    return AItem.MapedSrc() ? AItem.MapedSrc()->Caption() : QString();
}

QString DestPropOf(const TOrviPropMapItem &AItem)
{
    return AItem.DestProp;
}

} // namespace OrviFormFileValueConvertImpl

using namespace OrviFormFileValueConvertImpl;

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

bool TSaveFormFileConverter::IsFieldProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                         const TOrviPropMapItem *&APropMap) const
{
    APropMap = FindProp(AMapConfigItem, AKeyValue, CaptionOf);
    return APropMap;
}

bool TSaveFormFileConverter::IsSubTableProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                            const TOrviImportMapConfigItem *&ASubMapConfigItem) const
{
    ASubMapConfigItem = FindSub(AMapConfigItem, AKeyValue, CaptionOf);
    return ASubMapConfigItem;
}

QString TSaveFormFileConverter::GetDestValue(const TOrviPropMapItem &APropMapItem) const
{
    return APropMapItem.DestProp.isEmpty() ? CaptionOf(APropMapItem) : APropMapItem.DestProp;
}

bool TLoadFormFileConverter::IsFieldProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                         const TOrviPropMapItem *&APropMap) const
{
    APropMap = FindProp(AMapConfigItem, AKeyValue, DestPropOf);
    return APropMap;
}

bool TLoadFormFileConverter::IsSubTableProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                                            const TOrviImportMapConfigItem *&ASubMapConfigItem) const
{
    ASubMapConfigItem = FindSub(AMapConfigItem, AKeyValue, DestPropOf);
    return ASubMapConfigItem;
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
