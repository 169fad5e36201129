#pragma once
// Snapshots of what a table or field change takes along elsewhere in the
// template, restored when the change is undone.

#include "JsonNode.h"

#include <QtCore/QHash>

class TOrviFieldMap;
class TOrviTableMap;
class TOrviUserTemplate;

// The template's form list configuration, business formula, client formula
// and privilege list.
class TOrviTempateExtentInfoHolder
{
public:
    void ReadTemplateInfo(const TOrviUserTemplate &ATemplateInfo);
    // Privileges first, so that the list configuration finds them.
    void WriteTemplateInfo(TOrviUserTemplate &ATemplateInfo) const;
    plat::JsonPtr ToJson() const;

private:
    plat::JsonPtr FFormListJO;
    plat::JsonPtr FBizformluaJo;
    plat::JsonPtr FClientFormulaJo;
    plat::JsonPtr FPrivilegeManagerJo;
};

// The roles a field plays in its table (form code, tree key, tree parent key,
// tree column), the table's sort items when they use it, and the custom
// fills of the table's other list-select fields that fill it.
class TOrviTableExtentInfoHolder
{
public:
    void ReadTableExtentInfo(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField);
    void WriteTableExtentInfo(TOrviTableMap &ATableMap) const;
    plat::JsonPtr ToJson() const;

private:
    void ReadRoles(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField);
    void ReadCustomFills(const TOrviTableMap &ATableMap, const TOrviFieldMap &AField);
    void WriteRoles(TOrviTableMap &ATableMap) const;

    bool FIsFormCodeField = false;
    bool FIsTreeKeyField = false;
    bool FIsParentKeyField = false;
    bool FIsTreeColumnField = false;
    QString FFormCodeFieldCaption;
    QString FTreeKeyFieldCaption;
    QString FTreeParentKeyFieldCaption;
    QString FTreeColumnFieldCaption;
    plat::JsonPtr FSortManagerJo;
    // Field caption to custom fill, in no particular order: each is read
    // back into its own field.
    QHash<QString, plat::JsonPtr> FFieldCustomFillList;
};
