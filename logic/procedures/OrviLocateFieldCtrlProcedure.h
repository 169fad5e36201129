#pragma once
// "location": puts the cursor on a field of the open form.
//
//     {..., "location": the field's path,
//      "multiRecordOption": {"type": "NO" or "Match", "locationExpression"},
//      "notSetFocus", "topRowOffset"}
//
// In a table of several records "NO" picks the record by the number the
// expression gives (from 0, kept inside the table), "Match" the first
// record for which it holds; without an expression, and in a single-record
// table, the first record. "multiRecordOption" is written only for a field
// of such a table, "topRowOffset" only when it was given.

#include "OrviBindTableProcedure.h"

#include <cstdint>
#include <optional>

enum TOrviMultiRecordLocationType : std::uint8_t { mrlNO, mrlMatch };

class TOrviLocationTypeConverter
{
public:
    TOrviLocationTypeConverter() = delete;
    static QString ToStr(TOrviMultiRecordLocationType AType);
    // "Match" in any case; any other text "NO".
    static TOrviMultiRecordLocationType ToType(const QString &AText);
};

class TOrviLocateFieldCtrlProcedure
    : public TOrviProcedureKind<TOrviLocateFieldCtrlProcedure, TOrviBindFieldProcedure>
{
public:
    TOrviMultiRecordLocationType MultiRecordLocationType = mrlNO;
    QString RecordLocationExpression;
    bool NotSetFocus = false;
    std::optional<int> TopRowOffset;

    QString ClassName() const override { return QStringLiteral("TOrviLocateFieldCtrlProcedure"); }
    QString GetName() const override { return QStringLiteral("location"); }
    TOrviScopes Scopes() const override { return ScopesOf({lsForm}); }
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &AProcedureJson) override;
    TspRef<IOrviProcedureExecutor> CreateExecuter() override;
};
