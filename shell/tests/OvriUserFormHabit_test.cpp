#include "OvriUserFormHabit.h"

#include "OrviForeignAppUserHabit.h"
#include "OrviUserFormListHabit.h"
#include "OrviPath.h"
#include "OrviSession.h"
#include "OrviUserHabit_p.h"
#include "QuillTest.h"
#include "SpTBXSkinManager.h"

#include <IniFile.h>
#include <JsonNode.h>
#include <spInterfacedObject.h>

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QWidget>

namespace {

// Gives the account as the user name too, so a test chooses its user folder with one string.
class TTestLogin final : public TspInterfacedObject, public IOrviSessionInfo
{
public:
    explicit TTestLogin(const QString &AAccount) : FAccount(AAccount) {}
    QString GetDomainPath() override { return QStringLiteral("http://habits.example/"); }
    QString GetUserName() override { return FAccount; }
    QString GetAccount() override { return FAccount; }

private:
    QString FAccount;
};

class OvriUserFormHabitTest : public testing::Test
{
protected:
    // Cleared here as well as in TearDown, because a run that was cut short leaves its files
    // behind.
    void SetUp() override { QDir(OrviUserHabit::UserPath(FLogin)).removeRecursively(); }
    void TearDown() override { QDir(OrviUserHabit::UserPath(FLogin)).removeRecursively(); }

    // Tests open the returned path for writing at once, and QFile makes no folders, so the call
    // must leave the folder in place.
    QString DlgFile()
    {
        QString file;
        EXPECT_TRUE(TOvriUserFormHabit::GetFormDlgFile(FLogin, "订单", true, file));
        return file;
    }

    TTestLogin FLogin{"alice"};
};

} // namespace

TEST_F(OvriUserFormHabitTest, the_user_folder_stays_inside_the_servers_users_folder)
{
    // Both paths are cleaned, which resolves ".." in the text; without that, "users/../x" would
    // still begin with the users folder.
    const QString users = QDir::cleanPath(TOrviPath::GetPathObj().GetUserPath("http://habits.example/"));

    for (const QString account : {"alice", "../x", "..", ".", "a/../../b"}) {
        SCOPED_TRACE(account.toStdString());
        TTestLogin login(account);

        const QString path = QDir::cleanPath(OrviUserHabit::UserPath(login));

        // The added slash also rejects the users folder itself, which is what "." would clean to,
        // and a sibling whose name merely begins the same.
        EXPECT_TRUE(path.startsWith(users + "/")) << path.toStdString();
    }
}

TEST_F(OvriUserFormHabitTest, a_stored_dialog_origin_applies_within_10_pixels)
{
    // The stored origin runs from 10,20 to 410,320 and so measures 400 by 300. The cases differ
    // from that size by 10 at most, or by 11 in one direction, as 411 - 400. Their top edge is 20
    // away and still applies, so size counts and position does not.
    TOvriUserFormHabit::SaveDlgPosAndSize(DlgFile(), {10, 20, 410, 320}, {50, 60, 550, 460});

    struct TCase
    {
        plat::TRect Origin;
        bool Applied;
    };
    for (const TCase &c : {TCase{{0, 0, 410, 310}, true}, TCase{{0, 0, 390, 290}, true},
                           TCase{{0, 0, 411, 300}, false}, TCase{{0, 0, 400, 311}, false}}) {
        SCOPED_TRACE(c.Origin.Right);
        plat::TRect saved;

        EXPECT_EQ(TOvriUserFormHabit::LoadDlgPosAndSize(DlgFile(), c.Origin, saved), c.Applied);

        // A refused load must leave the rectangle as it was, here empty.
        EXPECT_EQ(saved, (c.Applied ? plat::TRect{50, 60, 550, 460} : plat::TRect{}));
    }
}

