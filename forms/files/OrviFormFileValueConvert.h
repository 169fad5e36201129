#pragma once
// Renames the members of a form file's object through a mapping
// (OrviImportMapConfig.h): on the way out from the template's captions to
// the file's names, on the way back from the file's names to the captions.
// Names are matched exactly (case-sensitive), one by one in list order, the
// first matching mapping winning; a name without a mapping passes unchanged,
// a null member is dropped, and each detail array is converted record by
// record with its table's mapping. The result is a new object; the values
// are the input's own nodes.

#include "JsonNode.h"

class TOrviImportMapConfigItem;
class TOrviPropMapItem;

// A member is a detail table when a sub mapping's class map has its name as
// key, else a field when a field mapping has; the first such mapping wins.
class TFormFileConverter
{
public:
    virtual ~TFormFileConverter() = default;

    bool IsFieldProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                     const TOrviPropMapItem *&APropMap) const;
    bool IsSubTableProp(const TOrviImportMapConfigItem &AMapConfigItem, const QString &AKeyValue,
                        const TOrviImportMapConfigItem *&ASubMapConfigItem) const;
    // The name a mapped member has in the input.
    virtual QString KeyOf(const TOrviPropMapItem &APropMapItem) const = 0;
    // The name written for a mapped member.
    virtual QString GetDestValue(const TOrviPropMapItem &APropMapItem) const = 0;

    plat::JsonPtr Convert(const plat::JsonPtr &AFormValueJson, const TOrviImportMapConfigItem &AMapConfigItem) const;
};

// Keys are the template's captions; the name written is DestProp, or the
// caption when DestProp is empty.
class TSaveFormFileConverter : public TFormFileConverter
{
public:
    QString KeyOf(const TOrviPropMapItem &APropMapItem) const override;
    QString GetDestValue(const TOrviPropMapItem &APropMapItem) const override;
};

// Keys are the file's names; the name written is the caption.
class TLoadFormFileConverter : public TFormFileConverter
{
public:
    QString KeyOf(const TOrviPropMapItem &APropMapItem) const override;
    QString GetDestValue(const TOrviPropMapItem &APropMapItem) const override;
};

class TOrviFormFileValueConvert
{
public:
    TOrviFormFileValueConvert() = delete;

    // A new converted object (the save direction when IsSaveFileConver);
    // AFormValueJson itself when it is none.
    static plat::JsonPtr Convert(const plat::JsonPtr &AFormValueJson, const TOrviImportMapConfigItem &AFormat,
                                 bool IsSaveFileConver);
};
