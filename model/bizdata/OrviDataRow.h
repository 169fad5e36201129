#pragma once
// One row of a data table: its values are one JSON array, element i being
// the value of column i. A missing element (at or beyond the array's end)
// and a JSON null both mean null. The array is the document's own node:
// a row read from JSON and written back is the same node, never a copy.
// Operations by column name look the column up in the owning table and raise
// when it is missing.

#include "JsonNode.h"
#include "OrviFieldType.h"
#include "OrviScriptObject.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class QVariant;
class TOrviDataTable;

class TOrviDataRow : public TOrviScriptObject
{
public:
    // Takes ARecJo (an array) as the value array, else starts an empty one.
    explicit TOrviDataRow(const plat::JsonPtr &ARecJo = {});
    ~TOrviDataRow() override;
    TOrviDataRow(const TOrviDataRow &) = delete;
    TOrviDataRow &operator=(const TOrviDataRow &) = delete;

    // A free row with a deep copy of the values and the same state.
    std::unique_ptr<TOrviDataRow> Clone() const;

    TOrviDataTable *Owner() const { return FOwner; }
    TOrviDataRecState State() const { return FState; }
    void SetState(TOrviDataRecState AValue) { FState = AValue; }
    const plat::JsonPtr &RecJo() const { return FRecJo; }

    // Reads. Texts of null are empty; integer and number readings of null 0.
    QString GetAsString(int AIndex) const;
    QString GetStringValue(const QString &AName) const;
    bool GetAsBoolean(int AIndex) const;
    std::int64_t GetAsInt64(int AIndex) const;
    std::int64_t GetIntValue(const QString &AName) const;
    double GetAsFloat(int AIndex) const;
    // Day serials; null, texts that do not parse and other JSON kinds raise.
    double GetAsDate(int AIndex) const;
    double GetAsTime(int AIndex) const;
    double GetAsDateTime(int AIndex) const;
    // The node itself; no value for a missing element.
    plat::JsonPtr GetValueJo(int AIndex) const;
    plat::TJsonKind GetValueType(int AIndex) const;
    bool IsNull(int AIndex) const;
    // Null, or a text of length 0.
    bool IsEmpty(int AIndex) const;
    bool IsFloatValue(int AIndex) const;
    bool IsStringValue(int AIndex) const;

    // Writes; an index beyond the end extends the array with nulls.
    void SetAsString(int AIndex, const QString &AValue);
    void SetAsBoolean(int AIndex, bool AValue);
    void SetAsFloat(int AIndex, double AValue);
    void SetAsInt64(int AIndex, std::int64_t AValue);
    void SetValueJo(int AIndex, const plat::JsonPtr &AValue);
    void SetValue(int AIndex, const QVariant &AValue);
    // Stores the source's node as it is, null included.
    void SetValue(int AIndex, const TOrviDataRow &ASource, int ASourceIndex);
    virtual void SetNull(int AIndex);

    // Copy-if-different and storing a formula value under a field type;
    // ASame is true when nothing was written.
    void SetValue(int AIndex, TOrviFieldType AType, const TOrviDataRow &ASource, int ASourceIndex, bool &ASame);
    void SetValue(int AIndex, TOrviFieldType AType, const TGxFormulaValue &AValue, bool &ASame);

    bool IsSameValue(int AIndex, TOrviFieldType AType, const TOrviDataRow &AOther, int AOtherIndex) const;
    bool IsSameValue(int AIndex, TOrviFieldType AType, const TGxFormulaValue &AValue) const;
    bool IsSameDate(int AIndex, double AValue) const;
    bool IsSameTime(int AIndex, double AValue) const;
    bool IsSameDateTime(int AIndex, double AValue) const;

    void AddNull();
    // Every existing element becomes null; the length stays.
    void NullValue();
    // Pads the array with nulls to the owner's column count.
    void AutoLength();
    // Removes the element; later values move down one place.
    virtual void Delete(int AIndex);
    // Stores every member whose name is a column name of the owner.
    void UpdateValues(const plat::JsonPtr &AValues);

    plat::JsonPtr SaveToJson() const { return FRecJo; }
    QString SaveToJsonStr() const;

    // Expressions: "_rowNo", "sys数据项", the table's property values, then
    // the column with that caption.
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
    // A date text read under a date kind is replaced by its day serial.
    TGxFormulaValue AsPropValueByIndex(int AIndex, TOrviFieldType AType);
    void SetPropValue(const QString &ACaption, const TGxFormulaValue &AValue);

protected:
    // The value array is replaced (the key/value manager's Clear and Assign).
    void SetRecJo(const plat::JsonPtr &ARecJo) { FRecJo = ARecJo; }

private:
    friend class TOrviDataTable;

    // The element's node when present and not null.
    const plat::TJsonNode *Present(int AIndex) const;
    int ColumnIndexOf(const QString &AName) const;
    TGxFormulaValue DateKindValue(int AIndex, TOrviFieldType AType);

    TOrviDataTable *FOwner = nullptr;
    TOrviDataRecState FState = ldsNone;
    plat::JsonPtr FRecJo;
};

// The one row of a proxy without a source: it has no properties.
class TOrviVirtualRow : public TOrviDataRow
{
public:
    // Raises "属性<name>不存在".
    void GetPropValue(const QString &APropCaption, TGxFormulaValue &AResult) override;
};
