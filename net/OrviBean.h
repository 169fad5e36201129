#pragma once
// The base of the client's JSON value objects ("beans").

#include <JsonNode.h>

#include <QtCore/QString>

class TOrviItemBean
{
public:
    virtual ~TOrviItemBean() = default;

    virtual void ReadFromJson(const plat::JsonPtr &ABeanJo) { (void)ABeanJo; }
    // An empty object in the base.
    virtual plat::JsonPtr SaveToJson() const { return plat::TJsonNode::Object(); }

    // Text that is no JSON reaches ReadFromJson as no value.
    void ReadFromJsonStr(const QString &ABeanJson) { ReadFromJson(plat::TJsonNode::Parse(ABeanJson)); }
    QString SaveToJsonStr() const { return SaveToJson()->AsJson(); }
};
