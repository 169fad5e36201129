// The value objects and the editor base with its dispatch.

#include "OrviPtysRegister.h"

#include <algorithm>
#include <type_traits>

namespace OrviPtysDispatchImpl {

TOrviClassPtyEditor *EditorOfType(int AType)
{
    return TOrviPtyEditorsRegister::EditorsManager()->FindEditor(AType);
}

// How an Ex operation of an editor reaches a property.
enum class TRoute {
    OwnValue,   // through the value object of the property itself
    OwnerValue, // through the value object of the property's owner
    Direct,     // the editor's own operation
    Redirect,   // the same operation on the owner type's editor
    Nothing,
};

// Value is filled for OwnValue and OwnerValue, Redirect for the route of that name. The object
// owns Value and has to outlive the operation run on it.
struct TResolved
{
    TRoute Route;
    std::unique_ptr<TOrviClassPtyValue> Value;
    TOrviClassPtyEditor *Redirect = nullptr;
};

// Picks the route for AProperty. The types differ when a caller fell back to the owner type's
// editor, as DefaultEditor does for a sub-property whose own type has none. For example, a type 7
// property under a type 3 owner, given the type 3 editor, takes OwnerValue if that editor makes a
// value object and Direct if it does not.
TResolved Resolve(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty)
{
    if (AEditor->PropertyType() == AProperty->PropertyType()) {
        if (std::unique_ptr<TOrviClassPtyValue> value = AEditor->NewValue(AProperty))
            return {TRoute::OwnValue, std::move(value)};
        if (!AProperty->Owner())
            return {TRoute::Direct, nullptr};
        TOrviClassPtyEditor *ownerEditor = EditorOfType(AProperty->Owner()->PropertyType());
        // Redirecting to the same editor would resolve to the same route again and recurse without
        // end.
        if (!ownerEditor || ownerEditor == AEditor)
            return {TRoute::Nothing, nullptr};
        return {TRoute::Redirect, nullptr, ownerEditor};
    }
    // The value object is made for the owner, since the editor does not match the property's own
    // type; the sub-property is then reached as a part of it.
    if (AProperty->Owner())
        if (std::unique_ptr<TOrviClassPtyValue> value = AEditor->NewValue(AProperty->Owner()))
            return {TRoute::OwnerValue, std::move(value)};
    return {TRoute::Direct, nullptr};
}

} // namespace OrviPtysDispatchImpl

using namespace OrviPtysDispatchImpl;

// ---- TOrviClassPtyValue

TOrviClassPtyValue::TOrviClassPtyValue(TOrviClassPty *) {}

void TOrviClassPtyValue::WriteSubDisplay(TOrviClassPty *ASub, const QString &AText)
{
    WriteSubValue(ASub, AText);
}

QString TOrviClassPtyValue::ReadSubDisplay(TOrviClassPty *ASub)
{
    return ReadSubValue(ASub).ToText();
}

// Called from Initialize when FOwner is set and already loaded; it is not checked here.
void TOrviClassPtyValue::LoadFromOwner(TOrviClassPty *AProperty)
{
    WriteValue(AProperty, FOwner->ReadSubValue(AProperty));
}

// The default passes through text, so a value object has to override this where the text form
// would lose part of the value.
void TOrviClassPtyValue::WriteValue(TOrviClassPty *, const TOrviVariant &AValue)
{
    WriteText(AValue.ToText());
}

// Goes outward along the owner chain. An override that does not call this version leaves the
// owners' values unfinished.
void TOrviClassPtyValue::Finish()
{
    if (FOwner)
        FOwner->Finish();
}

// The recursion reaches the outermost value first, which loads from the instance; the inner ones
// are then filled in turn, each from an owner that is already loaded. AProperty has to be the
// property this object was made for, as its Owner() is taken to match FOwner.
void TOrviClassPtyValue::Initialize(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (FOwner) {
        FOwner->Initialize(AProperty->Owner(), AInstance);
        LoadFromOwner(AProperty);
    } else {
        LoadFromInstance(AProperty, AInstance);
    }
}

// Carries a change outward. For C inside B inside A, C's value goes into B by SetSubPtyValue, B's
// into A in the same way, and A, having no owner value, saves to the instance. Initialize must
// have run before, or the enclosing values would be stored without being loaded.
void TOrviClassPtyValue::StoreUpwards(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (FOwner)
        FOwner->SetSubPtyValue(AProperty, ReadValue(AProperty), AInstance);
    else
        SaveToInstance(AProperty, AInstance);
}

