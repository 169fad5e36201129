// Duktape's configuration as the script library builds it: the Debian
// package's own, copied beside the amalgamation at configure time, with the
// limits that scripts from templates need on top.
//
// - C++ exceptions carry Duktape's errors, so an error thrown while one of our
//   callbacks is on the stack unwinds it properly.
// - The interrupt counter drives the time-out check of every call; once a
//   call is late, the native stack check fails too, which stops long native
//   loops (joins, sorts, regular expressions) that run no bytecode.
// - The native stack check also refuses calls near the end of the thread's
//   stack, whatever size that stack has.
// - Without tail calls, runaway recursion such as "return f()" ends in the
//   call stack limit instead of running until the time-out.
// - The compiler checks no stack, only its depth: a lower depth keeps the
//   deepest nesting a text may have within a megabyte of stack.
#if !defined(QUILL_DUK_CONFIG_H_INCLUDED)
#define QUILL_DUK_CONFIG_H_INCLUDED

#include "duk_config_debian.h"

#include <exception>
#include <stdexcept>

#undef DUK_USE_CPP_EXCEPTIONS
#define DUK_USE_CPP_EXCEPTIONS

#undef DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_INTERRUPT_COUNTER
#undef DUK_USE_EXEC_TIMEOUT_CHECK
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) OrviScriptTimedOut(udata)
#undef DUK_USE_NATIVE_STACK_CHECK
#define DUK_USE_NATIVE_STACK_CHECK() OrviScriptStackCheck()

#undef DUK_USE_TAILCALL

#undef DUK_USE_COMPILER_RECLIMIT
#define DUK_USE_COMPILER_RECLIMIT 1000

duk_bool_t OrviScriptTimedOut(void *AHeapData);
duk_bool_t OrviScriptStackCheck();

#endif
