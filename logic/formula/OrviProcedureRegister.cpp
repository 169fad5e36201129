/*
 * Keeps the procedure kinds in registration order and finds them through a hash on the case-folded
 * id. RegisterProcedureItem fills both, and CreateProcedure goes through Find to make an instance.
 */
#include "OrviProcedureRegister.h"

TOrviProcedureRegisterItem::TOrviProcedureRegisterItem(const QString &AProcedureName,
                                                       TOrviClientProcedureClass AProcedureClass,
                                                       const QString &AProcedureCaption, const QString &AGroupName)
    : ProcedureName(AProcedureName), ProcedureCaption(AProcedureCaption), GroupName(AGroupName),
      ProcedureClass(std::move(AProcedureClass))
{
}

bool TOrviProcedureRegisterItem::IsRegistered(const QString &AProcedureName) const
{
    // Unlike Find, this also matches the old id, which is tested only when one was recorded.
    return AProcedureName.compare(ProcedureName, Qt::CaseInsensitive) == 0 ||
           (FOldProcedureName && AProcedureName.compare(*FOldProcedureName, Qt::CaseInsensitive) == 0);
}

TOrviProcedureRegister &TOrviProcedureRegister::Instance()
{
    static TOrviProcedureRegister instance;
    return instance;
}

TOrviProcedureRegisterItem &TOrviProcedureRegister::RegisterProcedureItem(const QString &AProcedureName,
                                                                          TOrviClientProcedureClass AProcedureClass,
                                                                          const QString &AProcedureCaption,
                                                                          const QString &AGroupName)
{
    // The hash stores the address of this item, which stays valid because a deque does not move
    // its elements when one is added at the end.
    TOrviProcedureRegisterItem &item =
        FItems.emplace_back(AProcedureName, std::move(AProcedureClass), AProcedureCaption, AGroupName);
    const QString key = Key(AProcedureName);
    // Inserting again would replace the first entry. After "Open" and then "OPEN", both ids find
    // the "Open" item, while Count and Items still show two.
    if (!FFirstOfName.contains(key))
        FFirstOfName.insert(key, &item);
    return item;
}

const TOrviProcedureRegisterItem *TOrviProcedureRegister::Find(const QString &AProcedureName) const
{
    // For an unknown id QHash::value answers a default value, here a null pointer.
    return FFirstOfName.value(Key(AProcedureName));
}

std::unique_ptr<TOrviClientProcedure> TOrviProcedureRegister::CreateProcedure(const QString &AProcedureName) const
{
    const TOrviProcedureRegisterItem *item = Find(AProcedureName);
    if (!item)
        return nullptr;
    std::unique_ptr<TOrviClientProcedure> result = item->ProcedureClass.Create();
    // Set after creation, so the registered caption replaces one set by the constructor.
    result->Caption = item->ProcedureCaption;
    return result;
}
