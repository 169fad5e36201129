#pragma once
// A query statistics ("statics"): a server-side list query (the list-select
// definition's fields with their aggregates, parameters, joined tables and
// filter) with everything its page needs: the result list's table map,
// paging, row styles, colour markers, pivot views, toolbar, privileges and
// client logic, stored as one JSON document. Reading takes every key in a
// fixed order; an error ends the reading there, keeps what was read and
// logs one warning naming the key.

#include "OrviListDataSpecDefine.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TGxCustomGrid;
class TOrviConditionRowStyleManager;
class TOrviPageInfoConfig;
class TOrviPivotTableConfigManager;
class TOrviStatTempCustomMarkerConfig;
class TOrviTeamWork;
class TOrviTemplatePrivilegeList;

enum TOrviQueryStatViewStyle : std::uint8_t { qssDataList, qssPivotTable };

class TOrviQueryStatTemplate : public TOrviListSelectDefine
{
public:
    TOrviQueryStatTemplate();
    ~TOrviQueryStatTemplate() override;

    QString LockCondition;
    bool AllowManualLock = true;
    QString ToolBarName;
    int ShortcutIndex = -1;
    bool IsOnlyDeveloperVisible = false;
    bool IsDefault = false;
    bool IsSupportMultiDevice = false;
    TOrviQueryStatViewStyle DefaultView = qssDataList;

    TOrviConditionRowStyleManager &RowStyleSetManager() const { return *FRowStyleSetManager; }
    TOrviStatTempCustomMarkerConfig &CustomMarkerConfig() const { return *FCustomMarkerConfig; }
    TOrviTemplatePrivilegeList &PrivilegeManager() const { return *FPrivilegeManager; }
    TOrviTeamWork &Teamwork() const { return *FTeamwork; }
    TOrviPageInfoConfig &PageInfoConfig() const { return *FPageInfoConfig; }
    TOrviPivotTableConfigManager &PivotTableConfigManager() const { return *FPivotTableConfigManager; }

    QString GetTemplateType() const override { return QStringLiteral("statics"); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AFormJson) override;
    // Why the last reading stopped early; empty when it read every key.
    const QString &ReadError() const { return FReadError; }

    // The result list's table map over the style grid's data area: its first
    // non-fixed column and row to its last column and the row below; each
    // field map takes its column's visibility and number format.
    void BuildTableMap(TGxCustomGrid &ATempStyleGrid);

protected:
    QString ClassName() const override { return QStringLiteral("TOrviQueryStatTemplate"); }
    QString GetDefaultTableCaption() const override { return QStringLiteral("QueryState"); }

private:
    void SaveOwnKeys(const plat::JsonPtr &AJson) const;
    void SaveParts(const plat::JsonPtr &AJson) const;
    void ReadHeaderKeys(const plat::JsonPtr &AJson);
    void ReadListKeys(const plat::JsonPtr &AJson);
    void ReadClientFormula(const plat::JsonPtr &AJson);

    std::unique_ptr<TOrviConditionRowStyleManager> FRowStyleSetManager;
    std::unique_ptr<TOrviStatTempCustomMarkerConfig> FCustomMarkerConfig;
    std::unique_ptr<TOrviTemplatePrivilegeList> FPrivilegeManager;
    std::unique_ptr<TOrviTeamWork> FTeamwork;
    std::unique_ptr<TOrviPageInfoConfig> FPageInfoConfig;
    std::unique_ptr<TOrviPivotTableConfigManager> FPivotTableConfigManager;
    QString FReadError;
};
