#pragma once
// "assignValue": takes the rows of a data source and writes values computed
// from them into the records of one table of the open form, as its fill
// configuration says (OrviAssignValueExecutor.h runs it).
//
//     {"caption", "name", "concurrent": <fetch the rows on a worker>,
//      "srcObject": <the data source, only when set>,
//      "fillConfig": <the fill configuration; "destTable" names the table
//                     by caption>}
//
// Older procedures carry "type": they are list queries of the data spec
// "orviId" of the global template, with "paramBindList" and, in
// "fillConfig", "isMultiSelect", "isShowDialog" and "isComposeMultiRecAsOne";
// they are written back in the current form. A "destTable" the template
// lacks leaves the fill configuration empty.

#include "OrviClientProcedure.h"

#include <memory>

class TOrviCustomFillManager;
class TOrviDataSrcDefine;

// What the configuration views ask of a procedure with a data source.
class IOrviDataSrcDefineConfig
{
public:
    virtual ~IOrviDataSrcDefineConfig() = default;
    // None when unset.
    virtual TOrviDataSrcDefine *GetDataSrc() const = 0;
    // Takes ownership; the previous source is freed.
    virtual void SetDataSrc(std::unique_ptr<TOrviDataSrcDefine> AValue) = 0;
    // Stores a clone of ADataSrc, or none.
    virtual void AssignDataSrc(const TOrviDataSrcDefine *ADataSrc) = 0;
};

class TOrviAssignValueProcedure : public TOrviProcedureKind<TOrviAssignValueProcedure, TOrviClientProcedure>,
                                  public IOrviDataSrcDefineConfig
{
public:
    TOrviAssignValueProcedure();
    ~TOrviAssignValueProcedure() override;

    // "concurrent".
    bool IsConcurrent = false;

    QString ClassName() const override { return QStringLiteral("TOrviAssignValueProcedure"); }
    QString GetName() const override { return QStringLiteral("assignValue"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

    TOrviDataSrcDefine *DataSrc() const { return FDataSrc.get(); }
    TOrviDataSrcDefine *GetDataSrc() const override { return DataSrc(); }
    void SetDataSrc(std::unique_ptr<TOrviDataSrcDefine> AValue) override;
    void AssignDataSrc(const TOrviDataSrcDefine *ADataSrc) override;
    // Made on first use.
    TOrviCustomFillManager &CustomFillManager() const;
    // Frees the data source and empties the fill items.
    void Clear();

protected:
    // Fills as a field's binding says: its fill items and data source stay
    // the caller's, who keeps them while the procedure lives.
    TOrviAssignValueProcedure(TOrviCustomFillManager &AFillManager, TOrviDataSrcDefine *ADataSrc);

private:
    void ReadOldListQuery(const plat::JsonPtr &AProcedureJson);
    void ReadFillConfig(const plat::JsonPtr &AFillConfigJson);

    mutable std::unique_ptr<TOrviCustomFillManager> FCustomFillManager;
    std::unique_ptr<TOrviDataSrcDefine> FDataSrc;
    // Set when both above are borrowed: they are let go, not freed, on destruction.
    bool FIsBorrowed = false;
};
