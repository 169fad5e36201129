#pragma once
// The client function library: the functions client expressions can call
// beyond the engine's built-ins, in groups. Each group registers its
// functions into a user function list and describes them to the expression
// editor's catalogues. The groups hold no state: every engine shares them.

#include <QtCore/QString>

#include <functional>

class TGxUserFunctionList;
class TOrviExpressionCatalog;

// Takes one catalogue entry: the catalogue, the syntax, the usage and an example.
using TOrviFunDefineLoader = std::function<void(TOrviExpressionCatalog *ASender, const QString &ASyntax,
                                                const QString &AUsage, const QString &AExample)>;

class TOrviClientExpressionFuncs
{
public:
    TOrviClientExpressionFuncs() = delete;

    // Registers the groups into AFuncList in this order: date and time,
    // date-time utilities, sets, mathematics, texts, evaluation, identity
    // numbers. Nothing without a list.
    static void LoadFuncs(TGxUserFunctionList *AFuncList);
};
