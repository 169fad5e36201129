/*
 * Checks the registry helpers against hives that are kept as files. Each fixture test begins by
 * deleting the hive files of three roots, then writes keys and reads them back, through the
 * helpers or through the lower-level registry class, so that a mistake in one is not hidden by the
 * other. Where a call must write nothing, the bytes of the hive file are compared before and
 * after. The last test stands outside the fixture and asks only about the user and the system.
 */
#include "spRegistry.h"

#include "Folders.h"
#include "QuillTest.h"
#include "Registry.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <unistd.h>

namespace {

using plat::HKEY_CLASSES_ROOT;
using plat::HKEY_CURRENT_USER;
using plat::TRegValue;

// Each test starts from empty hives.
class TspRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Done before a test and not after it, so leftovers of an aborted run do no harm. Two
        // tests running at once on the same hive files would erase each other's keys.
        for (const plat::HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT, plat::HKEY_LOCAL_MACHINE})
            QFile::remove(plat::TRegistry::HiveFileName(root));
    }

    // Goes around the helpers under test, so their reads are checked against values they did not
    // write. The leading backslash makes the key count from the root.
    static void Write(plat::HKEY ARoot, const QString &AKey, const QString &AName, const TRegValue &AValue)
    {
        plat::TRegistry registry;
        registry.SetRootKey(ARoot);
        ASSERT_TRUE(registry.OpenKey(u'\\' + AKey, plat::TRegOpen::CanCreate));
        ASSERT_TRUE(registry.WriteValue(AName, AValue));
    }

    // Gives no value both when the key cannot be opened and when the name is missing. Callers that
    // dereference the result must be sure that the value exists.
    static std::optional<TRegValue> Read(plat::HKEY ARoot, const QString &AKey, const QString &AName)
    {
        plat::TRegistry registry;
        registry.SetRootKey(ARoot);
        return registry.OpenKeyReadOnly(u'\\' + AKey) ? registry.ReadValue(AName) : std::nullopt;
    }

    // A missing file reads as empty bytes, so comparing two results says something only if the
    // hive was written before the first.
    static QByteArray HiveBytes(plat::HKEY ARoot)
    {
        QFile file(plat::TRegistry::HiveFileName(ARoot));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(TspRegistryTest, values_read_by_their_type)
{
    Write(HKEY_CURRENT_USER, "Soft\\Q", "be", TRegValue::DWordBigEndian(258));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "dw", TRegValue::DWord(7));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "zero", TRegValue::DWord(0));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "text", TRegValue::String("12"));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "expand", TRegValue::ExpandString("%HOME%/x"));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "multi", TRegValue::MultiString({"first", "second"}));
    Write(HKEY_CURRENT_USER, "Soft\\Q", "bin", TRegValue::Binary("ab"));
    // 258 is 0x0102, stored with the high byte first as 00 00 01 02, so the number read below has
    // to be converted. The length 4 is given because the literal holds zero bytes, at which it
    // would otherwise be cut off.
    ASSERT_EQ(Read(HKEY_CURRENT_USER, "Soft\\Q", "be")->Bytes(), QByteArray("\x00\x00\x01\x02", 4));
    struct Case {
        const char *name;
        std::uint32_t dword;
        bool boolean;
        const char *text;
    };
    // Values are not converted between kinds: the text "12" gives the number 0, and the number 7
    // gives an empty text. A multi-string yields its first entry, an expandable text stays
    // unexpanded, and a missing value gives 0, false and an empty text.
    const Case cases[] = {
        {"be", 258, true, ""},          {"dw", 7, true, ""},
        {"zero", 0, false, ""},         {"text", 0, false, "12"},
        {"expand", 0, false, "%HOME%/x"}, {"multi", 0, false, "first"},
        {"bin", 0, false, ""},          {"missing", 0, false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);

        EXPECT_EQ(TspRegistry::RegGetValueAsDWord(HKEY_CURRENT_USER, "Soft\\Q", c.name), c.dword);
        EXPECT_EQ(TspRegistry::RegGetValueAsBool(HKEY_CURRENT_USER, "Soft\\Q", c.name), c.boolean);
        EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CURRENT_USER, "Soft\\Q", c.name), QString(c.text));
    }
}

