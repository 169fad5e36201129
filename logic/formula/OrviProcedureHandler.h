#pragma once
// The procedure handler of one run of an event's code blocks: each event
// analyser derives its own, which picks a performer for a procedure by its
// kind id and hands it to RunPerformer. Main thread.

#include "OrviBizFormProcedureExecutor.h"

#include <memory>

class IOrviCodeBlockContext;
class TOrviClientProcedure;
class TOrviProcedurePerformer;

class TOrviProcedureHandler
{
public:
    virtual ~TOrviProcedureHandler() = default;

    // True: the code block goes on.
    virtual bool ExecuteProcedure(TOrviClientProcedure &AProcedure, IOrviCodeBlockContext &AContext,
                                  const TOrviNextExecuteEvent &ANextProc) = 0;

    // Without a performer true (the procedure is skipped); otherwise the
    // performer, bound to the context and the continuation, runs the
    // procedure and is freed. What it raises leaves wrapped with
    // "执行[<caption>]操作时出错": a silent abort stays silent, a top
    // exception passes unchanged, a client exception is wrapped, any other
    // becomes a client exception "执行[<caption>]操作时出错 错误信息:<message>".
    static bool RunPerformer(std::unique_ptr<TOrviProcedurePerformer> APerformer, TOrviClientProcedure &AProcedure,
                             const TOrviNextExecuteEvent &ANextProc, IOrviCodeBlockContext &AContext);
};
