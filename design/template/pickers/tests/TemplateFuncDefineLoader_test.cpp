/*
 * Checks how a loader turns a data source's spec name into a definition, and what it leaves behind
 * when that fails. The fixture reads a template from JSON and swaps both dialogs: SetShowModalForm
 * runs a callback in place of the error dialog, and the select view maker supplies a picker that
 * chooses FPick. FSource starts with a name the template lacks, so a load fails unless a test
 * changes the name or the template first. Tests register their clicks with WhenShown before
 * calling the loader, then compare the returned definition, FState and the source's own fields.
 */
#include "TemplateFuncDefineLoader.h"

#include "OrviDataSpecCatalogManager.h"
#include "OrviDataSpecDefine.h"
#include "OrviDataSpecDefineManager.h"
#include "OrviDataSpecHelper.h"
#include "OrviModalForm.h"
#include "OrviQueryFuncDataSrc.h"
#include "OrviTemplateFunctions.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"

#include <JsonNode.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Picks the spec the test names when shown.
class TPickingSpecSelectView : public IOrviDataSpecSelectView
{
public:
    // APick is called at Execute and not here, so a test can change the choice between two clicks.
    // ALog is kept by reference and has to outlive the view.
    explicit TPickingSpecSelectView(std::function<const IOrviTemplateFuncInfo *()> APick, QStringList &ALog)
        : FPick(std::move(APick)), FLog(ALog)
    {
    }
    void InitSpecManagers(const TOrviBizPageService &, TOrviDataSpecDefineManager &,
                          TOrviDataSpecCatalogManager &) override
    {
    }
    void SetSelectEvent(TOrviFuncDataSrcEvent AEvent) override { FSelect = std::move(AEvent); }
    void SetModifyEvent(TOrviFuncDataSrcEvent AEvent) override { FLog << (AEvent ? "modify" : "no modify"); }
    void UpdateOwnerTemplate(TOrviUserTemplate *ATemplate) override { FLog << (ATemplate ? "owner" : "no owner"); }
    void FilterSpecType(const std::optional<TOrviDataSpecType> &AType) override
    {
        FLog << (AType ? GetDataSpecTypeCaption(*AType) : QStringLiteral("all kinds"));
    }
    bool Execute(const TOrviQueryFuncDataSrc *ADataSrc) override
    {
        // Logging the name the source has at this moment shows whether an earlier replacement has
        // already changed it.
        FLog << QStringLiteral("execute:") + ADataSrc->DataSpecName;
        // A null pick stands for closing the picker without a choice: FSelect is not called,
        // though the answer is still true. With a pick, SetSelectEvent must have come first,
        // because calling an empty std::function throws.
        if (const IOrviTemplateFuncInfo *pick = FPick())
            FSelect(*pick, QString());
        return true;
    }

private:
    std::function<const IOrviTemplateFuncInfo *()> FPick;
    QStringList &FLog;
    TOrviFuncDataSrcEvent FSelect;
};

class TTemplateFuncDefineLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile file(QDir(quilltest::SourceDir()).filePath("testing/fixtures/templates/sales_order.template.json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FTemplate.ReadFromJson(plat::TJsonNode::Parse(QString::fromUtf8(file.readAll())));
        FLoader.InitParam(&FTemplate, TOrviBizPageService(), FCatalog, FCache);
        FSource.SetTemplateID(QStringLiteral("self"));
        // The failure tests rely on the fixture template having no spec of this name.
        FSource.DataSpecName = QStringLiteral("func_list9");
        FSource.DataSpecCaption = QStringLiteral("客户");
        // The inner lambda reads FPick through the captured fixture each time it runs, so
        // assigning FPick later still takes effect on a view already made.
        TOrviDataSpecHelper::SetSelectViewMaker([this] {
            return std::make_unique<TPickingSpecSelectView>([this] { return FPick; }, FSelectLog);
        });
    }
    void TearDown() override
    {
        // Both hooks hold lambdas that point into this fixture, so they are cleared before it is
        // destroyed; a later test would otherwise call into a dead object.
        SetShowModalForm({});
        TOrviDataSpecHelper::SetSelectViewMaker({});
    }

    // The dialog's texts when shown; AAct clicks as the designer would.
    void WhenShown(std::function<void(QDialog &)> AAct)
    {
        // AAct is captured by value because the stored callback runs after WhenShown has returned.
        SetShowModalForm([this, AAct](QDialog &AForm) {
            ++FShownCount;
            FCaption = AForm.windowTitle();
            FTitle = AForm.findChild<QLabel *>(QStringLiteral("lblTitle"))->text();
            AAct(AForm);
            // Read after AAct, so FError holds the text left by the last click. A test that needs
            // an earlier text copies it inside its own callback.
            FError = AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoError"))->toPlainText();
            // The callback stands in for the modal loop, so it has to hand back the result the
            // buttons have set.
            return static_cast<TApiView &>(AForm).GetModalResult();
        });
    }
    static void Click(QDialog &AForm, const char *AButton)
    {
        AForm.findChild<QPushButton *>(QString::fromLatin1(AButton))->click();
    }
    // The name must exist, as the result of Find is dereferenced. The reference is to the
    // template's own spec, so renaming it changes what the loader finds.
    TOrviDataSpecDefine &OwnSpec(const char *AName) { return *FTemplate.Functions().Find(QString::fromLatin1(AName)); }

    TOrviUserTemplate FTemplate;
    TOrviDataSpecCatalogManager FCatalog;
    TOrviDataSpecDefineManager FCache;
    TTemplateFuncDefineLoader FLoader;
    TOrviListQueryDataSrc FSource;
    // Starts at a value that neither success nor ignoring leaves, so tests expecting those states
    // see that the loader wrote it.
    TOrviTemplateFuncDefineGetState FState = tfsReplace;
    const IOrviTemplateFuncInfo *FPick = nullptr;
    QStringList FSelectLog;
    int FShownCount = 0;
    QString FCaption;
    QString FTitle;
    QString FError;
};

} // namespace

