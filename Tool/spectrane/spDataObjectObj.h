#pragma once
// The JSON object of the typed data model. Members live in the balanced hash
// tree, so their order (for enumeration and JSON text) is the tree's:
// descending name hash, then ascending name, whatever the order of
// insertion. Equality is equality of the minimal JSON text.

#include "spCustomDataObject.h"
#include "spCustomHashTable.h"

class TspDataObjectNode : public TspCustomHashNode
{
public:
    using TspCustomHashNode::TspCustomHashNode;

    IDataSupport *Value() const { return FValue.get(); }
    void SetValue(const TspDataRef &AValue) { FValue = AValue; }
    void SetValue(TspDataRef &&AValue) { FValue = std::move(AValue); }
    // Stores a clone of the source's value.
    void Assign(const TspCustomHashNode &ASource) override;

private:
    TspDataRef FValue;
};

class TspDataObjectObj : public TspCustomHashTable,
                         public TspDataDefaults,
                         public virtual IDataObject,
                         public IBuildJsonSupport
{
public:
    TspDataObjectObj() = default;

    std::int64_t GetI(const QString &AName) override;
    double GetD(const QString &AName) override;
    QString GetS(const QString &AName) override;
    bool GetB(const QString &AName) override;
    TspCurrency GetC(const QString &AName) override;
    double GetT(const QString &AName) override;
    TspRef<IDataArray> GetA(const QString &AName) override;
    TspRef<IDataStream> GetM(const QString &AName) override;
    TspRef<IDataSet> GetDS(const QString &AName) override;
    TspRef<IDataObject> GetO(const QString &AName) override;
    TspDataRef GetData(const QString &AName) override { return Member(AName); }
    void SetI(const QString &AName, std::int64_t AValue) override;
    void SetD(const QString &AName, double AValue) override;
    void SetS(const QString &AName, const QString &AValue) override;
    void SetB(const QString &AName, bool AValue) override;
    void SetC(const QString &AName, TspCurrency AValue) override;
    void SetT(const QString &AName, double AValue) override;
    void SetA(const QString &AName, const TspRef<IDataArray> &AValue) override;
    void SetM(const QString &AName, const TspRef<IDataStream> &AValue) override;
    void SetDS(const QString &AName, const TspRef<IDataSet> &AValue) override;
    void SetO(const QString &AName, const TspRef<IDataObject> &AValue) override;
    void SetData(const QString &AName, const TspDataRef &AValue) override;
    // SetData handing over the caller's reference instead of taking another;
    // AHash is TspCustomHashNode::HashOf(AName).
    void MoveData(const QString &AName, std::uint32_t AHash, TspDataRef &&AValue);
    bool IsEmpty() const override { return TspCustomHashTable::IsEmpty(); }
    bool HasData(const QString &AName) const override { return Find(AName) != nullptr; }
    void EnumData(IDataObjEnumerator *AEnumerator) override;

    TspDataType GetDataType() const override { return dtObject; }
    TspDataRef Clone() override;
    // Full escaping.
    QString AsJSON() override;
    // Minimal escaping.
    QString AsString() override;
    TspRef<IDataObject> AsObject() override { return this; }
    bool IsEqual(IDataSupport *AData) override;

    void WriteJson(TspStringBuilder &ABuilder) override;
    void WriteMinimalJson(TspStringBuilder &ABuilder) override;

protected:
    std::unique_ptr<TspCustomHashNode> CreateNode(const QString &AKey, std::uint32_t AHash) override;
    void NodeRemoved(const QString &, TspCustomHashNode *) override {}

private:
    IDataSupport *Member(const QString &AName) const;
    void Write(TspStringBuilder &ABuilder, TspJsonEscape AEscape);
};
