/*
 * Checks a registry kept in JSON files, one for each root key: typed values, key paths, deletion,
 * access rights, damaged files and writers in separate processes. The fixture deletes the stored
 * hives of the user and of all users, so each of its cases starts empty. A TRegistry has one open
 * key; value calls act on it, and paths without a leading backslash start from it. The two-process
 * case starts this program twice more, restricted to TRegistryChild, and the children meet through
 * ready files in the data folder.
 */
#include "Registry.h"

#include "Folders.h"
#include "QuillTest.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QThread>

namespace plat {

// gtest finds this by argument-dependent lookup, so it must stand in the namespace of TRegValue;
// without it a failed comparison would not show the type and the data in readable form.
void PrintTo(const TRegValue &AValue, std::ostream *AOut)
{
    *AOut << "type " << AValue.DataType() << " bytes " << AValue.Bytes().toHex(' ').toStdString();
}

} // namespace plat

namespace {

using plat::TRegistry;
using plat::TRegOpen;
using plat::TRegValue;

class TRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(plat::FolderPath(plat::TFolder::RoamingAppData) + "quillgrid").removeRecursively();
        QDir(plat::FolderPath(plat::TFolder::CommonAppData) + "quillgrid").removeRecursively();
    }
};

// Writes ChildValueCount values named after its prefix under Software\Race,
// starting only when both children are ready, so that their writes overlap.
constexpr int ChildValueCount = 100;
// A prefix that is not empty turns the child test on; the second variable carries the folder that
// both children share.
constexpr const char *ChildPrefixVariable = "QUILL_REGISTRY_CHILD";
constexpr const char *ChildDataVariable = "QUILL_REGISTRY_CHILD_DATA";

} // namespace

TEST_F(TRegistryTest, values_round_trip_with_their_types)
{
    const struct
    {
        const char *Name;
        TRegValue Value;
        // The stored form, little-endian except for the big-endian type: 258 is 0x0102 and gives
        // 00 00 01 02, while 0x01020304 gives 04 03 02 01. Texts are UTF-16 with a two-byte null
        // at the end, and a multi-string adds one more null after its last item. %TEMP%\x has 8
        // characters, so with the null it takes 9 times 2, or 18 bytes; that length is given
        // because QByteArray would otherwise stop at the first zero.
        QByteArray Bytes;
    } cases[] = {
        {"big-endian", TRegValue::DWordBigEndian(258), QByteArray::fromHex("00000102")},
        {"dword", TRegValue::DWord(0x01020304), QByteArray::fromHex("04030201")},
        {"max dword", TRegValue::DWord(0xFFFFFFFF), QByteArray::fromHex("ffffffff")},
        {"multi", TRegValue::MultiString({"a", "", "b"}), QByteArray::fromHex("610000000000620000000000")},
        {"empty multi", TRegValue::MultiString({}), QByteArray::fromHex("0000")},
        {"expand", TRegValue::ExpandString("%TEMP%\\x"), QByteArray("%\0T\0E\0M\0P\0%\0\\\0x\0\0\0", 18)},
        {"text", TRegValue::String(QString::fromUtf16(u"中文")), QByteArray::fromHex("2d4e87650000")},
        {"embedded null", TRegValue::String(QString::fromUtf16(u"a\0b", 3)), QByteArray::fromHex("6100000062000000")},
        {"empty text", TRegValue::String(""), QByteArray::fromHex("0000")},
        {"binary", TRegValue::Binary(QByteArray::fromHex("00ff10")), QByteArray::fromHex("00ff10")},
    };
    TRegistry writer(plat::KEY_ALL_ACCESS | plat::KEY_WOW64_32KEY);
    ASSERT_TRUE(writer.OpenKey("Software\\Types", TRegOpen::CanCreate));
    for (const auto &c : cases)
        ASSERT_TRUE(writer.WriteValue(c.Name, c.Value)) << c.Name;

    TRegistry reader(plat::KEY_READ | plat::KEY_WOW64_32KEY);
    ASSERT_TRUE(reader.OpenKey("Software\\Types", TRegOpen::Existing));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);

        const std::optional<TRegValue> read = reader.ReadValue(c.Name);

        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(*read, c.Value);
        EXPECT_EQ(read->Bytes(), c.Bytes);
    }
    EXPECT_EQ(reader.ReadValue("big-endian")->Number(), 258u);
    EXPECT_EQ(reader.ReadValue("expand")->Text(), "%TEMP%\\x");
    // The empty item in the middle must survive, so a reader cannot take the first empty item for
    // the end of the list.
    EXPECT_EQ(reader.ReadValue("multi")->Items(), QStringList({"a", "", "b"}));
}

