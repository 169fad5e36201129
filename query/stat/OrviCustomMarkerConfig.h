#pragma once
// What a template says of its colour markers, under "customMarkerConfig":
// whether the page offers them ("enable") and which fields key a record
// ("tableMarkerConfig": null without key fields, else {"table": "",
// "keyFieldList": [captions]}). The colours themselves are the user's own
// and live in the habit file (OrviGridMarkerController.h). Key fields are
// borrowed from the template and forgotten when the template deletes them.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviFieldMapExpression;
class TOrviField;
class TOrviFieldObserver;

class TOrviCustomMarkerConfig
{
public:
    virtual ~TOrviCustomMarkerConfig() = default;

    bool Enable = false;

    // Enable becomes false first; an absent object changes nothing else.
    void ReadFromJson(const plat::JsonPtr &AJson);
    plat::JsonPtr SaveJson() const;
    virtual void Clear() {}

protected:
    virtual void SaveKeyFieldJson(const plat::JsonPtr &AJson) const { (void)AJson; }
    virtual void ReadKeyFieldJson(const plat::JsonPtr &AJson) { (void)AJson; }
};

// The key fields of one table, in order.
class TOrviTableMarkerConfig : public TOrviList<TOrviField>
{
public:
    TOrviTableMarkerConfig();
    ~TOrviTableMarkerConfig() override;

    // Also watches the field for deletion.
    int Add(TOrviField *AField) override;
    // Exact caption comparison.
    bool Contains(const QString &AFieldCaption) const;
    virtual QString GetTable() const { return {}; }
    plat::JsonPtr SaveJson() const;

private:
    std::unique_ptr<TOrviFieldObserver> FFieldObserver;
};

class TOrviStatTempTableMarkerConfig : public TOrviTableMarkerConfig
{
};

// The query statistics' configuration: key captions resolve through the
// template's field finder; captions that name no field are skipped.
class TOrviStatTempCustomMarkerConfig : public TOrviCustomMarkerConfig
{
public:
    explicit TOrviStatTempCustomMarkerConfig(const IOrviFieldMapExpression *AFieldFinder);
    ~TOrviStatTempCustomMarkerConfig() override;

    TOrviStatTempTableMarkerConfig &KeyFieldConfig() const { return *FKeyFieldConfig; }
    void Clear() override { FKeyFieldConfig->Clear(); }

protected:
    void SaveKeyFieldJson(const plat::JsonPtr &AJson) const override;
    void ReadKeyFieldJson(const plat::JsonPtr &AJson) override;

private:
    const IOrviFieldMapExpression *FFieldFinder;
    std::unique_ptr<TOrviStatTempTableMarkerConfig> FKeyFieldConfig;
};
