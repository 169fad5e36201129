#include "OrviPropertyEditor.h"

#include "Exception.h"

namespace OrviPropertyEditorImpl {

TOrviVariant JsonToVariant(const plat::JsonPtr &AMember)
{
    switch (AMember->Kind()) {
    case plat::TJsonKind::Null:
        return {};
    case plat::TJsonKind::Boolean:
        return AMember->AsBoolean();
    case plat::TJsonKind::Integer:
        return AMember->AsInteger();
    case plat::TJsonKind::Double:
        return AMember->AsDouble();
    case plat::TJsonKind::String:
    case plat::TJsonKind::Array:
    case plat::TJsonKind::Object:
        break;
    }
    return AMember->AsString();
}

// The member stored for a value written to a sub-property of type AType.
plat::JsonPtr MemberFor(int AType, const TOrviVariant &AValue)
{
    switch (AType) {
    case 7:
    case 8:
    case 13:
        return AValue.IsNull() ? plat::TJsonNode::Object() : plat::TJsonNode::Parse(AValue.ToText());
    case 11:
        return AValue.IsNull() ? plat::TJsonNode::Array() : plat::TJsonNode::Parse(AValue.ToText());
    default:
        return TOrviAggPtyValue::VariantToJson(AValue);
    }
}

bool IsTrue(const TOrviVariant &AValue)
{
    try {
        return !AValue.IsNull() && AValue.ToBoolean();
    } catch (const EConvertError &) {
        return false;
    }
}

// The items of a delimited string list: commas and blanks separate them, an
// item in double quotes may hold both (a doubled quote is one quote).
QStringList SetItems(const QString &AText)
{
    QStringList items;
    qsizetype i = 0;
    const auto isSeparator = [](QChar AChar) { return AChar == u',' || AChar.unicode() <= u' '; };
    while (i < AText.size()) {
        while (i < AText.size() && isSeparator(AText[i]))
            ++i;
        if (i >= AText.size())
            break;
        QString item;
        if (AText[i] == u'"') {
            for (++i; i < AText.size(); ++i) {
                if (AText[i] == u'"' && (i + 1 >= AText.size() || AText[i + 1] != u'"'))
                    break;
                if (AText[i] == u'"')
                    ++i;
                item += AText[i];
            }
            ++i;
        } else {
            while (i < AText.size() && !isSeparator(AText[i]))
                item += AText[i++];
        }
        items << item;
    }
    return items;
}

} // namespace OrviPropertyEditorImpl

using namespace OrviPropertyEditorImpl;

// ---- typed aggregate

TOrviVariant TOrviAggPtyValueEx::ReadSubValue(TOrviClassPty *ASub)
{
    if (FValue)
        if (const plat::JsonPtr member = FValue->Get(ASub->PropertyName()))
            return JsonToVariant(member);
    if (!ASub->IsAggregateProperty())
        return {};
    if (FValue)
        FValue->Set(ASub->PropertyName(), plat::TJsonNode::Object());
    return QStringLiteral("{}");
}

void TOrviAggPtyValueEx::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (FValue)
        FValue->Set(ASub->PropertyName(), MemberFor(ASub->PropertyType(), AValue));
}

std::unique_ptr<TOrviClassPtyValue> TOrviAggPtyEditorEx::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviAggPtyValueEx>(AProperty);
}

// ---- set

void TOrviSetPtyValue::LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    WriteText(AInstance ? AInstance->GetPropertyText(AProperty->PropertyName()) : QString());
}

void TOrviSetPtyValue::WriteText(const QString &AText)
{
    FValue = plat::TJsonNode::Parse(AText);
    if (FValue && !FValue->IsKind(plat::TJsonKind::Array))
        FValue = nullptr;
}

TOrviVariant TOrviSetPtyValue::ReadValue(TOrviClassPty *)
{
    return FValue ? FValue->AsJson(plat::TJsonForm::Compact) : QStringLiteral("[]");
}

int TOrviSetPtyValue::LastIndexOf(const QString &AName) const
{
    for (int i = FValue ? FValue->Count() - 1 : -1; i >= 0; --i)
        if (FValue->At(i)->IsKind(plat::TJsonKind::String) && FValue->At(i)->AsString() == AName)
            return i;
    return -1;
}

TOrviVariant TOrviSetPtyValue::ReadSubValue(TOrviClassPty *ASub)
{
    return LastIndexOf(ASub->PropertyName()) >= 0;
}

void TOrviSetPtyValue::WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue)
{
    if (!IsTrue(AValue)) {
        const int index = LastIndexOf(ASub->PropertyName());
        if (index >= 0)
            FValue->RemoveAt(index);
        return;
    }
    if (!FValue)
        FValue = plat::TJsonNode::Array();
    if (LastIndexOf(ASub->PropertyName()) < 0)
        FValue->Insert(0, plat::TJsonNode::String(ASub->PropertyName()));
}

QString TOrviSetPtyValue::ReadDisplay(TOrviClassPty *AProperty)
{
    if (!FValue)
        return QStringLiteral("[]");
    QStringList captions;
    for (const plat::JsonPtr &name : FValue->Elements())
        if (const TOrviClassPty *member = AProperty->FindSubProperty(name->AsString()))
            captions << member->Describe();
    return u'[' + captions.join(u',') + u']';
}

void TOrviSetPtyValue::WriteDisplay(TOrviClassPty *AProperty, const QString &AText)
{
    FValue = plat::TJsonNode::Array();
    if (AText.size() <= 2 || !AText.startsWith(u'[') || !AText.endsWith(u']'))
        return;
    for (const QString &item : SetItems(AText.mid(1, AText.size() - 2)))
        if (const TOrviClassPty *member = AProperty->FindSubPropertyByCaption(item))
            FValue->Append(plat::TJsonNode::String(member->PropertyName()));
}

void TOrviSetPtyValue::SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance)
{
    if (FValue && AInstance)
        AInstance->SetPropertyValue(AProperty->PropertyName(), FValue->AsJson(plat::TJsonForm::Compact));
}

std::unique_ptr<TOrviClassPtyValue> TOrviBaseSetPtyEditor::CreateValue(TOrviClassPty *AProperty)
{
    return std::make_unique<TOrviSetPtyValue>(AProperty);
}

void TOrviBaseSetPtyEditor::PrepareProperty(TOrviClassPty *AProperty)
{
    // Entries "caption:name"; one without ":" has no name and adds nothing.
    for (int i = 0; i < AProperty->DefaultCount(); ++i) {
        const QString entry = AProperty->GetDefault(i);
        const qsizetype colon = entry.indexOf(u':');
        if (colon >= 0)
            AProperty->AddSubProperty(entry.mid(colon + 1), entry.left(colon), ItemPropertyType(), false);
    }
}

void TOrviBaseSetPtyEditor::UnprepareProperty(TOrviClassPty *AProperty)
{
    AProperty->ClearSubProperty();
}
