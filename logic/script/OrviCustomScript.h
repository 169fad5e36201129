#pragma once
// The script of a client formula: a JavaScript text (Duktape's dialect)
// whose top-level functions become functions of the template's expressions.
// A function whose name starts with "_" stays private to the script.
//
// InitScript compiles the text in a heap of its own and runs its top-level
// statements once; each top-level function then becomes a TOrviScriptFunc,
// which engines register with exactly as many arguments as it declares. A
// call converts the arguments and the result (OrviScriptValues_p.h) and runs
// under the container's limits: the time limit per call (5 s unless set;
// dialogs do not count), 64 MiB of memory, bounded recursion. A script that
// fails, loops or runs out of memory ends in a client error with Duktape's
// message, which the engine wraps; the script stays usable.
//
// Engines hold the functions weakly: once the container is re-initialised,
// cleared or freed, a call of a function registered before raises
// "脚本函数[<name>]已失效，请重新加载脚本" and runs nothing. A heap lives as long as
// its functions or a call running in it. The container, its heap and its
// calls belong to the thread that initialised it.

#include "OrviClientExpressionFuncs.h"
#include "OrviScriptFuncLexer.h"

#include "GxFormulaValue.h"
#include "JsonNode.h"

#include <QtCore/QString>

#include <chrono>
#include <memory>
#include <span>
#include <vector>

class TGxUserFunctionList;
class TOrviScriptHeap;

class TOrviScriptFunc : public std::enable_shared_from_this<TOrviScriptFunc>
{
public:
    // ABinding: the number under which AHeap keeps the function.
    TOrviScriptFunc(std::shared_ptr<TOrviScriptHeap> AHeap, TOrviScriptFuncDecl ADecl, int ABinding);

    const QString &FuncName() const { return FDecl.Name; }
    const QStringList &ParamNames() const { return FDecl.Params; }

    // Every parameter ptVar, minimum and maximum the declared count, result
    // ptVar. Nothing without a list.
    void AddFunc(TGxUserFunctionList *AFuncList) const;
    // The entry "name(<a>,<b>)", with no usage and no example.
    void AddExpress(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader) const;

    // The engine callback: runs the function with the arguments.
    TGxFormulaValue Call(std::span<const TGxFormulaValue> AArgs) const;

private:
    std::shared_ptr<TOrviScriptHeap> FHeap;
    TOrviScriptFuncDecl FDecl;
    int FBinding;
};

class TOrviCustomScript
{
public:
    static constexpr std::chrono::milliseconds DefaultTimeLimit{5000};

    // With a text, InitScript(AScript).
    explicit TOrviCustomScript(const QString &AScript = QString());
    ~TOrviCustomScript();
    TOrviCustomScript(const TOrviCustomScript &) = delete;
    TOrviCustomScript &operator=(const TOrviCustomScript &) = delete;

    // Drops the functions; with a text, compiles and runs it. A text that
    // fails raises Duktape's message and leaves the previous text in place,
    // with no functions. An empty text drops the functions and keeps the text.
    void InitScript(const QString &AScript);
    // Drops the functions; the text stays.
    void Clear();
    int Count() const { return int(FCustomFuncs.size()); }
    const QString &Script() const { return FScript; }
    // The functions in script order.
    const std::vector<std::shared_ptr<TOrviScriptFunc>> &Funcs() const { return FCustomFuncs; }

    // Registers every function into an engine's list, in script order.
    void LoadFuncs(TGxUserFunctionList *AFuncList) const;
    // Hands the catalogue entry of every function to the loader, in script order.
    void LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader) const;

    // The script list [{"type": "text/javascript", "script": text}], as a
    // template stores it: only the first element is read; no list or an
    // empty one drops the functions.
    void ReadFromList(const plat::JsonPtr &AScriptList);
    // The configuration's "scriptList", read as ReadFromList.
    void ReadFromJson(const plat::JsonPtr &AConfigJo);
    plat::JsonPtr SaveToJson() const;

    // The limit of each call; it applies from the next InitScript.
    std::chrono::milliseconds TimeLimit() const { return FTimeLimit; }
    void SetTimeLimit(std::chrono::milliseconds AValue) { FTimeLimit = AValue; }

private:
    void BindFunctions(const std::shared_ptr<TOrviScriptHeap> &AHeap);

    QString FScript;
    std::vector<std::shared_ptr<TOrviScriptFunc>> FCustomFuncs;
    std::chrono::milliseconds FTimeLimit = DefaultTimeLimit;
};

// A template's client script, read again only when the stored list it was
// read from is replaced.
class TOrviCustomScriptBuffer
{
public:
    const TOrviCustomScript &Get(const plat::JsonPtr &AScriptList);

private:
    plat::JsonPtr FScriptList;
    std::unique_ptr<TOrviCustomScript> FScript;
};
