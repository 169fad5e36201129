#pragma once
// The account and role pickers of the access-list grid. The administration
// installs their factories; a factory that is missing, or fails, leaves the
// grid's caller a warning and nothing picked.

#include "OrviRole.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TOrviBizPageService;
class TOrviFieldMap;
class TOrviRunSpecManager;

class IOrviAccountSelector
{
public:
    virtual ~IOrviAccountSelector() = default;
    // True when confirmed; AAccounts then holds the chosen account names.
    virtual bool Select(QStringList &AAccounts) = 0;
};

class IOrviRoleSelector
{
public:
    virtual ~IOrviRoleSelector() = default;
    // True when confirmed; ARoles then holds the chosen roles.
    virtual bool Select(std::vector<TOrviRole> &ARoles) = 0;
};

// A picker over the field's data; a factory raises when it cannot make one.
template <class TSelector>
using TOrviSelectorFactory = std::function<std::unique_ptr<TSelector>(
    const TOrviBizPageService &ABizPageService, TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField)>;

void SetAccountSelectorFactory(TOrviSelectorFactory<IOrviAccountSelector> AFactory);
void SetRoleSelectorFactory(TOrviSelectorFactory<IOrviRoleSelector> AFactory);
// Raise "账号选择器未安装" or "角色选择器未安装" without a factory.
std::unique_ptr<IOrviAccountSelector> CreateAccountSelector(const TOrviBizPageService &ABizPageService,
                                                            TOrviRunSpecManager &ARunSpecManager,
                                                            TOrviFieldMap *AField);
std::unique_ptr<IOrviRoleSelector> CreateRoleSelector(const TOrviBizPageService &ABizPageService,
                                                      TOrviRunSpecManager &ARunSpecManager, TOrviFieldMap *AField);
