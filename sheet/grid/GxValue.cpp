/*
 * Stores one grid value as a kind tag plus the field that kind uses, converts it on reading and
 * passes changes on to dependent formulas. The typed setters replace the content and end in
 * ValueChanged, which calculates or queues the formulas listed in FValueNotifies. Assigning a
 * formula first detaches it from what it used to read, then builds or reuses its code and
 * registers with the new references. CheckCircular and CircularValues follow references the other
 * way, from a formula to what it reads. The number and text fields are constructed and destroyed
 * by hand, so tag and field must change together.
 */
#include "GxValue.h"

#include "Exception.h"
#include "FormatSettings.h"
#include "GxArea.h"
#include "GxFormulaCode.h"
#include "GxRefName.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

std::int32_t GxValueRoundToInteger(long double AValue)
{
    const long double rounded = std::nearbyint(AValue); // ties to even
    // The test is written as a negated range check so that NaN, for which every comparison is
    // false, is refused as well; converting it or an out-of-range number to int32 would be
    // undefined. A tie such as 2.5 gives 2, and 3.5 gives 4.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        RaiseGridFormulaError(3, plat::FormatGeneral(AValue));
    return std::int32_t(rounded);
}

// T selects the GetValue overload, and so the type the formula's result is converted to.
template <typename T> T GxValueCodeResult(const TGxFormulaCode &ACode)
{
    T result{};
    ACode.GetValue(result);
    return result;
}

// The formula values a formula reads directly: referenced values that hold
// a formula code, and those of the referenced areas in the area's order.
std::vector<const TGxValue *> GxValueFormulaPrecedents(const TGxValue &AValue)
{
    std::vector<const TGxValue *> precedents;
    const TGxFormulaCode *code = AValue.GetFormulaCode();
    if (!code)
        return precedents;
    std::vector<TGxObject *> refs;
    code->GetRefList(refs);
    for (TGxObject *ref : refs) {
        if (const auto *value = dynamic_cast<const TGxValue *>(ref)) {
            // A value without code reads nothing further and cannot be part of a cycle, so it is
            // dropped. A value reached both directly and through an area may be listed twice; both
            // walks that use this list skip what they have already finished.
            if (value->GetFormulaCode())
                precedents.push_back(value);
        } else if (const auto *area = dynamic_cast<const TGxArea *>(ref)) {
            area->ForEachExistingValue([&precedents](const TGxValue &AInside) {
                if (AInside.GetFormulaCode())
                    precedents.push_back(&AInside);
            });
        }
    }
    return precedents;
}

[[noreturn]] void GxValueRaiseCircular(const std::vector<const TGxValue *> &AChain)
{
    QString message = QStringLiteral("公式存在循环引用\r");
    for (const TGxValue *value : AChain) {
        // Indexes count from 0 and the message from 1: sheet index 0 prints "sheet[1]!". A
        // negative index gets no sheet prefix.
        if (value->GetSheetIndex() >= 0)
            message += QStringLiteral("sheet[%1]!").arg(value->GetSheetIndex() + 1);
        message += ColRowToRefName(value->GetCol(), value->GetRow()) + QStringLiteral(": ") + value->GetFormula() + QChar(u'\r');
    }
    throw EPlainError(message);
}

} // namespace

TGxValue::TGxValue() : FCode(nullptr)
{
}

// Destroys only the number or the text. Giving back formula code and leaving the lists of its
// references is FreeValue's work.
TGxValue::~TGxValue()
{
    if (FValueType == zvtNumber)
        std::destroy_at(&FNumber);
    else if (FValueType == zvtString)
        std::destroy_at(&FText);
}

// Changes the content without telling dependents; the caller does that. A value that is already a
// number is overwritten in place, which saves an allocation.
void TGxValue::StoreNumber(long double AValue)
{
    if (FValueType == zvtNumber) {
        *FNumber = AValue;
        return;
    }
    FreeValue(false);
    // The tag is set only after the field exists. If the allocation throws, FreeValue has already
    // left zvtNull, so nothing later destroys a field that was never constructed.
    std::construct_at(&FNumber, std::make_unique<long double>(AValue));
    FValueType = zvtNumber;
}

