/*
 * Runs a Duktape heap under limits on time, memory and stack depth. Work enters through RunEntry,
 * which checks the thread and the heap's state, pushes a deadline and goes through two nested
 * protected calls to the body. A failure is turned into text inside the entry and raised as a
 * client error once the entry has been left. Meanwhile Duktape calls back into the hooks for
 * memory, fatal errors and limit checks, which find the heap by the pointer given at creation or
 * through GActive.
 */
#include "OrviScriptHeap_p.h"

#include "FileLog.h"
#include "OrviException.h"
#include "OrviScriptGlobals_p.h"
#include "OrviScriptText_p.h"
#include "OrviScriptValues_p.h"

#include "duktape.h"

#include <pthread.h>
#include <time.h>

#include <cstdlib>
#include <utility>

namespace OrviScriptHeapImpl {

// What the fatal handler throws; the entry catches it.
struct TFatal
{
};

// What a late entry fails with, whatever error the script met on its way
// out (once late, every call it tries fails too).
const QString TimeoutText = QStringLiteral("RangeError: execution timeout");

// The heap whose entry is running on this thread, null outside entries. OrviScriptStackCheck gets
// no argument and finds the heap here.
thread_local TOrviScriptHeap *GActive = nullptr;

// The coarse clock is cheap enough for a check on every call, and fine
// enough for deadlines of seconds.
TOrviScriptHeap::TTime Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// The lowest frame address a call may start at. A quarter of the thread's
// stack stays in reserve for what Duktape runs without a check (its
// compiler, for one, as deep as its nesting limit allows), for our own code
// and for the error that reports the limit.
const char *StackFloor()
{
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return nullptr;
    void *lowest = nullptr;
    std::size_t size = 0;
    const bool known = pthread_attr_getstack(&attributes, &lowest, &size) == 0;
    pthread_attr_destroy(&attributes);
    if (!known)
        return nullptr;
    // The stack grows downward, so the reserve is its lowest quarter: of an 8 MiB stack, calls may
    // use the upper 6 MiB. The null returned on failure lies below every frame, which leaves only
    // the time check in force.
    return static_cast<const char *>(lowest) + size / 4;
}

thread_local const char *const GStackFloor = StackFloor();

// Sets the thread's running heap for an entry and puts the previous back.
class TActiveScope
{
public:
    // Entries of different heaps can nest on one thread, so the previous heap is restored rather
    // than null: when an inner heap's entry ends, the outer heap's deadline is checked again.
    explicit TActiveScope(TOrviScriptHeap *AHeap) : FPrevious(std::exchange(GActive, AHeap)) {}
    ~TActiveScope() { GActive = FPrevious; }
    TActiveScope(const TActiveScope &) = delete;
    TActiveScope &operator=(const TActiveScope &) = delete;

private:
    TOrviScriptHeap *FPrevious;
};

// Where the parts of an entry meet: the body, and the failure text read
// while the entry's deadline still holds (an error's text may run script).
struct TEntry
{
    void (*Body)(duk_context *AContext, void *AData);
    void *Data;
    bool Failed = false;
    QString Failure;
};

duk_ret_t RunBody(duk_context *AContext, void *AEntry)
{
    auto &entry = *static_cast<TEntry *>(AEntry);
    return OrviScriptValues::Guarded(AContext, [&] {
        entry.Body(AContext, entry.Data);
        return 0;
    });
}

// The outer of the two protected layers. The inner call leaves exactly one value, the result or
// the error, and an error's text is read here because that may run script, which must stay under
// the deadline and inside a protected call.
duk_ret_t RunEntryBody(duk_context *AContext, void *AEntry)
{
    auto &entry = *static_cast<TEntry *>(AEntry);
    if (duk_safe_call(AContext, RunBody, AEntry, 0, 1) != DUK_EXEC_SUCCESS) {
        // Set before the text is read, so the entry counts as failed even if reading the text
        // throws.
        entry.Failed = true;
        entry.Failure = OrviScriptValues::ReadText(AContext, -1, OrviScriptValues::TCoerce::Safe);
    }
    return 0;
}

const char *const StashHeap = DUK_HIDDEN_SYMBOL("OrviHeap");
const char *const StashKept = DUK_HIDDEN_SYMBOL("OrviKept");
const char *const StashFunctions = DUK_HIDDEN_SYMBOL("OrviFunctions");

// Appends the value on the stack top to the stash array AKey, popping it.
void PutInStash(duk_context *AContext, const char *AKey, int AIndex)
{
    duk_push_heap_stash(AContext);
    duk_get_prop_string(AContext, -1, AKey);
    duk_dup(AContext, -3);
    duk_put_prop_index(AContext, -2, duk_uarridx_t(AIndex));
    duk_pop_3(AContext);
}

// Duktape hands back the pointer given to duk_create_heap. The first calls come while the
// constructor is still running, so Allocate may rely only on members that are already initialised.
void *DukAlloc(void *AHeap, duk_size_t ASize)
{
    return static_cast<TOrviScriptHeap *>(AHeap)->Allocate(ASize);
}

void *DukRealloc(void *AHeap, void *ABlock, duk_size_t ASize)
{
    return static_cast<TOrviScriptHeap *>(AHeap)->Reallocate(ABlock, ASize);
}

void DukFree(void *AHeap, void *ABlock)
{
    static_cast<TOrviScriptHeap *>(AHeap)->Release(ABlock);
}

void DukFatal(void *AHeap, const char *AMessage)
{
    static_cast<TOrviScriptHeap *>(AHeap)->Fatal(AMessage);
}

} // namespace OrviScriptHeapImpl

