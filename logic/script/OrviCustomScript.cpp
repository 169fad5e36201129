/*
 * Turns a JavaScript text into functions that formula engines can call. InitScript runs the text
 * in a new heap, then the lexer's declarations are matched with the heap's functions, and each
 * match becomes an object that shares ownership of that heap. Engines receive callbacks with weak
 * references to these objects, so dropping the objects ends the functions without touching any
 * engine's list. The buffer at the end keeps one such script per stored list.
 */
#include "OrviCustomScript.h"

#include "GxFormulaFunction.h"
#include "JsonNode.h"
#include "OrviException.h"
#include "OrviScriptHeap_p.h"

#include <QtCore/QSet>

#include <algorithm>

namespace OrviCustomScriptImpl {

// Of declarations of one name the last one is the function: it keeps its
// place and the others go.
std::vector<TOrviScriptFuncDecl> LastOfEachName(std::vector<TOrviScriptFuncDecl> ADecls)
{
    QSet<QString> seen;
    std::vector<TOrviScriptFuncDecl> kept;
    // Walking backwards meets the last declaration of a name first. For f, g, f it keeps the
    // second f, then g, and the reversal below restores script order: g, f.
    for (auto decl = ADecls.rbegin(); decl != ADecls.rend(); ++decl) {
        if (!seen.contains(decl->Name)) {
            // The name must be recorded before the declaration is moved out on the next line.
            seen.insert(decl->Name);
            kept.push_back(std::move(*decl));
        }
    }
    std::reverse(kept.begin(), kept.end());
    return kept;
}

} // namespace OrviCustomScriptImpl

TOrviScriptFunc::TOrviScriptFunc(std::shared_ptr<TOrviScriptHeap> AHeap, TOrviScriptFuncDecl ADecl, int ABinding)
    : FHeap(std::move(AHeap)), FDecl(std::move(ADecl)), FBinding(ABinding)
{
}

void TOrviScriptFunc::AddFunc(TGxUserFunctionList *AFuncList) const
{
    if (!AFuncList)
        return;
    const auto count = std::int32_t(FDecl.Params.size());
    // weak_from_this needs the object to be owned by a shared_ptr, as BindFunctions creates it;
    // otherwise every call would find it expired. The name is copied so that the message can still
    // be built once the object is gone.
    AFuncList->Add(FDecl.Name, std::vector<TGxFuncParamType>(std::size_t(count), ptVar), ptVar, count, count,
                   [func = weak_from_this(), name = FDecl.Name](TGxFormulaFunctionCaller &,
                                                                std::span<const TGxFormulaValue> AParams) {
                       // The locked pointer keeps the function, and through it the heap, alive
                       // until the call returns, even if the container is cleared meanwhile.
                       const std::shared_ptr<const TOrviScriptFunc> alive = func.lock();
                       if (!alive)
                           RaiseOrviErrorFmt(QStringLiteral("脚本函数[%1]已失效，请重新加载脚本"), name);
                       TGxFormulaValue result = alive->Call(AParams);
                       // Raised as the engine would raise the value: on the
                       // engine's stack an error value keeps only its code.
                       if (result.ValueType == fvError)
                           RaiseOrviErrorFmt(QStringLiteral("计算出错，原因:%1"), result.VString);
                       return result;
                   });
}

void TOrviScriptFunc::AddExpress(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader) const
{
    if (!ADefineLoader)
        return;
    QStringList params;
    for (const QString &param : FDecl.Params)
        params << u'<' + param + u'>';
    ADefineLoader(ASender, FDecl.Name + u'(' + params.join(u',') + u')', QString(), QString());
}

TGxFormulaValue TOrviScriptFunc::Call(std::span<const TGxFormulaValue> AArgs) const
{
    return FHeap->Call(FBinding, AArgs);
}

TOrviCustomScript::TOrviCustomScript(const QString &AScript)
{
    if (!AScript.isEmpty())
        InitScript(AScript);
}

TOrviCustomScript::~TOrviCustomScript() = default;

