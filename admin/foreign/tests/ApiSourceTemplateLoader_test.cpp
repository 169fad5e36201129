// The remote templates of API data sources, loaded from the local platform
// server's "template" rule through a record dialog's page.
#include "ApiSourceTemplateLoader.h"

#include "../../role/tests/RolePickTestKit.h"
#include "OrviException.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace {

// Gives its tests an open record page in FView, through which the loader works, and an initially
// unloaded template in FRemote, which receives the result. Load() turns the outcome into text, so
// success and failure can be compared in the same way.
class TApiSourceTemplateLoaderTest : public designtemplatetest::TDesignerTestBed
{
protected:
    void SetUp() override
    {
        TDesignerTestBed::SetUp();
        FView = Open<designtemplatetest::TTestRecordDlg>(QStringLiteral("/design/record/销售订单/5001"));
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // dereference FView without checking it again.
        ASSERT_NE(FView, nullptr);
    }
    // The message the load raised, or "(loaded)".
    QString Load(const QString &ASource, const QString &ARemote)
    {
        // Just EOrviException is turned into text; an exception of another type leaves the helper
        // and fails the test.
        try {
            TApiSourceTemplateLoader::LoadRemoteTemplate(*FView, ASource, ARemote, FRemote);
            return QStringLiteral("(loaded)");
        } catch (const EOrviException &E) {
            return E.Message();
        }
    }

    std::unique_ptr<designtemplatetest::TTestRecordDlg> FView;
    TOrviUserTemplate FRemote;
};

TEST(TApiSourceTemplateLoaderName, encodes_each_part_and_keeps_the_separator)
{
    // The Chinese characters are encoded as their UTF-8 bytes and "#" as %23, while the slash
    // joining the two parts stays raw.
    EXPECT_EQ(TApiSourceTemplateLoader::RemoteTemplateName(QStringLiteral("ERP"), QStringLiteral("客户#1")),
              QStringLiteral("ERP/%E5%AE%A2%E6%88%B7%231"));
    // A slash inside a part becomes %2F, so the result holds a single raw slash, the separator.
    // Dots are unreserved characters and stay as they are, which is why ".." survives next to the
    // encoded slash.
    EXPECT_EQ(TApiSourceTemplateLoader::RemoteTemplateName(QStringLiteral("a/.."), QStringLiteral("b?x=1")),
              QStringLiteral("a%2F../b%3Fx%3D1"));
}

TEST_F(TApiSourceTemplateLoaderTest, loads_the_remote_template_of_a_source)
{
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("(loaded)"));

    // Two tables: the master and one detail. The assertion is fatal because Items(1) below needs
    // the second one.
    ASSERT_EQ(FRemote.TableMaps().Count(), 2);
    EXPECT_EQ(FRemote.GetMasterTableMap()->Caption(), QStringLiteral("客户"));
    EXPECT_EQ(FRemote.GetMasterTableMap()->Count(), 4);
    EXPECT_EQ(FRemote.TableMaps().Items(1)->Caption(), QStringLiteral("联系人"));
}

TEST_F(TApiSourceTemplateLoaderTest, names_reach_the_server_as_two_whole_segments)
{
    // Left raw, "#" would start a URL fragment and "/../" would read as path steps. The messages
    // quote both names in full, with the special characters still in the second name.
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户#1")), QStringLiteral("远程模板[ERP/客户#1]不存在"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户/../x")),
              QStringLiteral("远程模板[ERP/客户/../x]不存在"));
}

TEST_F(TApiSourceTemplateLoaderTest, refuses_empty_names_before_asking)
{
    // Each name is left empty in turn with the other one filled, and each case has its own
    // message.
    EXPECT_EQ(Load(QString(), QStringLiteral("客户")), QStringLiteral("数据源名称不能为空!"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QString()), QStringLiteral("远程模板不能为空!"));
}