long double TGxValue::GetAsFloat() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return *FNumber;
    case zvtInteger:
        return FInteger;
    case zvtBoolean:
        return FBoolean ? 1 : 0;
    case zvtFormula:
        return GxValueCodeResult<long double>(*FCode);
    case zvtString: {
        if (FText->isEmpty())
            return 0;
        // The number reading is tried before the date reading, so text that could pass as both
        // counts as a number. Date text yields its serial.
        if (const auto number = plat::TryStrToFloat(*FText))
            return *number;
        if (const auto serial = plat::TryStrToDateTime(*FText))
            return *serial;
        RaiseGridFormulaError(3, *FText);
    }
    default:
        return 0;
    }
}

std::int32_t TGxValue::GetAsInteger() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return GxValueRoundToInteger(*FNumber);
    case zvtInteger:
        return FInteger;
    case zvtBoolean:
        return FBoolean ? 1 : 0;
    case zvtFormula:
        return GxValueRoundToInteger(GxValueCodeResult<long double>(*FCode));
    case zvtString: {
        if (FText->isEmpty())
            return 0;
        // Text must be a whole number here: " 12 " gives 12, while "12.5" goes to the error, and
        // dates are not tried.
        bool ok = false;
        const std::int32_t number = FText->trimmed().toInt(&ok);
        if (!ok)
            RaiseGridFormulaError(3, *FText);
        return number;
    }
    default:
        return 0;
    }
}

QString TGxValue::GetAsString() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return plat::FormatGeneral(*FNumber);
    case zvtInteger:
        return QString::number(FInteger);
    case zvtBoolean:
        return FBoolean ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case zvtString:
        return *FText;
    case zvtFormula:
        return GxValueCodeResult<QString>(*FCode);
    default:
        return {};
    }
}

bool TGxValue::GetAsBoolean() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return *FNumber != 0;
    case zvtInteger:
        return FInteger != 0;
    case zvtBoolean:
        return FBoolean;
    case zvtString:
        // Only the word "true" counts, in any letter case and with blanks around it; the text "1"
        // reads as false.
        return FText->trimmed().compare(u"True", Qt::CaseInsensitive) == 0;
    case zvtFormula:
        return GxValueCodeResult<bool>(*FCode);
    default:
        return false;
    }
}

double TGxValue::GetAsDateTime() const
{
    CheckLoad();
    switch (FValueType) {
    case zvtNumber:
        return double(*FNumber);
    case zvtInteger:
        return FInteger;
    case zvtFormula:
        return double(GxValueCodeResult<long double>(*FCode));
    case zvtString: {
        const auto serial = plat::TryStrToDateTime(*FText);
        if (!serial)
            throw EGxError(QStringLiteral("'%1' is not a valid date and time").arg(*FText));
        return *serial;
    }
    default:
        return 0;
    }
}

QString TGxValue::GetFormula() const
{
    return FValueType == zvtFormula ? FCode->GetFormula() : QString();
}

void TGxValue::SetAsFloat(long double AValue)
{
    StoreNumber(AValue);
    ValueChanged();
}

void TGxValue::SetAsInteger(std::int32_t AValue)
{
    // FreeValue goes by the old tag and field, so it has to run before either is overwritten.
    if (FValueType != zvtInteger)
        FreeValue(false);
    FInteger = AValue;
    FValueType = zvtInteger;
    ValueChanged();
}

void TGxValue::SetAsBoolean(bool AValue)
{
    if (FValueType != zvtBoolean)
        FreeValue(false);
    FBoolean = AValue;
    FValueType = zvtBoolean;
    ValueChanged();
}

void TGxValue::SetAsString(const QString &AValue)
{
    // Empty text is stored as no value at all, so IsStringValue is false afterwards and text kept
    // by this setter has at least one character.
    if (AValue.isEmpty()) {
        FreeValue(false);
    } else if (FValueType == zvtString) {
        *FText = AValue;
    } else {
        FreeValue(false);
        std::construct_at(&FText, std::make_unique<QString>(AValue));
        FValueType = zvtString;
    }
    ValueChanged();
}