TEST_F(TspRegistryTest, reading_never_creates_a_key)
{
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CURRENT_USER, "Absent\\Key", "v"), QString());

    plat::TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    // Creating "Absent\Key" would have created its parent as well, so testing the parent is
    // enough.
    EXPECT_FALSE(registry.KeyExists("\\Absent"));
}

TEST_F(TspRegistryTest, setting_texts_deletes_writes_or_makes_multi_strings)
{
    plat::TRegistry key;
    // The hives are empty at this point, so success means that the key was created and not merely
    // opened.
    ASSERT_TRUE(TspRegistry::RegGetKey(HKEY_CURRENT_USER, "Soft\\Set", key));

    EXPECT_TRUE(TspRegistry::RegSetValue(key, "plain", QString("v")));
    // QChar() is the null character. Here it separates "a" from "b" and, doubled, ends the list; a
    // text with such nulls is stored as a multi-string, while "plain" above stays a single string.
    EXPECT_TRUE(TspRegistry::RegSetValue(key, "multi", QString("a") + QChar() + "b" + QChar() + QChar()));
    EXPECT_TRUE(TspRegistry::RegSetValue(key, "flag", true));
    EXPECT_TRUE(TspRegistry::RegSetValue(key, "count", std::uint32_t{42}));

    // The key is still open while Read() opens it a second time, so a write has to be visible
    // before the key is closed.
    EXPECT_EQ(*Read(HKEY_CURRENT_USER, "Soft\\Set", "plain"), TRegValue::String("v"));
    EXPECT_EQ(*Read(HKEY_CURRENT_USER, "Soft\\Set", "multi"), TRegValue::MultiString({"a", "b"}));
    EXPECT_EQ(*Read(HKEY_CURRENT_USER, "Soft\\Set", "flag"), TRegValue::DWord(1));
    EXPECT_EQ(TspRegistry::RegGetValueAsDWord(key, "count"), 42u);

    // Setting an empty text deletes the value and does not store an empty string. The call still
    // returns true.
    EXPECT_TRUE(TspRegistry::RegSetValue(key, "plain", QString()));
    EXPECT_FALSE(Read(HKEY_CURRENT_USER, "Soft\\Set", "plain").has_value());

    TspRegistry::RegValue(HKEY_CURRENT_USER, "Soft\\Set", "multi", QString());
    EXPECT_FALSE(Read(HKEY_CURRENT_USER, "Soft\\Set", "multi").has_value());
}

TEST_F(TspRegistryTest, read_only_key_is_created_but_refuses_writes)
{
    plat::TRegistry key;

    // The key does not exist yet, so the call has to create it and still hand back a handle that
    // refuses writes.
    ASSERT_TRUE(TspRegistry::RegGetKeyReadOnly(HKEY_CURRENT_USER, "Soft\\ReadOnly", key));

    EXPECT_FALSE(TspRegistry::RegSetValue(key, "v", QString("x")));
    EXPECT_TRUE(key.KeyExists("\\Soft\\ReadOnly"));
}

TEST_F(TspRegistryTest, deleting_a_key_takes_its_sub_keys)
{
    TspRegistry::RegValue(HKEY_CURRENT_USER, "Top\\A\\B", "v", "1");
    // Without a name and value the call creates just the key.
    TspRegistry::RegValue(HKEY_CURRENT_USER, "Top\\C");

    EXPECT_TRUE(TspRegistry::RegDelKey(HKEY_CURRENT_USER, "Top"));

    // False the second time, because the key is already gone.
    EXPECT_FALSE(TspRegistry::RegDelKey(HKEY_CURRENT_USER, "Top"));
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CURRENT_USER, "Top\\A\\B", "v"), QString());
}

TEST_F(TspRegistryTest, registering_a_scheme_writes_the_open_command)
{
    EXPECT_TRUE(TspRegistry::RegisterProtocol("quillgrid", "/opt/Quill Grid/quillgrid", QString()));

    // The path contains a space, so it is stored in quotes; otherwise the command line would break
    // apart at the space. A path without one is stored bare, as the next test shows.
    const QString quoted = "\"/opt/Quill Grid/quillgrid\"";
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid", ""), "quillgridProtocol");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), quoted);
    // The empty icon argument turns into index 0 after the comma. The empty value name addresses
    // the default value of the key.
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid\\defaultIcon", ""), quoted + ",0");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid\\shell\\open\\command", ""),
              quoted + " \"%1\"");
}

