// The form-file kinds on the sales-order template: each stores its mapping
// in its own form, and their executors, run through the file performer as a
// form runs them, ask before they hand the file to the business view.

#include "OrviFormFileProcedure.h"

#include "OrviFieldMap.h"
#include "OrviFormProcedurePerformer.h"
#include "OrviImportMapConfig.h"
#include "OrviProcedureRegister.h"
#include "OrviReporter.h"
#include "OrviTableMap.h"
#include "TestFiles.h"
#include "logic/LogicTestBed.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace logictest;

namespace {

// Records each save and load as "<save|load>|<file>|<the mapping's class caption>".
class TFormFileView : public TLogicTestView
{
public:
    using TLogicTestView::TLogicTestView;

    void SaveToFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) override
    {
        Records << QStringLiteral("save|") + AFileName + u'|' + ClassOf(AFormat);
    }
    void LoadFromFile(const QString &AFileName, const TOrviImportMapConfigItem *AFormat) override
    {
        Records << QStringLiteral("load|") + AFileName + u'|' + ClassOf(AFormat);
    }

private:
    static QString ClassOf(const TOrviImportMapConfigItem *AFormat)
    {
        return AFormat && AFormat->ClassDefine() ? AFormat->ClassDefine()->Caption() : QStringLiteral("-");
    }
};

class TFormFileProcedureTest : public TLogicFixture
{
protected:
    // The kind of that JSON's "name", of the template, read from it.
    std::unique_ptr<TOrviClientProcedure> Read(const QString &AJson)
    {
        const plat::JsonPtr json = plat::TJsonNode::Parse(AJson);
        std::unique_ptr<TOrviClientProcedure> procedure =
            TOrviProcedureRegister::Instance().CreateProcedure(json->GetString(QStringLiteral("name")));
        procedure->InitBizTemplate(&Template);
        procedure->ReadFromJson(json);
        return procedure;
    }
    static QString MapConfigOf(const TOrviClientProcedure &AProcedure)
    {
        return AProcedure.SaveToJson()->Get(QStringLiteral("mapConfig"))->AsJson();
    }
    // A kind with "fileName" the expression AFileName, run as a form runs it.
    bool Run(const QString &AKind, const QString &AFileName)
    {
        plat::JsonPtr json = plat::TJsonNode::Object();
        json->SetString(QStringLiteral("name"), AKind);
        json->SetString(QStringLiteral("caption"), QStringLiteral("p"));
        json->SetString(QStringLiteral("fileName"), AFileName.isEmpty() ? QString() : u'"' + AFileName + u'"');
        const auto procedure = Read(json->AsJson());
        return TOrviProcedureHandler::RunPerformer(std::make_unique<TOrviFilePerformer>(), *procedure, {}, *FileContext);
    }

    TFormFileView FileView{QStringLiteral("销售订单")};
    TspRef<IOrviCodeBlockContext> FileContext = FileView.CreateExceuteContext(nullptr);
    TOrviRecordingReporter Reporter;
    TOrviReporterScope ReporterScope{Reporter};
    const QString Folder = quilltest::MakeEmptyTempDir(QStringLiteral("form-file-procedures"));
};

const QString SaveForm = QStringLiteral(R"({"className":"SO","客户":"customer","订单明细":{"className":"lines","数量":"qty"}})");
const QString LoadForm =
    QStringLiteral(R"({"className":"销售订单","customer":"客户","lines":{"className":"订单明细","qty":"数量"}})");

QString KindJson(const QString &AKind, const QString &AMapConfig)
{
    return QStringLiteral(R"({"name":"%1","caption":"p","fileName":"","mapConfig":%2})").arg(AKind, AMapConfig);
}

} // namespace

