/*
 * Checks a cell's value against a field's input rules and stores those rules as JSON. A rule item
 * holds only texts and an operator; BuildChecker turns it into a checker with parsed bounds or a
 * compiled pattern. The set owns the items, builds the checkers on the first check and reuses them
 * until the signature of its rules changes. Checkers run in item order, and the first failure
 * supplies the message. Errors thrown while building or reading become a failed check with their
 * text as the message.
 */
#include "OrviInputValidate.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxFormulaValue.h"
#include "GxValue.h"
#include "OrviPropDefine.h"
#include "OrviRegEx.h"

#include <array>
#include <cmath>

namespace OrviInputValidateP {

// These names serve both as the JSON "type" and as DefineType, so changing one makes stored rules
// unreadable.
const QString FieldTypeKind = QStringLiteral("fieldType");
const QString RegExpKind = QStringLiteral("regularExpression");

using TMessages = std::array<const char16_t *, 8>;
// Indexed directly by the operator's number, so the entries must stay in the order of
// TOrviValidateOperator. The first two take both bounds (%2 and %3), the others only %2; %1 is the
// title.
constexpr TMessages TextLengthMessages{
    u"%1文本长度应该大于等于%2且小于等于%3", u"%1文本长度应该小于%2且大于%3", u"%1文本长度必须为%2",
    u"%1文本长度不能为%2",                   u"%1文本长度必须大于%2",         u"%1文本长度必须大于等于%2",
    u"%1文本长度必须小于%2",                 u"%1文本长度必须小于等于%2"};
constexpr TMessages NumberMessages{
    u"%1数值应该大于等于%2且小于等于%3", u"%1数值应该小于%2且大于%3", u"%1请输入固定数值%2", u"%1请数值不能为%2",
    u"%1数值必须大于%2",                 u"%1数值必须大于等于%2",     u"%1数值必须小于%2",   u"%1数值必须小于等于%2"};

bool IsRange(TOrviValidateOperator AOperator)
{
    return AOperator == lvoIn || AOperator == lvoNotIn;
}

// Doubles are equal within 1E-7; an operator outside the enumeration passes.
template <typename T>
bool Passes(TOrviValidateOperator AOperator, T AValue, T AValue1, T AValue2)
{
    // Ranges include their ends: with bounds 3 and 10, lvoIn accepts 3 and 10 while lvoNotIn
    // rejects both. The tolerance applies only to equality on floating types, so 5.00000001 counts
    // as equal to 5; the ordering tests are exact. AValue2 matters to the two range operators
    // only.
    constexpr bool isFloat = std::is_floating_point_v<T>;
    switch (AOperator) {
    case lvoIn:
        return AValue1 <= AValue && AValue <= AValue2;
    case lvoNotIn:
        return AValue < AValue1 || AValue > AValue2;
    case lvoEqual:
        return isFloat ? std::fabs(double(AValue - AValue1)) < 1e-7 : AValue == AValue1;
    case lvoNotEqual:
        return isFloat ? std::fabs(double(AValue - AValue1)) > 1e-7 : AValue != AValue1;
    case lvoGreater:
        return AValue > AValue1;
    case lvoGreaterEqual:
        return AValue >= AValue1;
    case lvoLess:
        return AValue < AValue1;
    case lvoLessEqual:
        return AValue <= AValue1;
    }
    return true;
}

QString NumberText(std::int64_t AValue)
{
    return QString::number(AValue);
}

// Affects only the message; the comparison uses the full bound.
QString NumberText(double AValue)
{
    return plat::FormatFixed(AValue, 2);
}

// Surrounding blanks are accepted, so " 12 " gives 12. Empty text, fractions and numbers beyond 64
// bits throw, with the text quoted as it was entered.
std::int64_t ParseInteger(const QString &AText)
{
    bool ok = false;
    const qlonglong value = AText.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText));
    return value;
}

// Bounds are stored with "." whatever the locale.
double ParseFloat(const QString &AText)
{
    // Freshly constructed settings are passed so that the user's locale does not affect the
    // reading.
    const auto value = plat::TryStrToFloat(AText, plat::FormatSettings());
    if (!value)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(AText));
    return double(*value);
}

