#pragma once
// Named values of a formula engine. Compiled formulas refer to a name by its
// position in the list (ttVariable), so positions matter: names stay in the
// order added, and a hash from the upper-case name to the position answers
// lookups.

#include "GxFormulaValue.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGxFormulaName
{
public:
    explicit TGxFormulaName(const QString &AName) : FName(AName) {}

    const QString &Name() const { return FName; }
    const TGxFormulaValue &Value() const { return FValue; }
    TGxFormulaValue &Value() { return FValue; }
    void SetValue(const TGxFormulaValue &AValue) { FValue = AValue; }
    std::int32_t ID() const { return FID; }
    bool IsConst() const { return FIsConst; }

    void SetNumberValue(long double AValue);
    void SetStringValue(const QString &AText);
    void SetBooleanValue(bool AValue);
    void SetObjectValue(TGxComObject *AObject);
    void SetDateValue(long double ASerial);
    void SetDateTimeValue(long double ASerial);

private:
    friend class TGxFormulaNameList;

    QString FName; // upper case
    TGxFormulaValue FValue;
    std::int32_t FID = 0;
    bool FIsConst = false; // false: the evaluator asks the host at every use
};

class TGxFormulaNameList
{
public:
    TGxFormulaNameList();
    ~TGxFormulaNameList();

    // Finds or creates the name, then sets its identifier and constant flag;
    // an existing name keeps its value.
    TGxFormulaName &Add(const QString &AName, std::int32_t AID, bool AIsConst);
    void SetNumberValue(const QString &AName, long double AValue);
    // An empty text stores fvNull.
    void SetStringValue(const QString &AName, const QString &AText);
    void SetBooleanValue(const QString &AName, bool AValue);
    void SetObjectValue(const QString &AName, TGxComObject *AObject);

    std::int32_t IndexOf(const QString &AName) const;
    bool Find(const QString &AName, std::int32_t &AIndex) const;
    std::int32_t Count() const { return std::int32_t(FItems.size()); }
    // Null for a position outside the list.
    TGxFormulaName *GetItem(std::int32_t AIndex) const;
    void Clear();
    void Delete(std::int32_t AIndex);
    void Remove(const TGxFormulaName *AName);

private:
    std::vector<std::unique_ptr<TGxFormulaName>> FItems;
    QHash<QString, std::int32_t> FHash;
};
