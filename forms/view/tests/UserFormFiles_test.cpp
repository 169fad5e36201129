// Form files of the sales order 5001 opened in its page: written through
// the view, read back into it or into a new form, with and without a
// mapping of the members' names; questions about members the template lacks
// are answered through the modal hook.

#include "ConflictSolveView.h"
#include "FileSizeLimit.h"
#include "NetViewsModalSpy.h"
#include "OrviBizClass.h"
#include "OrviException.h"
#include "OrviImportMapConfig.h"
#include "OrviUserFormController.h"
#include "OrviUserTemplate.h"
#include "QuillTest.h"
#include "TestFiles.h"
#include "UserFormPageFixture.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <deque>

namespace UserFormFilesTest {

// The UTF-8 form of U+FEFF. ReadSaved cuts off exactly this many bytes before it parses.
const QByteArray ByteOrderMark("\xEF\xBB\xBF");

// One answer to the conflict question: skip or cancel, with the box as left.
struct TConflictAnswer
{
    // True clicks btnOk, false clicks btnCancel.
    bool Skip = true;
    // The state chkSameSolveLater is given before the click; ticked, the answer also covers later
    // records of the same table.
    bool SameLater = true;
};

// Runs the view's real load and save on files in a folder of the test's own. FSpy hands each modal
// view to AnswerConflict, which logs the question in Asked and answers it from Answers, so a test
// fills Answers before it loads.
class TUserFormFiles : public userformviewtest::TUserFormPageFixture<TUserFormView>
{
protected:
    void SetUp() override
    {
        TUserFormPageFixture::SetUp();
        // The reference cast throws std::bad_cast for any modal view that is not the conflict
        // question, so no other dialog is answered by mistake.
        FSpy.OnView = [this](TApiView &AView) { AnswerConflict(dynamic_cast<TConflictSolveView &>(AView)); };
    }

    // "<caption>|<description>|<box ticked>" of each question asked.
    QStringList Asked;
    // Answered in turn; a question with none left is cancelled.
    std::deque<TConflictAnswer> Answers;

    // The name is appended to Folder as it is, so Folder has to end with a separator. Returns the
    // full path for LoadFromFile.
    QString Write(const QByteArray &AText, const QString &AName = QStringLiteral("form.OrviForm")) const
    {
        quilltest::WriteFileBytes(Folder + AName, AText);
        return Folder + AName;
    }
    // The file's object, the byte-order mark expected and skipped.
    static plat::JsonPtr ReadSaved(const QString &AFile)
    {
        const QByteArray bytes = quilltest::ReadFileBytes(AFile);
        // EXPECT does not stop here: without the mark three bytes of the text itself are cut off,
        // so callers also assert that the result is an object.
        EXPECT_TRUE(bytes.startsWith(ByteOrderMark));
        return plat::TJsonNode::ParseUtf8(bytes.mid(ByteOrderMark.size()));
    }
    QString Text(const QString &ASet, int ARecord, const QString &AField) const
    {
        return Cell(ASet, ARecord, AField).AsString();
    }
    // The field's text in each record that is not empty. Blank records are skipped, so a position
    // in the list need not be the record's index, and a new form with blank rows only gives an
    // empty list.
    QStringList Column(const QString &ASet, const QString &AField) const
    {
        QStringList values;
        for (int i = 0; i < Set(ASet).GetObjectCount(); ++i)
            if (!Set(ASet).GetBizObject(i)->IsEmpty(true))
                values << Text(ASet, i, AField);
        return values;
    }
    QString Master(const QString &AField) const { return Text(QStringLiteral("销售订单"), 0, AField); }
    // Belongs to the controller of the current FView; the reference is not to be kept across
    // another Open.
    TOrviUserTemplate &FormTemplate() const { return *FView->FormController().Template(); }
    // A root mapping of the open form's template read from its save or load form.
    std::unique_ptr<TOrviImportMapConfigItem> Mapping(const char *AJson, bool IsSaveForm) const
    {
        // The two JSON shapes run in opposite directions: the save form is keyed by the template's
        // names with the file's names as values, the load form by the file's names with the
        // template's names as values.
        auto mapping = std::make_unique<TOrviImportMapConfigItem>();
        mapping->SetClassDefine(FormTemplate().GetBizClassPropDefine());
        const plat::JsonPtr json = plat::TJsonNode::ParseUtf8(AJson);
        if (IsSaveForm)
            TOrviImportMapJson::ReadSaveForm(*mapping, FormTemplate(), json);
        else
            TOrviImportMapJson::ReadLoadForm(*mapping, FormTemplate(), json);
        return mapping;
    }