TEST_F(TFormFileProcedureTest, each_kind_keeps_its_mapping_in_its_own_form)
{
    const auto save = Read(KindJson("saveFormToFile", SaveForm));
    const auto load = Read(KindJson("loadFormFromFile", LoadForm));
    const auto saveOfLoadForm = Read(KindJson("saveFormToFile", LoadForm));

    EXPECT_EQ(MapConfigOf(*save), plat::TJsonNode::Parse(SaveForm)->AsJson());
    EXPECT_EQ(MapConfigOf(*load), plat::TJsonNode::Parse(LoadForm)->AsJson());
    EXPECT_EQ(MapConfigOf(*saveOfLoadForm), R"({"className":"销售订单"})");
    EXPECT_EQ(save->ClassName(), "TOrviSaveFormFileProcedure");
    EXPECT_EQ(load->ClassName(), "TOrviLoadFormFileProcedure");
    EXPECT_EQ(save->Scopes(), ScopesOf({lsForm}));
    EXPECT_EQ(save->SaveToJson()->GetString(QStringLiteral("name")), "saveFormToFile");
}

TEST_F(TFormFileProcedureTest, a_missing_map_config_reads_as_an_empty_mapping_of_the_master_table)
{
    const auto save = Read(R"({"name":"saveFormToFile","caption":"p"})");
    const auto load = Read(R"({"name":"loadFormFromFile","caption":"p"})");

    EXPECT_EQ(MapConfigOf(*save), R"({"className":""})");
    EXPECT_EQ(MapConfigOf(*load), R"({"className":"销售订单"})");
    EXPECT_EQ(dynamic_cast<TOrviFormFileProcedure &>(*save).MapConfig().ClassDefine(), Template.GetBizClassPropDefine());
}

TEST_F(TFormFileProcedureTest, a_mapping_whose_field_left_the_template_disappears)
{
    const auto save = Read(KindJson("saveFormToFile", SaveForm));
    const auto load = Read(KindJson("loadFormFromFile", LoadForm));

    Template.GetMasterTableMap()->Remove(Template.GetMasterTableMap()->FindFieldMapByCaption(QStringLiteral("客户")));
    Template.TableMaps().Remove(Template.TableMaps().Items(1));

    EXPECT_EQ(MapConfigOf(*save), R"({"className":"SO"})");
    EXPECT_EQ(MapConfigOf(*load), R"({"className":"销售订单"})");
}

TEST_F(TFormFileProcedureTest, a_named_save_asks_with_the_absolute_path_and_no_skips_it)
{
    const QString relative = QStringLiteral("sub/订单.OrviForm");
    const QString absolute = QFileInfo(relative).absoluteFilePath();
    Reporter.QueueAnswer(TOrviAnswer::No);
    Reporter.QueueAnswer(TOrviAnswer::Yes);

    EXPECT_TRUE(Run(QStringLiteral("saveFormToFile"), relative));
    EXPECT_TRUE(Run(QStringLiteral("saveFormToFile"), relative));
    EXPECT_TRUE(Run(QStringLiteral("saveFormToFile"), QString()));

    const QString question = QStringLiteral("确定要保存表单到文件[%1]吗?").arg(absolute);
    EXPECT_EQ(Reporter.Questions(), (std::vector<QString>{question, question}));
    EXPECT_EQ(FileView.Records, (QStringList{"save|" + absolute + "|销售订单", "save||销售订单"}));
}

TEST_F(TFormFileProcedureTest, a_load_asks_before_it_reads_and_a_missing_file_may_be_chosen_anew)
{
    const QString existing = Folder + QStringLiteral("订单.OrviForm");
    quilltest::WriteFileBytes(existing, "{}");
    const QString missing = Folder + QStringLiteral("无.OrviForm");
    for (const TOrviAnswer answer : {TOrviAnswer::No, TOrviAnswer::Yes, TOrviAnswer::No, TOrviAnswer::Yes})
        Reporter.QueueAnswer(answer);

    for (const QString &file : {existing, existing, missing, missing, QString()})
        EXPECT_TRUE(Run(QStringLiteral("loadFormFromFile"), file)) << file.toStdString();

    const QString load = QStringLiteral("确定加载文件[%1]内容到表单吗?").arg(existing);
    const QString choose =
        QStringLiteral("加载到表单的文件[%1]不存在, 点击[是]重选加载文件，点击[否]取消加载操作?").arg(missing);
    EXPECT_EQ(Reporter.Questions(), (std::vector<QString>{load, load, choose, choose}));
    EXPECT_EQ(FileView.Records, (QStringList{"load|" + existing + "|销售订单", "load||销售订单", "load||销售订单"}));
}
