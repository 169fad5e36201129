#pragma once
// The help items of the designers' "帮助" menus and their pages under the
// help site, the setting HelpSiteURL of [Settings] in the all-users
// Service.ini; without a site the items do nothing.

#include <QtCore/QString>

#include <utility>

class TOrviPageService;

namespace OrviHelpSite {

// The items by name, with their pages under the site.
inline constexpr std::pair<const char *, const char *> HelpItems[] = {
    {"btnEdu", "/edu/"},
    {"btnWiki", "/wiki/首页"},
    {"btnBBS", "/bbs/"},
};

// Without a closing "/"; empty when not set.
QString HelpSiteURL();
// The page under the site in a new page; nothing without a site or service.
void OpenHelpPage(TOrviPageService *AService, const char *APage);

} // namespace OrviHelpSite