    // gtest builds a new fixture object for each test, so files of one test are not met by the
    // next; the check of the folder's whole content in the last test relies on that.
    const QString Folder = quilltest::MakeEmptyTempDir(QStringLiteral("user-form-files"));

private:
    void AnswerConflict(TConflictSolveView &AView)
    {
        // Logged before the box is touched, so the third part tells how the dialog itself preset
        // it.
        Asked << QStringList{AView.GetCaption(), AView.lbl1->text(),
                             AView.chkSameSolveLater->isChecked() ? QStringLiteral("ticked") : QString()}
                     .join(u'|');
        // With no answer left the question is cancelled, which makes the load throw. A question
        // too many therefore fails the test instead of being skipped.
        const TConflictAnswer answer = Answers.empty() ? TConflictAnswer{false, true} : Answers.front();
        if (!Answers.empty())
            Answers.pop_front();
        // Set before the click, because click() runs the button's handlers at once and they must
        // find the box in its final state.
        AView.chkSameSolveLater->setChecked(answer.SameLater);
        (answer.Skip ? AView.btnOk : AView.btnCancel)->click();
    }

    // Declared last and so destroyed first: its hook captures this and writes to Asked and
    // Answers, which have to outlive it.
    netviewstest::TModalSpy FSpy;
};

// The Asked entry for a member the template lacks. The closing "ticked" means that the box is
// expected to be preset each time. Both texts go into one arg call, so a "%2" inside a name would
// not be replaced in turn.
QString UnknownQuestion(const QString &ATable, const QString &AName)
{
    return QStringLiteral("属性[%1]不存在|表单表[%2]中不存在属性[%1]\r\n\r\n选择[跳过]继续, 否则中止打开表单文件|ticked")
        .arg(AName, ATable);
}

} // namespace UserFormFilesTest

using namespace UserFormFilesTest;

TEST_F(TUserFormFiles, a_form_file_is_indented_utf8_with_a_byte_order_mark_and_typed_values)
{
    Open();
    // The order computes 金额 as 数量 × 单价 and 金额合计 as their sum:
    // 1000 + 4 × 50.125 + 1 × nothing.
    Cell(QStringLiteral("订单明细"), 1, QStringLiteral("单价")).SetAsString(QStringLiteral("50.125"));
    // Empties the price of the third record, which the file has to show as a null member and not
    // as 0 or a missing one.
    Cell(QStringLiteral("订单明细"), 2, QStringLiteral("单价")).SetAsString(QString());
    const QString file = Folder + QStringLiteral("订单.OrviForm");

    FView->SaveToFile(file, nullptr);

    const QByteArray bytes = quilltest::ReadFileBytes(file);
    EXPECT_TRUE(bytes.startsWith(ByteOrderMark));
    EXPECT_GT(bytes.count("\r\n"), 10);
    // Equal counts mean that no line feed stands without its carriage return.
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.contains(QStringLiteral("\"className\": \"销售订单\"").toUtf8()));
    EXPECT_FALSE(bytes.contains("\\u"));
    const plat::JsonPtr data = ReadSaved(file);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Get("金额合计")->Kind(), plat::TJsonKind::Double);
    // 4 × 50.125 = 200.5 and 1000 + 200.5 = 1200.5. These values are exact in binary, so comparing
    // doubles with EXPECT_EQ is sound here.
    EXPECT_EQ(data->Get("金额合计")->AsDouble(), 1200.5);
    EXPECT_EQ(data->GetString("下单日期"), "2024-05-01");
    const plat::JsonPtr details = data->Get("订单明细");
    ASSERT_EQ(details->Count(), 3);
    // Comparing the JSON text also fixes the notation: 2, neither 2.0 nor "2".
    EXPECT_EQ(details->At(0)->Get("数量")->AsJson(), "2");
    EXPECT_EQ(details->At(1)->Get("数量")->AsJson(), "4");
    EXPECT_EQ(details->At(2)->Get("数量")->AsJson(), "1");
    EXPECT_TRUE(details->At(2)->Get("单价")->IsNull());
    EXPECT_EQ(details->At(0)->GetString("商品"), "笔记本");
}

