#pragma once
// The base of the editors of properties whose value is a JSON object, held
// on the instance as its text: a subclass shows one text for it and edits
// the object in its dialog. Typed text is not taken.

#include "JsonNode.h"
#include "OrviPtysRegister.h"

class TOrviBaseObjPtyEditor : public TOrviClassPtyEditor
{
public:
    bool HasEditor() override { return true; }
    // The value parsed (null as "{}") goes to ExecuteEditor.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // The instance's property text; "{}" without an instance.
    TOrviVariant GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // Null is written as "{}".
    void SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *, IPropertySupport *) override { return EditorDisplay(); }
    void SetPtyValueFormDisplay(TOrviClassPty *, const QString &, IPropertySupport *) override {}

    virtual QString EditorDisplay() = 0;
    // Edits the object and stores it; whether it was stored. AObject is
    // empty when the value is no JSON.
    virtual bool ExecuteEditor(TOrviClassPty *AProperty, const plat::JsonPtr &AObject,
                               IPropertySupport *AInstance) = 0;
};
