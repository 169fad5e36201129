/*
 * Runs a table of addresses through OrviWebNavigationFilter with one fixed console address and
 * compares the action, the target and the bookmark of each result.
 */
#include "OrviWebFilter.h"

#include <gtest/gtest.h>

TEST(OrviWebFilter, navigations_are_allowed_cancelled_or_handed_to_the_tab)
{
    using enum TOrviWebFilterAction;
    struct TCase
    {
        QString Url;
        TOrviWebFilterAction Action;
        QString Target;
        QString Bookmark;
    };
    const TCase cases[] = {
        {"", wfaAllow, "", ""},
        {"about:blank", wfaAllow, "", ""},
        {"quillgrid://blank", wfaAllow, "", ""},
        {"javascript:   ", wfaCancel, "", ""},
        {"JavaScript:", wfaCancel, "", ""},
        {"javascript:x()", wfaAllow, "", ""},
        {"mailto:a@b", wfaAllow, "", ""},
        {"https://h/p", wfaAllow, "", ""},
        {"file:///tmp/a.html", wfaAllow, "", ""},
        {"quillgrid://home#bm", wfaHandOver, "quillgrid://home", "bm"},
        {"https://console.example/console/applist?x=1", wfaHandOver, "quillgrid://applist?x=1", ""},
        {"https://console.example/console/applistx", wfaAllow, "", ""},
        {"steam://run/1", wfaCancel, "", ""},
        {"data:text/html,x", wfaCancel, "", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Url.toStdString());

        const TOrviWebFilterResult result = OrviWebNavigationFilter(c.Url, "https://console.example");

        EXPECT_EQ(result.Action, c.Action);
        EXPECT_EQ(result.Target, c.Target);
        EXPECT_EQ(result.Bookmark, c.Bookmark);
    }
}
