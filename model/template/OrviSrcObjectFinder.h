#pragma once
// The data a case of a business code block reads before its function runs:
// a tree of sources, each bound to a variable name that the case's
// expressions use. A source is a table (a data table of some template, with
// a filter expression) or a template function (a data interface called with
// parameter bindings); a child source reads in the context of its parent.
//
//     [{<kind's own keys>, "type", "varName", "isChildSource",
//       "subSrcObjectList": [...], "filter" (tables only)}]
//
// A table's own key is "srcObject"; a template function's are those of its
// data source ("templateId", "templateName", "functionName",
// "functionCaption", "functionType", "functionSysName",
// "paramBindList"). Older documents marked a template function with
// "srcObjectType": "dataspec" and "srcObject": "<type digit>|<interface name>".

#include "JsonNode.h"
#include "OrviList.h"
#include "OrviQueryFuncDataSrc.h"

#include <QtCore/QString>

#include <memory>

// A data interface reference that keeps its kind in itself.
class TOrviInnerQueryFuncDataSrc : public TOrviQueryFuncDataSrc
{
public:
    TOrviDataSpecType DataSpecType = lrtSystemVariant;

    TOrviDataSpecType GetDataSpecType() const override { return DataSpecType; }
    // The kind only from another inner data source.
    void Assign(const TOrviDataSrcDefine *ASrc) override;
    std::unique_ptr<TOrviDataSrcDefine> Clone() const override;
    // Writes "type" and this data source's keys into AJson.
    void SaveInto(const plat::JsonPtr &AJson) const;
};

class TOrviSrcObjectFinder : public TOrviList<TOrviSrcObjectFinder>
{
public:
    QString VarName;
    bool IsChildSrc = false;

    // The kind word.
    virtual QString GetSrcObjType() const { return {}; }
    QString SrcObjType() const { return GetSrcObjType(); }
    // Reads the kind's own keys from a present object.
    virtual void ReadSrcObject(const plat::JsonPtr &AJo) = 0;
    // Writes the kind's own keys into AJo.
    virtual void GetSrcObject(const plat::JsonPtr &AJo) const = 0;
    virtual plat::JsonPtr SaveToJson() const;
    // "varName" and "isChildSource" only when present.
    virtual void ReadFromJson(const plat::JsonPtr &ASrcObjectFinderJo);
    // Renames in the sub-sources.
    virtual void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

    // Clears, then one source per element, of the kind the element names.
    void ReadSubSources(const plat::JsonPtr &ASrcObjectListJo);
    plat::JsonPtr SaveSubSources() const;
};

class TOrviTableSrcObjectFinder : public TOrviSrcObjectFinder
{
public:
    // A table name or template path.
    QString SrcObject;
    // The query condition, an expression.
    QString FilterStr;

    QString GetSrcObjType() const override { return QStringLiteral("table"); }
    void ReadSrcObject(const plat::JsonPtr &AJo) override;
    void GetSrcObject(const plat::JsonPtr &AJo) const override;
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ASrcObjectFinderJo) override;
    // The table path's first segment spelt like the old name, ignoring
    // case, and names in the filter.
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;
};

class TOrviQueryFuncDataSrcObjFinder : public TOrviSrcObjectFinder
{
public:
    TOrviDataSpecType DataSpecType() const { return FDataSrc.DataSpecType; }
    void SetDataSpecType(TOrviDataSpecType AValue) { FDataSrc.DataSpecType = AValue; }
    QString DataSpecName() const { return FDataSrc.DataSpecName; }
    void SetDataSpecName(const QString &AValue) { FDataSrc.DataSpecName = AValue; }
    QString DataSpecCaption() const { return FDataSrc.DataSpecCaption; }
    void SetDataSpecCaption(const QString &AValue) { FDataSrc.DataSpecCaption = AValue; }
    QString TemplateID() const { return FDataSrc.TemplateID(); }
    void SetTemplateID(const QString &AValue) { FDataSrc.SetTemplateID(AValue); }
    QString TemplateName() const { return FDataSrc.TemplateName; }
    void SetTemplateName(const QString &AValue) { FDataSrc.TemplateName = AValue; }
    TOrviParamBindManager &ParamBindManager() { return FDataSrc.ParamBindManager(); }
    const TOrviParamBindManager &ParamBindManager() const { return FDataSrc.ParamBindManager(); }

    QString GetSrcObjType() const override { return TOrviQueryFuncDataSrc::SrcTypeWord(); }
    // The older form (with "srcObjectType") or the data source's own keys;
    // a "functionType" of 0 to 4 gives the kind.
    void ReadSrcObject(const plat::JsonPtr &AJo) override;
    void GetSrcObject(const plat::JsonPtr &AJo) const override;
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName) override;

private:
    void ReadOlderSrcObject(const plat::TJsonNode &AJo);

    TOrviInnerQueryFuncDataSrc FDataSrc;
};

// The invisible root of a case's tree; it is never read or written itself.
class TOrviSrcObjectFinderRoot : public TOrviSrcObjectFinder
{
public:
    // Raises "SrcObjectFinderRoot.ReadSrcObject不应该被调用，请联系开发人员检查!".
    void ReadSrcObject(const plat::JsonPtr &AJo) override;
    // Raises "SrcObjectFinderRoot.GetSrcObject不应该被调用，请联系开发人员检查!".
    void GetSrcObject(const plat::JsonPtr &AJo) const override;
};

class TOrviDataSrcManager
{
public:
    TOrviSrcObjectFinderRoot &VirtualRoot() { return FVirtualRoot; }
    const TOrviSrcObjectFinderRoot &VirtualRoot() const { return FVirtualRoot; }
    // Top-level sources.
    int Count() const { return FVirtualRoot.Count(); }

    void Clear() { FVirtualRoot.Clear(); }
    void ReadFromJson(const plat::JsonPtr &ASrcFinderManagerJO);
    // Text that does not parse reads as no sources.
    void ReadFromJsonStr(const QString &ASrcFinderManagerJoStr);
    plat::JsonPtr SaveToJson() const;
    // Through the source manager's JSON.
    void Assign(const TOrviDataSrcManager &ASrcObjectFinderManager);
    void ReplaceObjName(const QString &AOldObjName, const QString &ANewObjName);

private:
    TOrviSrcObjectFinderRoot FVirtualRoot;
};