duk_bool_t OrviScriptTimedOut(void *AHeapData)
{
    return static_cast<TOrviScriptHeap *>(AHeapData)->IsLate();
}

duk_bool_t OrviScriptStackCheck()
{
    using namespace OrviScriptHeapImpl;
    // This function's own frame address stands for the current depth. The test needs no heap, so
    // it also works while one is being created or destroyed.
    if (static_cast<const char *>(__builtin_frame_address(0)) < GStackFloor)
        return 1;
    return GActive && GActive->IsLate();
}

// Each block carries its size and its links, so that the total is known and
// a dead heap's memory can be freed without Duktape.
struct alignas(16) TOrviScriptHeap::TBlock
{
    // The bytes asked for, without this header, so the memory limit counts only what Duktape
    // requested. The alignment pads the header to a multiple of 16, which keeps the memory behind
    // it aligned as malloc gave it.
    std::size_t Size;
    TBlock *Prev;
    TBlock *Next;
};

TOrviScriptHeap::TOrviScriptHeap(std::chrono::milliseconds ATimeLimit)
    : FTimeLimit(ATimeLimit), FThread(std::this_thread::get_id())
{
    using namespace OrviScriptHeapImpl;
    try {
        FContext = duk_create_heap(DukAlloc, DukRealloc, DukFree, this, DukFatal);
    } catch (const TFatal &) {
    }
    if (!FContext)
        RaiseOrviErrorFmt(QStringLiteral("脚本引擎无法创建: %1"), FFatalMessage);
    try {
        SetUp();
    } catch (...) {
        // The destructor does not run when the constructor throws, so the heap is taken down here.
        Destroy();
        throw;
    }
}

TOrviScriptHeap::~TOrviScriptHeap()
{
    Destroy();
}

void TOrviScriptHeap::SetUp()
{
    using namespace OrviScriptHeapImpl;
    Run([this](duk_context *AContext) {
        // The stash comes first: Of reads the heap pointer from it and Keep stores into its array,
        // and the installers below depend on them.
        duk_push_heap_stash(AContext);
        duk_push_pointer(AContext, this);
        duk_put_prop_string(AContext, -2, StashHeap);
        duk_push_array(AContext);
        duk_put_prop_string(AContext, -2, StashKept);
        duk_push_array(AContext);
        duk_put_prop_string(AContext, -2, StashFunctions);
        duk_pop(AContext);
        OrviScriptValues::InstallProxyFace(AContext, *this);
        OrviScriptGlobals::Install(AContext, *this);
    });
}

void TOrviScriptHeap::Destroy()
{
    // Destroying a live heap runs finalizers, which still need the kept objects, so those are
    // cleared only at the end of FreeAllBlocks. A dead heap is not entered again, and its blocks
    // are freed directly.
    if (FContext && !FDead) {
        try {
            duk_destroy_heap(FContext);
        } catch (const OrviScriptHeapImpl::TFatal &) {
        }
    }
    FContext = nullptr;
    FreeAllBlocks();
}

TOrviScriptHeap &TOrviScriptHeap::Of(duk_context *AContext)
{
    duk_push_heap_stash(AContext);
    duk_get_prop_string(AContext, -1, OrviScriptHeapImpl::StashHeap);
    auto *heap = static_cast<TOrviScriptHeap *>(duk_get_pointer(AContext, -1));
    duk_pop_2(AContext);
    return *heap;
}

