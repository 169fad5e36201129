/*
 * Turns the evaluated parameters into an address query or a JSON array, one way only, and
 * overrides the storing of null values. Looking a name up can add it, so even the type query may
 * change the list.
 */
#include "OrviParamValueList.h"

#include "Exception.h"
#include "OrviProtocol.h"

QString TOrviParamValueList::GetParamUrl() const
{
    if (GetCount() == 0)
        return {};
    QString result = QStringLiteral("?");
    for (int i = 0; i < GetCount(); ++i) {
        result += TOrviProtocol::ParamEncode(GetName(i)) + u'=';
        // A null parameter keeps its name and "=": a=1 with a null b gives "?a=1&b=". The chop
        // after the loop removes the last "&".
        if (!IsNull(i))
            result += TOrviProtocol::ParamEncode(GetAsString(i));
        result += u'&';
    }
    result.chop(1);
    return result;
}

plat::TJsonKind TOrviParamValueList::GetParamValueType(const QString &AName)
{
    return GetValueType(GetNameIndex(AName));
}

plat::JsonPtr TOrviParamValueList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (int i = 0; i < GetCount(); ++i) {
        plat::JsonPtr element = plat::TJsonNode::Object();
        element->SetString(QStringLiteral("param"), GetName(i));
        element->Set(QStringLiteral("value"), GetValueJo(i));
        result->Append(element);
    }
    return result;
}

void TOrviParamValueList::ReadFromJson(const plat::JsonPtr &)
{
    throw EPlainError(QStringLiteral("ParamValueList.ReadFromJson not implement"));
}

void TOrviParamValueList::SetValue(const QString &AName, const TGxFormulaValue &AValue, bool &ASame)
{
    if (AValue.ValueType != fvNull)
        return TOrviKeyValueManager::SetValue(AName, AValue, ASame);
    const int index = GetNameIndex(AName);
    // ASame reports whether the parameter was already null, and SetNull runs only on a real
    // change.
    ASame = IsNull(index);
    if (!ASame)
        SetNull(index);
}