void TOrviClassPtyValue::SetValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    WriteValue(AProperty, AValue);
    StoreUpwards(AProperty, AInstance);
}

void TOrviClassPtyValue::SetValueFromDisplay(TOrviClassPty *AProperty, const QString &AText,
                                             IPropertySupport *AInstance)
{
    WriteDisplay(AProperty, AText);
    StoreUpwards(AProperty, AInstance);
}

void TOrviClassPtyValue::SetSubPtyValue(TOrviClassPty *ASub, const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    WriteSubValue(ASub, AValue);
    // This object is the value of ASub's owner, so the next step upwards starts from that owner
    // and not from ASub.
    StoreUpwards(ASub->Owner(), AInstance);
}

void TOrviClassPtyValue::SetSubPtyDisplay(TOrviClassPty *ASub, const QString &AText, IPropertySupport *AInstance)
{
    WriteSubDisplay(ASub, AText);
    // The text form serves the first step only; further up the change travels as a variant.
    StoreUpwards(ASub->Owner(), AInstance);
}

// ---- TOrviClassPtyEditor

std::unique_ptr<TOrviClassPtyValue> TOrviClassPtyEditor::CreateValue(TOrviClassPty *)
{
    return nullptr;
}

void TOrviClassPtyEditor::UnprepareProperty(TOrviClassPty *) {}

void TOrviClassPtyEditor::PrepareProperty(TOrviClassPty *) {}

// A missing instance counts as read-only. The property's own read-only flag is not looked at here.
bool TOrviClassPtyEditor::IsOnlyRead(IPropertySupport *AInstance)
{
    return !AInstance || AInstance->IsReadOnly();
}

// Builds the chain from the inside out and ends it at the first owner that has no editor or no
// value object. The value at that end loads and saves on the instance itself, even when its
// property is nested.
std::unique_ptr<TOrviClassPtyValue> TOrviClassPtyEditor::NewValue(TOrviClassPty *AProperty)
{
    std::unique_ptr<TOrviClassPtyValue> value = CreateValue(AProperty);
    if (value && AProperty->Owner())
        if (TOrviClassPtyEditor *ownerEditor = EditorOfType(AProperty->Owner()->PropertyType()))
            value->SetOwner(ownerEditor->NewValue(AProperty->Owner()));
    return value;
}

namespace OrviPtysDispatchImpl {

// AOperation on AValue, initialised for AProperty; the value is finished
// afterwards, also when the operation raises.
template <class TOperation>
auto RunOnValue(TOrviClassPtyValue &AValue, TOrviClassPty *AProperty, IPropertySupport *AInstance,
                TOperation AOperation) -> decltype(AOperation(AValue))
{
    // Finish also runs when Initialize raises, so an override has to cope with a value that was
    // loaded in part or not at all.
    try {
        AValue.Initialize(AProperty, AInstance);
        if constexpr (std::is_void_v<decltype(AOperation(AValue))>) {
            AOperation(AValue);
            AValue.Finish();
        } else {
            // The result is taken before Finish, since finishing may hand back what the value
            // holds.
            auto result = AOperation(AValue);
            AValue.Finish();
            return result;
        }
    } catch (...) {
        AValue.Finish();
        throw;
    }
}

// Runs one Ex operation by its route: AOwn with the property's value object,
// AOwner with its owner's, ADirect on the editor itself, AAgain on the
// owner type's editor; an empty result when no editor can reach the property.
template <class TOwn, class TOwner, class TDirect, class TAgain>
auto Dispatch(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty, IPropertySupport *AInstance, TOwn AOwn,
              TOwner AOwner, TDirect ADirect, TAgain AAgain) -> decltype(ADirect())
{
    TResolved resolved = Resolve(AEditor, AProperty);
    switch (resolved.Route) {
    case TRoute::OwnValue:
        return RunOnValue(*resolved.Value, AProperty, AInstance, AOwn);
    case TRoute::OwnerValue:
        // The value object stands for the owner, so it is initialised with the owner; AOwner then
        // picks AProperty out of it.
        return RunOnValue(*resolved.Value, AProperty->Owner(), AInstance, AOwner);
    case TRoute::Direct:
        return ADirect();
    case TRoute::Redirect:
        return AAgain(resolved.Redirect);
    case TRoute::Nothing:
        break;
    }
    // Gives an empty text or variant for the getters and a plain void() for the setters, which do
    // nothing on this route.
    return decltype(ADirect())();
}

} // namespace OrviPtysDispatchImpl