void TGxValue::SetAsDateTime(double AValue)
{
    SetAsFloat(AValue);
}

TGxFormulaValue TGxValue::AsFormulaValue() const
{
    CheckLoad();
    TGxFormulaValue value;
    switch (FValueType) {
    case zvtNull:
        break;
    case zvtNumber:
    // Both number kinds leave as one formula number, so a formula cannot tell an integer from a
    // float.
    case zvtInteger:
        SetFormulaNumber(value, GetAsFloat());
        break;
    case zvtString:
        SetFormulaString(value, *FText);
        break;
    case zvtBoolean:
        SetFormulaBoolean(value, FBoolean);
        break;
    case zvtFormula:
        FCode->GetValue(value);
        break;
    default:
        SetFormulaError(value, 3);
        break;
    }
    return value;
}

void TGxValue::SetAsFormulaValue(const TGxFormulaValue &AValue)
{
    // Objects may hand out other objects as their default value; a chain
    // this long is a cycle.
    constexpr int MaxObjectDepth = 64;
    TGxFormulaValue value = AValue;
    // Each turn replaces an object with its default value. An object without the interface, or one
    // still left after 64 turns, falls through to the exception below, and this value keeps its
    // old content.
    for (int depth = 0; value.ValueType == fvObject && depth < MaxObjectDepth; ++depth) {
        auto *access = dynamic_cast<IGxFormulaObjectPropAccess *>(value.VObject);
        if (!access)
            break;
        TGxFormulaValue inner;
        access->GetDefaultPropValue(inner);
        value = inner;
    }
    switch (value.ValueType) {
    case fvNull:
        return Clear();
    case fvNumber:
    case fvDate:
    case fvDateTime:
        return SetAsFloat(value.VNumber);
    case fvString:
        return SetAsString(value.VString);
    default:
        throw EGxError(QStringLiteral("无法识别的数据格式"));
    }
}

// Before a new formula: a formula keeps its code for reuse and lets go of
// its references, any other value is freed.
void TGxValue::KeepOrFreeFormula(TGxFormulaCode *&AOldCode)
{
    if (FValueType == zvtFormula) {
        // Must happen while the code still holds the old references; once the code has been
        // refilled, the old ones could no longer be found and would keep this value in their
        // lists.
        RegisterFormulaRefs(false);
        AOldCode = FCode;
    } else {
        FreeValue(false);
    }
}

void TGxValue::BecomeFormula(TGxFormulaCode *ACode)
{
    FCode = ACode;
    FValueType = zvtFormula;
    // The callback captures this value, so it must not outlive it: FreeValue clears OnChange
    // before it gives the code back.
    ACode->OnChange = [this] { FormulaChanged(); };
}

void TGxValue::FinishFormula(std::int32_t ASourceCol, std::int32_t ASourceRow, bool ATryCalc)
{
    // The shift comes first, so that the check and the registration see the final references. A
    // formula copied from column 2, row 3 to column 5, row 3 is shifted by 3 and 0; a negative
    // source column or row means no shift. The circular check reads the code's own reference list,
    // so it works before registration and can reject the formula without ever registering it.
    if (ASourceCol >= 0 && ASourceRow >= 0)
        FCode->OffsetRef(GetGlobalSheetIndex(), GetCol() - ASourceCol, GetRow() - ASourceRow);
    if (ATryCalc)
        CheckCircular();
    RegisterFormulaRefs(true);
}

// A code object that comes back other than AOldCode has replaced it: the
// creator reused or released the old one.
void TGxValue::AssignFormula(const QString &AFormula, std::int32_t ASourceCol, std::int32_t ASourceRow, bool ATryCalc)
{
    if (AFormula.isEmpty()) {
        FreeValue(false);
        return;
    }
    TGxFormulaCode *oldCode = nullptr;
    KeepOrFreeFormula(oldCode);
    try {
        TGxFormulaCode *code = CreateFormulaCode(AFormula, oldCode);
        // No code came back, so the old one is already dealt with; the pointer is dropped without
        // calling FreeFormulaCode, which would release it twice.
        if (!code) {
            FCode = nullptr;
            FValueType = zvtNull;
            return;
        }
        BecomeFormula(code);
        FinishFormula(ASourceCol, ASourceRow, ATryCalc);
    } catch (...) {
        // A failed assignment leaves the value empty rather than restoring the old formula. If
        // CreateFormulaCode itself throws, FCode still names the old code and is freed here, so a
        // creator that throws must leave that code alive.
        FreeValue(false);
        throw;
    }
}

