#pragma once
// One Duktape heap: the run-time of one script container's text.
//
// Every entry into the heap is one protected call under the limits:
// - a deadline, the container's time limit from the entry on (time spent in
//   the script's dialogs not counted); a late call ends with Duktape's
//   time-out error, however the script tries to catch it;
// - 64 MiB of memory, kept by our allocator; beyond it allocations fail and
//   the script gets Duktape's memory error;
// - the call depths of Duktape and the end of the thread's stack.
// Failures leave as client errors with Duktape's message; the heap stays
// usable. A fatal error of Duktape is logged and ends the heap: it is never
// entered again and its memory is freed block by block when it is destroyed.
//
// The heap belongs to the thread that made it: an entry from another thread
// raises and touches nothing. Entries nest (a script's dialog may run events
// that call the script again); each has its own deadline.
//
// Engine objects handed to the script are kept here by number, so the
// script's values never hold our pointers: the proxy of an object holds its
// number, and its finalizer gives it back. Objects that tell of their end are
// kept until then; the others are dropped (present null) when the outermost
// entry returns, since nothing tells when their owner frees them.

#include "GxFormulaValue.h"
#include "JScriptObject.h"

#include <QtCore/QString>

#include <chrono>
#include <cstdint>
#include <span>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct duk_hthread;
using duk_context = duk_hthread;

// Values every part of the script run-time finds by heap pointer; each is
// kept reachable from the heap stash for the heap's life.
struct TOrviScriptWellKnown
{
    void *ProxyHandler = nullptr;
    void *ValueOf = nullptr;
    void *ToString = nullptr;
    void *Finalizer = nullptr;
    void *DateGetTime = nullptr;
    void *StringFunction = nullptr;
};

class TOrviScriptHeap
{
public:
    static constexpr std::size_t MemoryLimit = std::size_t(64) << 20;
    using TTime = std::chrono::nanoseconds;

    // Raises a client error when Duktape cannot make the heap.
    explicit TOrviScriptHeap(std::chrono::milliseconds ATimeLimit);
    ~TOrviScriptHeap();
    TOrviScriptHeap(const TOrviScriptHeap &) = delete;
    TOrviScriptHeap &operator=(const TOrviScriptHeap &) = delete;

    // Compiles the text as a program and runs it once.
    void Evaluate(const QString &AScript);
    // The number under which the global function AName is kept for calls,
    // when it is a function of AParamCount parameters; -1 otherwise.
    int BindFunction(const QString &AName, int AParamCount);
    TGxFormulaValue Call(int AFunction, std::span<const TGxFormulaValue> AArgs);

    // Runs ABody(context) as one entry. ABody may raise our exceptions; they
    // reach the script as errors.
    template <class TBody>
    void Run(TBody &&ABody)
    {
        RunEntry([](duk_context *AContext, void *AData) { (*static_cast<TBody *>(AData))(AContext); }, &ABody);
    }

    // The heap whose context this is.
    static TOrviScriptHeap &Of(duk_context *AContext);

    // Time spent while a pause lives does not count against the deadlines.
    class TPause
    {
    public:
        explicit TPause(TOrviScriptHeap &AHeap);
        ~TPause();
        TPause(const TPause &) = delete;
        TPause &operator=(const TPause &) = delete;

    private:
        TOrviScriptHeap &FHeap;
        TTime FStart;
    };

    TOrviScriptWellKnown &WellKnown() { return FWellKnown; }
    // Keeps AValue (at the stack index) reachable for the heap's life; its
    // heap pointer.
    void *Keep(duk_context *AContext, int AIndex);

    std::uint64_t AddObject(TspRef<TJScriptObject> AObject);
    // None once given back.
    TJScriptObject *FindObject(std::uint64_t ANumber) const;
    void RemoveObject(std::uint64_t ANumber);

    // For Duktape's hooks.
    bool IsLate() const;
    void *Allocate(std::size_t ASize);
    void *Reallocate(void *ABlock, std::size_t ASize);
    void Release(void *ABlock);
    [[noreturn]] void Fatal(const char *AMessage);
    std::size_t MemoryUsed() const { return FMemoryUsed; }

private:
    struct TBlock;
    using TEntryBody = void (*)(duk_context *AContext, void *AData);

    void SetUp();
    void Destroy();
    void RunEntry(TEntryBody ABody, void *AData);
    void CheckEntry() const;
    QString FailureText(bool AIsLate);
    void DropCallObjects();
    void Link(TBlock *ABlock);
    void Unlink(TBlock *ABlock);
    void FreeAllBlocks();

    std::chrono::milliseconds FTimeLimit;
    std::thread::id FThread;
    duk_context *FContext = nullptr;
    std::vector<TTime> FDeadlines;
    TOrviScriptWellKnown FWellKnown;
    int FKept = 0;
    int FFunctions = 0;
    std::unordered_map<std::uint64_t, TspRef<TJScriptObject>> FObjects;
    // The objects to drop when the outermost entry returns, while they live.
    std::unordered_set<std::uint64_t> FCallObjects;
    std::uint64_t FNextObject = 1;
    std::size_t FMemoryUsed = 0;
    TBlock *FBlocks = nullptr;
    bool FDead = false;
    QString FFatalMessage;
};
