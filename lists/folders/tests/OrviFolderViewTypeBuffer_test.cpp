/*
 * Storing a folder's view type goes through one buffer shared by the whole process; storing a key
 * again overwrites its entry.
 */
#include "OrviFolderViewTypeBuffer.h"

#include <QtCore/QUuid>

#include <gtest/gtest.h>

TEST(TOrviFolderViewTypeBuffer, setting_a_folder_twice_keeps_one_entry_with_the_last_view_type)
{
    // The buffer lives as long as the process: keys of their own for each run.
    const QString first = QUuid::createUuid().toString(), second = QUuid::createUuid().toString();
    TOrviFolderViewTypeBuffer &buffer = TOrviFolderViewTypeBuffer::FolderViewTypeBuffer();
    const auto before = buffer.size();

    TOrviFolderViewTypeBuffer::SetFolderView(first, fvtBindTemplate);
    TOrviFolderViewTypeBuffer::SetFolderView(first, fvtFolder);
    TOrviFolderViewTypeBuffer::SetFolderView(second, fvtBindTemplate);

    EXPECT_EQ(&TOrviFolderViewTypeBuffer::FolderViewTypeBuffer(), &buffer);
    // Three calls with two distinct keys add two entries. Counting from the earlier size keeps
    // entries left by other tests out of the result.
    EXPECT_EQ(buffer.size(), before + 2);
    EXPECT_EQ(buffer.value(first), fvtFolder);
    EXPECT_EQ(buffer.value(second), fvtBindTemplate);
    EXPECT_FALSE(buffer.contains(QUuid::createUuid().toString()));
}
