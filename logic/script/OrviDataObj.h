#pragma once
// A tree of named values that formula functions build and hand to an engine
// as an object: every node has a name in its owner, a value (null at first)
// and ordered children, which it owns. A node with children reads as an
// object whose properties are its children (names compared ignoring case);
// a leaf reads as its value. A missing child raises "变量 <path> 未定义！"
// with the full dotted path from the root.

#include "OrviScriptObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <vector>

class TOrviDataObj : public TOrviScriptObject
{
public:
    explicit TOrviDataObj(TOrviDataObj *AOwner = nullptr);
    ~TOrviDataObj() override;

    // The item of exactly that name, else a new one; a dotted name goes down
    // segment by segment, through items that exist and new ones. Returns the
    // deepest item.
    TOrviDataObj &AddItem(const QString &AName);
    TOrviDataObj &AddItem(const QString &AName, const TGxFormulaValue &AValue);

    std::int32_t GetCount() const { return std::int32_t(FItems.size()); }
    TOrviDataObj &Items(std::int32_t AIndex) const { return *FItems[std::size_t(AIndex)].Object; }
    const QString &ItemNames(std::int32_t AIndex) const { return FItems[std::size_t(AIndex)].Name; }

    const TGxFormulaValue &Value() const { return FValue; }
    void SetValue(const TGxFormulaValue &AValue) { FValue = AValue; }
    void SetValue(long double AValue);
    void SetValue(const QString &AValue);
    void SetValue(bool AValue);
    void SetDateValue(double AValue);
    void SetDateTimeValue(double AValue);

    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    void GetDefaultPropValue(TGxFormulaValue &AResult) override { AResult = RefValue(); }
    // No methods: the answer is the error value "#NAME?".
    void Invoke(const QString &AMethodName, std::span<const TGxFormulaValue> AArgs,
                TGxFormulaValue &AResult) override;
    using TOrviScriptObject::Invoke;

    // The dotted name of AName below this item, from the root.
    QString GetPropName(const QString &AName) const;
    // Itself as an object when it has items, else its value.
    TGxFormulaValue RefValue();
    QString AsString() const;
    // "path=value" of every leaf, joined with ",": a.x=1,a.y=ab.
    QString VarDefine(const QString &ANameSpace) const;

private:
    struct TItem
    {
        QString Name;
        std::unique_ptr<TOrviDataObj> Object;
    };

    TOrviDataObj *FindItem(const QString &AName, Qt::CaseSensitivity ACase) const;
    TOrviDataObj &NewItem(const QString &AName);
    const QString &NameOf(const TOrviDataObj &AItem) const;

    TOrviDataObj *FOwner;
    std::vector<TItem> FItems;
    TGxFormulaValue FValue;
};
