#pragma once
// Validation rules of a template field, applied to what a user enters in the
// field's cell: a comparison of the value (or of the text length) with one or
// two bounds, and a regular expression with a prompt. Stored under
// "validateDefine" as {"validateDefineList": [rules]}; a set holds at most
// one rule of each kind, the field-type rule first. Checkers are built from
// the rules on the first check after the rules last changed.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TGxValue;
class TOrviField;

enum TOrviValidateOperator : std::uint8_t {
    lvoIn,
    lvoNotIn,
    lvoEqual,
    lvoNotEqual,
    lvoGreater,
    lvoGreaterEqual,
    lvoLess,
    lvoLessEqual,
};

class TOrviCellValueChecker
{
public:
    virtual ~TOrviCellValueChecker() = default;
    // True when the cell passes; otherwise AErrorMsg says why.
    virtual bool CheckCellValue(const TGxValue &ACell, QString &AErrorMsg) = 0;
};

class TOrviInputValidateItem
{
public:
    virtual ~TOrviInputValidateItem() = default;

    int ID = 0;
    QString Name;
    QString DefineType;

    virtual void ReadFromJson(const plat::JsonPtr &AJson) = 0;
    // No value when the rule writes nothing.
    virtual plat::JsonPtr SaveToJson() const = 0;
    virtual void Assign(const TOrviInputValidateItem &ASrc) { DefineType = ASrc.DefineType; }
    virtual std::unique_ptr<TOrviInputValidateItem> Clone() const = 0;
    // None when the rule does not apply; raises when a bound is no number.
    virtual std::unique_ptr<TOrviCellValueChecker> BuildChecker() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual void Clear() = 0;
};

// "fieldType": bounds on the value, or on the text length of text fields.
class TOrviFieldTypeValidateItem : public TOrviInputValidateItem
{
public:
    // The field is borrowed; its type chooses the checker.
    explicit TOrviFieldTypeValidateItem(const TOrviField *AField);

    QString Value1;
    QString Value2;
    TOrviValidateOperator ValidateOperator = lvoIn;
    const TOrviField *Field() const { return FField; }

    // "value2" is read only for the range operators.
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    // {"type", "fieldType", "value1", "operator"} and "value2" for the range
    // operators; nothing without Value1.
    plat::JsonPtr SaveToJson() const override;
    void Assign(const TOrviInputValidateItem &ASrc) override;
    std::unique_ptr<TOrviInputValidateItem> Clone() const override;
    std::unique_ptr<TOrviCellValueChecker> BuildChecker() const override;
    bool IsEmpty() const override { return Value1.trimmed().isEmpty(); }
    void Clear() override;

private:
    const TOrviField *FField;
};

// "regularExpression": the text must hold a match of the pattern.
class TOrviRegExpValidateItem : public TOrviInputValidateItem
{
public:
    TOrviRegExpValidateItem();

    QString Pattern;
    QString Hint;

    void ReadFromJson(const plat::JsonPtr &AJson) override;
    // {"type", "pattern", "prompt"}, also when empty.
    plat::JsonPtr SaveToJson() const override;
    void Assign(const TOrviInputValidateItem &ASrc) override;
    std::unique_ptr<TOrviInputValidateItem> Clone() const override;
    std::unique_ptr<TOrviCellValueChecker> BuildChecker() const override;
    bool IsEmpty() const override { return Pattern.trimmed().isEmpty(); }
    void Clear() override;
};

class TOrviFieldInputValidateSet : public TOrviList<TOrviInputValidateItem>
{
public:
    explicit TOrviFieldInputValidateSet(const TOrviField *AField);
    ~TOrviFieldInputValidateSet() override;

    void Assign(const TOrviFieldInputValidateSet *ASrcValidateSet);
    std::unique_ptr<TOrviFieldInputValidateSet> Clone() const;
    bool IsEmpty() const { return Count() == 0; }
    // Empties every rule, keeping them.
    void ClearContent();
    TOrviInputValidateItem *FindValidateItem(const QString &ADefineType) const;
    TOrviFieldTypeValidateItem *FindFieldTypeValidateItem() const;
    TOrviRegExpValidateItem *FindRegExValidsateItem() const;
    // Created (first, respectively last) when missing.
    TOrviFieldTypeValidateItem *GetFieldTypeValidateItem();
    TOrviRegExpValidateItem *GetRegExValidsateItem();
    TOrviFieldTypeValidateItem *CreateFieldTypeValidateItem();

    void ReadFromJson(const plat::JsonPtr &AJson);
    void ReadFromJson(const plat::JsonPtr &AObjJo, const QString &APropName);
    // No value when no rule writes anything.
    plat::JsonPtr SaveToJson() const;
    void SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName) const;

    // The first failing rule's message; any error while building or checking
    // fails the cell with the error's message.
    bool CheckCellValue(const TGxValue &ACell, QString &AErrorMsg);

private:
    // What the checkers were built from: they are rebuilt when it changes.
    QString RulesSignature() const;

    const TOrviField *FField;
    std::vector<std::unique_ptr<TOrviCellValueChecker>> FCellCheckerList;
    std::optional<QString> FCheckersBuiltFor;
};
