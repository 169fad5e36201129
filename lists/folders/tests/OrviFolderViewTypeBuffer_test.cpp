#include "OrviFolderViewTypeBuffer.h"

#include <gtest/gtest.h>

TEST(TOrviFolderViewTypeBuffer, setting_a_folder_twice_keeps_one_entry_with_the_last_view_type)
{
    TOrviFolderViewTypeBuffer &buffer = TOrviFolderViewTypeBuffer::FolderViewTypeBuffer();
    const auto before = buffer.size();

    TOrviFolderViewTypeBuffer::SetFolderView(QStringLiteral("视图类型测试-1"), fvtBindTemplate);
    TOrviFolderViewTypeBuffer::SetFolderView(QStringLiteral("视图类型测试-1"), fvtFolder);
    TOrviFolderViewTypeBuffer::SetFolderView(QStringLiteral("视图类型测试-2"), fvtBindTemplate);

    EXPECT_EQ(&TOrviFolderViewTypeBuffer::FolderViewTypeBuffer(), &buffer);
    EXPECT_EQ(buffer.size(), before + 2);
    EXPECT_EQ(buffer.value(QStringLiteral("视图类型测试-1")), fvtFolder);
    EXPECT_EQ(buffer.value(QStringLiteral("视图类型测试-2")), fvtBindTemplate);
    EXPECT_FALSE(buffer.contains(QStringLiteral("视图类型测试-3")));
}