void TGxValue::AssignFormula(const TGxFormulaCode &AFormulaCode, std::int32_t ASourceCol, std::int32_t ASourceRow,
                             bool ATryCalc)
{
    TGxFormulaCode *oldCode = nullptr;
    KeepOrFreeFormula(oldCode);
    try {
        // A kept code still has its tag, pointer and callback in place and only needs new content.
        // Otherwise an empty code is created first for CopyFrom to fill.
        if (!oldCode) {
            TGxFormulaCode *code = CreateFormulaCode(QString(), nullptr);
            if (!code)
                return;
            BecomeFormula(code);
        }
        FCode->CopyFrom(AFormulaCode);
        FinishFormula(ASourceCol, ASourceRow, ATryCalc);
    } catch (...) {
        FreeValue(false);
        throw;
    }
}

void TGxValue::OffsetFormulaRef(std::int32_t AColOffset, std::int32_t ARowOffset)
{
    if (TGxFormulaCode *code = GetFormulaCode())
        code->OffsetRef(GetSheetIndex(), AColOffset, ARowOffset);
}

// Adds this value to, or removes it from, the dependents of everything its formula reads. The list
// is taken from the code afresh each time, so removal matches an earlier registration only if the
// references have not changed in between.
void TGxValue::RegisterFormulaRefs(bool ARegister)
{
    TGxFormulaCode *code = GetFormulaCode();
    if (!code)
        return;
    std::vector<TGxObject *> refs;
    code->GetRefList(refs);
    for (TGxObject *ref : refs) {
        // Cell values are tried first, then other objects that offer IGxValueNotify; a reference
        // that is neither is passed over and its changes do not reach this formula.
        if (auto *value = dynamic_cast<TGxValue *>(ref); value && ARegister)
            value->AddValueNotify(this);
        else if (value)
            value->RemoveValueNotify(this);
        else if (auto *notify = dynamic_cast<IGxValueNotify *>(ref); notify && ARegister)
            notify->AddValueNotify(this);
        else if (notify)
            notify->RemoveValueNotify(this);
    }
}

// A depth-first walk with the chain as an explicit stack. A value whose
// walk finished found no cycle, and everything it reaches finished with
// it, so it never needs walking again: the first cycle found is the one a
// full walk would find.
void TGxValue::CheckCircular() const
{
    if (!GetFormulaCode())
        return;
    struct TStep
    {
        const TGxValue *Value;
        std::vector<const TGxValue *> Next;
        std::size_t At = 0;
    };
    std::vector<TStep> chain;
    std::unordered_set<const TGxValue *> inChain{this}, finished;
    chain.push_back({this, GxValueFormulaPrecedents(*this)});
    while (!chain.empty()) {
        // This reference is good for one turn only: the push_back at the end of the loop may move
        // the steps, so nothing may use it after that.
        TStep &step = chain.back();
        if (step.At == step.Next.size()) {
            finished.insert(step.Value);
            inChain.erase(step.Value);
            chain.pop_back();
            continue;
        }
        const TGxValue *next = step.Next[step.At++];
        // If A1 reads B1 and B1 reads A1, the chain is A1, B1 when A1 comes up again, and both are
        // listed. The listing starts at the value being checked even when the cycle lies deeper:
        // A1 reading a B1 that reads itself also lists A1, B1.
        if (inChain.contains(next)) {
            std::vector<const TGxValue *> listing;
            for (const TStep &element : chain)
                listing.push_back(element.Value);
            GxValueRaiseCircular(listing);
        }
        if (finished.contains(next))
            continue;
        inChain.insert(next);
        chain.push_back({next, GxValueFormulaPrecedents(*next)});
    }
}

