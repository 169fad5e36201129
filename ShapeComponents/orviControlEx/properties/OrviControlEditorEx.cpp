/*
 * Links one edited object to a view through property descriptors and their optional editors.
 * Initial stores the object and passes its class info to the subclass; after that reads, writes
 * and dialogs all go to FDest, through the editor when the property has one.
 */
#include "OrviControlEditorEx.h"

#include "OrviPtysRegister.h"

void TOrviControlEditorEx::Initial(IPropertySupport *AControl)
{
    FDest = AControl;
    if (!FDest)
        return;
    IClassInfoRegister *info = FDest->GetClassInfo();
    LoadClassInfo(info ? info->GetClassInfoObject() : nullptr);
}

TOrviVariant TOrviControlEditorEx::GetPropValue(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor)
{
    if (AEditor)
        return TOrviClassPtyEditor::DisplayEx(AEditor, APty, FDest.get());
    return FDest ? FDest->GetPropertyValue(APty->PropertyName()) : TOrviVariant();
}

// Types 7 and 8 give an empty JSON object and 11 an empty array, so a later parse still finds the
// right kind.
TOrviVariant TOrviControlEditorEx::EmptyValue(int APropertyType)
{
    switch (APropertyType) {
    case 1:
    case 15:
    case 16:
    case 17:
    case 18:
        return QString();
    case 2:
    case 5:
    case 6:
        return 0;
    case 3:
        return false;
    case 4:
        return 0.0;
    case 7:
    case 8:
        return QStringLiteral("{}");
    case 11:
        return QStringLiteral("[]");
    default:
        return {};
    }
}

void TOrviControlEditorEx::SetPropValue(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor, const TOrviVariant &AValue)
{
    if (AEditor) {
        TOrviClassPtyEditor::SetValueFormDisplayEx(AEditor, APty, AValue.ToText(), FDest.get());
    } else if (FDest) {
        const TOrviVariant value = AValue.IsNull() ? EmptyValue(APty->PropertyType()) : AValue;
        // Emptying a cell of type 2 writes 0, while type 9 has no empty value: nothing is written
        // and the refresh below shows the old value again.
        if (!value.IsNull())
            FDest->SetPropertyValue(APty->PropertyName(), value);
    }
    RefreshProperty();
}

bool TOrviControlEditorEx::HasPropEditor(TOrviClassPtyEditor *AEditor)
{
    return AEditor && AEditor->HasEditor();
}

QString TOrviControlEditorEx::ExecutePropEditor(TOrviClassPty *APty, TOrviClassPtyEditor *AEditor,
                                                const QString &AOldText)
{
    // A null editor is caught by the first test, so the call after it is never made on null.
    if (!HasPropEditor(AEditor) || !AEditor->ExecuteEx(APty, FDest.get()))
        return AOldText;
    const QString text = TOrviClassPtyEditor::DisplayEx(AEditor, APty, FDest.get());
    RefreshProperty();
    return text;
}
