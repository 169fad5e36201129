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
            AForm.show();
            quilltest::WaitFor([&] { return !AForm.isVisible(); }, std::chrono::seconds(60));
            return dynamic_cast<TApiView &>(AForm).GetModalResult();
        });
        OpenEdited([](const plat::JsonPtr &AForm) {
            const plat::JsonPtr classInfo = AForm->Get("classInfo");
            classInfo->Get("tableMapList")->At(0)->Get("fieldMapList")->At(1)->SetInteger(QStringLiteral("type"), lftFile);
            const plat::JsonPtr customer = classInfo->Get("clientFormConfig")->Get("fieldControlList")->At(0);
            customer->Set(QStringLiteral("input"), plat::TJsonNode::Parse(R"({"type":"file","fileSystemName":)"
                                                                          R"("\"fileBox\"","folderPath":"\"/合同\""})"));
        });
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
    auto &cell = dynamic_cast<TOrviAttachmentCell &>(Cell(QStringLiteral("销售订单"), 0, QStringLiteral("客户")));

    cell.UploadFile();

    EXPECT_EQ(Shown, QStringList{QStringLiteral("上传文件")});
    auto &shown = dynamic_cast<TGxAttachmentCell &>(cell.GetCell());
    EXPECT_FALSE(shown.AttachmentID().isEmpty());
    EXPECT_EQ(shown.AttachmentFileSize(), 5);
    EXPECT_EQ(shown.AttachmentFileName(), QStringLiteral("报价.txt"));
    EXPECT_EQ(shown.AttachmentFileType(), QStringLiteral("txt"));
    EXPECT_EQ(shown.AttachmentOwner(), QStringLiteral("fileBox"));
}

} // namespace OrviUploadFileCellHookTest
