// The style, print, file and import blocks of the demo's sales order, as the demo server
// answers the template, open in their views on the designer's one grid.

#include "PrintDefineView.h"
#include "PrintPreviewDefineView.h"
#include "SetDataCellStyleProcedureView.h"
#include "SetDataRowCellStyleProcedureView.h"
#include "SetDataRowStyleProcedureView.h"

#include "ExcelDataSrcProcedureView.h"
#include "FileProcedureViews.h"
#include "FormFileProcedureView.h"
#include "ListSelectFuncDataSrcProcedureView.h"

#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviCellStyleDefine.h"
#include "OrviStyleProcedures.h"
#include "PlatformServer.h"
#include "logicdesign/LogicDesignTestBed.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

namespace styleprintdemotest {

using namespace logicdesigntest;

// Fetches the sales order template from a demo server for each test, makes it the fixture's
// template and keeps the JSON of its client code blocks by caption. A test then opens a block by
// its caption and checks the class of the view and a value taken from the template.
class TStylePrintDemoBlocks : public TLogicDesignFixture
{
protected:
    TStylePrintDemoBlocks()
    {
        // The same JSON is used twice: read into the template object for the views and walked
        // below for the blocks to open.
        const plat::JsonPtr template_ = Server.Get(QStringLiteral("/app/销售订单/template"));
        auto salesOrder = std::make_unique<TOrviUserTemplate>();
        salesOrder->ReadFromJson(template_);
        // The move hands the template over and leaves salesOrder null, so it must be read from the
        // JSON before this.
        UseTemplate(std::move(salesOrder));
        Caller.Grids = {{QStringLiteral("main"), QStringLiteral("销售订单")}};
        SetCallerFaces(cfAll);
        // A block without a procedure is not kept, so OpenBlock throws for its caption.
        for (const plat::JsonPtr &block : template_->Get(QStringLiteral("clientFormula"))
                                              ->Get(QStringLiteral("codeBlockList"))
                                              ->Elements())
            if (const plat::JsonPtr procedure = block->Get(QStringLiteral("procedure")))
                Blocks.emplace_back(block->GetString(QStringLiteral("caption")), procedure->AsJson());
    }
    // The first block with the caption wins. An unknown caption throws, which fails the test
    // instead of letting it go on with a view opened earlier.
    TOrviClientProcedureView &OpenBlock(const char *ACaption)
    {
        for (const auto &[caption, procedure] : Blocks)
            if (caption == QString::fromUtf8(ACaption))
                return Open(procedure);
        throw std::runtime_error(std::string("no block ") + ACaption);
    }

    // Members are initialised before the constructor's body runs, so the server already exists
    // when the body asks it for the template.
    quilltest::TPlatformServer Server{quilltest::TServerData::Demo};
    std::vector<std::pair<QString, QString>> Blocks;
};

TEST_F(TStylePrintDemoBlocks, the_print_blocks_show_the_designers_grid)
{
    // A cast to a pointer gives null for another view class, so a wrong view is reported as a
    // failed check and the test goes on.
    EXPECT_TRUE(dynamic_cast<TPrintDefineView *>(&OpenBlock("打印订单")));
    EXPECT_EQ(Control<TGxCustomDataGrid>("gridPrint").GetCells(1, 1).GetText(), "销售订单");
    // Asked before the next OpenBlock, since View then belongs to the next block.
    EXPECT_FALSE(View->Changed());

    EXPECT_TRUE(dynamic_cast<TPrintPreviewDefineView *>(&OpenBlock("预览订单")));
    EXPECT_EQ(Control<QListWidget>("lstViewArea").item(0)->checkState(), Qt::Checked);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TStylePrintDemoBlocks, the_style_blocks_show_their_styles)
{
    EXPECT_TRUE(dynamic_cast<TSetDataRowStyleProcedureView *>(&OpenBlock("明细行底色")));
    EXPECT_EQ(Control<QComboBox>("cbbTable").currentText(), "订单明细");

    EXPECT_TRUE(dynamic_cast<TSetDataRowCellStyleProcedureView *>(&OpenBlock("明细数量加粗")));
    // The style is read from the grid's cell, so this shows that the stored bold font reached the
    // grid and not just the procedure.
    EXPECT_TRUE(Control<TGxCustomDataGrid>("gridFieldStyle").GetCells(2, 2).GetStyle().FontStyle().Contains(fsBold));

    EXPECT_TRUE(dynamic_cast<TSetDataCellStyleProcedureView *>(&OpenBlock("客户标红")));
    EXPECT_EQ(Control<TGxCustomDataGrid>("treeGridFieldStyle").GetCells(2, 3).GetStyle().FontColor(), 0xFFu);
    EXPECT_FALSE(View->Changed());
}

TEST_F(TStylePrintDemoBlocks, the_file_and_import_blocks_open_unchanged_in_their_views)
{
    EXPECT_TRUE(dynamic_cast<TFileProcedureView *>(&OpenBlock("添加合同附件")));
    // Only the start of the filter is compared; the text may go on after it.
    EXPECT_TRUE(Control<QLineEdit>("edtFilter").text().startsWith(QStringLiteral("所有word文档")));
    EXPECT_TRUE(dynamic_cast<TUploadFileProcedureView *>(&OpenBlock("上传合同")));
    // The folder path is an expression, so its quotes are part of the expected text.
    EXPECT_EQ(Control<QLineEdit>("edtBtnFolderPath").text(), "\"/合同\"");
    EXPECT_TRUE(dynamic_cast<TBatchImportFormFromExcelProcedureView *>(&OpenBlock("从Excel导入订单")));
    EXPECT_EQ(Control<TGxCustomDataGrid>("gridTemplateMath").GetCells(3, 1).GetText(), "销售订单");
    EXPECT_TRUE(dynamic_cast<TFormFileProcedureView *>(&OpenBlock("保存订单文件")));
    // Saving and loading a form file share one view class, so each block is opened and asked for
    // changes on its own.
    EXPECT_FALSE(View->Changed());
    EXPECT_TRUE(dynamic_cast<TFormFileProcedureView *>(&OpenBlock("加载订单文件")));
    EXPECT_FALSE(View->Changed());
    EXPECT_TRUE(dynamic_cast<TExcelDataSrcProcedureView *>(&OpenBlock("读取明细表格")));
    EXPECT_EQ(Control<TGxCustomDataGrid>("gridColMap").GetCells(1, 2).GetText(), "数量");
    EXPECT_TRUE(dynamic_cast<TListSelectFuncDataSrcProcedureView *>(&OpenBlock("选择客户")));
    EXPECT_FALSE(View->Changed());
}

} // namespace styleprintdemotest
