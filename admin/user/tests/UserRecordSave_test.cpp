// User records saved to the local platform server as the user view saves
// them: the server opens the enciphered account and password digest, keeps
// the digest apart, and nothing secret reaches the log.
#include "OrviUserInfo.h"

#include "../../services/tests/ServiceViewTestKit.h"
#include "FileLog.h"
#include "OrviFormPersister.h"
#include "OrviUserCipher.h"
#include "ProcessLog.h"
#include "UserPasswordView.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDirIterator>
#include <QtWidgets/QLineEdit>

namespace {

class TUserRecordSaveTest : public admintest::TServiceViewTest
{
protected:
    // The user as the server answers for APath ("/admin/account/<id>").
    std::unique_ptr<TOrviUserInfo> LoadUser(const QString &APath) const
    {
        auto user = std::make_unique<TOrviUserInfo>();
        user->ReadFromJson(FServer.Get(APath));
        return user;
    }
    void SaveUser(TOrviUserInfo &AUser)
    {
        QString contentType;
        TOrviFormSaver::SaveForm(*FService, FServer.Url(AUser.Url()), AUser, contentType);
    }
    // What the server keeps of user AId: "account", "digest", "record".
    plat::JsonPtr Stored(const QString &AId) const
    {
        return FServer.Get(QStringLiteral("/_test/adminusers"))->Get(QStringLiteral("users"))->Get(AId);
    }
    static QString Md5(const QString &AText)
    {
        return QString::fromLatin1(QCryptographicHash::hash(AText.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    static std::unique_ptr<TOrviDepartmentRef> SalesDepartment()
    {
        auto sales = TOrviDepartmentRef::CreateByAssign(TOrviDepartmentCommInfo("2", "XS", "销售部"));
        TOrviPostRef *post = sales->FPostList.Add(std::make_unique<TOrviPostRef>());
        post->FID = QStringLiteral("P1");
        post->FName = QStringLiteral("销售代表");
        sales->SetMainPost(post);
        return sales;
    }
};

} // namespace

TEST_F(TUserRecordSaveTest, a_new_local_user_is_stored_with_the_typed_account_and_password_digest)
{
    std::unique_ptr<TOrviUserInfo> user = LoadUser(QStringLiteral("/admin/account/new"));
    ASSERT_TRUE(user->IsNew());
    user->FName = QStringLiteral("王五");
    user->FAccount = QStringLiteral("wangwu");
    user->FPassword = QStringLiteral("Ww123456");
    user->FDepartList.Add(SalesDepartment());

    SaveUser(*user);

    ASSERT_FALSE(user->IsNew());
    const plat::JsonPtr stored = Stored(user->FormID());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetString("account"), QStringLiteral("wangwu"));
    EXPECT_EQ(stored->GetString("digest"), Md5(QStringLiteral("Ww123456")));
    std::unique_ptr<TOrviUserInfo> read = LoadUser(QStringLiteral("/admin/account/") + user->FormID());
    EXPECT_EQ(read->FName, QStringLiteral("王五"));
    EXPECT_TRUE(read->FPassword.isEmpty());
    const TOrviDepartmentRef *main = read->FDepartList.FindMainDepartment();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->FID, QStringLiteral("2"));
    ASSERT_NE(main->FindMainPost(), nullptr);
    EXPECT_EQ(main->FindMainPost()->FID, QStringLiteral("P1"));
}

TEST_F(TUserRecordSaveTest, a_new_cloud_only_user_is_stored_without_account_or_digest)
{
    std::unique_ptr<TOrviUserInfo> user = LoadUser(QStringLiteral("/admin/account/new"));
    user->FName = QStringLiteral("孙七");
    user->FAccount = QStringLiteral("sunqi");
    user->FOnlyCloudAuthLogin = true;

    SaveUser(*user);

    const plat::JsonPtr stored = Stored(user->FormID());
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetString("account"), QString());
    EXPECT_EQ(stored->GetString("digest"), QString());
    EXPECT_TRUE(stored->Get("record")->GetBoolean("onlyCloudAuthLogin"));
}

TEST_F(TUserRecordSaveTest, an_existing_user_keeps_the_digest_until_a_new_password_is_set)
{
    std::unique_ptr<TOrviUserInfo> user = LoadUser(QStringLiteral("/admin/account/101"));
    const QString digest = Stored(QStringLiteral("101"))->GetString("digest");
    user->FPhone = QStringLiteral("13900000000");

    SaveUser(*user);
    const plat::JsonPtr kept = Stored(QStringLiteral("101"));
    user->FPassword = QStringLiteral("Zs654321");
    SaveUser(*user);

    EXPECT_EQ(kept->GetString("digest"), digest);
    EXPECT_EQ(kept->GetString("account"), QStringLiteral("zhangsan"));
    EXPECT_EQ(kept->Get("record")->GetString("phone"), QStringLiteral("13900000000"));
    EXPECT_EQ(Stored(QStringLiteral("101"))->GetString("digest"), Md5(QStringLiteral("Zs654321")));
}

TEST_F(TUserRecordSaveTest, no_log_file_holds_the_token_key_or_an_enciphered_text)
{
    const quilltest::TProcessLog log(31);
    std::unique_ptr<TOrviUserInfo> user = LoadUser(QStringLiteral("/admin/account/new"));
    user->FName = QStringLiteral("赵六");
    user->FAccount = QStringLiteral("zhaoliu");
    user->FPassword = QStringLiteral("Zl123456");
    user->FSecurity.FTimePwdKey = QStringLiteral("K123");
    SaveUser(*user);
    std::unique_ptr<TUserPasswordView> view = Open<TUserPasswordView>(QStringLiteral("/admin/userpassword"));
    ASSERT_NE(view, nullptr);
    view->edtOldPwd->setText(QStringLiteral("Old123"));
    view->edtNewPwd->setText(QStringLiteral("New123"));
    view->edtConfirmPwd->setText(QStringLiteral("New123"));
    ASSERT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();
    DoneFileLog();

    const QStringList secrets{QStringLiteral("K123"), TOrviUserCipher::EncryptAccount(QStringLiteral("zhaoliu")),
                              TOrviUserCipher::EncryptPWD(QStringLiteral("Zl123456"), lhtMD5),
                              TOrviUserCipher::EncryptPWD(QStringLiteral("Old123"), lhtMD5),
                              TOrviUserCipher::EncryptPWD(QStringLiteral("New123"), lhtMD5)};
    int files = 0;
    for (QDirIterator it(QFileInfo(TOrviPath::GetLog()).path(), QDir::Files, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString text = QString::fromUtf8(quilltest::ReadFileBytes(it.next()));
        files += text.contains(QStringLiteral("/admin/userpassword")) ? 1 : 0;
        for (const QString &secret : secrets)
            EXPECT_FALSE(text.contains(secret)) << it.filePath().toStdString() << ": " << secret.toStdString();
    }
    EXPECT_GT(files, 0);
}
