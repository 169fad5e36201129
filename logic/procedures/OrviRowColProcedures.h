#pragma once
// The kinds that insert, delete, filter, break, size and merge the rows and
// columns of a sheet form's tables. The grid work is the view's, through the
// function interfaces of OrviBizTableFuncs.h; a view without the interface
// a kind needs makes the kind raise.
//
// "insertRow", "insertCol", "deleteSelectRow" and "deleteSelectCol" act on
// the table that has the focus; with none they do nothing but log a warning.
// The others are bound to a table ("tableName"). "autoRowHeight" and
// "horzMergeCells" keep their rows under "tagertRow" and the merged columns
// under "mergeColmuns", the spellings stored in templates.

#include "OrviBindTableProcedure.h"

#include <cstdint>

class TOrviInsertRowProcedure : public TOrviProcedureKind<TOrviInsertRowProcedure, TOrviNoParamProcedure>
{
public:
    bool IsUpInsert = false;
    int InsertCount = 1;

    QString ClassName() const override { return QStringLiteral("TOrviInsertRowProcedure"); }
    QString GetName() const override { return QStringLiteral("insertRow"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviInsertColProcedure : public TOrviProcedureKind<TOrviInsertColProcedure, TOrviNoParamProcedure>
{
public:
    bool IsLeftInsert = false;
    int InsertCount = 1;

    QString ClassName() const override { return QStringLiteral("TOrviInsertColProcedure"); }
    QString GetName() const override { return QStringLiteral("insertCol"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviDeleteSelectRowProcedure
    : public TOrviProcedureKind<TOrviDeleteSelectRowProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviDeleteSelectRowProcedure"); }
    QString GetName() const override { return QStringLiteral("deleteSelectRow"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviDeleteSelectColProcedure
    : public TOrviProcedureKind<TOrviDeleteSelectColProcedure, TOrviNoParamProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviDeleteSelectColProcedure"); }
    QString GetName() const override { return QStringLiteral("deleteSelectCol"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// "matchType": "currentRow", "all", "byCondition", "emptyRow" (any other
// text reads as the first); "condition" only with byCondition.
enum TOrviDeleteType : std::uint8_t { dtCurrentRow, dtAll, dtByCondition, dtEmptyRow };

class TOrviDeleteRowProcedure : public TOrviProcedureKind<TOrviDeleteRowProcedure, TOrviBindTableProcedure>
{
public:
    TOrviDeleteType DeleteType = dtCurrentRow;
    QString Condition;

    QString ClassName() const override { return QStringLiteral("TOrviDeleteRowProcedure"); }
    QString GetName() const override { return QStringLiteral("deleteRow"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviShowFilterRowProcedure
    : public TOrviProcedureKind<TOrviShowFilterRowProcedure, TOrviBindTableProcedure>
{
public:
    // "visible": a boolean expression.
    QString VisibleExpression;

    QString ClassName() const override { return QStringLiteral("TOrviShowFilterRowProcedure"); }
    QString GetName() const override { return QStringLiteral("showFilterRow"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// "matchType": "currentRow", "all", "rowNo" (any other text reads as the
// first); "rowNo", an integer expression, only with rowNo.
enum TOrviMatchType : std::uint8_t { mtCurrentRow, mtAll, mtRowNO };

class TOrviSetRowPagebreakProcedure
    : public TOrviProcedureKind<TOrviSetRowPagebreakProcedure, TOrviClientProcedure>
{
public:
    TOrviMatchType MatchType = mtCurrentRow;
    QString RowNOExpression;
    // "pageBreak"; on when the key is absent.
    bool PageBreak = true;

    QString ClassName() const override { return QStringLiteral("TOrviSetRowPagebreakProcedure"); }
    QString GetName() const override { return QStringLiteral("setRowPagebreak"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

// "tagertRow": {"matchType": "currentRow", "all" or "byCondition",
// "condition" (only with byCondition)}; without it the current row.
enum TOrviRowMatchType : std::uint8_t { rmtCurrentRow, rmtAll, rmtByCondition };

struct TOrviTargetRow
{
    TOrviRowMatchType MatchType = rmtCurrentRow;
    QString Condition;

    void ReadFromJson(const plat::JsonPtr &AProcedureJson);
    void SaveToJson(const plat::JsonPtr &AProcedureJson) const;
};

class TOrviAutoRowHeightProcedure
    : public TOrviProcedureKind<TOrviAutoRowHeightProcedure, TOrviBindTableProcedure>
{
public:
    TOrviTargetRow TargetRow;

    QString ClassName() const override { return QStringLiteral("TOrviAutoRowHeightProcedure"); }
    QString GetName() const override { return QStringLiteral("autoRowHeight"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviHorzMergeCellsProcedure
    : public TOrviProcedureKind<TOrviHorzMergeCellsProcedure, TOrviBindTableProcedure>
{
public:
    TOrviTargetRow TargetRow;
    // "mergeColmuns": {"col", "span"}, integer expressions; both empty without it.
    QString ColIndexExpression;
    QString ColMergeSpanExpression;
    // "isTriggerValueChanged".
    bool IsTriggerValueChanged = false;

    QString ClassName() const override { return QStringLiteral("TOrviHorzMergeCellsProcedure"); }
    QString GetName() const override { return QStringLiteral("horzMergeCells"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};

class TOrviMergeSameValueProcedure
    : public TOrviProcedureKind<TOrviMergeSameValueProcedure, TOrviBindTableProcedure>
{
public:
    QString ClassName() const override { return QStringLiteral("TOrviMergeSameValueProcedure"); }
    QString GetName() const override { return QStringLiteral("mergeifsamevalue"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
