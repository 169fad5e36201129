#include "OrviHashType.h"

#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

TEST(HashTypeFromName, short_names_map_to_hash_kinds_ignoring_case)
{
    const struct
    {
        const char16_t *Name;
        TOrviHashType Type;
    } cases[] = {
        {u"", lhtMD5}, {u"hash1", lhtMD5}, {u"HASH1", lhtMD5},
        {u"hash2", lhtSHA1}, {u"HASH2", lhtSHA1}, {u"Hash3", lhtBase64},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.Name).toStdString());
        EXPECT_EQ(HashTypeFromName(QString::fromUtf16(c.Name)), c.Type);
    }
}

TEST(HashTypeFromName, an_unknown_name_raises_the_unsupported_message)
{
    for (const QString name : {"md5", "hash4", " hash1", "%1"}) {
        SCOPED_TRACE(name.toStdString());
        try {
            HashTypeFromName(name);
            ADD_FAILURE() << "no exception";
        } catch (const EOrviException &E) {
            EXPECT_EQ(E.Message(), "出现未支持的Hash算法" + name + ", 请联系开发人员检查");
        }
    }
}
