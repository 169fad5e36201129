#pragma once
// A drop-down cell's side of its modal loop: while the drop-down is open
// the cell runs a nested event loop, fed by an event filter made for it.
// The cell holds the runner; a cell freed while its loop runs ends the
// loop, and the loop's frame then touches nothing of the cell. Main thread.

#include <functional>
#include <memory>

class QObject;
struct TGxDropLoop;

class TGxDropLoopRunner
{
public:
    // The filter that feeds the loop, living while the loop runs.
    using TFilterFactory = std::function<std::unique_ptr<QObject>(const std::shared_ptr<TGxDropLoop> &ALoop)>;

    TGxDropLoopRunner() = default;
    ~TGxDropLoopRunner();
    TGxDropLoopRunner(const TGxDropLoopRunner &) = delete;
    TGxDropLoopRunner &operator=(const TGxDropLoopRunner &) = delete;

    bool InLoop() const { return FInLoop; }
    // Returns when the loop ends; the cell holding the runner may be gone.
    void Run(const TFilterFactory &AMakeFilter);
    // Ends the running loop, if any.
    void Exit();
    // The running loop; null between loops.
    const std::shared_ptr<TGxDropLoop> &Loop() const { return FLoop; }

private:
    std::shared_ptr<TGxDropLoop> FLoop;
    bool FInLoop = false;
};
