#pragma once
// The client function library: the functions client expressions can call
// beyond the engine's built-ins, registered group by group into a user
// function list.

class TGxUserFunctionList;

class TOrviClientExpressionFuncs
{
public:
    TOrviClientExpressionFuncs() = delete;

    // Registers every group into AFuncList, in the library's order; nothing
    // without a list.
    static void LoadFuncs(TGxUserFunctionList *AFuncList);
};
