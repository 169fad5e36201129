/*
 * Moves a JSON object property between the instance, which holds it as text, and a subclass's
 * dialog, which receives a parsed node. Reading without an instance and writing null both fall
 * back on the same "{}" text.
 */
#include "OrviBaseObjPtyEditor.h"

namespace OrviBaseObjPtyEditorImpl {

const QString EmptyObject = QStringLiteral("{}");

} // namespace OrviBaseObjPtyEditorImpl

using OrviBaseObjPtyEditorImpl::EmptyObject;

bool TOrviBaseObjPtyEditor::ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    const TOrviVariant value = GetValueEx(this, AProperty, AInstance);
    // Only a null value is replaced; an empty or malformed text reaches Parse unchanged.
    const plat::JsonPtr object = plat::TJsonNode::Parse(value.IsNull() ? EmptyObject : value.ToText());
    return ExecuteEditor(AProperty, object, AInstance);
}

TOrviVariant TOrviBaseObjPtyEditor::GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    return AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : EmptyObject;
}

void TOrviBaseObjPtyEditor::SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue,
                                        IPropertySupport *AInstance)
{
    if (AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), AValue.IsNull() ? TOrviVariant(EmptyObject) : AValue);
}