TEST_F(TRegistryTest, key_paths_and_names_match_without_regard_to_case)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Orvisoft\\Quillgrid", TRegOpen::CanCreate));
    ASSERT_TRUE(reg.WriteValue("Port", TRegValue::DWord(8080)));
    // The leading backslash starts from the root instead of the open key. The first two parts
    // exist already in other casing and must be reused, not added a second time.
    ASSERT_TRUE(reg.OpenKey("\\software\\ORVISOFT\\Other\\", TRegOpen::CanCreate));

    ASSERT_TRUE(reg.OpenKey("\\SOFTWARE\\orvisoft\\QUILLGRID", TRegOpen::Existing));
    EXPECT_EQ(reg.ReadValue("PORT"), TRegValue::DWord(8080));
    // Overwrites Port, whose first spelling stays.
    ASSERT_TRUE(reg.WriteValue("port", TRegValue::DWord(1)));
    EXPECT_EQ(reg.GetValueNames(), QStringList({"Port"}));
    ASSERT_TRUE(reg.OpenKey("\\Software", TRegOpen::Existing));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"Orvisoft"}));
    EXPECT_TRUE(reg.KeyExists("orvisoft\\other"));
}

TEST_F(TRegistryTest, sub_keys_are_listed_by_name_and_values_in_write_order)
{
    TRegistry reg;
    for (const char *key : {"Keys\\b", "Keys\\A", "Keys\\c", "Keys\\a2"})
        ASSERT_TRUE(reg.OpenKey(QString("\\") + key, TRegOpen::CanCreate));
    // The last key opened is a2, so the values land there. A matches a, so it replaces that
    // value's data and keeps its name and its second place.
    for (const char *name : {"z", "a", "m", "A"})
        ASSERT_TRUE(reg.WriteValue(name, TRegValue::String(name)));

    ASSERT_TRUE(reg.OpenKey("\\Keys", TRegOpen::Existing));
    EXPECT_EQ(reg.GetKeyNames(), QStringList({"A", "a2", "b", "c"}));
    ASSERT_TRUE(reg.OpenKey("a2", TRegOpen::Existing));
    EXPECT_EQ(reg.CurrentPath(), "Keys\\a2");
    EXPECT_EQ(reg.GetValueNames(), QStringList({"z", "a", "m"}));
    EXPECT_EQ(reg.ReadValue("a"), TRegValue::String("A"));
}

