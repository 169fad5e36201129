#pragma once
// The kinds that style the cells and rows of the open form through the
// view's IOrviBizTableStyleFunc:
//
//   "setDataCellStyle"     {"styleList": [{"field", "style"}]}: one cell per
//                          item, of the main record, of the event's record
//                          of that table, else of the table's selected record
//   "setDataRowStyle"      the rows of "target" by "matchType", one "style"
//   "setDataRowCellStyle"  the rows of "target" by "matchType", each
//                          configured cell its own style
//                          ("cellStyleConfig": [{"fieldName", "style"}])

#include "OrviBindTableProcedure.h"
#include "OrviFieldCellStyleConfig.h"

#include <memory>

class TOrviCellStyleDefine;

class TOrviSetDataCellStyleProcedure
    : public TOrviProcedureKind<TOrviSetDataCellStyleProcedure, TOrviClientProcedure>
{
public:
    TOrviFieldCellStyleList FieldCellStyleList;

    QString ClassName() const override { return QStringLiteral("TOrviSetDataCellStyleProcedure"); }
    QString GetName() const override { return QStringLiteral("setDataCellStyle"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviSetDataRowStyleProcedure
    : public TOrviProcedureKind<TOrviSetDataRowStyleProcedure, TOrviSetDataRowStyleBaseProcedure>
{
public:
    TOrviSetDataRowStyleProcedure();
    ~TOrviSetDataRowStyleProcedure() override;

    const TOrviCellStyleDefine &Style() const { return *FStyle; }
    TOrviCellStyleDefine &Style() { return *FStyle; }

    QString ClassName() const override { return QStringLiteral("TOrviSetDataRowStyleProcedure"); }
    QString GetName() const override { return QStringLiteral("setDataRowStyle"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;

private:
    std::unique_ptr<TOrviCellStyleDefine> FStyle;
};

class TOrviSetDataRowCellStyleProcedure
    : public TOrviProcedureKind<TOrviSetDataRowCellStyleProcedure, TOrviSetDataRowStyleBaseProcedure>
{
public:
    // Read only when the target table is bound.
    TOrviGridCellStyleConfig StyleConfig;

    QString ClassName() const override { return QStringLiteral("TOrviSetDataRowCellStyleProcedure"); }
    QString GetName() const override { return QStringLiteral("setDataRowCellStyle"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
