#include "OrviUserFormGridCell.h"

#include "DetailBandFixture.h"
#include "GxAttachmentCell.h"
#include "GxBarcodeCell.h"
#include "GxQRCodeCell.h"
#include "MasterSetFixture.h"
#include "OrviAttachmentInfo.h"
#include "OrviBizField.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviExCellTypeInfo.h"
#include "OrviExTypeCellCtrlManager.h"
#include "OrviInputConfig.h"
#include "OrviRichViewEdit.h"

#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

#include <typeinfo>

// Named after the file: its helpers must not meet those of other tests in one unity source.
namespace OrviUserFormCtrlCells_test {

// The sales order's master with 客户 (main, 2, 2) and 联系人 (main, 4, 2)
// given the kinds a test needs before the set is built.
class TOrviUserFormCtrlCellTest : public modelformstest::TMasterSetFixture<::testing::Test>
{
protected:
    void TearDown() override
    {
        OrviUserFormCellHooks() = {};
        TMasterSetFixture::TearDown();
    }

    TOrviGridCell &GridCell(const char16_t *ACaption) const { return dynamic_cast<TOrviGridCell &>(*Cell(ACaption)); }
    template <class TControl>
    TControl &Control(const char16_t *ACaption) const
    {
        QWidget *control = Set().ExTypeCellCtrlManager().Find(
            static_cast<TOrviUserFormBizObject *>(Set().GetBizObject(0)), Field(ACaption));
        if (!dynamic_cast<TControl *>(control))
            throw EOrviException(QStringLiteral("no control"));
        return *static_cast<TControl *>(control);
    }
    void SetFileInput(const char16_t *ACaption)
    {
        FieldMap(ACaption).SetFieldType(lftFile);
        FieldMap(ACaption).ControlConfig().SetInputConfig(std::make_unique<TOrviFileInputConfig>());
    }
    static TOrviAttachmentInfo FileInfo(const QString &AId)
    {
        TOrviAttachmentInfo info;
        info.FileID = AId;
        info.FileName = QStringLiteral("合同.pdf");
        info.FileType = QStringLiteral("pdf");
        info.FileSize = 2048;
        info.Owner = QStringLiteral("fileBox");
        return info;
    }
};

const QStringList CommonItems{QStringLiteral("剪切 24"), QStringLiteral("复制 25"), QStringLiteral("粘贴 26"),
                              QStringLiteral("-")};

TEST_F(TOrviUserFormCtrlCellTest, master_fields_get_the_cell_of_their_kind)
{
    FieldMap(u"客户").SetFieldType(lftMemo);
    FieldMap(u"联系人").SetExCellType(ctRichView);
    FieldMap(u"金额合计").SetExCellType(ctBarCode);
    FieldMap(u"下单日期").SetExCellType(ctQRCode);
    SetFileInput(u"订单编号");

    Init();

    EXPECT_EQ(typeid(*Cell(u"客户")), typeid(TOrviMemoCell));
    EXPECT_EQ(typeid(*Cell(u"联系人")), typeid(TOrviRichEditCell));
    EXPECT_EQ(typeid(*Cell(u"金额合计")), typeid(TOrviBarCodeCell));
    EXPECT_EQ(typeid(*Cell(u"下单日期")), typeid(TOrviQRCodeCell));
    EXPECT_EQ(typeid(*Cell(u"订单编号")), typeid(TOrviAttachmentCell));
    EXPECT_NE(dynamic_cast<TGxBarcodeCell *>(&GridCell(u"金额合计").GetCell()), nullptr);
    EXPECT_NE(dynamic_cast<TGxQRCodeCell *>(&GridCell(u"下单日期").GetCell()), nullptr);
    EXPECT_NE(dynamic_cast<TGxAttachmentCell *>(&GridCell(u"订单编号").GetCell()), nullptr);
    EXPECT_TRUE(GridCell(u"订单编号").GetCell().GetStyle().Locked());
    EXPECT_EQ(Set().ExTypeCellCtrlManager().Count(), 2);
}

TEST_F(TOrviUserFormCtrlCellTest, a_memo_is_a_frameless_box_in_the_grid_whose_modified_text_finishing_writes)
{
    FieldMap(u"客户").SetFieldType(lftMemo);
    MainGrid.GetCells(2, 2).SetAsString(QStringLiteral("旧客户"));
    Init();
    auto &memo = Control<QPlainTextEdit>(u"客户");
    EXPECT_EQ(memo.parentWidget(), MainGrid.viewport());
    EXPECT_EQ(memo.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("旧客户"));
    EXPECT_FALSE(memo.isReadOnly());

    memo.moveCursor(QTextCursor::End);
    memo.insertPlainText(QStringLiteral("甲"));
    GridCell(u"客户").FinishEdit();

    EXPECT_EQ(MainGrid.GetCells(2, 2).GetAsString(), QStringLiteral("旧客户甲"));
    EXPECT_FALSE(memo.document()->isModified());
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("旧客户甲"));
}

