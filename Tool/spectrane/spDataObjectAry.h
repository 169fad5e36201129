#pragma once
// The JSON array of the typed data model: a pointer list of values holding
// one reference to each non-empty entry. Empty entries are written as null.

#include "spCustomDataObject.h"
#include "spCustomList.h"

class TspDataObjectAry : public TspCustomList<IDataSupport>,
                         public TspDataDefaults,
                         public IDataArray,
                         public IArrayObjSupport,
                         public IBuildJsonSupport
{
public:
    TspDataObjectAry() = default;
    ~TspDataObjectAry() override;

    int Length() const override { return TspCustomList::Length(); }
    TspDataRef GetItem(int AIndex) override { return GetItemAt(AIndex); }
    void SetLength(int ALength) override { TspCustomList::SetLength(ALength); }
    void SetItem(int AIndex, const TspDataRef &AItem) override { SetItemAt(AIndex, AItem.get()); }
    std::int64_t GetI(int AIndex) override;
    double GetD(int AIndex) override;
    QString GetS(int AIndex) override;
    bool GetB(int AIndex) override;
    TspCurrency GetC(int AIndex) override;
    double GetT(int AIndex) override;
    TspRef<IDataArray> GetA(int AIndex) override;
    TspRef<IDataStream> GetM(int AIndex) override;
    TspRef<IDataSet> GetDS(int AIndex) override;
    TspRef<IDataObject> GetO(int AIndex) override;
    void SetI(int AIndex, std::int64_t AValue) override;
    void SetD(int AIndex, double AValue) override;
    void SetS(int AIndex, const QString &AValue) override;
    void SetB(int AIndex, bool AValue) override;
    void SetC(int AIndex, TspCurrency AValue) override;
    // Stores a timestamp value.
    void SetT(int AIndex, double AValue) override;
    void SetA(int AIndex, const TspRef<IDataArray> &AValue) override;
    void SetM(int AIndex, const TspRef<IDataStream> &AValue) override;
    void SetDS(int AIndex, const TspRef<IDataSet> &AValue) override;
    void SetO(int AIndex, const TspRef<IDataObject> &AValue) override;
    void Clear() override { TspCustomList::Clear(); }
    void Delete(int AIndex) override { TspCustomList::Delete(AIndex); }
    void Append(IDataArray *AItems) override;
    int Add(const TspDataRef &AItem) override;
    void Insert(int AIndex, const TspDataRef &AItem) override;
    void Exchange(int AIndex1, int AIndex2) override { TspCustomList::Exchange(AIndex1, AIndex2); }
    void Move(int ACurIndex, int ANewIndex) override { TspCustomList::Move(ACurIndex, ANewIndex); }
    bool ExistData(IDataSupport *AData) override;

    void GetRange(IDataSupport *const *&AFirst, IDataSupport *const *&ALast) override;
    // Replaces the content with clones of ASource's items.
    virtual void Assign(IDataArray *ASource);

    TspDataType GetDataType() const override { return dtArray; }
    TspDataRef Clone() override;
    // Full escaping.
    QString AsJSON() override;
    // Minimal escaping.
    QString AsString() override;
    TspRef<IDataArray> AsArray() override { return this; }
    bool IsEqual(IDataSupport *AData) override;

    void WriteJson(TspStringBuilder &ABuilder) override;
    void WriteMinimalJson(TspStringBuilder &ABuilder) override;

    // One value's JSON text: strings and containers append themselves, the
    // other kinds give their AsJSON; none is written as null.
    static void ToJsonString(TspStringBuilder &ABuilder, IDataSupport *AItem);
    static void ToMinimalString(TspStringBuilder &ABuilder, IDataSupport *AItem);
    static void WriteValue(TspStringBuilder &ABuilder, IDataSupport *AItem, TspJsonEscape AEscape);

protected:
    IDataSupport *ReplaceItem(IDataSupport *AOld, IDataSupport *ANew) override;
    void ReleaseItem(IDataSupport *AItem) override { AItem->_Release(); }

private:
    void Write(TspStringBuilder &ABuilder, TspJsonEscape AEscape);
    // Clones of AItems' entries, taken before anything changes here.
    static std::vector<TspDataRef> ClonesOf(IDataArray *AItems);
};