TEST_F(TUserFormFiles, a_form_file_loaded_into_a_new_form_gives_its_texts_and_new_detail_records)
{
    Open();
    const QString file = Folder + QStringLiteral("订单.OrviForm");
    FView->SaveToFile(file, nullptr);
    Open(QStringLiteral("/app/销售订单/new"));
    // The new form must start without details, or the three products found later could be its own.
    ASSERT_TRUE(Column(QStringLiteral("订单明细"), QStringLiteral("商品")).isEmpty());
    const QString again = Folder + QStringLiteral("again.OrviForm");

    FView->LoadFromFile(file, nullptr);
    FView->SaveToFile(again, nullptr);

    // Saving what was loaded has to give the same bytes, which covers every member of the file and
    // not just those compared below.
    EXPECT_EQ(quilltest::ReadFileBytes(again), quilltest::ReadFileBytes(file));
    EXPECT_EQ(Master("客户"), "华为");
    EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("商品")), (QStringList{"笔记本", "鼠标", "键盘"}));
    EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("数量")), (QStringList{"2", "4", "1"}));
    // The records are added to the new form as new ones, although the file came from a stored
    // order.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(Set(QStringLiteral("订单明细")).GetBizObject(i)->IsNew()) << i;
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'\n').toStdString();
}

TEST_F(TUserFormFiles, a_mapping_renames_the_members_on_the_way_out_and_back)
{
    Open();
    Cell(QStringLiteral("订单明细"), 2, QStringLiteral("单价")).SetAsString(QString());
    const QString file = Folder + QStringLiteral("mapped.OrviForm");
    // Renames the class, one master field, the detail table and one detail field. 联系人 and 商品 are
    // left out on purpose: unmapped members keep their own names.
    const auto saveMapping =
        Mapping(R"({"className":"SO","客户":"customer","订单明细":{"className":"lines","数量":"qty"}})", true);

    FView->SaveToFile(file, saveMapping.get());
    Open(QStringLiteral("/app/销售订单/new"));
    // Of the new form's template: the first one's went with its form.
    const auto loadMapping = Mapping(
        R"({"className":"销售订单","customer":"客户","lines":{"className":"订单明细","qty":"数量"}})", false);
    FView->LoadFromFile(file, loadMapping.get());

    const plat::JsonPtr data = ReadSaved(file);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetString("className"), "SO");
    EXPECT_EQ(data->GetString("customer"), "华为");
    EXPECT_FALSE(data->Get("客户"));
    EXPECT_EQ(data->GetString("联系人"), "张三");
    const plat::JsonPtr lines = data->Get("lines");
    ASSERT_TRUE(lines && lines->Count() == 3) << data->AsJson().toStdString();
    EXPECT_EQ(lines->At(1)->Get("qty")->AsJson(), "4");
    EXPECT_EQ(lines->At(1)->GetString("商品"), "鼠标");
    // Get gives no node at all: a save through a mapping leaves the empty price out, where a save
    // without one writes null.
    EXPECT_FALSE(lines->At(2)->Get("单价"));
    EXPECT_FALSE(data->Get("订单明细"));
    EXPECT_EQ(Master("客户"), "华为");
    EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("数量")), (QStringList{"2", "4", "1"}));
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'\n').toStdString();
}

TEST_F(TUserFormFiles, an_unknown_member_is_asked_about_once_per_table_while_the_box_stays_ticked)
{
    Open();
    const QString file = Write(QStringLiteral(R"({"className":"销售订单","客户":"甲",)"
                                              R"("订单明细":[{"商品":"a","备注X":1},{"商品":"b","备注X":2}]})")
                                   .toUtf8());
    // One answer for two records with 备注X. If the second record asked again, the question would be
    // cancelled and the load would throw.
    Answers = {{true, true}};

    FView->LoadFromFile(file, nullptr);

    EXPECT_EQ(Asked, QStringList{UnknownQuestion("订单明细", "备注X")});
    EXPECT_EQ(Master("客户"), "甲");
    EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("商品")), (QStringList{"a", "b"}));
}

TEST_F(TUserFormFiles, an_unticked_box_asks_again_and_the_attachment_list_is_asked_about_like_any_member)
{
    Open();
    const QString file = Write(QStringLiteral(R"({"附件":[],"订单明细":[{"备注X":1},{"备注X":2}]})").toUtf8());
    // The first tick counts for the master table only, so 备注X is still asked about. Its first
    // answer leaves the box unticked, so the second detail record asks again, with the box preset
    // to ticked once more.
    Answers = {{true, true}, {true, false}, {true, true}};

    FView->LoadFromFile(file, nullptr);

    EXPECT_EQ(Asked, (QStringList{UnknownQuestion("销售订单", "附件"), UnknownQuestion("订单明细", "备注X"),
                                  UnknownQuestion("订单明细", "备注X")}));
}

