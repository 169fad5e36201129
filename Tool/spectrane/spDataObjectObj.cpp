#include "spDataObjectObj.h"

#include "spDataObjectAry.h"
#include "spDateTime.h"
#include "spStringBuilder.h"

void TspDataObjectNode::Assign(const TspCustomHashNode &ASource)
{
    IDataSupport *value = static_cast<const TspDataObjectNode &>(ASource).Value();
    FValue = value ? value->Clone() : TspDataRef();
}

std::unique_ptr<TspCustomHashNode> TspDataObjectObj::CreateNode(const QString &AKey, std::uint32_t AHash)
{
    return std::make_unique<TspDataObjectNode>(AKey, AHash);
}

IDataSupport *TspDataObjectObj::Member(const QString &AName) const
{
    const auto *node = static_cast<const TspDataObjectNode *>(Find(AName));
    return node ? node->Value() : nullptr;
}

std::int64_t TspDataObjectObj::GetI(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsInt, std::int64_t(0));
}

double TspDataObjectObj::GetD(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsFloat, 0.0);
}

QString TspDataObjectObj::GetS(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsString, QString());
}

bool TspDataObjectObj::GetB(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsBoolean, false);
}

TspCurrency TspDataObjectObj::GetC(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsCurrency, TspCurrency(0));
}

double TspDataObjectObj::GetT(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsDateTime, TspDateTime::CS_19700101);
}

TspRef<IDataArray> TspDataObjectObj::GetA(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsArray, TspRef<IDataArray>());
}

TspRef<IDataStream> TspDataObjectObj::GetM(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsStream, TspRef<IDataStream>());
}

TspRef<IDataSet> TspDataObjectObj::GetDS(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsDataSet, TspRef<IDataSet>());
}

TspRef<IDataObject> TspDataObjectObj::GetO(const QString &AName)
{
    return spConvert(Member(AName), &IDataSupport::AsObject, TspRef<IDataObject>());
}

void TspDataObjectObj::SetI(const QString &AName, std::int64_t AValue)
{
    SetData(AName, spNew<TspDataObjectInt>(AValue));
}

void TspDataObjectObj::SetD(const QString &AName, double AValue)
{
    SetData(AName, spNew<TspDataObjectFloat>(AValue));
}

void TspDataObjectObj::SetS(const QString &AName, const QString &AValue)
{
    SetData(AName, spNew<TspDataObjectStr>(AValue));
}

void TspDataObjectObj::SetB(const QString &AName, bool AValue)
{
    SetData(AName, spNew<TspDataObjectBool>(AValue));
}

void TspDataObjectObj::SetC(const QString &AName, TspCurrency AValue)
{
    SetData(AName, spNew<TspDataObjectCurrency>(AValue));
}

void TspDataObjectObj::SetT(const QString &AName, double AValue)
{
    SetData(AName, spNew<TspDataObjectTimestamp>(AValue));
}

void TspDataObjectObj::SetA(const QString &AName, const TspRef<IDataArray> &AValue) { SetData(AName, AValue); }
void TspDataObjectObj::SetM(const QString &AName, const TspRef<IDataStream> &AValue) { SetData(AName, AValue); }
void TspDataObjectObj::SetDS(const QString &AName, const TspRef<IDataSet> &AValue) { SetData(AName, AValue); }
void TspDataObjectObj::SetO(const QString &AName, const TspRef<IDataObject> &AValue) { SetData(AName, AValue); }

void TspDataObjectObj::SetData(const QString &AName, const TspDataRef &AValue)
{
    if (!AValue)
        Remove(AName);
    else
        static_cast<TspDataObjectNode *>(LocateNode(AName, false))->SetValue(AValue);
}

void TspDataObjectObj::MoveData(const QString &AName, std::uint32_t AHash, TspDataRef &&AValue)
{
    if (!AValue)
        Remove(AName);
    else
        static_cast<TspDataObjectNode *>(LocateNode(AName, AHash))->SetValue(std::move(AValue));
}

void TspDataObjectObj::EnumData(IDataObjEnumerator *AEnumerator)
{
    if (!AEnumerator)
        return;
    ForEach([AEnumerator](TspCustomHashNode *ANode, bool &AAbort) {
        AEnumerator->EnumItem(ANode->Key(), static_cast<TspDataObjectNode *>(ANode)->Value(), AAbort);
    });
}

TspDataRef TspDataObjectObj::Clone()
{
    auto copy = spNew<TspDataObjectObj>();
    copy->Assign(*this);
    return copy;
}

void TspDataObjectObj::Write(TspStringBuilder &ABuilder, TspJsonEscape AEscape)
{
    ABuilder.Append(u'{');
    bool first = true;
    auto nodes = GetEnumerator();
    while (nodes->MoveNext()) {
        auto *node = static_cast<TspDataObjectNode *>(nodes->Current());
        if (!std::exchange(first, false))
            ABuilder.Append(u',');
        ABuilder.Append(u'"');
        if (AEscape == TspJsonEscape::Full)
            ABuilder.AppendJsonStr(node->Key());
        else
            ABuilder.AppendMinimalJsonStr(node->Key());
        ABuilder.Append(QStringLiteral("\":"));
        TspDataObjectAry::WriteValue(ABuilder, node->Value(), AEscape);
    }
    ABuilder.Append(u'}');
}

void TspDataObjectObj::WriteJson(TspStringBuilder &ABuilder) { Write(ABuilder, TspJsonEscape::Full); }
void TspDataObjectObj::WriteMinimalJson(TspStringBuilder &ABuilder) { Write(ABuilder, TspJsonEscape::Minimal); }

QString TspDataObjectObj::AsJSON() { return spJsonText(*this, TspJsonEscape::Full); }

QString TspDataObjectObj::AsString() { return spJsonText(*this, TspJsonEscape::Minimal); }

bool TspDataObjectObj::IsEqual(IDataSupport *AData)
{
    return AData && AData->AsString() == AsString();
}
