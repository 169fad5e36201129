#pragma once
// The client-side evaluation of filter expressions against business cells:
// one executor per expression, its class chosen by the field's type, and the
// list that combines them from left to right.
//
// Typed executors (integer, float, date, time, date-time) treat an empty
// compared text as the empty value: equal and equal-empty accept empty
// cells, not equal and not-equal-empty the others, and every other operator
// raises "空值无法与操作符<operator>进行比较，请设计人员检查!" when it is asked.
// Otherwise equal, begins, ends and contains test equality, their negations
// inequality, the four ordering operators order the values, and in and the
// emptiness operators reject.

#include "OrviEnumNames.h"
#include "OrviFieldType.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOrviBizCell;

// Stored as its ordinal under "operator".
enum TOrviFilterOperator : std::uint8_t {
    lfoEqual,
    lfoNotEqual,
    lfoGreater,
    lfoGreaterEqual,
    lfoLess,
    lfoLessEqual,
    lfoBeginIs,
    lfoBeginIsNot,
    ifoEndIs,
    lfoEndIsNot,
    lfoLike,
    lfoNotLike,
    lfoIn,
    lfoEqualEmpty,
    lfoNotEqualEmpty,
};
constexpr int OrviFilterOperatorCount = lfoNotEqualEmpty + 1;

inline constexpr TOrviEnumName<TOrviFilterOperator> OrviFilterOperatorNames[] = {
    {lfoEqual, u"lfoEqual"},
    {lfoNotEqual, u"lfoNotEqual"},
    {lfoGreater, u"lfoGreater"},
    {lfoGreaterEqual, u"lfoGreaterEqual"},
    {lfoLess, u"lfoLess"},
    {lfoLessEqual, u"lfoLessEqual"},
    {lfoBeginIs, u"lfoBeginIs"},
    {lfoBeginIsNot, u"lfoBeginIsNot"},
    {ifoEndIs, u"ifoEndIs"},
    {lfoEndIsNot, u"lfoEndIsNot"},
    {lfoLike, u"lfoLike"},
    {lfoNotLike, u"lfoNotLike"},
    {lfoIn, u"lfoIn"},
    {lfoEqualEmpty, u"lfoEqualEmpty"},
    {lfoNotEqualEmpty, u"lfoNotEqualEmpty"},
};

class TOrviFilterExecutor
{
public:
    explicit TOrviFilterExecutor(TOrviFilterOperator AOperator) : FOperateor(AOperator) {}
    virtual ~TOrviFilterExecutor() = default;
    TOrviFilterExecutor(const TOrviFilterExecutor &) = delete;
    TOrviFilterExecutor &operator=(const TOrviFilterExecutor &) = delete;

    TOrviFilterOperator Operateor() const { return FOperateor; }
    // A text that is no value of the executor's type raises a conversion error.
    virtual void SetCompareValue(const QString &AText) = 0;
    virtual bool Filter(const TOrviBizCell &AToCompareCell) const = 0;

    // The executor for a field type; raises the unhandled-enumeration error
    // (action "获取过滤执行器") for a type beyond the enumeration.
    static std::unique_ptr<TOrviFilterExecutor> Create(TOrviFieldType AFieldType, TOrviFilterOperator AOperator,
                                                       const QString &ACompareText);

private:
    TOrviFilterOperator FOperateor;
};

// Case-sensitive ordinal comparisons of the cell's text; an empty compared
// text occurs nowhere but ends every text; in never accepts.
class TOrviStringFilterExecutor : public TOrviFilterExecutor
{
public:
    using TOrviFilterExecutor::TOrviFilterExecutor;
    void SetCompareValue(const QString &AText) override { FValue = AText; }
    bool Filter(const TOrviBizCell &AToCompareCell) const override;

private:
    QString FValue;
};

// Equal and not equal on the cell's Boolean; every other operator rejects.
class TOrviBoolFilterExecutor : public TOrviFilterExecutor
{
public:
    using TOrviFilterExecutor::TOrviFilterExecutor;
    void SetCompareValue(const QString &AText) override;
    bool Filter(const TOrviBizCell &AToCompareCell) const override;

private:
    bool FValue = false;
};

