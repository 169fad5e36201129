#pragma once
// The value colouring of a series: each point's colour is that of the first
// colour range its row matches, tested on a field of the series' table (the
// series' own value field unless a colour field is bound), else the default
// colour, which is also the series colour.
//
// JSON ("color" of a series): {"def": "0x%0.8x", "dataSource": {"name",
// "path"}, "field", "rangeColorList": [range...]}, "dataSource" and "field"
// only with a bound table, the list only with ranges; an older form is the
// default colour alone as a string. A range is {"operator", "value1",
// "value2" (range operators only), "color"}; a text value is stored quoted
// ("\"abc\""), a number as a number.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviEnumNames.h"
#include "OrviFieldType.h"
#include "OrviList.h"
#include "Screen.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class IOrviBizTemplate;
class TOrviDataRow;
class TOrviDataTable;
class TOrviField;
class TOrviObjectField;

enum TOrviColorCompareValueType : std::uint8_t { ccvtString, ccvtFloat };

// One bound of a colour range: a number (with its text) or a text.
class TOrviColorCompareValue
{
public:
    QString AsString() const { return FStrValue; }
    // A quoted text loses its quotes; the number becomes 0.
    void SetAsString(const QString &AValue);
    QString AsQuotedString() const { return QuotedStrValue(FStrValue); }
    double AsFloat() const { return FFloatValue; }
    // The text becomes the number's text.
    void SetAsFloat(double AValue);
    // The text as a date-time; a text that is none gives the parser's default.
    double AsDateTime() const;
    TOrviColorCompareValueType ValueType() const { return FValueType; }

    // Not empty, and a double quote first and last (one double quote alone
    // counts).
    static bool IsQuotedStr(const QString &AText);
    // Without a trailing, then without a leading double quote.
    static QString DequotedStrValue(const QString &AText);
    // "" for the empty text; else a double quote added at either end that
    // lacks one.
    static QString QuotedStrValue(const QString &AText);

private:
    QString FStrValue;
    double FFloatValue = 0;
    TOrviColorCompareValueType FValueType = ccvtFloat;
};

enum TOrviValueOperator : std::uint8_t {
    vroEqual,
    vroGreater,
    vroGreaterEqual,
    vroLess,
    vroLessEqual,
    vroLessAndGreater,
    vroLessEqualAndGreater,
    vroLessAndGreaterEqual,
    vroLessEqualAndGreaterEqual,
    vroNotEqual,
};

inline constexpr TOrviEnumName<TOrviValueOperator> OrviValueOperatorWords[] = {
    {vroEqual, u"equal"},
    {vroGreater, u"greater"},
    {vroGreaterEqual, u"greaterEqual"},
    {vroLess, u"less"},
    {vroLessEqual, u"lessEqual"},
    {vroLessAndGreater, u"lessAndGreater"},
    {vroLessEqualAndGreater, u"lessEqualAndGreater"},
    {vroLessAndGreaterEqual, u"lessAndGreaterEqual"},
    {vroLessEqualAndGreaterEqual, u"lessEqualAndGreaterEqual"},
    {vroNotEqual, u"notEqual"},
};

// One colour range. The four range operators test value1 < x < value2
// with the ends included as their names say; numbers compare exactly;
// texts only equal or differ, ignoring case.
class TOrviValueColorItem
{
public:
    TOrviColorCompareValue &LeftValue() { return FLeftValue; }
    TOrviColorCompareValue &RightValue() { return FRightValue; }
    const TOrviColorCompareValue &LeftValue() const { return FLeftValue; }
    const TOrviColorCompareValue &RightValue() const { return FRightValue; }
    TOrviValueOperator ValueOperator = vroEqual;
    plat::TColor Color = 0;

    // The operator is one of the four range operators.
    bool HasValue2() const;
    bool CanOperator(double AValue) const;
    bool CanOperator(const QString &AValue) const;
    // Both ends are their texts read as date-times.
    bool CanOperatorDateTime(double ADateTime) const;

