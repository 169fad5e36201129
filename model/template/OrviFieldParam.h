#pragma once
// Parameters that data interfaces declare: typed fields with a caption, a default
// value, a must-fill flag and an optional data interface supplying their choices.
// JSON: [{"name", "caption", "type", "mustFill", "defValue", "dataSpec"
// (only when bound)}].

#include "JsonNode.h"
#include "OrviFieldControlConfig.h"
#include "OrviList.h"
#include "OrviPropDefine.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class TOrviFieldParam : public TOrviField
{
public:
    TOrviDataSpecMap &DataSpecMap() { return FDataSpecMap; }
    const TOrviDataSpecMap &DataSpecMap() const { return FDataSpecMap; }
    QString DefValue;
    bool MustFill = false;
    // The caption unless it is blank, else the name.
    QString DisplayName() const;

private:
    TOrviDataSpecMap FDataSpecMap;
};

class TOrviFieldParamManager : public TOrviList<TOrviFieldParam>
{
public:
    void ReadFromJson(const plat::JsonPtr &AParamListJo);
    plat::JsonPtr SaveToJson() const;
    // The names and their parameters; empty names are skipped.
    void GetParamNameList(QStringList &AStrings, std::vector<TOrviFieldParam *> &AObjects) const;
    // Exact comparison.
    bool ContainsCaption(const QString &ACaption) const;
    // "(a,b)"; empty names keep their place; empty text without parameters.
    QString ToParamSuffix() const;
};

class TOrviEventParamDefineList : public TOrviList<TOrviField>
{
public:
    bool IsEmpty() const { return Count() == 0; }
};