void TOrviScriptHeap::Evaluate(const QString &AScript)
{
    Run([&](duk_context *AContext) {
        OrviScriptValues::PushText(AContext, AScript);
        duk_push_literal(AContext, "script");
        duk_compile(AContext, 0);
        duk_call(AContext, 0);
    });
}

int TOrviScriptHeap::BindFunction(const QString &AName, int AParamCount)
{
    int bound = -1;
    Run([&](duk_context *AContext) {
        const QByteArray name = ToDuktapeText(AName);
        duk_get_global_lstring(AContext, name.constData(), duk_size_t(name.size()));
        if (!duk_is_function(AContext, -1))
            return;
        duk_get_prop_literal(AContext, -1, "length");
        const bool matches = duk_get_int(AContext, -1) == AParamCount;
        duk_pop(AContext);
        if (!matches)
            return;
        // Numbers run 0, 1, 2 and so on, and binding a name twice gives two numbers. The function
        // itself is stored, so a script that later reassigns the global does not change what Call
        // runs.
        bound = FFunctions++;
        OrviScriptHeapImpl::PutInStash(AContext, OrviScriptHeapImpl::StashFunctions, bound);
    });
    return bound;
}

TGxFormulaValue TOrviScriptHeap::Call(int AFunction, std::span<const TGxFormulaValue> AArgs)
{
    TGxFormulaValue result;
    Run([&](duk_context *AContext) {
        duk_push_heap_stash(AContext);
        duk_get_prop_string(AContext, -1, OrviScriptHeapImpl::StashFunctions);
        duk_get_prop_index(AContext, -1, duk_uarridx_t(AFunction));
        duk_require_stack(AContext, duk_idx_t(AArgs.size()));
        for (const TGxFormulaValue &arg : AArgs)
            OrviScriptValues::PushArgument(AContext, arg);
        duk_call(AContext, duk_idx_t(AArgs.size()));
        result = OrviScriptValues::ReadResult(AContext, -1);
    });
    return result;
}

void TOrviScriptHeap::CheckEntry() const
{
    if (std::this_thread::get_id() != FThread)
        RaiseOrviError(QStringLiteral("脚本只能在加载它的线程中运行"));
    if (FDead)
        RaiseOrviErrorFmt(QStringLiteral("脚本引擎出现致命错误，已停止运行: %1"), FFatalMessage);
}

void TOrviScriptHeap::RunEntry(TEntryBody ABody, void *AData)
{
    using namespace OrviScriptHeapImpl;
    CheckEntry();
    TEntry entry{ABody, AData, false, QString()};
    bool late = false;
    {
        TActiveScope active(this);
        // The deadlines form a stack, and IsLate looks at the top one. With a limit of 5 s, an
        // entry at 100 s ends by 105 s; one nested at 103 s may run to 108 s, after which 105 s
        // counts again.
        FDeadlines.push_back(Now() + FTimeLimit);
        try {
            duk_safe_call(FContext, RunEntryBody, &entry, 0, 1);
            duk_pop(FContext);
        } catch (const TFatal &) {
        }
        // Must be read before the deadline is popped; afterwards IsLate would judge by the outer
        // entry's deadline, or by none.
        late = IsLate();
        FDeadlines.pop_back();
    }
    // A nested entry leaves the objects alone, as the outer script may still be using them.
    if (FDeadlines.empty())
        DropCallObjects();
    // A fatal error skips the code that sets Failed, so without this second check the entry would
    // seem to have succeeded.
    CheckEntry();
    if (entry.Failed)
        RaiseOrviError(late ? TimeoutText : entry.Failure);
}

bool TOrviScriptHeap::IsLate() const
{
    return !FDeadlines.empty() && OrviScriptHeapImpl::Now() > FDeadlines.back();
}

TOrviScriptHeap::TPause::TPause(TOrviScriptHeap &AHeap) : FHeap(AHeap), FStart(OrviScriptHeapImpl::Now()) {}

TOrviScriptHeap::TPause::~TPause()
{
    // The outer entries waited as long as the inner one, so every deadline moves: a dialog of 2 s
    // turns 105 s and 108 s into 107 s and 110 s.
    const TTime paused = OrviScriptHeapImpl::Now() - FStart;
    for (TTime &deadline : FHeap.FDeadlines)
        deadline += paused;
}