// The lambdas capture by reference, which holds because Dispatch runs the chosen one before it
// returns. On a redirect the function calls itself with the owner type's editor and the same
// property, so the route is resolved afresh.
QString TOrviClassPtyEditor::DisplayEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty,
                                       IPropertySupport *AInstance)
{
    return Dispatch(
        AEditor, AProperty, AInstance, [&](TOrviClassPtyValue &AValue) { return AValue.ReadDisplay(AProperty); },
        [&](TOrviClassPtyValue &AValue) { return AValue.ReadSubDisplay(AProperty); },
        [&] { return AEditor->GetDisplay(AProperty, AInstance); },
        [&](TOrviClassPtyEditor *AOther) { return DisplayEx(AOther, AProperty, AInstance); });
}

TOrviVariant TOrviClassPtyEditor::GetValueEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty,
                                             IPropertySupport *AInstance)
{
    return Dispatch(
        AEditor, AProperty, AInstance, [&](TOrviClassPtyValue &AValue) { return AValue.ReadValue(AProperty); },
        [&](TOrviClassPtyValue &AValue) { return AValue.ReadSubValue(AProperty); },
        [&] { return AEditor->GetPtyValue(AProperty, AInstance); },
        [&](TOrviClassPtyEditor *AOther) { return GetValueEx(AOther, AProperty, AInstance); });
}

void TOrviClassPtyEditor::SetValueEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty,
                                     const TOrviVariant &AValue, IPropertySupport *AInstance)
{
    Dispatch(
        AEditor, AProperty, AInstance,
        [&](TOrviClassPtyValue &AOwn) { AOwn.SetValue(AProperty, AValue, AInstance); },
        [&](TOrviClassPtyValue &AOwner) { AOwner.SetSubPtyValue(AProperty, AValue, AInstance); },
        [&] { AEditor->SetPtyValue(AProperty, AValue, AInstance); },
        [&](TOrviClassPtyEditor *AOther) { SetValueEx(AOther, AProperty, AValue, AInstance); });
}

void TOrviClassPtyEditor::SetValueFormDisplayEx(TOrviClassPtyEditor *AEditor, TOrviClassPty *AProperty,
                                                const QString &AText, IPropertySupport *AInstance)
{
    Dispatch(
        AEditor, AProperty, AInstance,
        [&](TOrviClassPtyValue &AOwn) { AOwn.SetValueFromDisplay(AProperty, AText, AInstance); },
        [&](TOrviClassPtyValue &AOwner) { AOwner.SetSubPtyDisplay(AProperty, AText, AInstance); },
        [&] { AEditor->SetPtyValueFormDisplay(AProperty, AText, AInstance); },
        [&](TOrviClassPtyEditor *AOther) { SetValueFormDisplayEx(AOther, AProperty, AText, AInstance); });
}

// A null property answers false. Unlike the calls below, this goes straight to this editor's
// ExecuteEx and not through Dispatch.
bool TOrviClassPtyEditor::Execute(IClassPtyRegister *AProperty, IPropertySupport *AInstance)
{
    return AProperty && ExecuteEx(AProperty->GetClassPty(), AInstance);
}

// This wrapper and those below turn a register entry into its property object and start with this
// editor; for a null entry the getters give an empty result and the setters do nothing.
QString TOrviClassPtyEditor::Display(IClassPtyRegister *AProperty, IPropertySupport *AInstance)
{
    return AProperty ? DisplayEx(this, AProperty->GetClassPty(), AInstance) : QString();
}

TOrviVariant TOrviClassPtyEditor::GetValue(IClassPtyRegister *AProperty, IPropertySupport *AInstance)
{
    return AProperty ? GetValueEx(this, AProperty->GetClassPty(), AInstance) : TOrviVariant();
}

void TOrviClassPtyEditor::SetValue(IClassPtyRegister *AProperty, const TOrviVariant &AValue,
                                   IPropertySupport *AInstance)
{
    if (AProperty)
        SetValueEx(this, AProperty->GetClassPty(), AValue, AInstance);
}

void TOrviClassPtyEditor::SetValueFormDisplay(IClassPtyRegister *AProperty, const QString &AText,
                                              IPropertySupport *AInstance)
{
    if (AProperty)
        SetValueFormDisplayEx(this, AProperty->GetClassPty(), AText, AInstance);
}