TEST_F(TOrviUserFormCtrlCellTest, a_value_written_into_a_memo_cell_shows_in_its_box_and_edit_rights_follow_the_set)
{
    FieldMap(u"客户").SetFieldType(lftMemo);
    Init();
    auto &memo = Control<QPlainTextEdit>(u"客户");

    Cell(u"客户")->SetAsString(QStringLiteral("新值"));
    Set().SetAllowEdit(false);
    Cell(u"客户")->SetIsAllowEdit(true);

    EXPECT_EQ(memo.toPlainText(), QStringLiteral("新值"));
    EXPECT_FALSE(memo.document()->isModified());
    EXPECT_TRUE(memo.isReadOnly());
}

TEST_F(TOrviUserFormCtrlCellTest, an_automatic_memo_height_grows_the_row_and_leaves_it_when_the_box_is_high_enough)
{
    FieldMap(u"客户").SetFieldType(lftMemo);
    auto config = std::make_unique<TOrviMemoInputConfig>();
    config->AutoExplandHeight = true;
    FieldMap(u"客户").ControlConfig().SetInputConfig(std::move(config));
    MainGrid.SetRowHeights(2, 80);
    Init();
    auto &memo = Control<QPlainTextEdit>(u"客户");
    GridCell(u"客户").Resize();

    memo.insertPlainText(QStringLiteral("一行"));
    EXPECT_EQ(MainGrid.GetRowHeights(2), 80);

    MainGrid.SetRowHeights(2, 19);
    GridCell(u"客户").Resize();
    memo.insertPlainText(QStringLiteral("\n二\n三\n四\n五\n六"));
    EXPECT_GT(MainGrid.GetRowHeights(2), 19);
    EXPECT_LE(memo.height(), MainGrid.GetRowHeights(2));
}

TEST_F(TOrviUserFormCtrlCellTest, a_rich_text_cell_edits_in_the_shells_editor)
{
    FieldMap(u"联系人").SetExCellType(ctRichView);
    Init();
    auto &editor = Control<TOrviRichViewEdit>(u"联系人");
    EXPECT_EQ(editor.parentWidget(), MainGrid.viewport());

    editor.Editor()->insertPlainText(QStringLiteral("粗体"));
    GridCell(u"联系人").FinishEdit();

    const QString stored = MainGrid.GetCells(4, 2).GetAsString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("{\\rtf"))) << stored.toStdString();
    EXPECT_FALSE(editor.GetModified());
}