// The cell's integer reading in 64 bits: 64-bit fields must not be cut to 32.
std::int64_t CellInteger(const TGxValue &ACell)
{
    switch (ACell.ValueType()) {
    case zvtNumber: {
        // Rounds to a whole number by the current rounding mode. In the default mode halves go to
        // the even neighbour: 2.5 gives 2 and 3.5 gives 4. A cell of 12.4 thus passes "at most
        // 12", while 12.6 is read as 13 and fails.
        const long double rounded = std::nearbyint(ACell.GetAsFloat());
        // Two to the power 63, one more than the largest 64-bit integer. It is exact even where
        // long double is no wider than double, which the largest integer itself would not be.
        constexpr long double Limit = 9223372036854775808.0L;
        // The lower end is allowed and the upper one is not, as in the integer type. Writing the
        // test as a negation also catches NaN, for which both comparisons are false; converting
        // such a value would be undefined.
        if (!(rounded >= -Limit && rounded < Limit))
            RaiseGridFormulaError(3, plat::FormatGeneral(ACell.GetAsFloat()));
        return std::int64_t(rounded);
    }
    case zvtString: {
        const QString text = ACell.GetAsString();
        // Empty text counts as 0, so it fails a range of 1 to 10 but passes one of 0 to 10. Text
        // of blanks only is not empty here and goes on to the number conversion.
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const qlonglong value = text.trimmed().toLongLong(&ok);
        if (!ok)
            RaiseGridFormulaError(3, text);
        return value;
    }
    default:
        return ACell.GetAsInteger();
    }
}

// Compares a number read from the cell with the rule's bounds.
template <typename T>
class TOrviAreaChecker : public TOrviCellValueChecker
{
public:
    using TReader = T (*)(const TGxValue &);
    TOrviAreaChecker(const TOrviFieldTypeValidateItem &ARule, T AValue1, T AValue2, const TMessages &AMessages,
                     TReader AReader)
        : FValidateOperator(ARule.ValidateOperator), FValue1(AValue1), FValue2(AValue2), FMessages(AMessages),
          FReader(AReader)
    {
    }

    bool CheckCellValue(const TGxValue &ACell, QString &AErrorMsg) override
    {
        // An operator outside the enumeration passes here, so it never reaches the message table
        // as an index.
        if (Passes(FValidateOperator, FReader(ACell), FValue1, FValue2))
            return true;
        const QString format = QString::fromUtf16(FMessages[FValidateOperator]);
        // The arguments are filled in by a single multi-argument call, so a percent sign inside
        // one of them is not taken for a further placeholder.
        AErrorMsg = IsRange(FValidateOperator) ? format.arg(FTitle, NumberText(FValue1), NumberText(FValue2))
                                               : format.arg(FTitle, NumberText(FValue1));
        return false;
    }

private:
    QString FTitle;
    TOrviValidateOperator FValidateOperator;
    T FValue1;
    T FValue2;
    // A reference, so the table must outlive the checker; the two tables above have static
    // lifetime.
    const TMessages &FMessages;
    TReader FReader;
};

// Counts UTF-16 code units, not visible characters: a character outside the basic plane, such as
// most emoji, counts as 2.
std::int64_t TextLength(const TGxValue &ACell)
{
    return ACell.GetAsString().size();
}

double CellFloat(const TGxValue &ACell)
{
    return double(ACell.GetAsFloat());
}

// The pattern is compiled once, when the checker is built. Texts are
// matched anywhere; empty matches do not count.
class TOrviRegExChecker : public TOrviCellValueChecker
{
public:
    explicit TOrviRegExChecker(const TOrviRegExpValidateItem &AValidateDefine) : FValidateDefine(AValidateDefine)
    {
        // An empty pattern is not compiled; CheckCellValue then accepts every value.
        if (!FValidateDefine.Pattern.isEmpty())
            FRegEx.Compile(FValidateDefine.Pattern);
    }

    bool CheckCellValue(const TGxValue &ACell, QString &AErrorMsg) override
    {
        if (FValidateDefine.Pattern.isEmpty())
            return true;
        // A pattern that does not compile rejects every value and reports the compile error, so
        // the user sees the cause instead of the rule's hint.
        if (!FRegEx.IsCompiled()) {
            AErrorMsg = FRegEx.CompileError();
            return false;
        }
        const int result = FRegEx.Match(ACell.GetAsString(), TOrviRegEx::TEmptyMatch::Ignored);
        if (result >= 0)
            return true;
        // Negative results are of two kinds: NoMatch means the text breaks the rule and shows its
        // hint, while other codes are failures of the matching itself and show their own text.
        AErrorMsg = result == TOrviRegEx::NoMatch ? FValidateDefine.Hint : TOrviRegEx::ErrorText(result);
        return false;
    }

private:
    // Refers to the rule item instead of copying it, so the item has to exist for as long as this
    // checker is used.
    const TOrviRegExpValidateItem &FValidateDefine;
    TOrviRegEx FRegEx;
};

} // namespace OrviInputValidateP

