#include "OrviDataSrcDefine.h"

#include "../../../model/bizdata/tests/OrviModelTest.h"
#include "OrviException.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

using modeltest::Json;
using modeltest::MessageOf;

TEST(TOrviConstantDataSrcDefine, dialog_keys_are_written_only_with_the_dialog)
{
    struct TCase
    {
        bool ShowDlg;
        bool MultiSelect;
        const char *Filter;
        bool Compose;
        const char *Json;
    };
    const TCase cases[] = {
        {true, true, "", false,
         R"({"type":"clipboard","isMultiSelect":true,"isShowDialog":true,"isComposeMultiRecAsOne":false})"},
        {false, true, "", false, R"({"type":"clipboard","isComposeMultiRecAsOne":false})"},
        {false, false, "a>1", true, R"({"type":"clipboard","filter":"a>1","isComposeMultiRecAsOne":true})"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Json);
        TOrviClipboardData source;
        source.IsShowDlg = c.ShowDlg;
        source.IsMultiSelect = c.MultiSelect;
        source.SetFilter(QString::fromUtf8(c.Filter));
        source.SetIsComposeMultiRecAsOne(c.Compose);

        const plat::JsonPtr json = source.SaveToJson();
        TOrviClipboardData read;
        read.ReadFromJson(json);

        EXPECT_EQ(json->AsJson(), QString::fromUtf8(c.Json));
        EXPECT_EQ(read.IsMultiSelect, c.ShowDlg && c.MultiSelect);
        EXPECT_EQ(read.Filter(), QString::fromUtf8(c.Filter));
    }
}

TEST(TOrviSelfData, tables_and_sameness)
{
    TOrviSelfData self;
    self.ReadFromJson(Json(R"({"type":"selfForm","className":"Detail","path":"本表单.明细","isIncludeHideRow":true})"));
    TOrviSelfData other;
    other.ObjClassName = QStringLiteral("DETAIL");
    TOrviSelfData empty;

    EXPECT_TRUE(self.IsSame(&other));
    EXPECT_FALSE(empty.IsSame(&self));
    EXPECT_FALSE(self.IsSame(nullptr));
    EXPECT_EQ(self.Clone()->SaveToJson()->AsJson(),
              QStringLiteral(R"({"type":"selfForm","isComposeMultiRecAsOne":false,"className":"Detail",)"
                             R"("path":"本表单.明细","isIncludeHideRow":true})"));
    TOrviClipboardData clipboard;
    clipboard.SetFilter(QStringLiteral("x"));
    self.Assign(&clipboard);
    EXPECT_EQ(self.Filter(), QString());
}

TEST(TOrviMessageDlgDataSrcDefine, words_buttons_and_copies)
{
    TOrviMessageDlgDataSrcDefine dialog;

    dialog.ReadFromJson(Json(R"({"type":"messageDlg","filter":"f","isComposeMultiRecAsOne":true,"msg":"m",)"
                             R"("viewCaption":"c","defBtn":"Cancel","promptType":"Warning",)"
                             R"("btnList":["x",{"type":"no","value":"2"}]})"));

    EXPECT_EQ(dialog.DefBtn, mbCancel);
    EXPECT_EQ(dialog.PromptType, lptInformation);
    ASSERT_EQ(dialog.BtnList().Count(), 1);
    EXPECT_EQ(dialog.BtnList().First()->Btn, mbNo);
    EXPECT_EQ(dialog.BtnList().First()->Value, QStringLiteral("2"));
    EXPECT_EQ(dialog.BtnList().GetDlgBtns(), TOrviMsgDlgBtns(1u << mbNo));

    TOrviMessageDlgDataSrcDefine copy;
    copy.Assign(&dialog);
    EXPECT_EQ(copy.SaveToJson()->AsJson(),
              QStringLiteral(R"({"type":"messageDlg","msg":"m","viewCaption":"c","promptType":"info",)"
                             R"("btnList":[{"type":"no","value":"2"}],"defBtn":"cancel"})"));
    EXPECT_NE(copy.BtnList().First(), dialog.BtnList().First());

    dialog.ReadFromJson(Json(R"({"defBtn":"x","promptType":"error"})"));
    EXPECT_EQ(dialog.DefBtn, mbYes);
    EXPECT_EQ(dialog.PromptType, lptError);
    EXPECT_EQ(dialog.BtnList().Count(), 0);
    dialog.BtnList().AddItem(TOrviMsgDlgBtn(12), QString());
    EXPECT_TRUE(MessageOf([&] { dialog.SaveToJson(); }).startsWith(QStringLiteral("在保存按钮时未处理")));
    EXPECT_THROW(dialog.SaveToJson(), EOrviNotHandleEnumException<TOrviMsgDlgBtn>);
}

TEST(TOrviExcelDataSrcDefine, start_row_column_map_and_copies)
{
    TOrviExcelDataSrcDefine excel;
    excel.ReadFromJson(Json(R"({"type":"excel"})"));
    EXPECT_EQ(excel.StartRow, 2);
    EXPECT_TRUE(excel.IsEmpty());
    EXPECT_EQ(excel.SaveToJson()->AsJson(), QStringLiteral(R"({"type":"excel","startRow":2,"colMap":[]})"));

    excel.ReadFromJson(Json(R"({"startRow":"5","colMap":[{"col":"A","fieldCaption":"名称"}],"fileName":"f.xls"})"));
    EXPECT_EQ(excel.StartRow, 5);
    ASSERT_EQ(excel.ColMap().Count(), 1);
    EXPECT_EQ(excel.ColMap().First()->FieldType, lftInteger);
    EXPECT_EQ(excel.Clone()->SaveToJson()->AsJson(),
              QStringLiteral(R"({"type":"excel","startRow":5,"colMap":[{"col":"A","fieldType":1,"fieldCaption":"名称"}],)"
                             R"("fileName":"f.xls"})"));

    excel.ReadFromJson(Json(R"({"colMap":{}})"));
    EXPECT_EQ(excel.ColMap().Count(), 0);

    TOrviClipboardData clipboard;
    clipboard.SetFilter(QStringLiteral("a"));
    clipboard.SetIsComposeMultiRecAsOne(true);
    excel.StartRow = 9;
    excel.Assign(&clipboard);
    EXPECT_EQ(excel.Filter(), QStringLiteral("a"));
    EXPECT_TRUE(excel.IsComposeMultiRecAsOne());
    EXPECT_EQ(excel.StartRow, 9);
}