TEST_F(TOrviUserFormCtrlCellTest, an_attachment_cell_without_id_is_null_and_clearing_it_reports_the_same_value)
{
    SetFileInput(u"客户");
    Init();
    auto &cell = dynamic_cast<TOrviAttachmentCell &>(*Cell(u"客户"));
    bool same = false;

    cell.SetNullValue(true, same);

    EXPECT_TRUE(cell.IsNull());
    EXPECT_TRUE(same);

    const TOrviAttachmentInfo info = FileInfo(QStringLiteral("F7"));
    cell.UpdateData(&info);
    EXPECT_FALSE(cell.IsNull());

    cell.SetNullValue(true, same);
    EXPECT_FALSE(same);
    EXPECT_TRUE(cell.IsNull());
}

TEST_F(TOrviUserFormCtrlCellTest, an_upload_fills_the_cell_from_the_first_answer_row)
{
    SetFileInput(u"客户");
    Init();
    QString uploadedFor;
    OrviUserFormCellHooks().UploadFile = [&](const TOrviFileInputConfigBase &, TOrviUserFormBizObject &,
                                             TOrviBizField &AField) {
        uploadedFor = AField.Caption();
        auto table = std::make_unique<TOrviDataTable>();
        for (const char *name : {"m_file_id", "m_size", "m_type", "m_name", "m_filesys_name"})
            table->AddColumn(QString::fromLatin1(name), lftString);
        for (const QStringList &values : {QStringList{"F9", "4096", "xlsx", "报价.xlsx", "fileBox"},
                                          QStringList{"F10", "1", "txt", "other.txt", "other"}}) {
            TOrviDataRow *row = table->AddDataRow();
            for (int i = 0; i < values.size(); ++i)
                row->SetAsString(i, values[i]);
        }
        return table;
    };

    GridCell(u"客户").Click();

    auto &shown = dynamic_cast<TGxAttachmentCell &>(GridCell(u"客户").GetCell());
    EXPECT_EQ(uploadedFor, QStringLiteral("客户"));
    EXPECT_EQ(shown.AttachmentID(), QStringLiteral("F9"));
    EXPECT_EQ(shown.AttachmentFileSize(), 4096);
    EXPECT_EQ(shown.AttachmentFileType(), QStringLiteral("xlsx"));
    EXPECT_EQ(shown.AttachmentFileName(), QStringLiteral("报价.xlsx"));
    EXPECT_EQ(shown.AttachmentOwner(), QStringLiteral("fileBox"));
    TOrviAttachmentInfo saved;
    saved.ReadFromJson(shown.Note());
    EXPECT_EQ(saved.FileID, QStringLiteral("F9"));
}

TEST_F(TOrviUserFormCtrlCellTest, an_upload_answer_without_the_file_columns_is_an_error_and_leaves_the_cell)
{
    SetFileInput(u"客户");
    Init();
    OrviUserFormCellHooks().UploadFile = [](const TOrviFileInputConfigBase &, TOrviUserFormBizObject &,
                                            TOrviBizField &) {
        auto table = std::make_unique<TOrviDataTable>();
        table->AddColumn(QStringLiteral("m_file_id"), lftString);
        table->AddDataRow()->SetAsString(0, QStringLiteral("F9"));
        return table;
    };

    EXPECT_THROW(GridCell(u"客户").Click(), EOrviException);

    EXPECT_TRUE(GridCell(u"客户").IsNull());
}

TEST_F(TOrviUserFormCtrlCellTest, the_cell_menu_offers_what_the_file_or_bar_code_allows)
{
    SetFileInput(u"客户");
    FieldMap(u"联系人").SetExCellType(ctBarCode);
    TOrviSingleBizObjectSet &set = Init();

    // The file cell's lock keeps cutting and pasting out, not its own entries.
    const QStringList copyOnly{QStringLiteral("复制 25"), QStringLiteral("-")};
    EXPECT_EQ(PopupAt(set, MainGrid, {2, 2}), copyOnly + QStringList({"-", "添加附件 13"}));
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), CommonItems + QStringList({"-", "编辑条形码 -1"}));
    const TOrviAttachmentInfo info = FileInfo(QStringLiteral("F7"));
    dynamic_cast<TOrviAttachmentCell &>(*Cell(u"客户")).UpdateData(&info);
    EXPECT_EQ(PopupAt(set, MainGrid, {2, 2}),
              copyOnly + QStringList({"-", "查看 -1", "下载 -1", "替换 -1", "删除 15"}));
    set.SetAllowEdit(false);
    EXPECT_EQ(PopupAt(set, MainGrid, {2, 2}), QStringList({"复制 25", "-", "-", "查看 -1", "下载 -1"}));
    EXPECT_EQ(PopupAt(set, MainGrid, {4, 2}), QStringList({"复制 25", "-"}));
}