TOrviFieldTypeValidateItem::TOrviFieldTypeValidateItem(const TOrviField *AField) : FField(AField)
{
    DefineType = OrviInputValidateP::FieldTypeKind;
}

// The stored "fieldType" is not read, because the type comes from FField. Anything but an object
// leaves the rule as it is.
void TOrviFieldTypeValidateItem::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    Value1 = AJson->GetString(QStringLiteral("value1"));
    // The number is cut to 8 bits and not checked against the enumeration; Passes lets unknown
    // operators through.
    ValidateOperator = TOrviValidateOperator(std::uint8_t(AJson->GetInteger(QStringLiteral("operator"))));
    // Relies on the range operators being numbered below lvoEqual.
    if (ValidateOperator < lvoEqual)
        Value2 = AJson->GetString(QStringLiteral("value2"));
}

plat::JsonPtr TOrviFieldTypeValidateItem::SaveToJson() const
{
    // Value1 decides whether there is a rule to store. Null tells the set to leave this item out
    // of its array.
    if (Value1.isEmpty())
        return {};
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), OrviInputValidateP::FieldTypeKind);
    // Without a field the type is written as lftString.
    result->SetInteger(QStringLiteral("fieldType"), FField ? FField->FieldType() : lftString);
    result->SetString(QStringLiteral("value1"), Value1);
    result->SetInteger(QStringLiteral("operator"), ValidateOperator);
    if (OrviInputValidateP::IsRange(ValidateOperator))
        result->SetString(QStringLiteral("value2"), Value2);
    return result;
}

// The base part is copied from any item, the operator and bounds only from one of the same class.
// FField is not taken over; Clone hands it to the constructor instead.
void TOrviFieldTypeValidateItem::Assign(const TOrviInputValidateItem &ASrc)
{
    TOrviInputValidateItem::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviFieldTypeValidateItem *>(&ASrc)) {
        ValidateOperator = source->ValidateOperator;
        Value1 = source->Value1;
        Value2 = source->Value2;
    }
}

std::unique_ptr<TOrviInputValidateItem> TOrviFieldTypeValidateItem::Clone() const
{
    auto result = std::make_unique<TOrviFieldTypeValidateItem>(FField);
    result->Assign(*this);
    return result;
}

// An empty rule asks nothing of the value, so it builds no checker.
std::unique_ptr<TOrviCellValueChecker> TOrviFieldTypeValidateItem::BuildChecker() const
{
    using namespace OrviInputValidateP;
    if (!FField || IsEmpty())
        return nullptr;
    // The field's type selects the meaning of the bounds: a length for texts, a value for numbers.
    // For a memo with lvoIn, "2" and "5", the text "abcdef" has length 6 and fails. An empty
    // Value2 becomes 0, which single-bound operators ignore. A bound that cannot be parsed throws
    // from here and is reported by the set's CheckCellValue.
    switch (FField->FieldType()) {
    case lftString:
    case lftMemo:
        return std::make_unique<TOrviAreaChecker<std::int64_t>>(
            *this, ParseInteger(Value1), Value2.isEmpty() ? 0 : ParseInteger(Value2), TextLengthMessages, &TextLength);
    case lftInteger:
    case lftBigInt:
        return std::make_unique<TOrviAreaChecker<std::int64_t>>(
            *this, ParseInteger(Value1), Value2.isEmpty() ? 0 : ParseInteger(Value2), NumberMessages, &CellInteger);
    case lftFloat:
    case lftDouble:
        return std::make_unique<TOrviAreaChecker<double>>(
            *this, ParseFloat(Value1), Value2.isEmpty() ? 0 : ParseFloat(Value2), NumberMessages, &CellFloat);
    // Other field types have no comparison, so the rule is ignored for them.
    default:
        return nullptr;
    }
}

// Empties the bounds but keeps the operator.
void TOrviFieldTypeValidateItem::Clear()
{
    Value1.clear();
    Value2.clear();
}

TOrviRegExpValidateItem::TOrviRegExpValidateItem()
{
    DefineType = OrviInputValidateP::RegExpKind;
}

void TOrviRegExpValidateItem::ReadFromJson(const plat::JsonPtr &AJson)
{
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    Pattern = AJson->GetString(QStringLiteral("pattern"));
    Hint = AJson->GetString(QStringLiteral("prompt"));
}