// Tarjan's strongly connected components over formula references, kept on
// explicit stacks: a long chain never nests deep.
std::vector<const TGxValue *> TGxValue::CircularValues(std::span<const TGxValue *const> AValues)
{
    struct TNode
    {
        // Index is the order of discovery. Low is the smallest Index known to be reachable among
        // values still on the stack; where it equals Index at the end, the value is the first
        // found of its group.
        int Index, Low;
        bool OnStack = true;
        bool ReadsItself = false;
    };
    struct TFrame
    {
        const TGxValue *Value;
        std::vector<const TGxValue *> Next;
        std::size_t At = 0;
    };
    std::unordered_map<const TGxValue *, TNode> nodes;
    std::vector<const TGxValue *> stack, circular;
    std::vector<TFrame> frames;
    const auto visit = [&](const TGxValue *AValue) {
        const int index = int(nodes.size());
        nodes.emplace(AValue, TNode{index, index});
        stack.push_back(AValue);
        frames.push_back({AValue, GxValueFormulaPrecedents(*AValue)});
    };
    const auto finish = [&](const TGxValue *AValue) {
        const TNode &node = nodes.at(AValue);
        // A larger Index than Low means the value belongs to a group begun earlier, so it stays on
        // the stack until that first member finishes.
        if (node.Low != node.Index)
            return;
        const auto first = std::find(stack.begin(), stack.end(), AValue);
        // A group of one is circular only if the formula reads itself. With C1 reading A1, and A1
        // and B1 reading each other, a walk from C1 gives indexes 0, 1 and 2; B1's Low drops to 1,
        // A1 closes the group A1, B1, and C1 is left alone and not reported.
        if (stack.end() - first > 1 || node.ReadsItself)
            circular.insert(circular.end(), first, stack.end());
        // Closed groups must stop counting as on the stack, or a later formula that merely reads
        // one would take over its lower Index and seem to belong to it.
        for (auto it = first; it != stack.end(); ++it)
            nodes.at(*it).OnStack = false;
        stack.erase(first, stack.end());
    };
    for (const TGxValue *start : AValues) {
        // The nodes are kept across starts, so each value is walked once and reported at most
        // once, even if AValues repeats it. The result can include values that are reached from
        // AValues but not in it.
        if (!start->GetFormulaCode() || nodes.contains(start))
            continue;
        visit(start);
        while (!frames.empty()) {
            const std::size_t top = frames.size() - 1;
            // Frames are addressed by position and the value is copied out, because visit pushes
            // onto the vector and may move its elements.
            const TGxValue *value = frames[top].Value;
            if (frames[top].At < frames[top].Next.size()) {
                const TGxValue *next = frames[top].Next[frames[top].At++];
                const auto found = nodes.find(next);
                if (found == nodes.end()) {
                    visit(next);
                } else if (found->second.OnStack) {
                    TNode &node = nodes.at(value);
                    node.Low = std::min(node.Low, found->second.Index);
                    node.ReadsItself = node.ReadsItself || next == value;
                }
                continue;
            }
            finish(value);
            frames.pop_back();
            if (!frames.empty()) {
                TNode &parent = nodes.at(frames.back().Value);
                // Hands the child's reach to its reader. For a child whose group has just closed
                // this changes nothing, since its Low is above the reader's own Index.
                parent.Low = std::min(parent.Low, nodes.at(value).Low);
            }
        }
    }
    return circular;
}

// Acts only on a value with formula code; a plain value is left as it is. The overloads differ
// only in the type of the result.
void TGxValue::SetFourmulaValue(long double AValue)
{
    if (TGxFormulaCode *code = GetFormulaCode())
        code->SetValue(AValue);
}

void TGxValue::SetFourmulaValue(bool AValue)
{
    if (TGxFormulaCode *code = GetFormulaCode())
        code->SetValue(AValue);
}

void TGxValue::SetFourmulaValue(const QString &AValue)
{
    if (TGxFormulaCode *code = GetFormulaCode())
        code->SetValue(AValue);
}

// A formula counts by the type of its result, not by its own kind, so the answer can change when
// it is calculated.
bool TGxValue::IsStringValue(const TGxValue &AValue)
{
    const TGxFormulaCode *code = AValue.GetFormulaCode();
    return AValue.FValueType == zvtString || (code && code->GetValueType() == fvString);
}