TEST_F(TApiSourceTemplateLoaderTest, a_failing_server_raises_its_message_and_the_next_load_succeeds)
{
    // Arms a single failure: the first load takes it, and the second, with the same arguments and
    // the same FRemote, has to succeed.
    FServer.Get(QStringLiteral("/_test/apisources?failNext=1"));

    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("远程服务不可用"));
    EXPECT_EQ(Load(QStringLiteral("ERP"), QStringLiteral("客户")), QStringLiteral("(loaded)"));
}

} // namespace

namespace {

// The retry dialog over a record dialog's page, with the API designer's
// source template 代理模板 (sources ERP, CRM云); AOnLoader acts in the shown
// dialog as the user would, and the dialog's result answers the show.
class TApiSourceTemplateLoaderDlgTest : public admintest::TRolePickTest
{
protected:
    void SetUp() override
    {
        TRolePickTest::SetUp();
        FView = Open<designtemplatetest::TTestRecordDlg>(QStringLiteral("/design/record/销售订单/5001"));
        ASSERT_NE(FView, nullptr);
        FApiSource.ReadFromJson(FServer.Get(QStringLiteral("/design/src/%E4%BB%A3%E7%90%86%E6%A8%A1%E6%9D%BF")));
        // One handler serves nested dialogs: clicking the loader's data source button inside
        // FOnLoader shows the picker, which comes back through this same function and is answered
        // from FPicks.
        SetShowModalForm([this](QDialog &AForm) {
            if (auto *loader = dynamic_cast<TApiSourceTemplateLoader *>(&AForm)) {
                // Read before FOnLoader acts, because a reload from within the dialog can
                // overwrite the memo with a new reason.
                FMemo = loader->mmoMessage->toPlainText();
                FOnLoader(*loader);
                return loader->GetModalResult();
            }
            auto *picker = dynamic_cast<TDataListSelectBaseView *>(&AForm);
            return picker ? Pick(*picker) : Answer(AForm);
        });
        // Armed last, after the page and the source template have been fetched, so that the
        // failure is left for the first attempt of Load() and the retry dialog appears.
        FServer.Get(QStringLiteral("/_test/apisources?failNext=1"));
    }
    // The names are copied into fields that outlive the call, since LoadTemplate works on the
    // fixture's FSource and FRemoteName. The callback counts reported changes in FChanges.
    bool Load(QString ASource = QStringLiteral("ERP"), QString ARemote = QStringLiteral("客户"))
    {
        FSource = ASource;
        FRemoteName = ARemote;
        return TApiSourceTemplateLoader::LoadTemplate(*FView, &FApiSource, [this] { ++FChanges; }, FRemote,
                                                      FRemoteName, FSource);
    }
    static QStringList Items(const QComboBox &ABox)
    {
        QStringList items;
        for (int index = 0; index < ABox.count(); ++index)
            items << ABox.itemText(index);
        return items;
    }

