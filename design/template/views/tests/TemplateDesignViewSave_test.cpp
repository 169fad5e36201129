/*
 * Saves templates through the design view and checks both ends: what the view shows and keeps, and
 * what the local server was sent. A test opens a view, changes the template or pads its style
 * file, queues answers for the questions it expects, calls Save and then reads the recorded posts.
 * PostedTemplate and PostedFilePart take a post apart, and StoredLayout fetches the style file
 * back from the server. The sales order has no primary key, so a test that wants its save to go
 * through either marks one or queues a yes to the question about it.
 */
#include "TemplateDesignTestBed.h"

#include "GxCell.h"
#include "GxCommandManager.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviNetResponse.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <functional>

using namespace templatedesigntest;

namespace {

constexpr qint64 StyleLimit = 10 * 1024 * 1024;

// The table's caption differs from the template's name on purpose: the first save is expected to
// rename the master table after the template. The opening brace must stay the first character, as
// one test inserts a member right behind it.
const char *const NewTemplateExtra = R"({"allowedLayoutDesignerList":["page"],"templateCode":"XD",
    "initValueList":{"catalogCaption":"销售","catalogId":"12"},
    "tableMapList":[{"name":"tableDefine0","tableCaption":"主表","fillDirection":0,"fieldMapList":[
        {"caption":"编号","name":"f1","type":0,"col":1,"row":1,"isPrimaryKey":true},
        {"caption":"照片","name":"f2","type":10,"col":2,"row":1}]}]})";

class TTemplateDesignViewSaveTest : public TTemplateDesignTestBed
{
protected:
    // The style file's size with that many characters of text in the
    // sheet, in cells of a column below the order (a cell holds 30,000 at most).
    static qint64 StyleSize(TTemplateDesignView &AView, qint64 AChars)
    {
        constexpr int CellChars = 30000;
        TGxCustomDataGrid &grid = MainGrid(AView);
        // Rounds up to whole cells: 60,001 characters give (60,001 + 29,999) / 30,000 = 3 cells,
        // the last with a single character.
        const int cells = int((AChars + CellChars - 1) / CellChars);
        // Rows are added but never taken away, so a later call with fewer characters still finds
        // the rows of an earlier one and has to empty them.
        grid.SetRowCount(std::max(grid.RowCount(), 14 + cells + 1));
        // Distinct texts: the file keeps a repeated text once.
        for (int i = 0; i < grid.RowCount() - 14; ++i) {
            // The characters left for this row, kept within 0 and a full cell: 45,000 give 30,000,
            // then 15,000, then 0, which clears the cell.
            const int length = int(std::clamp<qint64>(AChars - qint64(i) * CellChars, 0, CellChars));
            grid.GetCells(7, 14 + i).SetAsString((QString::number(i) + QString(CellChars, u'x')).left(length));
        }
        QBuffer stream;
        stream.open(QIODevice::WriteOnly);
        AView.StyleLayout().SaveToStream(stream);
        return stream.size();
    }
    // Text in the sheet that makes the style file exactly ASize bytes. A
    // cell's text takes two bytes a character, so the file's size keeps the
    // parity of the file without it (odd).
    static bool PadStyleTo(TTemplateDesignView &AView, qint64 ASize)
    {
        qint64 chars = 0;
        for (int step = 0; step < 12; ++step) {
            // StyleSize has already put the text into the sheet when it returns, so on success the
            // sheet is left at the size asked for.
            const qint64 missing = ASize - StyleSize(AView, chars);
            if (missing == 0)
                return true;
            // Half the missing bytes, at two bytes a character: 1,000 missing add 500 characters,
            // and a negative value takes some away. New rows and cells take bytes of their own, so
            // the first guess overshoots and is corrected in further steps. A difference of one
            // byte gives 0 and can't be closed, so an even size ends in false.
            chars += missing / 2;
        }
        return false;
    }
    // The server's copy of the style file of that design page's template.
    plat::JsonPtr StoredLayout(const QString &AName) const
    {
        plat::THttpRequestData request;
        request.URL = FServer.Url(QStringLiteral("/design/stylefile/") + QString::fromLatin1(QUrl::toPercentEncoding(AName)));
        QBuffer stream;
        // The data is set before the buffer is opened, since QBuffer ignores setData while it is
        // open.
        stream.setData(plat::THttpTransfer::Perform(request, {}).Answer.Body);
        stream.open(QIODevice::ReadOnly);
        TOrviFormStyleFile file;
        file.LoadFromStream(stream);
        return plat::TJsonNode::Parse(file.CustomData());
    }
};

