#pragma once
// An ordered list of named values, the parameter lists of the client: name i
// is held in the name list, its value at index i of the row's value array.
// Names are matched without regard to case. The name list exists from the
// first name on (asking a name by index before raises "KeyList is Null").

#include "OrviDataRow.h"
#include "OrviSuperObjHelper.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <optional>

class TOrviKeyValueManager : public TOrviDataRow
{
public:
    int GetCount() const { return FNameList ? int(FNameList->size()) : 0; }
    QString GetName(int AIndex) const;
    int FindNameIndex(const QString &AName) const;
    // Appends the name (its value null) when absent.
    int GetNameIndex(const QString &AName);
    bool ContainsName(const QString &AName) const { return FindNameIndex(AName) >= 0; }

    // Texts, Booleans and numbers on an existing name are written only when
    // they differ from the stored value.
    void SetValue(const QString &AName, const QString &AValue);
    void SetValue(const QString &AName, bool AValue);
    void SetValue(const QString &AName, std::int64_t AValue);
    void SetValue(const QString &AName, int AValue) { SetValue(AName, std::int64_t(AValue)); }
    void SetValue(const QString &AName, double AValue);
    void SetValue(const QString &AName, const char *) = delete;
    void SetValue(const QString &AName, const TOrviDataRow &ASource, int ASourceIndex);
    // Null removes the name; numbers, texts and Booleans are stored as such,
    // dates as "yyyy-MM-dd" and date-times as "yyyy-MM-dd HH:mm:ss"; any
    // other kind raises. ASame tells whether the stored value was kept.
    virtual void SetValue(const QString &AName, const TGxFormulaValue &AValue, bool &ASame);
    void SetVariantValue(const QString &AName, const QVariant &AValue);

    // With ARaise a missing name raises "参数[<name>]不存在!".
    QString GetStrValue(const QString &AName, TOrviRaise ARaise = TOrviRaise::No) const;
    bool GetBoolValue(const QString &AName, TOrviRaise ARaise = TOrviRaise::No) const;
    std::int64_t GetIntValue(const QString &AName, TOrviRaise ARaise = TOrviRaise::No) const;
    double GetFloatValue(const QString &AName, TOrviRaise ARaise = TOrviRaise::No) const;

    bool IsEmpty(const QString &AName) const;
    using TOrviDataRow::IsEmpty;
    // Removes the name and its value.
    void Delete(int AIndex) override;
    void DeleteValue(const QString &AName);
    void Clear();
    // A deep copy of the source's values and its names.
    void Assign(const TOrviKeyValueManager &ASource);

private:
    // The index of a present name, or raises with ARaise; -1 otherwise.
    int ValueIndex(const QString &AName, TOrviRaise ARaise) const;
    bool StoreText(const QString &AName, const QString &AValue);
    bool StoreBoolean(const QString &AName, bool AValue);
    bool StoreInteger(const QString &AName, std::int64_t AValue);
    bool StoreDouble(const QString &AName, double AValue);
    bool StoreNumber(const QString &AName, long double AValue);
    // Stores ANode unless the name exists and ASameAsStored says the stored
    // value equals it; tells whether it stored.
    template <typename TSame>
    bool StoreIfChanged(const QString &AName, const plat::JsonPtr &ANode, TSame ASameAsStored);

    std::optional<QStringList> FNameList;
};