class TOrviHasNullFilterExecutor : public TOrviFilterExecutor
{
public:
    using TOrviFilterExecutor::TOrviFilterExecutor;
    void SetCompareValue(const QString &AText) final;
    bool Filter(const TOrviBizCell &AToCompareCell) const final;

protected:
    virtual void ParseCompareValue(const QString &AText) = 0;
    virtual bool FilterNoNull(const TOrviBizCell &AToCompareCell) const = 0;

    // The verdict of the operator for a cell value equal or not to the
    // compared value and, for ordering, less (-1), equal (0) or greater (1).
    bool Accepts(bool AIsEqual, int AOrder) const;

private:
    bool FilterEmpty(const TOrviBizCell &AToCompareCell) const;

    bool FIsCompareNull = false;
};

// The whole 64-bit range.
class TOrviIntFilterExecutor : public TOrviHasNullFilterExecutor
{
public:
    using TOrviHasNullFilterExecutor::TOrviHasNullFilterExecutor;

protected:
    void ParseCompareValue(const QString &AText) override;
    bool FilterNoNull(const TOrviBizCell &AToCompareCell) const override;

private:
    std::int64_t FValue = 0;
};

// Equal within 1e-9.
class TOrviFloatFilterExecutor : public TOrviHasNullFilterExecutor
{
public:
    using TOrviHasNullFilterExecutor::TOrviHasNullFilterExecutor;

protected:
    void ParseCompareValue(const QString &AText) override;
    bool FilterNoNull(const TOrviBizCell &AToCompareCell) const override;

private:
    double FValue = 0;
};

// The date, time and date-time executors: the compared text is read by the
// client's date-time texts, the cell gives its value of the kind, equality
// is the kind's sameness and ordering compares the full values.
class TOrviDateKindFilterExecutor : public TOrviHasNullFilterExecutor
{
public:
    struct TKind
    {
        double (TOrviBizCell::*Value)() const;
        bool (*Same)(double A, double B);
        // Names the kind in the conversion error.
        const char *Text;
    };

protected:
    TOrviDateKindFilterExecutor(TOrviFilterOperator AOperator, const TKind &AKind)
        : TOrviHasNullFilterExecutor(AOperator), FKind(AKind)
    {
    }
    void ParseCompareValue(const QString &AText) final;
    bool FilterNoNull(const TOrviBizCell &AToCompareCell) const final;

private:
    const TKind &FKind;
    double FValue = 0;
};

// Equal on the same day.
class TOrviDateFilterExecutor : public TOrviDateKindFilterExecutor
{
public:
    explicit TOrviDateFilterExecutor(TOrviFilterOperator AOperator);
};

// Equal when the times of day differ by less than a millisecond.
class TOrviTimeFilterExecutor : public TOrviDateKindFilterExecutor
{
public:
    explicit TOrviTimeFilterExecutor(TOrviFilterOperator AOperator);
};

// Equal within a millisecond.
class TOrviDateTimeFilterExecutor : public TOrviDateKindFilterExecutor
{
public:
    explicit TOrviDateTimeFilterExecutor(TOrviFilterOperator AOperator);
};

class TOrviFilterExecutorItem
{
public:
    TOrviFilterExecutorItem(std::unique_ptr<TOrviFilterExecutor> AExecutor, bool AIsAnd)
        : Executor(std::move(AExecutor)), IsAnd(AIsAnd)
    {
    }

    std::unique_ptr<TOrviFilterExecutor> Executor;
    bool IsAnd;
};

class TOrviFilterExecutorList : public TOrviList<TOrviFilterExecutorItem>
{
public:
    void AddItem(std::unique_ptr<TOrviFilterExecutor> AExecutor, bool IsAnd);
    // Left to right: an and-joined executor after a failure, or a failing
    // and-joined one after the first, ends with false; a passing or-joined
    // one after the first ends with true; else whether any passed.
    bool Filter(const TOrviBizCell &ACell) const;
};
