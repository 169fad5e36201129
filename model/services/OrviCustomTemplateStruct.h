#pragma once
// What the data sources of a template's fields refer to, answered the same
// way for newer and older templates: a newer template's data sources record
// the interface's kind and flags themselves; an older one (class information
// version 0) did not store them, so the data-interface catalogue answers, loaded
// through the run manager on first need. Newer templates never ask for
// the catalogue. Nothing here is owned.

#include "OrviQueryFuncDataSrc.h"
#include "OrviTreeSelectOperateInfo.h"

#include <QtCore/QString>

class TOrviDataSpecCatalogManager;
class TOrviFieldSpecMap;
class TOrviObjectField;
class TOrviRunSpecManager;
class TOrviTableMap;
class TOrviTableMapManager;
class TOrviUserTemplate;

class TOrviCustomTemplateStruct
{
public:
    virtual ~TOrviCustomTemplateStruct() = default;

    void InitRunSpecManager(TOrviRunSpecManager *AManager) { FRunSpecManager = AManager; }
    virtual void InitTemplate(TOrviUserTemplate *ATemplate);
    TOrviUserTemplate *Template() const { return FTemplate; }

    void GetName(QString &AName) const;
    TOrviTableMapManager *GetTableMaps() const;
    TOrviObjectField *FindObjectField(const QString &ABizClassName) const;
    bool IsSysTable(const TOrviTableMap *ATable) const;

    // Older templates only: the data source takes the catalogue's kind.
    bool FixedFieldSpecMapDataSrc(TOrviFieldSpecMap &ASpecMap);
    TOrviDataSpecType GetDataSrcFuncType(const TOrviFieldSpecMap &ASpecMap);
    TOrviDataSpecType GetDataSrcFuncType(const TOrviQueryFuncDataSrc *ADataSrc);
    TOrviInputMode GetInputMode(const TOrviQueryFuncDataSrc &ADataSrc);
    bool GetIsAllowInput(const TOrviQueryFuncDataSrc &ADataSrc);
    bool GetIsOnlySelectLeafNode(const TOrviTreeQueryDataSrc &ADataSrc);
    // A newer template's data source that is no auto number raises
    // "在检查自动编号是否在创建时保存出错，请联系开发人员检查！".
    bool IsAutoCodeCreateOnSave(const TOrviQueryFuncDataSrc &ADataSrc);
    // Raises EOrviNullParamException before one is given.
    TOrviRunSpecManager &RunSpecManager() const;

protected:
    virtual void AfterInitTemplate() {}
    bool IsOlderTemplate() const;
    // The run manager's catalogue, loaded when it has none.
    TOrviDataSpecCatalogManager &EnsureCatalog();

private:
    TOrviUserTemplate *FTemplate = nullptr;
    TOrviDataSpecCatalogManager *FDataSpecCatalogList = nullptr;
    TOrviRunSpecManager *FRunSpecManager = nullptr;
};

// The run-time kind: converts an older template's data sources of
// unrecorded kind when the template is set.
class TOrviFormCustomTemplateStruct : public TOrviCustomTemplateStruct
{
public:
    void GetAutoCodeSpecResult(const QString &ATemplateId, const QString &ASpecName, QString &ACode,
                               const QString &AQueryParams);
    void GetAutoCodeSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, const QString &AQueryParams, QString &ACode);
    // An interface captioned "UUID" (any case) gives a fresh upper-case GUID text
    // without asking the server.
    void GetSysVarSpecResult(const TOrviQueryFuncDataSrc &ADataSrc, QString &AValue);
    TOrviTreeSelectOperateInfo GetTreeOpearteInfo(const TOrviTreeQueryDataSrc &ADataSrc) const;

protected:
    // Each failing field asks whether to go on: No keeps it as it is, Yes
    // raises "表[<table>]的数据项[<field>]的填写规范未能找到, 请联系设计人员检查".
    void AfterInitTemplate() override;

private:
    bool ConvertMissTypeDataSrc(TOrviFieldSpecMap &ASpecMap);
};

// The designer's kind.
class TOrviDesignCustomTemplateStruct : public TOrviCustomTemplateStruct
{
public:
    bool IsUUIDSysVar(const TOrviSystemVarDataSrc &ADataSrc);
    void UpdateClassInfoName(const QString &AName);
    void UpdateClassInfoVersion(int AVersion);
};
