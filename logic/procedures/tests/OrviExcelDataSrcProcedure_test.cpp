// The Excel data source on a workbook the test writes: the sheet choice and
// the import view are answered through the modal hook, and the rest of the
// block records each row's columns.

#include "OrviExcelDataSrcProcedure.h"

#include "FormOpeningTestBed.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "OrviChoiceDialogs.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviImportDataSetView.h"
#include "WorkSheetReadView.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

using namespace formopeningtest;

namespace {

class TExcelDataSrc : public TFormOpeningFixture
{
protected:
    void SetUp() override
    {
        TFormOpeningFixture::SetUp();
        SetShowModalForm([this](QDialog &AForm) { return Answer(AForm); });
    }
    // Headings in row 1, then the rows; an empty text leaves the cell empty.
    QString WriteBook(const std::vector<QStringList> &ARows)
    {
        TVornDataGrid grid;
        for (std::size_t row = 0; row < ARows.size(); ++row)
            for (int col = 0; col < ARows[row].size(); ++col)
                if (!ARows[row][col].isEmpty())
                    grid.GetCells(col + 1, int(row) + 1).SetAsString(ARows[row][col]);
        TOrviExcelXlsxHelper book;
        book.AddSheet(QStringLiteral("客户"), grid, false);
        const QString path = Folder.path() + QStringLiteral("/客户.xlsx");
        book.SaveToFile(path);
        return path;
    }
    int Answer(QDialog &AForm)
    {
        if (auto *sheets = qobject_cast<TWorkSheetReadView *>(&AForm)) {
            sheets->findChild<QPushButton *>("btnOK")->click();
            return sheets->result();
        }
        auto *import = qobject_cast<TImportDataSetView *>(&AForm);
        if (!import)
            return Shown << logictest::ModalTexts(AForm), AnswerModal;
        if (!StartRow.isEmpty())
            import->StartRowBox().setCurrentText(StartRow);
        import->OKClick();
        return import->result();
    }
    // The map 名称 → 客户 (text), 数量 → 件数 (integer), 备注 → 备注 (text).
    QString Source(const QString &AFileExpression) const
    {
        return QStringLiteral(R"({"name":"excelDataSrc","varName":"行","srcObject":{"type":"excel","startRow":2,)"
                              R"("colMap":[{"col":"名称","fieldType":0,"fieldCaption":"客户"},)"
                              R"({"col":"数量","fieldType":1,"fieldCaption":"件数"},)"
                              R"({"col":"备注","fieldType":0,"fieldCaption":"备注"}]%1}})")
            .arg(AFileExpression);
    }

    QTemporaryDir Folder;
    QString StartRow;
    std::vector<TOrviFileChoice> Asked;
    TOrviChoiceDialogsScope FScope{{{}, [this](TOrviFileChoice &AChoice) {
                                         Asked.push_back(AChoice);
                                         AChoice.FileName = Folder.path() + QStringLiteral("/客户.xlsx");
                                         return true;
                                     },
                                    {}}};
};

} // namespace

TEST_F(TExcelDataSrc, an_empty_map_is_a_design_error)
{
    const QString error = StepError(R"({"name":"excelDataSrc","srcObject":{"type":"excel","colMap":[]}})");

    EXPECT_TRUE(error.contains(u"未设置Excel列映射关系, 请联系设计人员检查!"_qs)) << error.toStdString();
    EXPECT_TRUE(Asked.empty());
}

TEST_F(TExcelDataSrc, rows_take_the_maps_columns_and_skip_empty_rows_also_mid_table)
{
    WriteBook({{"名称", "数量", "其他"}, {"甲", "3", "x"}, {"", "", "y"}, {"乙", "5", ""}});

    EXPECT_TRUE(RunStep(Source(QString()), QStringLiteral(R"(行.客户&"|"&行.件数&"|"&行.备注)")));

    EXPECT_EQ(Asked.size(), 1u);
    EXPECT_EQ(Asked[0].Title, u"选择Excel文件"_qs);
    EXPECT_EQ(Rest, (QStringList{"甲|3|", "乙|5|"}));
}

TEST_F(TExcelDataSrc, a_start_row_moved_in_the_import_view_skips_the_rows_above)
{
    WriteBook({{"名称", "数量"}, {"甲", "3"}, {"乙", "5"}, {"丙", "7"}});
    StartRow = QStringLiteral("3");

    EXPECT_TRUE(RunStep(Source(QString()), QStringLiteral(R"(行.客户&"|"&行.件数)")));

    EXPECT_EQ(Rest, (QStringList{"乙|5", "丙|7"}));
}
