#pragma once
// The evaluations of a text inside a formula (VAL and the script's 求值 and
// 求值2) running on this thread one inside another. A text may evaluate
// itself, and each level costs a deep stack, so all of them share one count
// and refuse past MaxNesting levels.

#include <QtCore/QString>

class TGxFormulaNesting
{
public:
    static constexpr int MaxNesting = 64;

    TGxFormulaNesting() : FOverflowsBefore(Overflows) { ++Depth; }
    ~TGxFormulaNesting() { --Depth; }
    TGxFormulaNesting(const TGxFormulaNesting &) = delete;
    TGxFormulaNesting &operator=(const TGxFormulaNesting &) = delete;

    // False past the limit, which counts as an overflow.
    bool Enter() const
    {
        if (Depth <= MaxNesting)
            return true;
        ++Overflows;
        return false;
    }
    // Whether a level inside this one went past the limit.
    bool Overflowed() const { return Overflows != FOverflowsBefore; }

    // "求值嵌套超过64层".
    static QString Reason() { return QStringLiteral("求值嵌套超过%1层").arg(MaxNesting); }

private:
    static inline thread_local int Depth = 0;
    static inline thread_local unsigned Overflows = 0;
    unsigned FOverflowsBefore;
};