// The template travels as JSON text in the part named "formJson". Without such a part the result
// is null, so callers assert it before they read from it.
plat::JsonPtr PostedTemplate(const plat::JsonPtr &ARequest)
{
    for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
        if (part->GetString(QStringLiteral("name")) == u"formJson")
            return plat::TJsonNode::Parse(part->GetString(QStringLiteral("text")));
    return {};
}

// The file name and the content type joined by a bar, or an empty string when no file was posted.
QString PostedFilePart(const plat::JsonPtr &ARequest)
{
    for (const plat::JsonPtr &part : ARequest->Get(QStringLiteral("parts"))->Elements())
        if (part->GetString(QStringLiteral("name")) == u"file")
            return part->GetString(QStringLiteral("filename")) + u'|' + part->GetString(QStringLiteral("type"));
    return QString();
}

} // namespace

TEST_F(TTemplateDesignViewSaveTest, a_new_templates_list_thumbnails_come_from_its_answer)
{
    // The thumbnails are fields of the master table, the one named after the template.
    QString extra = QString::fromUtf8(NewTemplateExtra).replace(u"主表"_qs, u"新订单"_qs);
    // Position 1 is just behind the opening brace, and the inserted text ends in a comma, so the
    // result stays valid JSON.
    extra.insert(1, QStringLiteral(R"("formListConfig":{"thumbnailConfig":["照片","无"]},)"));

    const auto view = OpenDesigner(NewTemplatePath(QStringLiteral("新订单"), extra));

    ASSERT_EQ(OpenErrorText(), u"(opened)");
    const TOrviThumbnailConfig &thumbnails = view->TemplateForm()->FormListConfig().ThumbnailConfig();
    // No field is captioned "无", so one of the two configured names is left.
    ASSERT_EQ(thumbnails.Count(), 1);
    // The entry must be the template's own field object, not a second one with the same caption.
    EXPECT_EQ(thumbnails.Items(0), &Field(*view, u"新订单"_qs, u"照片"_qs));
}

TEST_F(TTemplateDesignViewSaveTest, a_new_templates_first_save_posts_it_once_with_its_page_style_file)
{
    const auto view = OpenDesigner(NewTemplatePath(QStringLiteral("新订单"), QString::fromUtf8(NewTemplateExtra)));
    ASSERT_EQ(OpenErrorText(), u"(opened)");
    view->SetIsChanged(true);
    TOrviThumbnailConfig &thumbnails = view->TemplateForm()->FormListConfig().ThumbnailConfig();
    // Both fields are added, but the posted configuration below lists "照片" alone.
    for (const char *caption : {"照片", "编号"})
        thumbnails.Add(&Field(*view, u"主表"_qs, QString::fromUtf8(caption)));

    ASSERT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();

    const QList<plat::JsonPtr> posts = Posts();
    ASSERT_EQ(posts.size(), 1);
    const plat::JsonPtr posted = PostedTemplate(posts[0]);
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->GetString(QStringLiteral("styleFileType")), u"vorn");
    EXPECT_EQ(posted->GetString(QStringLiteral("formListViewClassId")), u"formListGridView");
    EXPECT_EQ(posted->GetString(QStringLiteral("formViewClassId")), u"rangeFormView");
    EXPECT_EQ(posted->Get(QStringLiteral("tableMapList"))->At(0)->GetString(QStringLiteral("tableCaption")), u"新订单");
    EXPECT_EQ(posted->Get(QStringLiteral("formListConfig"))->Get(QStringLiteral("thumbnailConfig"))->AsJson(),
              u"[\"照片\"]");
    EXPECT_EQ(PostedFilePart(posts[0]), u"新订单.vorn|application/x-orvi-style-vorn");
    const plat::JsonPtr layout = StoredLayout(QStringLiteral("新订单"));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->GetString(QStringLiteral("fileType")), u"qgs");
    EXPECT_EQ(layout->Get(QStringLiteral("content"))->GetString(QStringLiteral("layoutType")), u"page");
    EXPECT_EQ(view->GetCaption(), u"模板定义:新订单");
    // A finished save leaves nothing to undo and no change pending.
    EXPECT_FALSE(view->CommandHistory().CanUndo());
    EXPECT_FALSE(view->GetIsChanged());
}