// Brings the value to zvtNull from whatever kind it has, without notifying dependents. With
// ASkipUnregister the value stays in the lists of what its formula read, and the caller has to
// answer for those entries.
void TGxValue::FreeValue(bool ASkipUnregister)
{
    switch (FValueType) {
    case zvtNumber:
        std::destroy_at(&FNumber);
        break;
    case zvtString:
        std::destroy_at(&FText);
        break;
    case zvtFormula: {
        if (!ASkipUnregister)
            RegisterFormulaRefs(false);
        TGxFormulaCode *code = FCode;
        // The value is already empty and the callback cut before the code is released, so nothing
        // the release sets off can reach the old code through this value or report a change to it.
        FValueType = zvtNull;
        FCode = nullptr;
        code->OnChange = nullptr;
        FreeFormulaCode(code);
        break;
    }
    default:
        break;
    }
    FCode = nullptr;
    FValueType = zvtNull;
}

void TGxValue::Clear()
{
    // Asked before freeing, as every value is empty afterwards; clearing an empty value disturbs
    // no dependents.
    const bool wasEmpty = IsEmpty();
    FreeValue(false);
    if (!wasEmpty)
        ValueChanged();
}

void TGxValue::ValueChanged()
{
    if (FValueNotifies.Empty())
        return;
    const bool fromFormula = IsFormula();
    // Calculating a dependent can add or remove entries, so the loop runs over a snapshot, from
    // its end to its start, and checks each entry against the live list.
    const TGxValueNotifyList::TSnapshot dependents = FValueNotifies.Snapshot();
    for (auto dependent = dependents.rbegin(); dependent != dependents.rend(); ++dependent) {
        if (!FValueNotifies.Contains(*dependent))
            continue; // left while an earlier one calculated
        // A dependent that has stopped being a formula is dropped here, when the next change finds
        // it.
        if (!(*dependent)->IsFormula()) {
            FValueNotifies.Remove(*dependent);
            continue;
        }
        TGxFormulaCode *code = (*dependent)->GetFormulaCode();
        // A change to a plain value calculates its dependents at once; a change that comes from a
        // formula only queues them.
        if (code && fromFormula)
            code->QueueCalc();
        else if (code)
            code->Calculate();
    }
}

void TGxValue::QueueDependents()
{
    // One dependent (a chain's every link) is queued without copying the list.
    if (TGxValue *sole = FValueNotifies.Sole())
        return QueueDependent(sole);
    // QueueDependent may remove entries from the list, hence the snapshot.
    for (TGxValue *dependent : FValueNotifies.Snapshot())
        QueueDependent(dependent);
}

// A dependent with formula code is a formula whatever its kind says, so the
// kind is only asked (a virtual call) when there is no code.
void TGxValue::QueueDependent(TGxValue *ADependent)
{
    if (TGxFormulaCode *code = ADependent->GetFormulaCode()) {
        FetchNextLinks(*ADependent);
        code->QueueCalc();
    } else if (!ADependent->IsFormula()) {
        FValueNotifies.Remove(ADependent);
    }
}

namespace {

// A prefetch of memory that is not there does nothing, so lines beyond a
// class's own fields (a subclass's) may be asked for.
void FetchLines(const void *AObject, int ALines)
{
    for (int line = 0; line < ALines; ++line)
        __builtin_prefetch(static_cast<const char *>(AObject) + 64 * line);
}

} // namespace

