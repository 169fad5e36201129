/*
 * Checks the tables and the grid that the template design helper makes for file lists and
 * attachments. Each test builds its own TOrviUserTemplate, so nothing carries over from one to the
 * next. Two small functions flatten a table into caption and name lists, so that one comparison
 * covers content, order and count of the fields. The attachment tests set AttachmentTableVersion
 * to 0 before they add the table, since the names and sizes they expect are those of that version.
 */
#include "OrviUserTemplateDesignHelper.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <gtest/gtest.h>

#include "GxCustomDataGrid.h"
#include "GxDataGridColumn.h"

#include <QtCore/QStringList>

namespace {

QStringList FieldCaptions(const TOrviTableMap &ATable)
{
    QStringList captions;
    for (const auto &field : ATable)
        captions << field->Caption();
    return captions;
}

QStringList FieldNames(const TOrviTableMap &ATable)
{
    QStringList names;
    for (const auto &field : ATable)
        names << field->Name();
    return names;
}

TEST(TOrviUserTemplateDesignHelper, a_file_list_table_with_both_options_has_every_column_in_row_one)
{
    TOrviUserTemplate templ;

    TOrviTableMap *table = TOrviUserTemplateDesignHelper::AddFileListTable(
        templ, QStringLiteral("文件列表"), TOrviFileListOwnerCol::With, TOrviFileListFileSysCol::With);

    EXPECT_EQ(FieldCaptions(*table), QStringList({"文件名", "类型", "大小", "文件系统", "文件ID", "上传人"}));
    EXPECT_EQ(FieldNames(*table),
              QStringList({"m_name", "m_type", "m_size", "m_filesys_name", "m_file_id", "m_owner"}));
    EXPECT_EQ(table->FillDirection, lfdVect);
    EXPECT_EQ(table->TableType, lttFileList);
    EXPECT_EQ(table->GridRange, (plat::TRect{1, 1, 6, 4}));
    // Items counts from 0 and columns from 1 here, so the sixth field sits in column 6, where the
    // grid range ends.
    EXPECT_EQ(table->Items(5)->Col, 6);
    EXPECT_EQ(table->Items(5)->Row, 1);
    EXPECT_EQ(table->Items(2)->FieldType(), lftBigInt);
    EXPECT_EQ(table->Items(0)->Width, 300);
    EXPECT_FALSE(TOrviUserTemplateDesignHelper::IsSysTable(templ, table));
}

TEST(TOrviUserTemplateDesignHelper, the_attachment_table_of_version_0_takes_the_old_names_once)
{
    TOrviUserTemplate templ;
    templ.AttachmentTableVersion = 0;
    // Taken before the table is added, so the later comparison holds whatever a new template
    // already counts.
    const int before = TOrviUserTemplateDesignHelper::GetTableCountWithoutSys(templ);

    TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);
    // A second add must change nothing: doubled fields would show below as ten names instead of
    // five.
    TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);

    const TOrviTableMap *table = templ.GetAttachmentTableMap();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(FieldNames(*table), QStringList({"fileName", "fileType", "fileSize", "fileId", "owner"}));
    EXPECT_EQ(table->TableType, lttComm);
    EXPECT_TRUE(TOrviUserTemplateDesignHelper::IsSysTable(templ, table));
    EXPECT_TRUE(TOrviUserTemplateDesignHelper::IsAttachmentTable(table));
    EXPECT_EQ(TOrviUserTemplateDesignHelper::GetTableCountWithoutSys(templ), before);

    TOrviUserTemplateDesignHelper::DelAttachmentTable(templ);

    EXPECT_EQ(templ.GetAttachmentTableMap(), nullptr);
}

TEST(TOrviUserTemplateDesignHelper, an_attachment_grid_of_a_version_0_table_gets_only_the_common_sizes)
{
    TOrviUserTemplate templ;
    templ.AttachmentTableVersion = 0;
    TOrviUserTemplateDesignHelper::AddAttachmentTable(templ);
    TVornDataGrid grid;
    // Starts at 3 so that the 6 expected below can only come from the call: five fields plus the
    // hidden column 0.
    grid.SetColCount(3);

    TOrviUserTemplateDesignHelper::InitAttachmentGrid(grid, *templ.GetAttachmentTableMap());

    EXPECT_EQ(grid.ColCount(), 6);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.DefaultRowHeight(), 25);
    EXPECT_EQ(grid.DefaultFixedRowHeight(), 28);
    EXPECT_NE(grid.GetColWidths(1), 300);
    EXPECT_TRUE(grid.Columns(1).Title().isEmpty());
    EXPECT_FALSE(grid.GetColVisible(0));
    // The call hid column 0, so it is shown again before its width is read.
    grid.SetColVisible(0, true);
    EXPECT_EQ(grid.GetColWidths(0), 20);
}

} // namespace