    // Puts the ends of a range of two numbers in order; answers whether it
    // swapped them.
    bool FixedValue();
    // A copy with its ends put in order.
    std::unique_ptr<TOrviValueColorItem> Clone() const;

    // Raises "Opeartor枚举值转文本时失败，请联系开发人员检查！" for an operator
    // outside the ten.
    plat::JsonPtr SaveToJson() const;
    // An "operator" that is none of the words reads as vroEqual; a value
    // that is neither quoted text nor a number raises EConvertError.
    void ReadFromJson(const plat::JsonPtr &AItemJo);

private:
    TOrviColorCompareValue FLeftValue;
    TOrviColorCompareValue FRightValue;
};

// The ranges in the order they are tested.
class TRangeColorList : public TOrviList<TOrviValueColorItem>
{
public:
    plat::JsonPtr SaveToJson() const;
    // Replaces the ranges by one per element, in order.
    void ReadFormJson(const plat::JsonPtr &AColorListJo);
};

enum TOrviValueBindDataType : std::uint8_t { vbtString, vbtFloat, vbtDateTime };

class TOrviValueColor : public TOrviComponent
{
public:
    TOrviValueColor();
    ~TOrviValueColor() override;

    // The default colour and the series colour.
    plat::TColor DefColor = 0;

    // Made on first use.
    TRangeColorList &RangeColorList();
    bool HasRangeColor() const { return FRangeColorList && FRangeColorList->Count() > 0; }
    bool HasBindField() const { return FField != nullptr; }
    TOrviObjectField *DataSource() const { return FDataSource; }
    const QString &DataSourceCaption() const { return FDataSourceCaption; }
    const QString &DataSourceName() const { return FDataSourceName; }
    TOrviField *Field() const { return FField; }
    const QString &FixFieldCaption() const { return FFixFieldCaption; }

    // Removes the ranges.
    void Clear();
    // The default colour, the table, the field and clones of the ranges; the
    // stored names and captions stay.
    void Assign(const TOrviValueColor &ASource);
    std::unique_ptr<TOrviValueColor> Clone() const;

    // Binds the table, and AField with it (no field without a table).
    void BindField(TOrviObjectField *ATableDefine, TOrviField *AField);
    // Always true: binds the table of the stored name, when the template has
    // it, and its field of the stored caption.
    bool Fixup(const IOrviBizTemplate *ATemplate);
    // Stores the bound table's name and caption and the field's caption, or
    // clears all three unless both are bound.
    void UpdateToFixup();

    static TOrviValueBindDataType GetBindDataType(const TOrviField *ABindField, TOrviValueBindDataType ADefDataType);
    // The column to test in the rows of ADataTable: ADefFieldIndex, or the
    // column of the colour field's caption when one is bound (-1 when the
    // table lacks it).
    void InitDataTable(const TOrviDataTable &ADataTable, int ADefFieldIndex);
    // The colour of the first range the row's value at that column matches.
    plat::TColor GetColor(const TOrviDataRow &ADataRow) const;

    plat::JsonPtr SaveToJson() const;
    QString SaveToJsonStr() const;
    // Clears the ranges; a missing value stops there.
    void ReadFromJson(const plat::JsonPtr &AColorJo);
    void ReadFromJson(const QString &AColorJoStr);

protected:
    // A freed colour field takes the colour table and the field's stored
    // caption with it.
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;

private:
    void SetDataSource(TOrviObjectField *AValue);
    void SetField(TOrviField *AValue);
    bool Matches(const TOrviValueColorItem &AItem, const TOrviDataRow &ADataRow) const;

    std::unique_ptr<TRangeColorList> FRangeColorList;
    TOrviObjectField *FDataSource = nullptr;
    QString FDataSourceCaption;
    QString FDataSourceName;
    TOrviField *FField = nullptr;
    QString FFixFieldCaption;
    int FBindFieldIndex = -1;
};
