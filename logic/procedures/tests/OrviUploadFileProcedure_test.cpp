// Uploading files into the file system "fileBox" of the local platform
// server: the open dialog is answered from the test's files, the folder
// tree and the batch upload dialog are run for real and driven through the
// modal hook, and the rest of the block records each uploaded file.

#include "OrviUploadFileProcedure.h"

#include "FormOpeningTestBed.h"
#include "GxTreeNode.h"
#include "OrviDataGrid.h"
#include "OrviDataSrcDefineCreator.h"
#include "OrviChoiceDialogs.h"
#include "OrviDataSrcProcedureCreator.h"
#include "OrviSheetInfo.h"
#include "QuillTest.h"
#include "TreeDataListSelectView.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QPushButton>

using namespace formopeningtest;

namespace {

// Answers every dialog an upload step opens, so a test only sets Files and TreeNode before RunStep
// and reads Shown, Asked, Rest and the server's requests afterwards. An empty Files cancels the
// open dialog and an empty TreeNode cancels the folder dialog, so the defaults stand for a user
// who backs out.
class TUploadFileTest : public TFormOpeningFixture
{
protected:
    void SetUp() override
    {
        TFormOpeningFixture::SetUp();
        // The folder tree's dialog shows its tree in a data grid sheet.
        RegisterSheetInfoKinds();
        SetShowModalForm([this](QDialog &AForm) { return Answer(AForm); });
    }
    // Returns the full path, as the open dialog would. The QFile closes when it goes out of scope,
    // so the bytes are on disk before any upload reads them. The check is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    QString MakeFile(const QString &AName, const QByteArray &AData)
    {
        QFile file(Folder.path() + u'/' + AName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(AData);
        return file.fileName();
    }
    // Plays the user for one modal form and returns its result. The folder tree is confirmed or
    // cancelled by TreeNode, the upload dialog is run until it settles, and any other form is left
    // to ShowModal.
    int Answer(QDialog &AForm)
    {
        if (auto *tree = qobject_cast<TTreeDataListSelectView *>(&AForm)) {
            Shown << tree->windowTitle();
            // The node is ticked before the click, because OK closes the choice with whatever is
            // checked at that moment.
            if (!TreeNode.isEmpty())
                TickNode(*tree, TreeNode);
            (TreeNode.isEmpty() ? tree->btnCancel : tree->btnOK)->click();
            return tree->GetModalResult();
        }
        auto *upload = qobject_cast<TBatchFileUploadView *>(&AForm);
        if (!upload)
            return ShowModal(AForm);
        Shown << upload->windowTitle();
        // The dialog is shown without its own modal loop. WaitFor keeps the upload going until the
        // dialog hides itself or its retry button appears.
        upload->show();
        // A pass with a failed file waits for the user, who leaves.
        quilltest::WaitFor([&] { return !upload->isVisible() || upload->RetryButton().isVisibleTo(upload); },
                           std::chrono::seconds(60));
        // Still visible means that a file failed or the 60 seconds ran out. Leaving then raises
        // the question about files not uploaded, so Shown holds the upload title first and the
        // question after it.
        if (upload->isVisible())
            upload->CancelButton().click();
        return upload->GetModalResult();
    }
    // Compares the displayed text, so every node with that caption is ticked, and an unknown
    // caption ticks nothing.
    static void TickNode(TTreeDataListSelectView &ATree, const QString &ACaption)
    {
        TGxTree &tree = ATree.treeGridValue->Tree();
        for (int index = 0; index < tree.Count(); ++index)
            if (ATree.GetNodeText(*tree.Items(index)) == ACaption)
                tree.Items(index)->SetChecked(true);
    }
    // ASource is spliced in behind the type as bare JSON members, without outer braces or a
    // leading comma. The varName 文件 is the name under which the expressions in these tests read
    // the uploaded file.
    static QString Upload(const QString &ASource)
    {
        return QStringLiteral(R"({"name":"uploadFile","varName":"文件","srcObject":{"type":"uploadFile",%1}})")
            .arg(ASource);
    }
    // The rows of the new file records posted since the last reset:
    // orviId, m_folder_id, m_folder_path, m_name...
    std::vector<plat::JsonPtr> NewRecords() const
    {
        std::vector<plat::JsonPtr> rows;
        // The path is decoded first, so an escaped slash or letter in the request still matches.
        // Each matching request contributes the first inserted record of the first table in its
        // formJson part, in the order the server received them.
        for (const plat::JsonPtr &request : FServer.Requests())
            if (QUrl::fromPercentEncoding(request->GetString("path").toUtf8()) == u"/app/fileBox/new")
                for (const plat::JsonPtr &part : request->Get("parts")->Elements())
                    if (part->GetString("name") == u"formJson")
                        rows.push_back(plat::TJsonNode::Parse(part->GetString("text"))
                                           ->Get("dataTableList")
                                           ->At(0)
                                           ->Get("insertRecList")
                                           ->At(0));
        return rows;
    }

    QTemporaryDir Folder;
    QStringList Files;
    // Holds each request as the procedure made it, because the copy is taken before the answer is
    // filled in.
    std::vector<TOrviFileChoice> Asked;
    // The tree node ticked in the folder dialog; empty cancels it.
    QString TreeNode;
    // Only the middle slot, the file dialog, is answered here. The scope is declared after Files
    // and Asked, which its lambda uses, so it is destroyed before them.
    TOrviChoiceDialogsScope FScope{{{}, [this](TOrviFileChoice &AChoice) {
                                         Asked.push_back(AChoice);
                                         AChoice.FileNames = Files;
                                         AChoice.FileName = Files.value(0);
                                         return !Files.isEmpty();
                                     },
                                    {}}};
};

} // namespace

TEST_F(TUploadFileTest, a_new_procedure_uploads_into_file_box)
{
    const auto procedure = TOrviProcedureRegister::Instance().CreateProcedure(QStringLiteral("uploadFile"));

    // The default file system is an expression, not a plain name: the inner quotes make it the
    // text constant "fileBox".
    EXPECT_EQ(procedure->SaveToJson()->AsJson(),
              R"({"caption":"上传附件","name":"uploadFile","varName":"",)"
              R"("srcObject":{"type":"uploadFile","fileSystemName":"\"fileBox\""}})");
}