// Writes an object even when the pattern is empty, unlike the field type rule, which gives null
// when it has no first value.
plat::JsonPtr TOrviRegExpValidateItem::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("type"), OrviInputValidateP::RegExpKind);
    result->SetString(QStringLiteral("pattern"), Pattern);
    result->SetString(QStringLiteral("prompt"), Hint);
    return result;
}

void TOrviRegExpValidateItem::Assign(const TOrviInputValidateItem &ASrc)
{
    TOrviInputValidateItem::Assign(ASrc);
    if (const auto *source = dynamic_cast<const TOrviRegExpValidateItem *>(&ASrc)) {
        Pattern = source->Pattern;
        Hint = source->Hint;
    }
}

std::unique_ptr<TOrviInputValidateItem> TOrviRegExpValidateItem::Clone() const
{
    auto result = std::make_unique<TOrviRegExpValidateItem>();
    result->Assign(*this);
    return result;
}

// Builds a checker for an empty pattern too; the checker itself handles that case.
std::unique_ptr<TOrviCellValueChecker> TOrviRegExpValidateItem::BuildChecker() const
{
    return std::make_unique<OrviInputValidateP::TOrviRegExChecker>(*this);
}

void TOrviRegExpValidateItem::Clear()
{
    Pattern.clear();
    Hint.clear();
}

TOrviFieldInputValidateSet::TOrviFieldInputValidateSet(const TOrviField *AField) : FField(AField) {}

TOrviFieldInputValidateSet::~TOrviFieldInputValidateSet() = default;

// A null source leaves the present rules untouched, while an empty set removes them. The items are
// cloned, so each set owns its own; clones keep the field of the source items, not the FField of
// this set.
void TOrviFieldInputValidateSet::Assign(const TOrviFieldInputValidateSet *ASrcValidateSet)
{
    if (!ASrcValidateSet)
        return;
    Clear();
    for (const TOrviInputValidateItem *item : *ASrcValidateSet)
        Add(item->Clone());
}

std::unique_ptr<TOrviFieldInputValidateSet> TOrviFieldInputValidateSet::Clone() const
{
    auto result = std::make_unique<TOrviFieldInputValidateSet>(FField);
    result->Assign(this);
    return result;
}

// Empties the rules but keeps the items in the list, so pointers to them remain valid.
void TOrviFieldInputValidateSet::ClearContent()
{
    for (TOrviInputValidateItem *item : *this)
        item->Clear();
}

// Returns the first item of the kind, ignoring case; the set keeps ownership.
TOrviInputValidateItem *TOrviFieldInputValidateSet::FindValidateItem(const QString &ADefineType) const
{
    for (TOrviInputValidateItem *item : *this)
        if (item->DefineType.compare(ADefineType, Qt::CaseInsensitive) == 0)
            return item;
    return nullptr;
}

// The cast gives null if an item carries this name but is of another class.
TOrviFieldTypeValidateItem *TOrviFieldInputValidateSet::FindFieldTypeValidateItem() const
{
    return dynamic_cast<TOrviFieldTypeValidateItem *>(FindValidateItem(OrviInputValidateP::FieldTypeKind));
}

TOrviRegExpValidateItem *TOrviFieldInputValidateSet::FindRegExValidsateItem() const
{
    return dynamic_cast<TOrviRegExpValidateItem *>(FindValidateItem(OrviInputValidateP::RegExpKind));
}

// Returns the existing rule or adds one at the front, so it is checked, and its message shown,
// before the pattern rule.
TOrviFieldTypeValidateItem *TOrviFieldInputValidateSet::GetFieldTypeValidateItem()
{
    if (TOrviFieldTypeValidateItem *found = FindFieldTypeValidateItem())
        return found;
    auto item = std::make_unique<TOrviFieldTypeValidateItem>(FField);
    // The smart pointer gives up ownership only after the insertion, so the item is freed if
    // Insert throws.
    Insert(0, item.get());
    return item.release();
}

// Adds a missing rule at the end, after the field type rule if there is one.
TOrviRegExpValidateItem *TOrviFieldInputValidateSet::GetRegExValidsateItem()
{
    if (TOrviRegExpValidateItem *found = FindRegExValidsateItem())
        return found;
    return static_cast<TOrviRegExpValidateItem *>(Add(std::make_unique<TOrviRegExpValidateItem>()));
}

// Appends a new rule without looking for an existing one, so a set can hold several; the Find
// methods still return the first.
TOrviFieldTypeValidateItem *TOrviFieldInputValidateSet::CreateFieldTypeValidateItem()
{
    return static_cast<TOrviFieldTypeValidateItem *>(Add(std::make_unique<TOrviFieldTypeValidateItem>(FField)));
}

