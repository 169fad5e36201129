#pragma once
// The nesting begin/end bracket behind bulk changes. Only the outermost
// BeginUpdate and the matching last EndUpdate run the hooks; DoBeginUpdate runs
// before the count rises and DoEndUpdate after it falls, so both hooks see
// IsUpdating false and work they start runs as outside any bracket.
// Main thread only; nothing locks.

#include <cstdint>

class TOrviUpdateController
{
public:
    TOrviUpdateController() = default;
    virtual ~TOrviUpdateController() = default;

    void BeginUpdate();
    // An unmatched EndUpdate drives the count below zero: no hook runs and
    // IsUpdating reads true until the count is back at zero.
    void EndUpdate();
    bool IsUpdating() const { return FUpdateRef != 0; }

protected:
    virtual void DoBeginUpdate() {}
    virtual void DoEndUpdate() {}

private:
    std::int32_t FUpdateRef = 0;
};
