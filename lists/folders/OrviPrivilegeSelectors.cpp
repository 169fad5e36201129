/*
 * Holds one replaceable factory for each kind of picker and makes pickers through them. The
 * setters store into function-local statics, and the create functions read the same statics and
 * pass them to a shared template with the message for a missing factory. A factory must therefore
 * be installed before the first picker is requested.
 */
#include "OrviPrivilegeSelectors.h"

#include "OrviException.h"

namespace OrviPrivilegeSelectorsImpl {

// A function-local static is built on first access, so a factory can be installed even during
// static initialisation of another unit.
TOrviSelectorFactory<IOrviAccountSelector> &AccountFactory()
{
    static TOrviSelectorFactory<IOrviAccountSelector> factory;
    return factory;
}

TOrviSelectorFactory<IOrviRoleSelector> &RoleFactory()
{
    static TOrviSelectorFactory<IOrviRoleSelector> factory;
    return factory;
}

template <class TSelector>
std::unique_ptr<TSelector> CreateSelector(const TOrviSelectorFactory<TSelector> &AFactory, const QString &AMissing,
                                          const TOrviBizPageService &ABizPageService,
                                          TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField)
{
    // Calling an empty std::function would throw std::bad_function_call; this check raises the
    // caller's readable message instead.
    if (!AFactory)
        RaiseOrviError(AMissing);
    return AFactory(ABizPageService, ARunSpecManager, AField);
}

} // namespace OrviPrivilegeSelectorsImpl

using namespace OrviPrivilegeSelectorsImpl;

// A later call replaces the earlier factory, and an empty one makes creation raise again.
void SetAccountSelectorFactory(TOrviSelectorFactory<IOrviAccountSelector> AFactory)
{
    AccountFactory() = std::move(AFactory);
}

void SetRoleSelectorFactory(TOrviSelectorFactory<IOrviRoleSelector> AFactory)
{
    RoleFactory() = std::move(AFactory);
}

std::unique_ptr<IOrviAccountSelector> CreateAccountSelector(const TOrviBizPageService &ABizPageService,
                                                            TOrviRunSpecManager &ARunSpecManager,
                                                            TOrviFieldMap *AField)
{
    return CreateSelector(AccountFactory(), QStringLiteral("账号选择器未安装"), ABizPageService, ARunSpecManager,
                          AField);
}

std::unique_ptr<IOrviRoleSelector> CreateRoleSelector(const TOrviBizPageService &ABizPageService,
                                                      TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField)
{
    return CreateSelector(RoleFactory(), QStringLiteral("角色选择器未安装"), ABizPageService, ARunSpecManager, AField);
}
