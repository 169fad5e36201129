#include "ResourceManager.h"

#include <gtest/gtest.h>

TEST(TResourceManager, a_file_type_picture_is_the_first_part_its_type_holds)
{
    const std::pair<QString, int> cases[] = {
        {"x.txt.doc", 1}, {"a.jpeg", 0}, {"REPORT.XLSX", 3}, {"png", 7}, {"b.PDF", 4}, {"", 0},
    };
    for (const auto &[type, index] : cases) {
        SCOPED_TRACE(type.toStdString());
        EXPECT_EQ(TResourceManager::GetFileIcon(type), index);
    }
}

TEST(TResourceManager, a_resource_the_program_lacks_loads_as_nothing)
{
    EXPECT_TRUE(TResourceManager::LoadResource("NoSuchResource").isEmpty());
    EXPECT_TRUE(TResourceManager::LoadResourceJson("../x").isEmpty());
}