TEST_F(TUserFormFiles, cancelling_the_question_abandons_the_load_silently_and_keeps_the_form)
{
    Open();
    // 客户 and the first detail record are valid and stand before the unknown member, so a load that
    // wrote to the form while reading would already have changed it when the question is
    // cancelled.
    const QString file =
        Write(QStringLiteral(R"({"客户":"甲","订单明细":[{"商品":"a"},{"商品":"b","备注X":2}]})").toUtf8());
    Answers = {{false, true}};

    EXPECT_TRUE(quilltest::Raised<EOrviIgnoreException>([&] { FView->LoadFromFile(file, nullptr); }));

    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Master("客户"), "华为");
    EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("商品")), (QStringList{"笔记本", "鼠标", "键盘"}));
}

TEST_F(TUserFormFiles, files_that_hold_no_form_are_refused_and_the_form_stays)
{
    Open();
    struct TCase
    {
        const char *Name;
        QByteArray Text;
        QString Error;
    };
    const QString formatError = QStringLiteral("文件%1不是正确的表单格式，请检查!");
    // The first five cases break the file's structure and give the general message with the path;
    // the last two have a sound structure but a value no field can take, and their message names
    // the field.
    const std::vector<TCase> cases = {
        {"array", "[]", formatError},
        {"no json", "{\"客户\":", formatError},
        {"empty", "", formatError},
        {"details no array", R"({"订单明细":{"商品":"a"}})", formatError},
        {"record no object", R"({"订单明细":[1]})", formatError},
        {"object value", R"({"订单明细":[{"数量":{"a":1}}]})", "转换数量的Json类型到数据项类型时出错: 不支持对象"},
        {"array value", R"({"客户":[1]})", "转换客户的Json类型到数据项类型时出错: 不支持数组"},
    };
    for (const TCase &item : cases) {
        SCOPED_TRACE(item.Name);
        const QString file = Write(item.Text);

        const QString error = quilltest::RaisedMessage<Exception>([&] { FView->LoadFromFile(file, nullptr); });

        // Only the general message has a place for the path; arg on a text without one would log a
        // warning.
        EXPECT_EQ(error, item.Error.contains(u'%') ? item.Error.arg(file) : item.Error);
        // The form is opened once for all cases, so damage done by one case would show in the
        // later ones too.
        EXPECT_EQ(Master("客户"), "华为");
        EXPECT_EQ(Column(QStringLiteral("订单明细"), QStringLiteral("商品")).size(), 3);
    }
    EXPECT_TRUE(Asked.isEmpty()) << Asked.join(u'\n').toStdString();
}

TEST_F(TUserFormFiles, a_file_over_64_mib_is_refused_unread)
{
    Open();
    QFile file(Folder + QStringLiteral("large.OrviForm"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"客户\":\"甲\"}");
    // 64 × 1048576 + 1 = 67108865 bytes, one more than the limit. Resizing reaches that size
    // without building the text in memory.
    ASSERT_TRUE(file.resize((qint64(64) << 20) + 1));
    file.close();

    const QString error = quilltest::RaisedMessage<Exception>([&] { FView->LoadFromFile(file.fileName(), nullptr); });

    EXPECT_EQ(error, QStringLiteral("文件%1不是正确的表单格式，请检查!").arg(file.fileName()));
    EXPECT_EQ(Master("客户"), "华为");
}

TEST_F(TUserFormFiles, a_folder_that_cannot_be_made_is_named_and_nothing_is_written)
{
    Open();
    // A plain file where the path needs a folder, so "sub" cannot be created below it.
    const QString blocker = Write("not a folder", QStringLiteral("blocker"));
    const QString file = blocker + QStringLiteral("/sub/订单.OrviForm");

    const QString error = quilltest::RaisedMessage<Exception>([&] { FView->SaveToFile(file, nullptr); });

    EXPECT_EQ(error, QStringLiteral("创建目录[%1]时出错").arg(blocker + QStringLiteral("/sub")));
    EXPECT_EQ(quilltest::ReadFileBytes(blocker), "not a folder");
}

TEST_F(TUserFormFiles, a_write_failing_half_way_leaves_the_old_file_as_it_was)
{
    Open();
    const QByteArray old = "{\"客户\":\"旧\"}";
    const QString file = Write(old, QStringLiteral("订单.OrviForm"));
    QString error;
    {
        // The limit is held to this block, so that it has ended before the checks run. 200 bytes
        // are too few for the order, so the write starts and then fails.
        const quilltest::TFileSizeLimit limit(200);
        error = quilltest::RaisedMessage<Exception>([&] { FView->SaveToFile(file, nullptr); });
    }

    EXPECT_TRUE(error.startsWith(QStringLiteral("保存文件%1出错:").arg(file))) << error.toStdString();
    EXPECT_EQ(quilltest::ReadFileBytes(file), old);
    // Hidden files are listed as well, so a temporary file left behind by the failed save would be
    // noticed.
    EXPECT_EQ(QDir(Folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("订单.OrviForm")});
}