TEST_F(TTemplateFuncDefineLoaderTest, a_definition_that_loads_never_shows_the_dialog)
{
    WhenShown([](QDialog &) {});
    FSource.DataSpecName = QStringLiteral("func_list2");

    TOrviDataSpecDefine *define = FLoader.GetTemplateFuncDefine(QStringLiteral("字段[客户]"), &FSource, FState);

    EXPECT_EQ(define, &OwnSpec("func_list2"));
    EXPECT_EQ(FState, tfsSucc);
    // Without a source the result is null while the state still reads tfsSucc, so the state alone
    // does not prove there is a definition.
    EXPECT_EQ(FLoader.GetTemplateFuncDefine(QString(), nullptr, FState), nullptr);
    EXPECT_EQ(FState, tfsSucc);
    EXPECT_EQ(FShownCount, 0);
}

TEST_F(TTemplateFuncDefineLoaderTest, a_failed_load_shows_the_error_and_closing_ignores_it)
{
    // Closing the window without pressing a button has to end in the same state as btnIgnore.
    WhenShown([](QDialog &AForm) { AForm.close(); });

    EXPECT_EQ(FLoader.GetTemplateFuncDefine(QStringLiteral("字段[客户]"), &FSource, FState), nullptr);

    EXPECT_EQ(FState, tfsIgnore);
    EXPECT_EQ(FShownCount, 1);
    EXPECT_EQ(FCaption, QStringLiteral("加载") + FSource.GetPath());
    EXPECT_EQ(FTitle, u"字段[客户]");
    EXPECT_TRUE(FError.startsWith(QStringLiteral("加载%1时出错\n错误原因:").arg(FSource.GetFullCaption())))
        << FError.toStdString();
    EXPECT_EQ(FSource.DataSpecName, u"func_list9");
}

TEST_F(TTemplateFuncDefineLoaderTest, ignoring_the_error_gives_nothing)
{
    WhenShown([](QDialog &AForm) { Click(AForm, "btnIgnore"); });

    EXPECT_EQ(FLoader.GetTemplateFuncDefine(QStringLiteral("t"), &FSource, FState), nullptr);

    EXPECT_EQ(FState, tfsIgnore);
}

TEST_F(TTemplateFuncDefineLoaderTest, a_failed_reload_keeps_the_dialog_and_a_successful_one_leaves_the_source)
{
    QString afterFailedReload;
    WhenShown([&](QDialog &AForm) {
        Click(AForm, "btnReload");
        afterFailedReload = AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoError"))->toPlainText();
        // Giving an existing spec the missing name lets the second reload succeed without touching
        // the source. From here on the former func_list2 is found as func_list9.
        OwnSpec("func_list2").SetName(QStringLiteral("func_list9"));
        Click(AForm, "btnReload");
    });

    TOrviDataSpecDefine *define = FLoader.GetTemplateFuncDefine(QStringLiteral("t"), &FSource, FState);

    EXPECT_TRUE(afterFailedReload.startsWith(QStringLiteral("重新加载失败: 加载"))) << afterFailedReload.toStdString();
    EXPECT_EQ(define, &OwnSpec("func_list9"));
    EXPECT_EQ(FState, tfsSucc);
    EXPECT_EQ(FSource.DataSpecName, u"func_list9");
    // A reload keeps the source's caption, whereas a replacement takes over that of the chosen
    // spec.
    EXPECT_EQ(FSource.DataSpecCaption, u"客户");
}

TEST_F(TTemplateFuncDefineLoaderTest, a_replacement_of_the_same_kind_points_the_source_at_the_chosen_spec)
{
    // It has the right kind but a name the template lacks, so it can be picked and then fails to
    // load. FPick points at it, so it has to live until the loader returns.
    TOrviTemplateFuncInfo missing(QStringLiteral("self"), QStringLiteral("销售订单"), QStringLiteral("func_list8"),
                                  QString(), QStringLiteral("无"), lrtListSelect);
    QString afterFailedReplace;
    WhenShown([&](QDialog &AForm) {
        FPick = &missing;
        Click(AForm, "btnReplace");
        afterFailedReplace = AForm.findChild<QPlainTextEdit *>(QStringLiteral("mmoError"))->toPlainText();
        FPick = &OwnSpec("func_list2");
        Click(AForm, "btnReplace");
    });

    TOrviDataSpecDefine *define = FLoader.GetTemplateFuncDefine(QStringLiteral("t"), &FSource, FState);

    EXPECT_TRUE(afterFailedReplace.startsWith(QStringLiteral("替换失败: 加载"))) << afterFailedReplace.toStdString();
    EXPECT_EQ(define, &OwnSpec("func_list2"));
    EXPECT_EQ(FState, tfsReplace);
    EXPECT_EQ(FSource.DataSpecName, u"func_list2");
    EXPECT_EQ(FSource.DataSpecCaption, u"客户列表");
    // One view serves both clicks: "no modify" is logged once, while owner, kind and execute come
    // again. The second execute logs func_list8, so a failed replacement leaves the source on the
    // failed name.
    EXPECT_EQ(FSelectLog, (QStringList{QStringLiteral("no modify"), QStringLiteral("owner"),
                                       GetDataSpecTypeCaption(lrtListSelect), QStringLiteral("execute:func_list9"),
                                       QStringLiteral("owner"), GetDataSpecTypeCaption(lrtListSelect),
                                       QStringLiteral("execute:func_list8")}));
}