TEST_F(TUploadFileTest, the_source_keeps_a_folder_interface_or_else_a_folder_path)
{
    // This JSON gives both a folder interface and a folder path. The interface wins on reading, so
    // the path 旧 is dropped and is not written back.
    const QString withTree = QStringLiteral(
        R"({"type":"uploadFile","filter":"文本|*.txt","fileSystemName":"\"fileBox\"",)"
        R"("folderDataSrc":{"type":"templateFunction","templateId":"0","templateName":"",)"
        R"("functionName":"func_tree1","functionCaption":"","functionType":4},"folderPath":"\"/旧\""})");
    const std::unique_ptr<TOrviDataSrcDefine> read =
        TOrviDataSrcDefineCreator::CreateDataSrcDefine(plat::TJsonNode::Parse(withTree));
    ASSERT_TRUE(dynamic_cast<TOrviUploadFileDataSrcDefine *>(read.get()));
    auto &source = static_cast<TOrviUploadFileDataSrcDefine &>(*read);

    ASSERT_TRUE(source.FolderPathDataSrc());
    EXPECT_EQ(source.FolderPathDataSrc()->DataSpecName, u"func_tree1"_qs);
    EXPECT_TRUE(source.FolderPath().isEmpty());
    const std::unique_ptr<TOrviDataSrcDefine> copy = source.Clone();
    EXPECT_EQ(copy->SaveToJson()->AsJson(), source.SaveToJson()->AsJson());
    EXPECT_FALSE(copy->SaveToJson()->Contains(QStringLiteral("folderPath")));
    EXPECT_EQ(copy->Filter(), u"文本|*.txt"_qs);

    // The exclusion works the other way too: setting a path discards the interface read above.
    source.SetFolderPath(QStringLiteral("\"/合同\""));

    EXPECT_FALSE(source.FolderPathDataSrc());
    EXPECT_EQ(source.SaveToJson()->AsJson(), plat::TJsonNode::Parse(R"({"type":"uploadFile","filter":"文本|*.txt",)"
                                                                    R"("fileSystemName":"\"fileBox\"","folderPath":"\"/合同\""})")
                                                 ->AsJson());
    EXPECT_FALSE(source.IsEmpty());
}

TEST_F(TUploadFileTest, an_upload_source_becomes_this_kind_and_another_kind_is_refused)
{
    TOrviUploadFileDataSrcDefine upload;
    TOrviExcelDataSrcDefine excel;

    const std::unique_ptr<TOrviDataSrcProcedure> procedure = TOrviDataSrcProcedureCreator::CreateSrcProdure(&upload);

    EXPECT_EQ(procedure->ClassName(), u"TOrviUploadFileProcedure"_qs);
    // The addresses are compared to show that the procedure works on the given define itself and
    // not on a copy.
    EXPECT_EQ(&procedure->BaseDataSrcDefine(), &upload);
    EXPECT_EQ(logictest::RaisedLines([&] { TOrviUploadFileProcedure wrong(excel); }),
              u"数据源TOrviExcelDataSrcDefine无法转化为上传文件操作，请联系开发人员检查！"_qs);
}