// Style files are of odd sizes here: the limit of 10 MiB lies between the
// largest that posts and the smallest that is refused.
TEST_F(TTemplateDesignViewSaveTest, a_style_file_up_to_ten_mebibytes_posts_and_a_larger_one_is_refused)
{
    for (const qint64 size : {StyleLimit - 1, StyleLimit + 1}) {
        SCOPED_TRACE(size);
        const auto view = OpenSalesOrder();
        ASSERT_EQ(OpenErrorText(), u"(opened)");
        // With a key marked, the question about a missing one does not come up; no answer is
        // queued for it here.
        Field(*view, u"销售订单"_qs, u"订单编号"_qs).IsPrimaryKey = true;
        ASSERT_TRUE(PadStyleTo(*view, size));
        view->SetIsChanged(true);
        FShown.clear();

        const bool saved = view->Save();

        // With a limit of 10,485,760 bytes, 10,485,759 fits and 10,485,761 does not. The refused
        // save must also leave the change mark set.
        const bool fits = size <= StyleLimit;
        EXPECT_EQ(saved, fits);
        EXPECT_EQ(Posts().size(), fits ? 1 : 0);
        EXPECT_EQ(WasShown(QStringLiteral("当前样式文件已经超过10M, 会导致数据库备份不了!")), !fits);
        EXPECT_EQ(view->GetIsChanged(), !fits);
        FServer.Reset();
    }
}

TEST_F(TTemplateDesignViewSaveTest, a_failing_check_shows_its_message_and_posts_nothing)
{
    using TMutation = std::function<void(TTemplateDesignView &)>;
    // Marks a primary key before the mutation, so that the mutation's own message is what stops
    // the save. The mutation is captured by value because the returned function outlives the
    // parameter.
    const auto withKey = [](const TMutation &AMutation) {
        return [AMutation](TTemplateDesignView &AView) {
            Field(AView, u"销售订单"_qs, u"订单编号"_qs).IsPrimaryKey = true;
            AMutation(AView);
        };
    };
    const auto tree = [](TTemplateDesignView &AView, const QString &ATable, const QString &AKey, const QString &AParent) {
        TOrviTableMap &table = Table(AView, ATable);
        table.TreeKeyField = table.FindFieldMapByCaption(AKey);
        table.TreeParentKeyField = table.FindFieldMapByCaption(AParent);
    };
    const struct
    {
        const char *Name;
        TMutation Mutate;
        const char *Message;
    } cases[] = {
        {"captions equal but for case", withKey([](TTemplateDesignView &AView) {
             // As a template read from the server may have them; the designer's
             // own edits refuse such captions.
             Field(AView, u"销售订单"_qs, u"客户"_qs).BareSetCaption(QStringLiteral("Amount"));
             Field(AView, u"销售订单"_qs, u"联系人"_qs).BareSetCaption(QStringLiteral("amount"));
         }),
         "警告|数据项【Amount】与【amount】的名称重复，请检查!"},
        {"a tree keyed by its parent key", withKey([tree](TTemplateDesignView &AView) {
             // Two things are wrong in this case: this table's tree has one field for both keys,
             // and the second table's tree is the horizontal one that the next case tests alone.
             // The message expected is the one about the keys.
             tree(AView, u"订单明细"_qs, u"商品"_qs, u"商品"_qs);
             tree(AView, u"收款计划"_qs, u"期数"_qs, u"收款金额"_qs);
         }),
         "警告|明细表[订单明细]设置了树形结构,子节点与父节点数据项不能相同，请检查!"},
        {"a horizontal tree", withKey([tree](TTemplateDesignView &AView) {
             tree(AView, u"收款计划"_qs, u"期数"_qs, u"收款金额"_qs);
         }),
         "警告|请检查明细表的树型设置[收款计划], 明细表树形结构只支持垂直方向明细表"},
        {"a cross table without titles",
         [](TTemplateDesignView &AView) {
             // No key is marked here, yet the message about the titles is expected first, so this
             // check comes ahead of the question about the key.
             AView.TemplateForm()->AddNewTableMap(QStringLiteral("销售矩阵"))->FillDirection = lfdCross;
         },
         "提示|交叉表销售矩阵必须有列标题行标题，请检查!"},
        {"no primary key", [](TTemplateDesignView &) {}, "询问|主表缺少主键数据项,是否还要继续保存!"},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        const auto view = OpenSalesOrder();
        testCase.Mutate(*view);
        // Drops what opening the view may have recorded, so the first entry is the first message
        // of the save.
        FShown.clear();

        EXPECT_FALSE(view->Save());

        ASSERT_FALSE(FShown.isEmpty());
        EXPECT_EQ(FShown.first(), QString::fromUtf8(testCase.Message));
        EXPECT_TRUE(Posts().isEmpty());
    }
}