// Along a chain each link is found only through the one before, so every
// link would wait for memory in turn. Instead, as one link is queued, the
// four after it are fetched in stages, each stage reading only what an
// earlier turn fetched: the tokens of the link after next (its code came a
// turn ago), the code of the third link (its value came a turn ago) and
// the value of the fourth. Values and codes carry their subclass's fields
// beyond these classes, so a few lines of each are fetched.
void TGxValue::FetchNextLinks(const TGxValue &ADependent)
{
    const TGxValue *links[4] = {};
    const TGxValue *link = &ADependent;
    // Stops at the first value that does not have exactly one dependent and leaves the remaining
    // links null. In a chain A, B, C, D, E, F with B being queued, the links are C, D, E, F: D's
    // tokens, E's code and F's value are fetched.
    for (const TGxValue *&ahead : links) {
        if (!(link = link->FValueNotifies.Sole()))
            break;
        ahead = link;
    }
    if (links[1] && links[1]->GetFormulaCode())
        links[1]->GetFormulaCode()->FetchAhead();
    if (links[2] && links[2]->FValueType == zvtFormula)
        FetchLines(links[2]->FCode, 6);
    if (links[3])
        FetchLines(links[3], 2);
}

// Rewrites the references inside the dependents' code only. The list of dependents stays with this
// value; moving it is the work of TakeNotesAndDependents.
void TGxValue::ReplaceDependentsRef(TGxValue *AOldRef, TGxValue *ANewRef)
{
    for (TGxValue *dependent : FValueNotifies.Items()) {
        if (TGxFormulaCode *code = dependent->GetFormulaCode())
            code->ReplaceRef(AOldRef, ANewRef);
    }
}

// A formula counts only when its result is fvNumber; one with an fvDate or fvDateTime result does
// not.
bool TGxValue::IsNumberValue() const
{
    const TGxFormulaCode *code = GetFormulaCode();
    return FValueType == zvtNumber || FValueType == zvtInteger || (code && code->GetValueType() == fvNumber);
}

// This class cannot make formula code itself. Without a subclass's version, assigning a formula
// throws, and so does the matching release below.
TGxFormulaCode *TGxValue::CreateFormulaCode(const QString &, TGxFormulaCode *)
{
    throw EPlainError(QStringLiteral("Abstract Error"));
}

void TGxValue::FreeFormulaCode(TGxFormulaCode *)
{
    throw EPlainError(QStringLiteral("Abstract Error"));
}

// Replaces this value's own notes and dependents with those of AFrom and notifies nobody. The
// dependents' code is not changed by the move; that takes ReplaceDependentsRef, which works on
// whichever value holds the list at the time.
void TGxValue::TakeNotesAndDependents(TGxValue &AFrom)
{
    FNotes = std::move(AFrom.FNotes);
    FValueNotifies = std::move(AFrom.FValueNotifies);
}

// A missing note and a missing list both give empty text. SetNoteValue never stores an empty note,
// so an empty result means there is none.
QString TGxValue::GetNoteValue(const QString &AName) const
{
    if (!FNotes)
        return {};
    for (const auto &[name, text] : *FNotes) {
        if (name.compare(AName, Qt::CaseInsensitive) == 0)
            return text;
    }
    return {};
}

// Setting empty text removes the note. Names match in any letter case, so "Tip" and "TIP" are one
// note, and a changed note keeps its place and the spelling it was first stored under. New notes
// go to the front.
void TGxValue::SetNoteValue(const QString &AName, const QString &AValue)
{
    if (!FNotes && AValue.isEmpty())
        return;
    if (!FNotes)
        FNotes = std::make_unique<TNotes>();
    const auto found = std::find_if(FNotes->begin(), FNotes->end(), [&AName](const auto &ANote) {
        return ANote.first.compare(AName, Qt::CaseInsensitive) == 0;
    });
    if (found != FNotes->end() && AValue.isEmpty())
        FNotes->erase(found);
    else if (found != FNotes->end())
        found->second = AValue;
    else if (!AValue.isEmpty())
        FNotes->insert(FNotes->begin(), {AName, AValue});
    // Keeps the rule that FNotes is either null or holds at least one note, so a value without
    // notes carries no list.
    if (FNotes->empty())
        FNotes.reset();
}

// Leaves the result as the caller passed it in; no property name is recognised at this level.
void TGxValue::GetPropValue(const QString &, TGxFormulaValue &)
{
}

void TGxValue::GetDefaultPropValue(TGxFormulaValue &)
{
}

// Every method name is answered with error 5 in the result rather than with an exception.
void TGxValue::Invoke(const QString &, std::span<const TGxFormulaValue>, TGxFormulaValue &AResult)
{
    SetFormulaError(AResult, 5);
}
