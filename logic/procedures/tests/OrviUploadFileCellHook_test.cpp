// A file field's upload on a real sheet form: form 5001 of the local
// platform server opened with 客户 made a file field of "fileBox"; the open
// dialog answers a file of the test and the batch upload dialog runs.

#include "../../../forms/view/tests/UserFormPageFixture.h"
#include "GxAttachmentCell.h"
#include "ModelRegistration.h"
#include "OrviChoiceDialogs.h"
#include "OrviModalForm.h"
#include "OrviUserFormGridCell.h"
#include "QuillTest.h"
#include "BatchFileUploadView.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

namespace OrviUploadFileCellHookTest {

class TUploadFileCellHook : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        RegisterModelClasses();
        SetShowModalForm([this](QDialog &AForm) {
            Shown << AForm.windowTitle();
            auto *upload = qobject_cast<TBatchFileUploadView *>(&AForm);
            if (!upload)
                return 1;
            upload->show();
            quilltest::WaitFor([&] { return !upload->isVisible(); }, std::chrono::seconds(60));
            return upload->GetModalResult();
        });
    }
    // The form with 客户 a file field of these input settings.
    void OpenWithFileField(const QString &AInput)
    {
        OpenEdited([AInput](const plat::JsonPtr &AForm) {
            const plat::JsonPtr classInfo = AForm->Get("classInfo");
            classInfo->Get("tableMapList")->At(0)->Get("fieldMapList")->At(1)->SetInteger(QStringLiteral("type"), lftFile);
            const plat::JsonPtr customer = classInfo->Get("clientFormConfig")->Get("fieldControlList")->At(0);
            customer->Set(QStringLiteral("input"), plat::TJsonNode::Parse(AInput));
        });
    }
    TOrviAttachmentCell &Customer() const
    {
        return dynamic_cast<TOrviAttachmentCell &>(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")));
    }
    void TearDown() override
    {
        SetShowModalForm({});
        TUserFormPageFixture::TearDown();
    }

    QTemporaryDir Folder;
    QStringList Shown;
    QString File = Folder.path() + QStringLiteral("/报价.txt");
    TOrviChoiceDialogsScope FScope{{{}, [this](TOrviFileChoice &AChoice) {
                                         AChoice.FileNames = {File};
                                         AChoice.FileName = File;
                                         return true;
                                     },
                                    {}}};
};

TEST_F(TUploadFileCellHook, a_file_field_takes_the_uploaded_files_id_size_and_name)
{
    QFile file(File);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("12345");
    file.close();
    OpenWithFileField(QStringLiteral(R"({"type":"file","fileSystemName":"\"fileBox\"","folderPath":"\"/合同\""})"));
    TOrviAttachmentCell &cell = Customer();

    cell.UploadFile();

    EXPECT_EQ(Shown, QStringList{QStringLiteral("上传文件")});
    auto &shown = dynamic_cast<TGxAttachmentCell &>(cell.GetCell());
    EXPECT_FALSE(shown.AttachmentID().isEmpty());
    EXPECT_EQ(shown.AttachmentFileSize(), 5);
    EXPECT_EQ(shown.AttachmentFileName(), QStringLiteral("报价.txt"));
    EXPECT_EQ(shown.AttachmentFileType(), QStringLiteral("txt"));
    EXPECT_EQ(shown.AttachmentOwner(), QStringLiteral("fileBox"));
}

TEST_F(TUploadFileCellHook, a_field_without_file_system_shows_the_error_and_keeps_the_cell_empty)
{
    OpenWithFileField(QStringLiteral(R"({"type":"file","fileSystemName":" "})"));
    TOrviAttachmentCell &cell = Customer();

    cell.UploadFile();

    ASSERT_EQ(Shown.size(), 1);
    EXPECT_NE(Shown[0], QStringLiteral("上传文件"));
    EXPECT_TRUE(cell.IsNull());
}

} // namespace OrviUploadFileCellHookTest
