#pragma once
// Holds an update bracket of its owner (anything with BeginUpdate and
// EndUpdate: a grid, an update controller, a set) open for a scope, so that
// it is closed also when the work inside fails.

template <class TOwner>
class TOrviUpdateScope
{
public:
    explicit TOrviUpdateScope(TOwner &AOwner) : FOwner(AOwner) { FOwner.BeginUpdate(); }
    ~TOrviUpdateScope() { FOwner.EndUpdate(); }
    TOrviUpdateScope(const TOrviUpdateScope &) = delete;
    TOrviUpdateScope &operator=(const TOrviUpdateScope &) = delete;

private:
    TOwner &FOwner;
};
