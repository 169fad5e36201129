#pragma once
// The base of every code block, business and client alike: a named,
// captioned step that can be switched off. Blocks are components made
// without owner; their lists own them.
//
//     {"codeTemplateType", "caption", "disable"}
//
// "name" is read when present (otherwise the caption is the name) but never
// written.

#include "JsonNode.h"
#include "OrviComponent.h"

#include <QtCore/QString>

class TOrviCodeBlock : public TOrviComponent
{
public:
    bool Enabled = true;
    QString Caption;

    QString CodeTemplateType() const { return GetCodeTemplateType(); }
    virtual QString GetCodeTemplateType() const = 0;
    // Writes the base keys into AJson.
    virtual void WriteCodeBlockKeys(const plat::JsonPtr &AJson) const;
    virtual plat::JsonPtr SaveToJson() const;
    // Reads the base keys; nothing without an object.
    virtual void ReadFromJson(const plat::JsonPtr &ACodeBlockJo);
    void ReadFromJsonStr(const QString &ACodeBlockJoStr);
};
