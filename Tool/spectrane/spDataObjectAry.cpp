#include "spDataObjectAry.h"

#include "spDateTime.h"
#include "spStringBuilder.h"

#include <vector>

namespace {

bool WritesItself(TspDataType AType)
{
    return AType == dtString || AType == dtObject || AType == dtArray || AType == dtDataSet || AType == dtStream;
}

} // namespace

void TspDataObjectAry::WriteValue(TspStringBuilder &ABuilder, IDataSupport *AItem, TspJsonEscape AEscape)
{
    if (!AItem) {
        ABuilder.Append(QStringLiteral("null"));
        return;
    }
    if (WritesItself(AItem->GetDataType())) {
        if (auto *json = dynamic_cast<IBuildJsonSupport *>(AItem)) {
            if (AEscape == TspJsonEscape::Full)
                json->WriteJson(ABuilder);
            else
                json->WriteMinimalJson(ABuilder);
            return;
        }
    }
    ABuilder.Append(AItem->AsJSON());
}

void TspDataObjectAry::ToJsonString(TspStringBuilder &ABuilder, IDataSupport *AItem)
{
    WriteValue(ABuilder, AItem, TspJsonEscape::Full);
}

void TspDataObjectAry::ToMinimalString(TspStringBuilder &ABuilder, IDataSupport *AItem)
{
    WriteValue(ABuilder, AItem, TspJsonEscape::Minimal);
}

TspDataObjectAry::~TspDataObjectAry()
{
    TspCustomList::Clear();
}

IDataSupport *TspDataObjectAry::ReplaceItem(IDataSupport *AOld, IDataSupport *ANew)
{
    if (ANew)
        ANew->_AddRef();
    if (AOld)
        AOld->_Release();
    return ANew;
}

std::int64_t TspDataObjectAry::GetI(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsInt, std::int64_t(0));
}

double TspDataObjectAry::GetD(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsFloat, 0.0);
}

QString TspDataObjectAry::GetS(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsString, QString());
}

bool TspDataObjectAry::GetB(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsBoolean, false);
}

TspCurrency TspDataObjectAry::GetC(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsCurrency, TspCurrency(0));
}

double TspDataObjectAry::GetT(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsDateTime, TspDateTime::CS_19700101);
}

TspRef<IDataArray> TspDataObjectAry::GetA(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsArray, TspRef<IDataArray>());
}

TspRef<IDataStream> TspDataObjectAry::GetM(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsStream, TspRef<IDataStream>());
}

TspRef<IDataSet> TspDataObjectAry::GetDS(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsDataSet, TspRef<IDataSet>());
}

TspRef<IDataObject> TspDataObjectAry::GetO(int AIndex)
{
    return spConvert(GetItemAt(AIndex), &IDataSupport::AsObject, TspRef<IDataObject>());
}

void TspDataObjectAry::SetI(int AIndex, std::int64_t AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectInt>(AValue));
}

void TspDataObjectAry::SetD(int AIndex, double AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectFloat>(AValue));
}

void TspDataObjectAry::SetS(int AIndex, const QString &AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectStr>(AValue));
}

void TspDataObjectAry::SetB(int AIndex, bool AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectBool>(AValue));
}

void TspDataObjectAry::SetC(int AIndex, TspCurrency AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectCurrency>(AValue));
}

void TspDataObjectAry::SetT(int AIndex, double AValue)
{
    if (AIndex >= 0)
        SetItem(AIndex, spNew<TspDataObjectTimestamp>(AValue));
}

void TspDataObjectAry::SetA(int AIndex, const TspRef<IDataArray> &AValue) { SetItem(AIndex, AValue); }
void TspDataObjectAry::SetM(int AIndex, const TspRef<IDataStream> &AValue) { SetItem(AIndex, AValue); }
void TspDataObjectAry::SetDS(int AIndex, const TspRef<IDataSet> &AValue) { SetItem(AIndex, AValue); }
void TspDataObjectAry::SetO(int AIndex, const TspRef<IDataObject> &AValue) { SetItem(AIndex, AValue); }

int TspDataObjectAry::Add(const TspDataRef &AItem)
{
    if (AItem)
        AItem->_AddRef();
    return AddItem(AItem.get());
}

void TspDataObjectAry::Insert(int AIndex, const TspDataRef &AItem)
{
    if (AIndex < 0)
        return;
    if (AItem)
        AItem->_AddRef();
    InsertItem(AIndex, AItem.get());
}

std::vector<TspDataRef> TspDataObjectAry::ClonesOf(IDataArray *AItems)
{
    std::vector<TspDataRef> clones;
    if (!AItems)
        return clones;
    auto cloneOf = [](IDataSupport *AItem) { return AItem ? AItem->Clone() : TspDataRef(); };
    if (auto *range = dynamic_cast<IArrayObjSupport *>(AItems)) {
        IDataSupport *const *first = nullptr;
        IDataSupport *const *last = nullptr;
        range->GetRange(first, last);
        for (auto *entry = first; first && entry != last; ++entry)
            clones.push_back(cloneOf(*entry));
        return clones;
    }
    for (int i = 0; i < AItems->Length(); ++i)
        clones.push_back(cloneOf(AItems->GetItem(i).get()));
    return clones;
}

void TspDataObjectAry::Append(IDataArray *AItems)
{
    for (const TspDataRef &clone : ClonesOf(AItems))
        Add(clone);
}

void TspDataObjectAry::Assign(IDataArray *ASource)
{
    std::vector<TspDataRef> clones = ClonesOf(ASource);
    TspCustomList::Clear();
    for (const TspDataRef &clone : clones)
        Add(clone);
}

bool TspDataObjectAry::ExistData(IDataSupport *AData)
{
    for (int i = 0; i < TspCustomList::Length(); ++i) {
        IDataSupport *item = GetItemAt(i);
        if (!AData ? !item : item && item->GetDataType() == AData->GetDataType() && AData->IsEqual(item))
            return true;
    }
    return false;
}

void TspDataObjectAry::GetRange(IDataSupport *const *&AFirst, IDataSupport *const *&ALast)
{
    AFirst = TspCustomList::Length() > 0 ? Items() : nullptr;
    ALast = AFirst ? AFirst + TspCustomList::Length() : nullptr;
}

TspDataRef TspDataObjectAry::Clone()
{
    auto copy = spNew<TspDataObjectAry>();
    copy->Assign(this);
    return copy;
}

void TspDataObjectAry::Write(TspStringBuilder &ABuilder, TspJsonEscape AEscape)
{
    ABuilder.Append(u'[');
    for (int i = 0; i < TspCustomList::Length(); ++i) {
        if (i > 0)
            ABuilder.Append(u',');
        WriteValue(ABuilder, GetItemAt(i), AEscape);
    }
    ABuilder.Append(u']');
}

void TspDataObjectAry::WriteJson(TspStringBuilder &ABuilder) { Write(ABuilder, TspJsonEscape::Full); }
void TspDataObjectAry::WriteMinimalJson(TspStringBuilder &ABuilder) { Write(ABuilder, TspJsonEscape::Minimal); }

QString TspDataObjectAry::AsJSON() { return spJsonText(*this, TspJsonEscape::Full); }

QString TspDataObjectAry::AsString() { return spJsonText(*this, TspJsonEscape::Minimal); }

bool TspDataObjectAry::IsEqual(IDataSupport *AData)
{
    return AData && AData->AsString() == AsString();
}