TEST_F(TTemplateDesignViewSaveTest, the_primary_key_question_comes_only_for_a_persistent_form_with_master_fields)
{
    const struct
    {
        const char *Name;
        std::function<void(TTemplateDesignView &)> Mutate;
        bool Asked;
    } cases[] = {
        {"persistent", [](TTemplateDesignView &) {}, true},
        {"not persistent", [](TTemplateDesignView &AView) { AView.TemplateForm()->IsNonpersistent = true; }, false},
        {"report", [](TTemplateDesignView &AView) { AView.TemplateForm()->SetTemplateType(QStringLiteral("report")); },
         false},
        {"master without fields",
         [](TTemplateDesignView &AView) {
             TOrviTableMap &master = Table(AView, u"销售订单"_qs);
             // Deletes from the front until the table is empty, so no index has to follow the
             // shrinking list.
             while (!master.IsEmpty())
                 master.Delete(0);
         },
         false},
    };
    for (const auto &testCase : cases) {
        SCOPED_TRACE(testCase.Name);
        const auto view = OpenSalesOrder();
        testCase.Mutate(*view);
        FShown.clear();
        // Set anew for every case: where the question comes, the yes lets the save go on; where it
        // doesn't, the save must succeed without it.
        FAnswers = {mrYes};

        EXPECT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();

        EXPECT_EQ(WasShown(QStringLiteral("主表缺少主键数据项")), testCase.Asked);
        EXPECT_EQ(Posts().size(), 1);
        FServer.Reset();
    }
}

TEST_F(TTemplateDesignViewSaveTest, a_saved_template_keeps_the_cells_formats_and_is_captioned_as_defined)
{
    const auto view = OpenSalesOrder();
    FAnswers = {mrYes};
    view->TemplateCommandHelper().InsertRow(&MainGrid(*view), false);
    // Makes sure there is a step to undo, as otherwise the check after the save that there is none
    // would prove nothing.
    ASSERT_TRUE(view->CommandHistory().CanUndo());

    ASSERT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();

    const plat::JsonPtr posted = PostedTemplate(Posts().first());
    ASSERT_TRUE(posted);
    const plat::JsonPtr master = posted->Get(QStringLiteral("tableMapList"))->At(0)->Get(QStringLiteral("fieldMapList"));
    EXPECT_EQ(master->At(3)->GetString(QStringLiteral("formatString")), u"yyyy-mm-dd");
    EXPECT_EQ(master->At(4)->GetString(QStringLiteral("formatString")), u"#,##0.00");
    EXPECT_EQ(view->GetCaption(), u"模板定义:销售订单");
    EXPECT_FALSE(view->CommandHistory().CanUndo());
    // The page is fetched again, so the version is the one the server gives after the save.
    EXPECT_TRUE(FServer.Get(SalesOrderPath)->GetInteger(QStringLiteral("orviVersion")) > 3);
}


// A state field placed on a cell is saved at that cell: saved at −1 with
// its grid, the form could no longer bind it.
TEST_F(TTemplateDesignViewSaveTest, a_state_field_placed_on_a_cell_is_saved_at_that_cell)
{
    const auto view = OpenSalesOrder();
    TOrviTableMap &master = *view->TemplateForm()->GetMasterTableMap();
    // Add gives the index of the new state field and Items the field itself, which is then changed
    // in place.
    TOrviFieldMap &state = *master.Items(master.Add(master.CreateStateField()));
    state.SetCaption(QStringLiteral("审核状态"));
    // Column 6 and row 12 lie inside the grid of 8 × 14, counted from 0.
    state.Col = 6;
    state.Row = 12;
    state.SetGridName(QStringLiteral("main"));
    view->SetIsChanged(true);
    FAnswers = {mrYes};

    ASSERT_TRUE(view->Save()) << FShown.join(u'\n').toStdString();

    const plat::JsonPtr posted = PostedTemplate(Posts().first());
    ASSERT_TRUE(posted);
    plat::JsonPtr saved;
    // Finds the field by its caption, so the test does not depend on its place in the list; saved
    // stays null when it was not posted.
    for (const plat::JsonPtr &field : posted->Get(QStringLiteral("tableMapList"))->At(0)->Get(
             QStringLiteral("fieldMapList"))->Elements())
        if (field->GetString(QStringLiteral("caption")) == u"审核状态")
            saved = field;
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->GetString(QStringLiteral("gridName")), u"main");
    EXPECT_EQ(saved->GetInteger(QStringLiteral("col")), 6);
    EXPECT_EQ(saved->GetInteger(QStringLiteral("row")), 12);
}