void TOrviCustomScript::InitScript(const QString &AScript)
{
    Clear();
    if (AScript.isEmpty())
        return;
    // The new text is stored before it is run because BindFunctions lexes FScript, not the
    // argument; the old text is kept for the handler below.
    const QString kept = std::exchange(FScript, AScript);
    try {
        auto heap = std::make_shared<TOrviScriptHeap>(FTimeLimit);
        heap->Evaluate(AScript);
        BindFunctions(heap);
    } catch (...) {
        FScript = kept;
        // Binding may have failed halfway, so functions already added are dropped too. The
        // restored text is not run again.
        Clear();
        throw;
    }
}

void TOrviCustomScript::BindFunctions(const std::shared_ptr<TOrviScriptHeap> &AHeap)
{
    for (TOrviScriptFuncDecl &decl :
         OrviCustomScriptImpl::LastOfEachName(TOrviScriptFuncLexer(FScript).Declarations())) {
        // A private function gets no binding here but remains in the heap, where the script's own
        // code can call it.
        if (decl.Name.startsWith(u'_'))
            continue;
        // Name and parameter count are read before decl is moved below. A negative result means
        // there is nothing to bind, and the declaration is skipped.
        const int binding = AHeap->BindFunction(decl.Name, int(decl.Params.size()));
        if (binding >= 0)
            FCustomFuncs.push_back(std::make_shared<TOrviScriptFunc>(AHeap, std::move(decl), binding));
    }
}

void TOrviCustomScript::Clear()
{
    // These pointers are what keeps the heap alive between calls, so it is freed here unless
    // someone else still holds a function.
    FCustomFuncs.clear();
}

void TOrviCustomScript::LoadFuncs(TGxUserFunctionList *AFuncList) const
{
    for (const std::shared_ptr<TOrviScriptFunc> &func : FCustomFuncs)
        func->AddFunc(AFuncList);
}

void TOrviCustomScript::LoadFunDefine(TOrviExpressionCatalog *ASender, const TOrviFunDefineLoader &ADefineLoader) const
{
    for (const std::shared_ptr<TOrviScriptFunc> &func : FCustomFuncs)
        func->AddExpress(ASender, ADefineLoader);
}

void TOrviCustomScript::ReadFromList(const plat::JsonPtr &AScriptList)
{
    const plat::JsonPtr first = AScriptList ? AScriptList->At(0) : plat::JsonPtr();
    // A missing first element gives an empty text, with which InitScript drops the functions but
    // leaves FScript as it was.
    InitScript(first ? first->GetString(QStringLiteral("script")) : QString());
}

void TOrviCustomScript::ReadFromJson(const plat::JsonPtr &AConfigJo)
{
    ReadFromList(AConfigJo ? AConfigJo->Get(QStringLiteral("scriptList")) : plat::JsonPtr());
}

const TOrviCustomScript &TOrviCustomScriptBuffer::Get(const plat::JsonPtr &AScriptList)
{
    // The lists are compared as pointers, so a list edited in place is not read again. The test of
    // FScript covers a first call with a null list, which would otherwise equal the initial
    // FScriptList.
    if (!FScript || FScriptList != AScriptList) {
        // Both members are set before the read. If the text fails, the exception reaches this
        // caller, and later calls with the same list get a script without functions instead of
        // running the text again.
        FScriptList = AScriptList;
        FScript = std::make_unique<TOrviCustomScript>();
        FScript->ReadFromList(AScriptList);
    }
    // The reference holds until a call with a different list replaces the script.
    return *FScript;
}

plat::JsonPtr TOrviCustomScript::SaveToJson() const
{
    const plat::JsonPtr item = plat::TJsonNode::Object();
    item->SetString(QStringLiteral("type"), QStringLiteral("text/javascript"));
    // The text is written even when no functions are bound, for example after Clear.
    item->SetString(QStringLiteral("script"), FScript);
    const plat::JsonPtr list = plat::TJsonNode::Array();
    list->Append(item);
    return list;
}