TEST_F(TRegistryTest, deleted_keys_take_their_sub_keys_with_them)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Gone\\Deep\\Deeper", TRegOpen::CanCreate));
    ASSERT_TRUE(reg.WriteValue("v", TRegValue::DWord(1)));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kept", TRegOpen::CanCreate));
    ASSERT_TRUE(reg.WriteValue("v", TRegValue::DWord(2)));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Gone\\Deep\\Deeper", TRegOpen::Existing));

    // The open key lies two levels below the deleted one, so the object is left with an open key
    // that no longer exists.
    ASSERT_TRUE(reg.DeleteKey("\\software\\gone"));

    EXPECT_FALSE(reg.KeyExists("\\Software\\Gone"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Gone\\Deep\\Deeper"));
    EXPECT_FALSE(reg.WriteValue("v", TRegValue::DWord(3))) << "the open key is gone";
    EXPECT_FALSE(reg.ReadValue("v").has_value());
    EXPECT_FALSE(reg.DeleteKey("\\Software\\Gone"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\Kept", TRegOpen::Existing));
    EXPECT_EQ(reg.ReadValue("v"), TRegValue::DWord(2));
}

TEST_F(TRegistryTest, deleted_values_are_gone_and_missing_ones_report_failure)
{
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Values", TRegOpen::CanCreate));
    ASSERT_TRUE(reg.WriteValue("", TRegValue::String("default")));
    ASSERT_TRUE(reg.WriteValue("other", TRegValue::String("x")));

    EXPECT_TRUE(reg.DeleteValue("OTHER"));
    EXPECT_FALSE(reg.DeleteValue("other"));

    EXPECT_FALSE(reg.ValueExists("other"));
    EXPECT_EQ(reg.ReadValue(""), TRegValue::String("default"));
}

TEST_F(TRegistryTest, read_access_neither_creates_nor_writes)
{
    EXPECT_FALSE(TRegistry(plat::KEY_READ).OpenKey("Software", TRegOpen::CanCreate));
    // Not even the folder for the hive may be made by a refused call.
    EXPECT_FALSE(QFileInfo::exists(plat::FolderPath(plat::TFolder::RoamingAppData) + "quillgrid"));
    TRegistry writer;
    ASSERT_TRUE(writer.OpenKey("Software\\Present", TRegOpen::CanCreate));
    ASSERT_TRUE(writer.WriteValue("v", TRegValue::DWord(1)));
    TRegistry reader(plat::KEY_READ);

    EXPECT_FALSE(reader.OpenKey("Software\\Absent", TRegOpen::CanCreate));
    ASSERT_TRUE(reader.OpenKey("Software\\Present", TRegOpen::CanCreate));
    EXPECT_FALSE(reader.WriteValue("v", TRegValue::DWord(2)));
    EXPECT_FALSE(reader.DeleteValue("v"));
    EXPECT_FALSE(reader.DeleteKey("\\Software\\Present"));
    // From here the writer's open key is read-only, though the object was made with full access.
    ASSERT_TRUE(writer.OpenKeyReadOnly("\\Software\\Present"));
    EXPECT_FALSE(writer.WriteValue("v", TRegValue::DWord(3)));
    EXPECT_FALSE(writer.OpenKeyReadOnly("\\Software\\Absent"));

    EXPECT_FALSE(writer.KeyExists("\\Software\\Absent"));
    EXPECT_EQ(reader.ReadValue("v"), TRegValue::DWord(1));
}

TEST_F(TRegistryTest, hives_live_in_the_user_and_all_users_data_folders)
{
    const QString userFolder = plat::FolderPath(plat::TFolder::RoamingAppData) + "quillgrid/registry/";
    const QString commonFolder = plat::FolderPath(plat::TFolder::CommonAppData) + "quillgrid/registry/";
    TRegistry reg;
    for (const plat::HKEY root : {plat::HKEY_CURRENT_USER, plat::HKEY_LOCAL_MACHINE, plat::HKEY_CLASSES_ROOT}) {
        reg.SetRootKey(root);
        ASSERT_TRUE(reg.OpenKey("Software\\Hive", TRegOpen::CanCreate));
        // Each hive stores its own root number under the same path, so a mix-up of the files would
        // show as a wrong value.
        ASSERT_TRUE(reg.WriteValue("root", TRegValue::DWord(root)));
    }

    EXPECT_EQ(TRegistry::HiveFileName(plat::HKEY_CURRENT_USER), userFolder + "HKEY_CURRENT_USER.json");
    EXPECT_EQ(TRegistry::HiveFileName(plat::HKEY_LOCAL_MACHINE), commonFolder + "HKEY_LOCAL_MACHINE.json");
    EXPECT_EQ(TRegistry::HiveFileName(plat::HKEY_CLASSES_ROOT), commonFolder + "HKEY_CLASSES_ROOT.json");
    for (const plat::HKEY root : {plat::HKEY_CURRENT_USER, plat::HKEY_LOCAL_MACHINE, plat::HKEY_CLASSES_ROOT}) {
        SCOPED_TRACE(root);
        EXPECT_TRUE(QFile::exists(TRegistry::HiveFileName(root)));
        reg.SetRootKey(root);
        ASSERT_TRUE(reg.OpenKey("Software\\Hive", TRegOpen::Existing));
        EXPECT_EQ(reg.ReadValue("root"), TRegValue::DWord(root));
    }
}

TEST_F(TRegistryTest, machine_hives_sit_beside_the_users_when_all_users_folder_is_not_writable)
{
    // A plain file stands where a folder would have to be, so nothing can be created below it,
    // whatever rights the user has.
    const QString blocker = quilltest::MakeTempDir("blocked") + "file";
    quilltest::WriteFileBytes(blocker, "not a folder");
    const QByteArray oldDirs = qgetenv("XDG_CONFIG_DIRS");
    qputenv("XDG_CONFIG_DIRS", (blocker + "/xdg").toLocal8Bit());
    TRegistry reg(plat::KEY_ALL_ACCESS);
    reg.SetRootKey(plat::HKEY_LOCAL_MACHINE);

    const bool written = reg.OpenKey("Software\\Fallback", TRegOpen::CanCreate);
    // Asked while the variable still points at the blocked place, as the file name depends on it;
    // the old value is put back before the checks.
    const QString fileName = TRegistry::HiveFileName(plat::HKEY_LOCAL_MACHINE);
    qputenv("XDG_CONFIG_DIRS", oldDirs);

    EXPECT_TRUE(written);
    EXPECT_EQ(fileName, plat::FolderPath(plat::TFolder::RoamingAppData) + "quillgrid/registry/HKEY_LOCAL_MACHINE.json");
    EXPECT_TRUE(QFile::exists(fileName));
}

TEST_F(TRegistryTest, a_damaged_hive_reads_empty_and_is_kept_aside_when_written)
{
    const QString fileName = TRegistry::HiveFileName(plat::HKEY_CURRENT_USER);
    quilltest::WriteFileBytes(fileName, "{\"keys\": [ damaged");
    TRegistry reg;

    EXPECT_FALSE(reg.KeyExists("Software"));
    ASSERT_TRUE(reg.OpenKey("Software\\Fresh", TRegOpen::CanCreate));
    ASSERT_TRUE(reg.WriteValue("v", TRegValue::DWord(1)));

    // The write gives the hive new content, so the damaged bytes would be lost if they were not
    // kept under another name.
    QFile aside(fileName + ".damaged");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), QByteArray("{\"keys\": [ damaged"));
    EXPECT_EQ(reg.ReadValue("v"), TRegValue::DWord(1));
}

TEST_F(TRegistryTest, damaged_entries_are_skipped_and_the_rest_is_read)
{
    // 4294967296 is 2 to the power of 32, one more than a DWORD holds. Below K, one sub-key has no
    // name and the other is not an object, so neither is listed.
    quilltest::WriteFileBytes(TRegistry::HiveFileName(plat::HKEY_CURRENT_USER), R"({"keys": [{"name": "K", "values": [
        {"name": "bad type", "type": "REG_QWORD", "data": 1},
        {"name": "negative", "type": "REG_DWORD", "data": -1},
        {"name": "too big", "type": "REG_DWORD", "data": 4294967296},
        {"name": "not text", "type": "REG_SZ", "data": 5},
        {"name": "good", "type": "REG_DWORD", "data": 7}], "keys": [{"values": []}, 3]}]})");
    TRegistry reg;

    ASSERT_TRUE(reg.OpenKey("K", TRegOpen::Existing));

    EXPECT_EQ(reg.GetValueNames(), QStringList({"good"}));
    EXPECT_EQ(reg.GetKeyNames(), QStringList());
}

