#pragma once
// The evaluated values of named parameters, as sent to the server in query
// bodies or appended to an address: [{"param", "value"}] in name order.
// Unlike the key/value manager it is built on, a null value keeps the
// parameter, so the server sees it with a null value.

#include "OrviKeyValueManager.h"

class TOrviParamValueList : public TOrviKeyValueManager
{
public:
    // "?name=value&..." with names and values encoded; empty without parameters.
    QString GetParamUrl() const;
    // Asking for a name that is not there adds it without a value.
    plat::TJsonKind GetParamValueType(const QString &AName);
    plat::JsonPtr SaveToJson() const;
    // Raises "ParamValueList.ReadFromJson not implement".
    void ReadFromJson(const plat::JsonPtr &AParamValueList);

    void SetValue(const QString &AName, const TGxFormulaValue &AValue, bool &ASame) override;
    using TOrviKeyValueManager::SetValue;
};