void *TOrviScriptHeap::Keep(duk_context *AContext, int AIndex)
{
    void *pointer = duk_get_heapptr(AContext, AIndex);
    duk_dup(AContext, AIndex);
    OrviScriptHeapImpl::PutInStash(AContext, OrviScriptHeapImpl::StashKept, FKept++);
    return pointer;
}

std::uint64_t TOrviScriptHeap::AddObject(TspRef<TJScriptObject> AObject)
{
    const std::uint64_t number = FNextObject++;
    // Asked before the reference is moved into the map. Numbers are never reused, so one that was
    // given back cannot lead to a newer object.
    if (!AObject->KnowsObjectEnd())
        FCallObjects.insert(number);
    FObjects.emplace(number, std::move(AObject));
    return number;
}

TJScriptObject *TOrviScriptHeap::FindObject(std::uint64_t ANumber) const
{
    const auto found = FObjects.find(ANumber);
    return found == FObjects.end() ? nullptr : found->second.get();
}

void TOrviScriptHeap::RemoveObject(std::uint64_t ANumber)
{
    FObjects.erase(ANumber);
    FCallObjects.erase(ANumber);
}

void TOrviScriptHeap::DropCallObjects()
{
    for (const std::uint64_t number : FCallObjects) {
        // Only drops the object; its entry in the map stays until RemoveObject is called for the
        // number.
        if (TJScriptObject *object = FindObject(number))
            object->DropObject();
    }
    FCallObjects.clear();
}

void TOrviScriptHeap::Fatal(const char *AMessage)
{
    FFatalMessage = QString::fromUtf8(AMessage ? AMessage : "");
    FDead = true;
    WriteLog(QStringLiteral("脚本引擎出现致命错误: ") + FFatalMessage, TLogLevel::Fatal);
    throw OrviScriptHeapImpl::TFatal();
}

void TOrviScriptHeap::Link(TBlock *ABlock)
{
    ABlock->Prev = nullptr;
    ABlock->Next = FBlocks;
    if (FBlocks)
        FBlocks->Prev = ABlock;
    FBlocks = ABlock;
    FMemoryUsed += ABlock->Size;
}

void TOrviScriptHeap::Unlink(TBlock *ABlock)
{
    (ABlock->Prev ? ABlock->Prev->Next : FBlocks) = ABlock->Next;
    if (ABlock->Next)
        ABlock->Next->Prev = ABlock->Prev;
    FMemoryUsed -= ABlock->Size;
}

void *TOrviScriptHeap::Allocate(std::size_t ASize)
{
    // Written as a subtraction because the used total never exceeds the limit, while a sum could
    // wrap for a huge size. With 63 MiB used, a request for 2 MiB is refused. On null Duktape
    // collects garbage and tries again before it reports a memory error.
    if (ASize > MemoryLimit - FMemoryUsed)
        return nullptr;
    auto *block = static_cast<TBlock *>(std::malloc(sizeof(TBlock) + ASize));
    if (!block)
        return nullptr;
    block->Size = ASize;
    Link(block);
    return block + 1;
}

void *TOrviScriptHeap::Reallocate(void *ABlock, std::size_t ASize)
{
    if (!ABlock)
        return Allocate(ASize);
    if (ASize == 0) {
        Release(ABlock);
        return nullptr;
    }
    TBlock *block = static_cast<TBlock *>(ABlock) - 1;
    // Only growth is held against the limit: going from 100 to 150 bytes needs 50 more, and
    // shrinking always passes.
    if (ASize > block->Size && ASize - block->Size > MemoryLimit - FMemoryUsed)
        return nullptr;
    // realloc may move the block, and its neighbours would then point at freed memory, so it
    // leaves the list first. If realloc fails, the old block is still valid and goes back with its
    // size unchanged.
    Unlink(block);
    auto *moved = static_cast<TBlock *>(std::realloc(block, sizeof(TBlock) + ASize));
    if (!moved) {
        Link(block);
        return nullptr;
    }
    moved->Size = ASize;
    Link(moved);
    return moved + 1;
}

void TOrviScriptHeap::Release(void *ABlock)
{
    if (!ABlock)
        return;
    TBlock *block = static_cast<TBlock *>(ABlock) - 1;
    Unlink(block);
    std::free(block);
}

void TOrviScriptHeap::FreeAllBlocks()
{
    while (FBlocks) {
        TBlock *block = FBlocks;
        Unlink(block);
        std::free(block);
    }
    // Comes last, after any finalizers that Destroy set off have looked up their objects.
    FObjects.clear();
}
