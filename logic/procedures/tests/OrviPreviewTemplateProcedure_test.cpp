/*
 * Runs the previewTemplate and pivotTableView steps against views that record what they are asked
 * to do. For the preview, a lambda installed through SetTemplatePreviewer stands in for the real
 * previewer, and its arguments are compared with the first of two source rows. For the pivot
 * table, the same step is run on a view with and on one without IOrviListRender. The installed
 * previewer outlives a single test, so the fixture saves the former one and puts it back.
 */
#include "OrviPreviewTemplateProcedure.h"

#include "FormOpeningTestBed.h"
#include "OrviDataGridListView.h"
#include "OrviDataRow.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviOpenDudedododQueryPageProcedure.h"
#include "OrviResourceRule.h"

namespace OrviPreviewTemplateProcedure_test {

// Both texts go into the JSON unescaped, so an argument holding a quote or a backslash would break
// the step. An empty argument gives an expression that is present but empty.
QString Preview(const QString &ATemplateJson, const QString &AStyleFileUrl)
{
    return QStringLiteral(R"({"name":"previewTemplate","caption":"预览","srcObject":{"type":"selfForm",
        "className":"模板表"},"templateJson":"%1","styleFileUrl":"%2"})")
        .arg(ATemplateJson, AStyleFileUrl);
}

// A list view that records the renders it is asked to switch on.
class TRenderView : public formopeningtest::TOpeningView, public IOrviListRender
{
public:
    using TOpeningView::TOpeningView;

    void ToggleRender(const QString &ARenderName, const QString &AParam, bool IsNegateToDef) override
    {
        // The flag is written as 1 or 0, so switching the pivot render on with an empty parameter
        // and true reads "ToggleRender pivotTableView||1".
        Records << QStringLiteral("ToggleRender %1|%2|%3").arg(ARenderName, AParam).arg(IsNegateToDef);
    }
    QString GetCurrRenderName() override { return QString(); }
};

class TPreviewTemplate : public formopeningtest::TFormOpeningFixture
{
protected:
    void SetUp() override
    {
        TFormOpeningFixture::SetUp();
        // Two rows are supplied so that a preview taken from the wrong row shows up as "second"
        // instead of "first".
        View.SourceRows = [](TOrviDataTable &ATable) {
            ATable.AddColumn(QStringLiteral("f1"), QStringLiteral("模板JSON"), lftString);
            ATable.AddColumn(QStringLiteral("f2"), QStringLiteral("样式文件地址"), lftString);
            for (const char *name : {"first", "second"}) {
                TOrviDataRow *row = ATable.AddDataRow();
                row->SetAsString(0, QStringLiteral("{\"templateName\":\"%1\"}").arg(QString::fromLatin1(name)));
                row->SetAsString(1, QStringLiteral("/app/销售订单/files/%1.qgs").arg(QString::fromLatin1(name)));
            }
        };
    }
    void TearDown() override
    {
        // A test's lambda may hold references to its locals, so it must not stay installed after
        // the test body has returned.
        SetTemplatePreviewer(FPrevious);
        TFormOpeningFixture::TearDown();
    }

    // Runs while the fixture is constructed: it clears the previewer and keeps the former one, so
    // each test starts with none installed.
    TOrviTemplatePreviewer FPrevious = SetTemplatePreviewer({});
};

TEST_F(TPreviewTemplate, the_previewer_gets_the_first_rows_template_and_style_file)
{
    QStringList previewed;
    SetTemplatePreviewer([&](const TOrviBizPageService &ARecord, const QString &AJson, const QString &AStyle) {
        previewed << ARecord.Url << AJson << AStyle;
    });

    EXPECT_TRUE(RunStep(Preview("本表单.模板", "本表单.样式")));

    EXPECT_EQ(View.Records, QStringList{"BuildSrcDataTable selfForm"});
    EXPECT_EQ(previewed, (QStringList{View.GetFullUrl(), "{\"templateName\":\"first\"}", u"/app/销售订单/files/first.qgs"_qs}));
}

TEST_F(TPreviewTemplate, without_a_previewer_the_step_is_not_implemented)
{
    const QString error = StepError(Preview("本表单.模板", "本表单.样式"));

    EXPECT_TRUE(error.contains(u"TTemplateDesignView的方法PreviewTemplate未实现，请联系开发人员检查!"_qs))
        << error.toStdString();
}

TEST_F(TPreviewTemplate, the_stored_expressions_must_be_set)
{
    // A previewer that does nothing is installed, so its absence cannot be the error that is
    // raised.
    SetTemplatePreviewer([](const TOrviBizPageService &, const QString &, const QString &) {});

    const QString noTemplate = StepError(Preview("", "本表单.样式"));
    const QString noStyle = StepError(Preview("本表单.模板", ""));

    EXPECT_TRUE(noTemplate.contains(u"TemplateJson属性表达式为空，请联系设计人员检查！"_qs)) << noTemplate.toStdString();
    EXPECT_TRUE(noStyle.contains(u"StyleFileUrl属性表达式为空，请联系设计人员检查！"_qs)) << noStyle.toStdString();
    // Both errors come before the source table is built, otherwise a BuildSrcDataTable record
    // would be here.
    EXPECT_TRUE(View.Records.isEmpty());
}

TEST_F(TPreviewTemplate, without_a_data_source_nothing_happens)
{
    // With a source, the empty templateJson would raise; without one the step ends first and still
    // counts as successful.
    const std::unique_ptr<TOrviClientProcedure> procedure = Procedure(R"({"name":"previewTemplate","templateJson":""})");

    EXPECT_TRUE(RunStep(*procedure));

    EXPECT_FALSE(procedure->SaveToJson()->Contains("srcObject"));
    EXPECT_EQ(Rest, QStringList{"rest"});
    EXPECT_TRUE(View.Records.isEmpty());
}

class TPivotTableView : public formopeningtest::TFormOpeningFixture
{
};

TEST_F(TPivotTableView, a_view_without_list_renders_cannot_show_the_pivot_table)
{
    // The text looked for may be in the message or in its detail lines, so both are joined. If
    // nothing is raised the result is empty and the check below fails.
    const QString error = [&] {
        try {
            RunWith(std::make_unique<TOrviNoParamPerformer>(), R"({"name":"pivotTableView","caption":"透视"})");
        } catch (const EOrviException &E) {
            return E.Message() + u'\n' + E.DetailMsgList().value_or(QStringList()).join(u'\n');
        }
        return QString();
    }();

    EXPECT_TRUE(error.contains(u"当前视图未实现接口IOrviListRender，请联系开发人员检查!"_qs)) << error.toStdString();
}

TEST_F(TPivotTableView, a_list_view_switches_its_pivot_render_on_without_an_address)
{
    TRenderView list{QStringLiteral("销售订单")};
    // The step reaches its view through the context, so the fixture's context is replaced by one
    // made from the view with renders.
    Context = list.CreateExceuteContext(nullptr);

    EXPECT_TRUE(RunWith(std::make_unique<TOrviNoParamPerformer>(), R"({"name":"pivotTableView","caption":"透视"})"));

    EXPECT_EQ(list.Records, QStringList{"ToggleRender pivotTableView||1"});
    EXPECT_EQ(Procedure(R"({"name":"pivotTableView"})")->Scopes(), ScopesOf({lsFormList, lsStatList}));
}

} // namespace OrviPreviewTemplateProcedure_test
