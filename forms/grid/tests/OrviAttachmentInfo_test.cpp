/*
 * Checks the JSON form of an attachment's information in both directions: the exact text written,
 * tolerant reading of values, and input that must be ignored. Each test works on plain info
 * objects and compares their fields.
 */
#include "OrviAttachmentInfo.h"

#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(TOrviAttachmentInfo, saves_six_compact_keys_with_non_ascii_escaped_and_reads_them_back)
{
    TOrviAttachmentInfo info;
    info.FileID = "7";
    info.FileName = u"合同.pdf"_qs;
    info.SrcFile = u"/x/合同.pdf"_qs;
    info.FileType = "pdf";
    info.FileSize = 3145728;
    info.Owner = "u1";
    TOrviAttachmentInfo back;

    const QString json = info.SaveToJson();
    back.ReadFromJson(json);

    // Slashes are escaped as well as non-ASCII characters, and the keys come in a fixed order
    // without spaces.
    EXPECT_EQ(json, R"({"fileId":"7","fileName":"\u5408\u540c.pdf","srcFile":"\/x\/\u5408\u540c.pdf",)"
                    R"("fileType":"pdf","fileSize":3145728,"owner":"u1"})");
    // Saving the copy again compares all six fields at once.
    EXPECT_EQ(back.SaveToJson(), json);
    EXPECT_EQ(back.FileName, u"合同.pdf"_qs);
}

TEST(TOrviAttachmentInfo, missing_keys_read_empty_and_numbers_read_as_their_digits)
{
    TOrviAttachmentInfo info;
    info.FileName = "old";

    // The types are swapped on purpose: a number where text is kept and text where a number is
    // kept. The keys left out must also wipe the old file name.
    info.ReadFromJson(R"({"fileId": 42, "fileSize": "2048"})");

    EXPECT_EQ(info.FileID, "42");
    EXPECT_EQ(info.FileSize, 2048);
    EXPECT_TRUE(info.FileName.isEmpty());
    EXPECT_TRUE(info.Owner.isEmpty());
}

TEST(TOrviAttachmentInfo, text_that_is_not_an_object_changes_nothing)
{
    // The inputs are empty text, no JSON at all, an array, a bare string and an object that is cut
    // off; both reading methods must leave the fields alone.
    for (const char *text : {"", "not json", "[1,2]", "\"7\"", "{\"fileId\":"}) {
        SCOPED_TRACE(text);
        TOrviAttachmentInfo info;
        info.FileID = "keep";
        info.FileName = "name";

        info.ReadFromJson(QString::fromUtf8(text));
        info.UpdateFileID(QString::fromUtf8(text));

        EXPECT_EQ(info.FileID, "keep");
        EXPECT_EQ(info.FileName, "name");
    }
}

TEST(TOrviAttachmentInfo, update_file_id_takes_only_the_answers_id)
{
    TOrviAttachmentInfo info;
    info.FileName = "a.png";

    info.UpdateFileID(R"({"fileId": 7, "fileName": "other.png"})");

    EXPECT_EQ(info.FileID, "7");
    EXPECT_EQ(info.FileName, "a.png");
}