TEST_F(TUploadFileTest, each_uploaded_file_runs_the_rest_of_the_block_with_its_record)
{
    // The contents are 5 and 6 bytes long, which are the sizes expected in Rest below.
    Files = {MakeFile(u"报价.txt"_qs, "12345"), MakeFile(u"合同.pdf"_qs, "%PDF-1")};

    EXPECT_TRUE(RunStep(Upload(R"("filter":"所有文件|*","fileSystemName":"\"fileBox\"","folderPath":"\"/合同\"")"),
                        QStringLiteral(R"(文件.文件名&"|"&文件.类型&"|"&文件.大小&"|"&文件.文件系统)")));

    ASSERT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Title, u"上传文件"_qs);
    EXPECT_EQ(Asked[0].Filter, u"所有文件|*"_qs);
    EXPECT_EQ(Asked[0].Select, TOrviFileSelect::Many);
    // With a folder path given, no folder tree is opened before the upload dialog.
    EXPECT_EQ(Shown, QStringList{u"上传文件"_qs});
    EXPECT_EQ(Rest, (QStringList{u"报价.txt|txt|5|fileBox"_qs, u"合同.pdf|pdf|6|fileBox"_qs}));
    const std::vector<plat::JsonPtr> records = NewRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]->At(2)->AsString(), u"/合同"_qs);
}

TEST_F(TUploadFileTest, the_table_names_its_columns_for_the_following_steps)
{
    Files = {MakeFile(u"a.txt"_qs, "a")};

    EXPECT_TRUE(RunStep(Upload(R"("fileSystemName":"\"fileBox\"")"), QStringLiteral(R"(文件.文件ID&"|"&文件.文件系统)")));

    ASSERT_EQ(Rest.size(), 1);
    // The ID's value is not fixed here, so the test only asks that something stands before the
    // separator.
    EXPECT_FALSE(Rest[0].startsWith(u'|')) << Rest[0].toStdString();
    EXPECT_TRUE(Rest[0].endsWith(u"|fileBox"_qs)) << Rest[0].toStdString();
}

TEST_F(TUploadFileTest, the_folder_is_the_node_picked_in_the_folder_interfaces_tree)
{
    Files = {MakeFile(u"a.txt"_qs, "a")};
    TreeNode = QStringLiteral("广州");
    const QString source = QStringLiteral(
        R"("fileSystemName":"\"fileBox\"","folderDataSrc":{"type":"templateFunction","templateId":"0",)"
        R"("functionName":"func_tree1","functionType":4})");

    EXPECT_TRUE(RunStep(Upload(source)));

    EXPECT_EQ(Shown, (QStringList{u"树形列表"_qs, u"上传文件"_qs}));
    const std::vector<plat::JsonPtr> records = NewRecords();
    ASSERT_EQ(records.size(), 1u);
    // The picked node 广州 is saved by its id 2.1 in the folder id column, while the folder path
    // column stays empty.
    EXPECT_EQ(records[0]->At(1)->AsString(), u"2.1"_qs);
    EXPECT_EQ(records[0]->At(2)->AsString(), QString());
    EXPECT_EQ(Rest, QStringList{"rest"});

    TreeNode.clear();
    // Clears the requests of the first run, so the last check counts only the cancelled one. Files
    // is still set, so it is the cancelled tree alone that ends the block.
    FServer.Reset();
    EXPECT_FALSE(RunStep(Upload(source)));
    EXPECT_TRUE(NewRecords().empty());
}

TEST_F(TUploadFileTest, nothing_uploaded_ends_the_block)
{
    // Files is still empty, so the open dialog is cancelled. Shown later holds a single upload
    // title, which proves that this run never reached the upload dialog.
    EXPECT_FALSE(RunStep(Upload(R"("fileSystemName":"\"fileBox\"")")));
    EXPECT_EQ(Asked.size(), 1u);

    Files = {MakeFile(u"a.txt"_qs, "a")};
    // Makes the server refuse the next upload, which leaves the dialog waiting with its retry
    // button.
    FServer.Get(QStringLiteral("/_test/files?failUpload=1&message=") + QUrl::toPercentEncoding(u"磁盘已满"_qs));
    EXPECT_FALSE(RunStep(Upload(R"("fileSystemName":"\"fileBox\"")")));

    EXPECT_EQ(Shown, (QStringList{u"上传文件"_qs, u"询问|还有未上传的文件,确定退出吗?|"_qs}));
    EXPECT_TRUE(Rest.isEmpty());
}

TEST_F(TUploadFileTest, a_missing_file_system_or_folder_interface_is_a_design_error)
{
    struct TCase
    {
        QString Source;
        QString Error;
    };
    const std::vector<TCase> cases = {
        {QStringLiteral(R"("fileSystemName":"")"), u"未指定上传对应的文件系统, 请联系设计人员检查!"_qs},
        {QStringLiteral(R"("fileSystemName":"\"fileBox\"","folderDataSrc":{"type":"templateFunction",)"
                        R"("templateId":"0","functionName":"","functionType":4})"),
         u"未指定上传目录数据接口, 请联系设计人员检查!"_qs},
    };
    // A file is ready to be chosen, so the errors come from the design and not from a cancelled
    // dialog.
    Files = {MakeFile(u"a.txt"_qs, "a")};
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Error.toStdString());

        EXPECT_EQ(StepError(Upload(item.Source)), item.Error);
    }
    EXPECT_TRUE(NewRecords().empty());
}
