#include "OrviExcelParams.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviExportExcelContentParams, image_folders_beside_the_workbook_or_as_configured_inside_its_folder)
{
    const struct
    {
        const char *Configured;
        const char *Dir;
        const char *DirName;
    } cases[] = {
        {"", "/data/out/Sales_Images/", "Sales_Images/"},
        {"pics", "/data/out/pics", "pics"},
        {"pics\\2024/", "/data/out/pics/2024", "pics\\2024/"},
        {"./pics..old", "/data/out/pics..old", "./pics..old"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Configured);
        const auto params = spNew<TOrviExportExcelContentParams>(true, QString::fromUtf8(c.Configured));
        QString dir;
        QString dirName;

        params->GetExportImagePath(QStringLiteral("/data/out/Sales.xlsx"), dir, dirName);

        EXPECT_EQ(dir, QString::fromUtf8(c.Dir));
        EXPECT_EQ(dirName, QString::fromUtf8(c.DirName));
        EXPECT_TRUE(params->GetIsExportImageFile());
    }
}

TEST(TOrviExportExcelContentParams, an_absolute_image_folder_or_one_climbing_out_is_refused)
{
    for (const char *configured : {"/pics", "\\pics", "../pics", "pics/../../x", "pics\\..\\..\\x", ".."}) {
        SCOPED_TRACE(configured);
        const auto params = spNew<TOrviExportExcelContentParams>(true, QString::fromUtf8(configured));
        QString dir;
        QString dirName;

        const QString message = quilltest::RaisedMessage<EOrviException>(
            [&] { params->GetExportImagePath(QStringLiteral("/data/out/Sales.xlsx"), dir, dirName); });

        EXPECT_EQ(message, QStringLiteral("导出图片目录[%1]必须是工作簿所在目录下的相对目录").arg(configured));
        EXPECT_TRUE(dir.isEmpty());
    }
}

TEST(TOrviExcelSaveParams, comma_separated_text_has_no_sheet_and_one_title_row)
{
    const TspRef<IOrviExcelSaveParams> csv = TOrviExcelSaveParams::CreateCSV(QStringLiteral("/tmp/a.csv"));
    const auto comm = TOrviExcelSaveParams::CreateComm(QStringLiteral("/tmp/a.xlsx"), QStringLiteral("S"));

    EXPECT_EQ(csv->GetFileName(), QStringLiteral("/tmp/a.csv"));
    EXPECT_EQ(csv->GetSheetName(), QString());
    EXPECT_EQ(csv->GetTitleRowCount(), 1);
    EXPECT_EQ(comm->GetSheetName(), QStringLiteral("S"));
    EXPECT_EQ(comm->GetTitleRowCount(), 1);
}