TEST(TRegistryChild, writes_its_values_when_started_by_the_two_process_test)
{
    // The child uses TEST and not the fixture, whose SetUp would delete the hive that the other
    // child may already be writing.
    const QString prefix = qEnvironmentVariable(ChildPrefixVariable);
    if (prefix.isEmpty())
        GTEST_SKIP() << "runs only as a child of two_processes_writing_under_one_key_lose_nothing";
    const QString data = qEnvironmentVariable(ChildDataVariable);
    // Has to happen before the first registry call, so that both children write to the hive the
    // parent reads later.
    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    quilltest::WriteFileBytes(data + "/ready-" + prefix, {});
    // The limit lets this child go on alone when the other never gets ready, so that it does not
    // hang.
    const QDeadlineTimer deadline(30000);
    while (QDir(data).entryList({"ready-*"}).size() < 2 && !deadline.hasExpired())
        QThread::msleep(1);
    TRegistry reg;

    for (int i = 0; i < ChildValueCount; ++i) {
        // Opens the key again in every round, so that opening competes with the other child's
        // writes as well.
        ASSERT_TRUE(reg.OpenKey("\\Software\\Race", TRegOpen::CanCreate));
        ASSERT_TRUE(reg.WriteValue(prefix + QString::number(i), TRegValue::DWord(i)));
    }
}

TEST_F(TRegistryTest, two_processes_writing_under_one_key_lose_nothing)
{
    std::unique_ptr<QProcess> children[2];
    const QString prefixes[] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(ChildPrefixVariable, prefixes[i]);
        env.insert(ChildDataVariable, plat::FolderPath(plat::TFolder::RoamingAppData));
        children[i] = std::make_unique<QProcess>();
        children[i]->setProcessEnvironment(env);
        children[i]->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same program, limited to one test; without the filter each child would run this case
        // too and start children of its own.
        children[i]->start(QCoreApplication::applicationFilePath(),
                           {"--gtest_filter=TRegistryChild.writes_its_values_when_started_by_the_two_process_test"});
    }

    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    }

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Race", TRegOpen::Existing));
    const QStringList names = reg.GetValueNames();
    // 100 values from each child make 200. A writer that saved a stale copy of the hive over the
    // other's work would leave fewer.
    EXPECT_EQ(names.size(), 2 * ChildValueCount);
    for (const QString &prefix : prefixes) {
        for (int i = 0; i < ChildValueCount; ++i)
            EXPECT_EQ(reg.ReadValue(prefix + QString::number(i)), TRegValue::DWord(i)) << prefix.toStdString() << i;
    }
}
