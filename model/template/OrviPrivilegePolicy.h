#pragma once
// What a user category sees through a template privilege: which records (a
// built-in owner filter or a query over a join-on data source with a filter
// expression) and which fields. The client stores and edits policies; the
// server applies them.
// JSON: {"orviId", "userCategory": {"orviId", "name"}, "dataFilter": a
// system word, "" or {"type": "joinOnQuery", "srcTableList", "filter"},
// "fieldFilter": [field expressions]}.

#include "JsonNode.h"
#include "OrviJoinOnDataSrcDefine.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviFieldMapExpression;
class TOrviField;

// The items are the fields of the field filter, borrowed from the template.
class TOrviPrivilegePolicy : public TOrviList<TOrviField>
{
public:
    // The resolver is borrowed and may be null (fields are then not read).
    explicit TOrviPrivilegePolicy(const IOrviFieldMapExpression *AFieldMapFinderIntf);
    ~TOrviPrivilegePolicy() override;

    QString DataFilter;
    QString UserCategory;
    QString UserCategoryID;
    const QString &ID() const { return FID; }
    TOrviJoinOnDataSrcDefine &DataSrcConfig() { return FDataSrcConfig; }
    const TOrviJoinOnDataSrcDefine &DataSrcConfig() const { return FDataSrcConfig; }

    void ReadFromJson(const plat::JsonPtr &APrivilegePolicyJo);
    plat::JsonPtr SaveToJson() const;
    void Assign(const TOrviPrivilegePolicy &ASrc);
    std::unique_ptr<TOrviPrivilegePolicy> Clone() const;
    QString GetFieldExpress(int AIndex) const;

private:
    const IOrviFieldMapExpression *FFieldMapFinderIntf;
    QString FID;
    TOrviJoinOnDataSrcDefine FDataSrcConfig;
};

class TOrviPrivilegePolicyManager : public TOrviList<TOrviPrivilegePolicy>
{
public:
    explicit TOrviPrivilegePolicyManager(const IOrviFieldMapExpression *AFieldMapFinderIntf)
        : FFieldMapFinderIntf(AFieldMapFinderIntf)
    {
    }

    TOrviPrivilegePolicy *AddPolicy(const QString &AUserCategoryID, const QString &AUserCategoryName);
    // False, changing nothing, unless both are in the list.
    bool ExchangeItem(const TOrviPrivilegePolicy *APolicy1, const TOrviPrivilegePolicy *APolicy2);
    void Assign(const TOrviPrivilegePolicyManager &ASrc);
    std::unique_ptr<TOrviPrivilegePolicyManager> Clone() const;
    void ReadFromJson(const plat::JsonPtr &APrivilegePolicysJo);
    plat::JsonPtr SaveToJson() const;

private:
    const IOrviFieldMapExpression *FFieldMapFinderIntf;
};
