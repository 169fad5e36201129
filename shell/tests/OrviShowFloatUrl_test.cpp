#include "OrviShowFloatUrl.h"

#include "QuillTest.h"

#include <SharedMemory.h>

#include <gtest/gtest.h>

#include <QtCore/QtEndian>

namespace {

// Writes a raw length into the block as another writer might.
void PutLength(qint32 ALength)
{
    plat::TSharedMemory map;
    ASSERT_TRUE(map.Open(TOrviShowFloatUrl::BlockName()));
    qToLittleEndian(ALength, map.Data());
}

} // namespace

TEST(TOrviShowFloatUrl, an_empty_address_is_stored_and_read_back_as_empty)
{
    TOrviShowFloatUrl writer;
    ASSERT_TRUE(writer.Save(""));
    QString url = "stale";

    EXPECT_TRUE(TOrviShowFloatUrl::Get(url));

    EXPECT_EQ(url, "");
}

TEST(TOrviShowFloatUrl, the_longest_address_round_trips_and_a_longer_one_is_refused)
{
    TOrviShowFloatUrl writer;
    const QString longest = QString(4998, u'栖');
    QString url;

    ASSERT_TRUE(writer.Save(longest));
    EXPECT_TRUE(TOrviShowFloatUrl::Get(url));
    EXPECT_EQ(url, longest);

    EXPECT_FALSE(writer.Save(QString(4999, u'x')));
    EXPECT_TRUE(TOrviShowFloatUrl::Get(url));
    EXPECT_EQ(url, longest);
}

TEST(TOrviShowFloatUrl, a_later_save_replaces_the_address_and_the_block_lives_with_its_writer)
{
    QString url;
    {
        TOrviShowFloatUrl writer;
        ASSERT_TRUE(writer.Save("http://long.example/a/b/c"));
        ASSERT_TRUE(writer.Save("http://s/"));
        EXPECT_TRUE(TOrviShowFloatUrl::Get(url));
        EXPECT_EQ(url, "http://s/");
    }

    EXPECT_FALSE(TOrviShowFloatUrl::Get(url));
    EXPECT_EQ(url, "");
}

TEST(TOrviShowFloatUrl, a_stored_length_no_writer_makes_is_refused)
{
    TOrviShowFloatUrl writer;
    ASSERT_TRUE(writer.Save("http://s/"));

    for (qint32 length : {-2, 3, 9998, 0x7fffffff}) {
        SCOPED_TRACE(length);
        PutLength(length);
        QString url = "stale";

        EXPECT_FALSE(TOrviShowFloatUrl::Get(url));

        EXPECT_EQ(url, "");
    }
    PutLength(9996);
    QString url;
    EXPECT_TRUE(TOrviShowFloatUrl::Get(url));
    EXPECT_EQ(url.size(), 4998);
}
