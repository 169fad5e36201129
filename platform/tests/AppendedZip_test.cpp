/*
 * Checks which zip entries count as plain, by name and kind together. Paths are judged segment by
 * segment: a segment that is empty, a dot or two dots disqualifies the name, while "..x" is an
 * ordinary file name. Absolute names, backslashes, links and other special kinds are refused as
 * well.
 */
#include "AppendedZip.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

using plat::TZipEntryKind;

TEST(TAppendedZip, only_plain_entries_that_stay_inside_their_folder_are_plain)
{
    const struct
    {
        const char *Name;
        TZipEntryKind Kind;
        bool Plain;
    } cases[] = {
        {"a", TZipEntryKind::File, true},           {"d/", TZipEntryKind::Folder, true},
        {"d/e/f.json", TZipEntryKind::File, true},  {"..x", TZipEntryKind::File, true},
        {"../x", TZipEntryKind::File, false},       {"d/../../x", TZipEntryKind::File, false},
        {"/etc/x", TZipEntryKind::File, false},     {"d\\x", TZipEntryKind::File, false},
        {"d//x", TZipEntryKind::File, false},       {"./x", TZipEntryKind::File, false},
        {"", TZipEntryKind::File, false},           {"l", TZipEntryKind::SymbolicLink, false},
        {"dev", TZipEntryKind::Other, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        plat::TZipEntryInfo entry;
        entry.Name = QString::fromUtf8(c.Name);
        entry.Kind = c.Kind;

        EXPECT_EQ(plat::TAppendedZip::IsPlainEntry(entry), c.Plain);
    }
}
