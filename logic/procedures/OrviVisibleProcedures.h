#pragma once
// The kinds that show and hide fields of the open form:
//
//   "detailFieldVisible"        {"field": the field's path, "visible"}: the
//                               detail table's column of the field
//   "setMasterTableColVisible"  {"fieldName", "fieldCaption", "visible"}: the
//   "setMasterTableRowVisible"  column, or the row, of a master field's cell
//   "positionVisible"           {"field", "includeUpRowCount",
//                               "includeDownRowCount", "isColPosition",
//                               "visible"}: kept for the designer; running it
//                               raises that it is not implemented
//
// "visible" is a Boolean expression.

#include "OrviBindTableProcedure.h"

class TOrviDetailFieldVisibleProcedure
    : public TOrviProcedureKind<TOrviDetailFieldVisibleProcedure, TOrviBindFieldProcedure>
{
public:
    QString VisibleExpression;

    QString ClassName() const override { return QStringLiteral("TOrviDetailFieldVisibleProcedure"); }
    QString GetName() const override { return QStringLiteral("detailFieldVisible"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviSetMasterTablePosVisibleProcedure : public TOrviBindMasterTableFieldProcedure
{
public:
    QString VisibleExpression;

    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    // Without a field raises "基本数据项<caption>未找到，无法隐藏"; a view
    // without field positions is left alone.
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
    // The whole row, else the column.
    virtual bool IsRow() const = 0;
};

class TOrviSetMasterTableColVisibleProcedure
    : public TOrviProcedureKind<TOrviSetMasterTableColVisibleProcedure, TOrviSetMasterTablePosVisibleProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviSetMasterTableColVisibleProcedure"); }
    QString GetName() const override { return QStringLiteral("setMasterTableColVisible"); }
    bool IsRow() const override { return false; }
};

class TOrviSetMasterTableRowVisibleProcedure
    : public TOrviProcedureKind<TOrviSetMasterTableRowVisibleProcedure, TOrviSetMasterTablePosVisibleProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviSetMasterTableRowVisibleProcedure"); }
    QString GetName() const override { return QStringLiteral("setMasterTableRowVisible"); }
    bool IsRow() const override { return true; }
};

class TOrviPositionVisibleProcedure
    : public TOrviProcedureKind<TOrviPositionVisibleProcedure, TOrviBindFieldProcedure>
{
public:
    int IncludeUpRowCount = 0;
    int IncludeDownRowCount = 0;
    bool IsColPosition = false;
    QString VisibleExpression;

    QString ClassName() const override { return QStringLiteral("TOrviPositionVisibleProcedure"); }
    QString GetName() const override { return QStringLiteral("positionVisible"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
