#pragma once
// The typed aggregate (types 7 and 8: a JSON object whose members keep their
// JSON kinds) and the set (type 11: a JSON array of the names of the chosen
// members, each member a Boolean sub-property made from the default entries
// "caption:name").

#include "OrviPtyEditors.h"

class TOrviAggPtyValueEx : public TOrviAggPtyValue
{
public:
    using TOrviAggPtyValue::TOrviAggPtyValue;

    // A missing member that has sub-properties of its own is added as {}.
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
};

class TOrviAggPtyEditorEx : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
};

class TOrviSetPtyValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // Text that is not a JSON array leaves no value.
    void WriteText(const QString &AText) override;
    // "[caption,caption]" in array order.
    QString ReadDisplay(TOrviClassPty *AProperty) override;
    // "[caption,...]": each caption of a member adds its name; others drop.
    void WriteDisplay(TOrviClassPty *AProperty, const QString &AText) override;
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;

private:
    int LastIndexOf(const QString &AName) const;

    plat::JsonPtr FValue;
};

class TOrviBaseSetPtyEditor : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    void PrepareProperty(TOrviClassPty *AProperty) override;
    void UnprepareProperty(TOrviClassPty *AProperty) override;

    // The type of the members.
    virtual int ItemPropertyType() = 0;
};

class TOrviSetPtyEditor : public TOrviBaseSetPtyEditor
{
public:
    int ItemPropertyType() override { return 3; }
};
