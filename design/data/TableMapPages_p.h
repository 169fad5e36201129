#pragma once
// What the pages of the table map editor get from the editor: the editor
// itself (its update bracket and changed flag), and the way it runs a
// control's handler (skipped while the bracket is open or no table is
// shown, failures shown).

#include "OrviList.h"

#include <functional>
#include <memory>

class TOrviBizConfigView;

namespace TableMapPages {

using TGuard = std::function<void(const std::function<void()> &AHandler)>;

struct TPageHost
{
    TOrviBizConfigView &Owner;
    TGuard Guarded;
};

// A list the table owns, handed to a grid controller that must not free it.
template <class T>
std::shared_ptr<IOrviList<T>> Borrowed(IOrviList<T> &AList)
{
    return std::shared_ptr<IOrviList<T>>(std::shared_ptr<void>(), &AList);
}

} // namespace TableMapPages