    std::unique_ptr<designtemplatetest::TTestRecordDlg> FView;
    TOrviSrcTemplate FApiSource;
    TOrviUserTemplate FRemote;
    // By default nothing is clicked, so a test that expects a certain ending sets this before
    // calling Load().
    std::function<void(TApiSourceTemplateLoader &)> FOnLoader = [](TApiSourceTemplateLoader &) {};
    QString FMemo;
    QString FSource;
    QString FRemoteName;
    int FChanges = 0;
};

TEST_F(TApiSourceTemplateLoaderDlgTest, a_failed_load_shows_why_and_a_reload_loads)
{
    // One click is enough: the armed failure was used up by the attempt that brought up the
    // dialog.
    FOnLoader = [](TApiSourceTemplateLoader &ALoader) { ALoader.btnReload->click(); };

    EXPECT_TRUE(Load());

    EXPECT_EQ(FMemo, QStringLiteral("加载api数据源【ERP】的远程模板【客户】时出错，错误原因：远程服务不可用\n\n"
                                    "你可以修改下边的模板信息【重新加载】，或者直接【退出】"));
    EXPECT_EQ(FRemote.GetMasterTableMap()->Caption(), QStringLiteral("客户"));
    // Reloading with unchanged names is not reported as a change.
    EXPECT_EQ(FChanges, 0);
}

TEST_F(TApiSourceTemplateLoaderDlgTest, exit_answers_false)
{
    FOnLoader = [](TApiSourceTemplateLoader &ALoader) { ALoader.btnExit->click(); };

    EXPECT_FALSE(Load());

    // A successful load of 客户 gives two tables, so a count of one shows that the remote template
    // was not taken.
    EXPECT_EQ(FRemote.TableMaps().Count(), 1);
}

TEST_F(TApiSourceTemplateLoaderDlgTest, a_reload_without_remote_template_asks_nothing)
{
    QString memo;
    QStringList paths;
    // The locals captured by reference are still alive when this runs, because the dialog is
    // handled inside Load().
    FOnLoader = [&](TApiSourceTemplateLoader &ALoader) {
        ALoader.cbbRemoteTemplate->setEditText(QString());
        // Forgets the requests made so far, so that Paths() below shows just what the reload asked
        // for: nothing.
        FServer.Reset();
        ALoader.btnReload->click();
        memo = ALoader.mmoMessage->toPlainText();
        paths = Paths();
        ALoader.btnExit->click();
    };

    EXPECT_FALSE(Load());

    EXPECT_EQ(memo, QStringLiteral("远程模板为空!"));
    EXPECT_EQ(paths, QStringList());
}

TEST_F(TApiSourceTemplateLoaderDlgTest, a_failed_reload_writes_its_reason)
{
    QString memo;
    FOnLoader = [&](TApiSourceTemplateLoader &ALoader) {
        // The list is filled when the popup opens. Without this there would be no entry at index
        // 1, which is 供应商.
        ALoader.cbbRemoteTemplate->showPopup();
        ALoader.cbbRemoteTemplate->hidePopup();
        ALoader.cbbRemoteTemplate->setCurrentIndex(1);
        ALoader.btnReload->click();
        // Taken while the dialog is still open, before the exit click ends it.
        memo = ALoader.mmoMessage->toPlainText();
        ALoader.btnExit->click();
    };

    EXPECT_FALSE(Load());

    EXPECT_EQ(memo, QStringLiteral("重新加载出错, 错误原因:远程模板[ERP/供应商]不存在"));
}

TEST_F(TApiSourceTemplateLoaderDlgTest, another_source_empties_the_template_list_which_fills_anew)
{
    QStringList before;
    QStringList emptied;
    QStringList refilled;
    FOnLoader = [&](TApiSourceTemplateLoader &ALoader) {
        ALoader.cbbRemoteTemplate->showPopup();
        ALoader.cbbRemoteTemplate->hidePopup();
        before = Items(*ALoader.cbbRemoteTemplate);
        // Index 0 is ERP, the source already in use, so this pick must not mark the dialog as
        // changed. Index 1 further down is CRM云.
        FPicks = {0};
        ALoader.btnDataSource->click();
        const bool sameChanged = ALoader.GetIsChanged();
        FPicks = {1};
        ALoader.btnDataSource->click();
        // Appends the edit text to the items: the expected list of one empty string therefore
        // proves both that no items are left and that the text is blank.
        emptied = Items(*ALoader.cbbRemoteTemplate) << ALoader.cbbRemoteTemplate->currentText();
        ALoader.cbbRemoteTemplate->showPopup();
        ALoader.cbbRemoteTemplate->hidePopup();
        refilled = Items(*ALoader.cbbRemoteTemplate);
        EXPECT_FALSE(sameChanged);
        // Leaves the dialog from an unchanged state, whatever the picks above did to the mark.
        ALoader.SetIsChanged(false);
        ALoader.btnExit->click();
    };

    EXPECT_FALSE(Load());

    EXPECT_EQ(before, (QStringList{"客户", "供应商"}));
    EXPECT_EQ(emptied, QStringList{QString()});
    EXPECT_EQ(refilled, QStringList{"线索"});
    // Of the two picks just the one that switched the source is reported, and it counts although
    // the dialog was left by exit.
    EXPECT_EQ(FChanges, 1);
}

} // namespace