// Replaces the whole set, and input that is no object leaves it empty. Entries of the same kind
// are read into one item, so a later pattern overwrites an earlier one. The order can change as
// well: a pattern rule followed by a field type rule ends up with the field type rule first.
// Unknown kinds are skipped, and here the case of the name counts.
void TOrviFieldInputValidateSet::ReadFromJson(const plat::JsonPtr &AJson)
{
    Clear();
    if (!AJson || !AJson->IsKind(plat::TJsonKind::Object))
        return;
    const plat::JsonPtr rules = AJson->Get(QStringLiteral("validateDefineList"));
    if (!rules)
        return;
    for (const plat::JsonPtr &rule : rules->Elements()) {
        const QString kind = rule->GetString(QStringLiteral("type"));
        if (kind == OrviInputValidateP::FieldTypeKind)
            GetFieldTypeValidateItem()->ReadFromJson(rule);
        else if (kind == OrviInputValidateP::RegExpKind)
            GetRegExValidsateItem()->ReadFromJson(rule);
    }
}

void TOrviFieldInputValidateSet::ReadFromJson(const plat::JsonPtr &AObjJo, const QString &APropName)
{
    ReadFromJson(AObjJo ? AObjJo->Get(APropName) : plat::JsonPtr());
}

// Returns null instead of an empty structure when no item has anything to store.
plat::JsonPtr TOrviFieldInputValidateSet::SaveToJson() const
{
    plat::JsonPtr rules = plat::TJsonNode::Array();
    for (const TOrviInputValidateItem *item : *this)
        if (const plat::JsonPtr rule = item->SaveToJson())
            rules->Append(rule);
    if (rules->Count() == 0)
        return {};
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->Set(QStringLiteral("validateDefineList"), rules);
    return result;
}

// Sets the property only when there are rules and a target object.
void TOrviFieldInputValidateSet::SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName) const
{
    if (const plat::JsonPtr rules = SaveToJson(); rules && AObjJo)
        AObjJo->Set(APropName, rules);
}

// Identifies the state the checkers were built from. Whatever a checker takes from a rule or from
// the field must be included, because a change missing here would not cause a rebuild.
QString TOrviFieldInputValidateSet::RulesSignature() const
{
    QStringList parts{QString::number(FField ? int(FField->FieldType()) : -1)};
    for (const TOrviInputValidateItem *item : *this) {
        if (const auto *typed = dynamic_cast<const TOrviFieldTypeValidateItem *>(item))
            parts << typed->DefineType << QString::number(typed->ValidateOperator) << typed->Value1 << typed->Value2;
        else if (const auto *regExp = dynamic_cast<const TOrviRegExpValidateItem *>(item))
            parts << regExp->DefineType << regExp->Pattern << regExp->Hint;
    }
    // The control character as separator keeps neighbouring parts apart: bounds "1" and "23" would
    // otherwise give the same text as "12" and "3".
    return parts.join(QChar(0x1F));
}

// Returns true when every checker accepts the cell. A set without items passes at once and leaves
// AErrorMsg as it was.
bool TOrviFieldInputValidateSet::CheckCellValue(const TGxValue &ACell, QString &AErrorMsg)
{
    if (IsEmpty())
        return true;
    try {
        const QString signature = RulesSignature();
        if (FCheckersBuiltFor != signature) {
            FCellCheckerList.clear();
            // Forgotten before the rebuild: if a bound such as "abc" makes BuildChecker throw, no
            // signature vouches for the half-filled list, and the next call builds it again.
            FCheckersBuiltFor.reset();
            // Items that return null, such as empty rules, simply add no checker.
            for (const TOrviInputValidateItem *item : *this)
                if (std::unique_ptr<TOrviCellValueChecker> checker = item->BuildChecker())
                    FCellCheckerList.push_back(std::move(checker));
            FCheckersBuiltFor = signature;
        }
        for (const auto &checker : FCellCheckerList) {
            // Cleared for each checker, so a message cannot remain from the caller or from an
            // earlier checker.
            AErrorMsg.clear();
            if (!checker->CheckCellValue(ACell, AErrorMsg))
                return false;
        }
        return true;
    } catch (const Exception &E) {
        // A rule or cell that cannot be evaluated counts as invalid, and the exception does not
        // reach the caller.
        AErrorMsg = E.Message();
    } catch (const std::exception &E) {
        AErrorMsg = QString::fromUtf8(E.what());
    }
    return false;
}