TEST_F(TOrviUserFormCtrlCellTest, deleting_a_file_from_the_menu_empties_the_cell)
{
    SetFileInput(u"客户");
    TOrviSingleBizObjectSet &set = Init();
    const TOrviAttachmentInfo info = FileInfo(QStringLiteral("F7"));
    dynamic_cast<TOrviAttachmentCell &>(*Cell(u"客户")).UpdateData(&info);
    PopupAt(set, MainGrid, {2, 2});

    for (QAction *item : set.PopupMenu()->actions())
        if (item->text() == QStringLiteral("删除"))
            item->trigger();

    EXPECT_TRUE(GridCell(u"客户").IsNull());
    EXPECT_TRUE(MainGrid.GetCells(2, 2).Note().isEmpty());
}

TEST_F(TOrviUserFormCtrlCellTest, the_bar_code_dialog_edits_an_editable_cell_only)
{
    FieldMap(u"联系人").SetExCellType(ctBarCode);
    Init();
    Cell(u"联系人")->SetAsString(QStringLiteral("A1"));
    QStringList asked;
    OrviUserFormCellHooks().EditBarCode = [&](const TOrviBizPageService &, const TOrviBarcodeTypeInfo &AType,
                                              QString &AText) {
        asked << AType.BarcodeType + QLatin1Char(':') + AText;
        AText = QStringLiteral("B2");
        return true;
    };

    GridCell(u"联系人").Edit();
    Set().SetAllowEdit(false);
    GridCell(u"联系人").Edit();

    EXPECT_EQ(asked, QStringList({QStringLiteral("CODE39:A1")}));
    EXPECT_EQ(Cell(u"联系人")->AsString(), QStringLiteral("B2"));
}

class TOrviUserFormDetailCellTest : public detailbandtest::TDetailBandTest
{
};

TEST_F(TOrviUserFormDetailCellTest, detail_memos_and_rich_texts_get_plain_cells_other_kinds_their_own)
{
    FieldMap(Vert(), u"商品").SetFieldType(lftMemo);
    FieldMap(Vert(), u"数量").SetExCellType(ctRichView);
    FieldMap(Vert(), u"单价").SetFieldType(lftFile);
    FieldMap(Vert(), u"金额").SetExCellType(ctQRCode);

    Init();

    TOrviDetailBizObject &record = Record(VertSet(), 0);
    EXPECT_EQ(typeid(*record.GetCellByField(Field(VertSet(), u"商品"))), typeid(TOrviUserFormGridCell));
    EXPECT_EQ(typeid(*record.GetCellByField(Field(VertSet(), u"数量"))), typeid(TOrviUserFormGridCell));
    EXPECT_EQ(typeid(*record.GetCellByField(Field(VertSet(), u"单价"))), typeid(TOrviAttachmentCell));
    EXPECT_EQ(typeid(*record.GetCellByField(Field(VertSet(), u"金额"))), typeid(TOrviQRCodeCell));
    EXPECT_NE(dynamic_cast<TGxAttachmentCell *>(&CellOf(VertSet(), 0, u"单价")), nullptr);
    EXPECT_EQ(VertSet().ExTypeCellCtrlManager().Count(), 0);
}

} // namespace OrviUserFormCtrlCells_test