TEST_F(OvriUserFormHabitTest, the_dialog_file_holds_rectangles_with_width_and_height)
{
    TOvriUserFormHabit::SaveDlgPosAndSize(DlgFile(), {10, 20, 410, 320}, {1, 2, 3, 4});

    QFile file(DlgFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Right and bottom are stored as extents: 410 - 10 gives width 400 and 320 - 20 gives height
    // 300. Comparing bytes also fixes the order of the members and the absence of blanks.
    EXPECT_EQ(file.readAll(), QByteArray(R"({"origin":{"left":10,"top":20,"width":400,"height":300},)"
                                         R"("saved":{"left":1,"top":2,"width":2,"height":2}})"));
}

TEST_F(OvriUserFormHabitTest, a_missing_or_broken_dialog_file_applies_nothing)
{
    plat::TRect saved;
    EXPECT_FALSE(TOvriUserFormHabit::LoadDlgPosAndSize(DlgFile(), {}, saved));
    QFile file(DlgFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // JSON cut off after a key, to show that a parse failure ends in false like a missing file.
    file.write("{\"origin\":");
    file.close();

    EXPECT_FALSE(TOvriUserFormHabit::LoadDlgPosAndSize(DlgFile(), {}, saved));
    EXPECT_FALSE(TOvriUserFormHabit::LoadGlobalDlgPosAndSize("", {}, saved));
}

TEST_F(OvriUserFormHabitTest, global_dialog_files_take_the_names_base_and_size_extension)
{
    // Folder and extension are dropped: "/x/Dialogs/Pick.form" and "Pick.other" both lead to
    // Pick.size.
    TOvriUserFormHabit::SaveGlobalDlgPosAndSize("/x/Dialogs/Pick.form", {0, 0, 300, 200}, {5, 5, 305, 205});
    plat::TRect saved;

    EXPECT_TRUE(TOvriUserFormHabit::LoadGlobalDlgPosAndSize("Pick.other", {0, 0, 300, 200}, saved));

    EXPECT_EQ(saved, (plat::TRect{5, 5, 305, 205}));
    // The removal proves the file's name and place, and clears what TearDown would leave.
    EXPECT_TRUE(QFile::remove(TOrviPath::GetPathObj().GetGlobalBizPath() + "Pick.size"));
}

TEST_F(OvriUserFormHabitTest, view_sizes_apply_from_600_by_270_up_to_the_screen)
{
    struct TCase
    {
        QSize Stored;
        bool Applied;
    };
    for (const TCase &c : {TCase{{590, 400}, false}, TCase{{600, 269}, false}, TCase{{600, 270}, true},
                           TCase{{100000, 400}, false}}) {
        SCOPED_TRACE(c.Stored.width());
        QWidget stored;
        stored.resize(c.Stored);
        TOvriUserFormHabit::SaveDycTableCreateViewSize(FLogin, stored);
        QWidget form;
        // A size no case stores, so an unchanged form shows that the load was refused.
        form.resize(333, 222);

        TOvriUserFormHabit::LoadDycTableCreateViewSize(FLogin, form);

        EXPECT_EQ(form.size(), c.Applied ? c.Stored : QSize(333, 222));
    }
    // The last case's width of 100000 is in the file although it was not applied: the limits hold
    // on loading, not on saving.
    const plat::TIniFile ini(TOvriUserFormHabit::UserFormIni(FLogin));
    EXPECT_EQ(ini.ReadInteger("DycTableCreateView", "Width", 0), 100000);
}

TEST_F(OvriUserFormHabitTest, the_export_extension_round_trips_and_defaults_when_missing)
{
    EXPECT_EQ(TOvriUserFormHabit::LoadExportExcelDefaltExt(FLogin, ".xls"), ".xls");

    TOvriUserFormHabit::SaveExportExcelDefaltExt(FLogin, ".xlsx");

    EXPECT_EQ(TOvriUserFormHabit::LoadExportExcelDefaltExt(FLogin, ".xls"), ".xlsx");
    // An empty stored extension counts as missing, so the caller's default returns.
    TOvriUserFormHabit::SaveExportExcelDefaltExt(FLogin, "");
    EXPECT_EQ(TOvriUserFormHabit::LoadExportExcelDefaltExt(FLogin, ".xls"), ".xls");
}

TEST_F(OvriUserFormHabitTest, the_layout_panel_round_trips_and_replaces_a_member_of_another_kind)
{
    QString file;
    ASSERT_TRUE(TOvriUserFormHabit::GetFormLayoutFile(FLogin, "订单", true, file));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    // The member is an array here, while the panel's state has two values; saving has to replace
    // it instead of writing into it.
    raw.write(R"({"extraFormInfoPnl":[1],"other":1})");
    raw.close();
    // Both start different from what is saved, so the load must set each of them.
    bool expanded = false;
    int height = 0;

    TOvriUserFormHabit::SaveFormLayout_ExtraFormInfoPnl(file, true, 140);

    EXPECT_TRUE(TOvriUserFormHabit::LoadFormLayout_ExtraFormInfoPnl(file, expanded, height));
    EXPECT_TRUE(expanded);
    EXPECT_EQ(height, 140);
}

TEST_F(OvriUserFormHabitTest, the_white_list_answers_false_without_its_file_and_true_once_added)
{
    EXPECT_FALSE(TOrviForeignAppUserHabit::IsInWhiteList(FLogin, "/opt/app/tool"));

    TOrviForeignAppUserHabit::AddToWhiteList(FLogin, "/opt/app/tool");

    EXPECT_TRUE(TOrviForeignAppUserHabit::IsInWhiteList(FLogin, "/opt/app/tool"));
    EXPECT_FALSE(TOrviForeignAppUserHabit::IsInWhiteList(FLogin, "/opt/app/other"));
}

TEST_F(OvriUserFormHabitTest, form_list_files_are_named_by_template_and_kind_in_the_form_list_folder)
{
    // Asked for one kind, yet used for all five below: the kinds share the folder and differ by
    // extension.
    const QString folder = TOrviUserFormListHabit::GetFormListHabitFolderPath(FLogin, fhtFormList);

    struct TCase
    {
        TOrviFormListHabitType Kind;
        const char *Extension;
    };
    for (const TCase &c : {TCase{fhtFormList, ".ini"}, TCase{fhtDataSpecList, ".listspec"},
                           TCase{fhtQueryInfo, ".query"}, TCase{fhtMarker, ".marker"}, TCase{fhtForm, ".form"}}) {
        SCOPED_TRACE(c.Extension);

        // The slash in the template's name is dropped; kept, it would point into a subfolder.
        EXPECT_EQ(TOrviUserFormListHabit::GetFormListHabitFile(FLogin, "订单/列表", c.Kind),
                  folder + "/订单列表" + c.Extension);
    }
    EXPECT_TRUE(QDir(folder).exists());
}

TEST_F(OvriUserFormHabitTest, a_form_list_habit_is_deleted_and_the_data_interface_choice_defaults_to_false)
{
    const QString file = TOrviUserFormListHabit::GetFormListHabitFile(FLogin, "订单", fhtMarker);
    // Leaves an empty file, so that the deletion has something to remove.
    QFile(file).open(QIODevice::WriteOnly);
    EXPECT_FALSE(TOrviUserFormListHabit::IsQueryEditDataSpecInTemplate(FLogin));

    TOrviUserFormListHabit::DeleteFormListHabit(FLogin, "订单", fhtMarker);
    TOrviUserFormListHabit::SetQueryEditDataSpecInTemplate(FLogin, true);

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(TOrviUserFormListHabit::IsQueryEditDataSpecInTemplate(FLogin));
}

TEST_F(OvriUserFormHabitTest, loading_the_skin_selects_chrome_whatever_was_saved)
{
    RegisterOrviSkins();
    // Moves away from Chrome first, so that Chrome at the end must come from LoadSkin.
    TSpTBXSkinManager::Instance().SetSkin("MailStyle");
    TOvriUserFormHabit::SaveSkin(FLogin, "MailStyle");

    TOvriUserFormHabit::LoadSkin();

    EXPECT_EQ(TSpTBXSkinManager::Instance().CurrentSkinName(), "Chrome");
    // Loading leaves the saved choice in the user's file untouched.
    EXPECT_EQ(plat::TIniFile(OrviUserHabit::UserPath(FLogin) + "Forms/SkinName.ini").ReadString("Skin", "SkinName", ""),
              "MailStyle");
}