TEST_F(TspRegistryTest, registering_the_scheme_for_its_owner_writes_nothing)
{
    ASSERT_TRUE(TspRegistry::RegisterProtocol("quillgrid", "/opt/Quill Grid/quillgrid", "1"));
    // Altered on purpose: a second registration that wrote its values again would restore the icon
    // and change the hive bytes.
    TspRegistry::RegValue(HKEY_CLASSES_ROOT, "quillgrid\\defaultIcon", "", "changed");
    const QByteArray before = HiveBytes(HKEY_CLASSES_ROOT);

    EXPECT_TRUE(TspRegistry::RegisterProtocol("quillgrid", "/opt/Quill Grid/quillgrid", "1"));

    EXPECT_EQ(HiveBytes(HKEY_CLASSES_ROOT), before);

    // Another program does take the scheme over, and this time the icon is rewritten too, with
    // index 1 from the last argument.
    EXPECT_TRUE(TspRegistry::RegisterProtocol("quillgrid", "/opt/other/quillgrid", "1"));
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), "/opt/other/quillgrid");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid\\defaultIcon", ""), "/opt/other/quillgrid,1");

    EXPECT_TRUE(TspRegistry::UnregisterProtocol("quillgrid"));
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "quillgrid", "URL Protocol"), QString());
}

TEST_F(TspRegistryTest, a_registered_file_type_is_left_alone_and_can_be_removed)
{
    EXPECT_TRUE(TspRegistry::RegisterMIMEType(".qgx", "Quillgrid.Sheet", "/opt/q/quillgrid", "Sheet", "2",
                                              "application/x-qgx"));
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, ".qgx", ""), "Quillgrid.Sheet");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, ".qgx", "Content Type"), "application/x-qgx");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "Quillgrid.Sheet", ""), "Sheet");
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, "Quillgrid.Sheet\\shell\\open\\command", ""),
              "/opt/q/quillgrid \"%1\"");
    const QByteArray before = HiveBytes(HKEY_CLASSES_ROOT);

    // The type name differs from the registered one only in case and so counts as the same. The
    // new title "Other" is therefore not written.
    EXPECT_TRUE(TspRegistry::RegisterMIMEType(".qgx", "quillgrid.sheet", "/opt/q/quillgrid", "Other", "", ""));
    EXPECT_EQ(HiveBytes(HKEY_CLASSES_ROOT), before);

    EXPECT_TRUE(TspRegistry::UnregisterMIMEType(".qgx", "Quillgrid.Sheet"));
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, ".qgx", ""), QString());
    // Nothing is left to remove, which is reported as false.
    EXPECT_FALSE(TspRegistry::UnregisterMIMEType(".qgx", "Quillgrid.Sheet"));
}

TEST_F(TspRegistryTest, clearing_the_app_cache_drops_both_names)
{
    const QString key = "Local Settings\\Software\\Microsoft\\Windows\\Shell\\MuiCache";
    TspRegistry::RegValue(HKEY_CLASSES_ROOT, key, "/opt/q.ApplicationCompany", "Orvisoft");
    TspRegistry::RegValue(HKEY_CLASSES_ROOT, key, "/opt/q.FriendlyAppName", "Q");
    // An entry of another program under the same key. It has to survive, so the cleaning must go
    // by the program path and not empty the whole key.
    TspRegistry::RegValue(HKEY_CLASSES_ROOT, key, "/opt/other.FriendlyAppName", "O");

    TspRegistry::ClearAppInfoCache("/opt/q");

    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, key, "/opt/q.ApplicationCompany"), QString());
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, key, "/opt/q.FriendlyAppName"), QString());
    EXPECT_EQ(TspRegistry::RegGetValueAsStr(HKEY_CLASSES_ROOT, key, "/opt/other.FriendlyAppName"), "O");
}

TEST(TspRegistry, the_super_user_is_an_administrator_and_the_system_is_the_newest_known)
{
    // Checked only when the test runs as the super-user; for other accounts no answer is fixed
    // here.
    if (::geteuid() == 0) {
        EXPECT_TRUE(TspRegistry::IsAdministrators());
    }

    // Both answers are expected to be the same on whatever machine runs the test.
    EXPECT_EQ(TspRegistry::SystemVersion(), osvWin10);
    EXPECT_EQ(TspRegistry::SystemType(), ostWorkStation);
}
