/*
 * Finds a view factory by the runtime class of a procedure, runs it and binds the new view; a hash
 * map answers the lookups while a parallel vector keeps the registration order.
 */
#include "OrviProcedureViewRegister.h"

#include "OrviClientProcedure.h"
#include "OrviException.h"

TOrviProcedureViewRegister &TOrviProcedureViewRegister::Instance()
{
    static TOrviProcedureViewRegister instance;
    return instance;
}

void TOrviProcedureViewRegister::Add(std::type_index AProcedureClass, TOrviClientProcedureViewClass AViewClass)
{
    // emplace keeps an existing entry and reports false, so a repeated class raises before FRows
    // grows and both containers hold the same entries.
    if (!FMapList.emplace(AProcedureClass, AViewClass).second)
        RaiseOrviError(QStringLiteral("Duplicates not allowed"));
    FRows.emplace_back(AProcedureClass, AViewClass);
}

TOrviClientProcedureViewClass TOrviProcedureViewRegister::GetViewClass(const TOrviClientProcedure &AProcedure) const
{
    // The match is on the exact type_index; base classes are not tried when it fails.
    const auto found = FMapList.find(typeid(AProcedure));
    if (found == FMapList.end())
        RaiseOrviErrorFmt(QStringLiteral("PrcedureViewClass[%1]没有找到，请联系开发人员检查!"), AProcedure.ClassName());
    return found->second;
}

std::unique_ptr<TOrviClientProcedureView> TOrviProcedureViewRegister::CreateView(TOrviClientProcedure &AProcedure,
                                                                                 QWidget *AOwner) const
{
    std::unique_ptr<TOrviClientProcedureView> view = GetViewClass(AProcedure)(AOwner);
    view->InitProcedure(AProcedure);
    return view;
}

std::unique_ptr<TOrviClientProcedureView> TOrviProcedureViewRegister::CreateProcedureView(
    TOrviClientProcedure &AProcedure, QWidget *AOwner)
{
    return Instance().CreateView(AProcedure, AOwner);
}
