/*
 * Checks how sheet references turn into indexes that hold across all open workbooks, and how such
 * an index turns back into a name. The fixture keeps two workbooks open, one built in memory and
 * one loaded from a file, and the cases ask the shared manager to resolve names from the first. A
 * workbook that is not open is asked for through a callback, which may load it while the reference
 * is still being resolved. The manager outlives each case, so indexes are compared with one
 * another and never with fixed numbers.
 */
#include "GxGlobalSheetManager.h"

#include "GxCell.h"
#include "GxFormulaValue.h"
#include "GxGridCalcExpress.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Controls [Sheet1, Sheet2] and [Sheet1 of file F], F written by a third.
class TGxGlobalSheetManagerTest : public ::testing::Test
{
protected:
    // The order matters. The file must be written before Second can load it, and First gets its
    // sheets before that load, so their indexes come out lower than the index of Second's sheet.
    // The empty names given to NewSheet become Sheet1 and Sheet2, which the references below rely
    // on.
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        Folder = quilltest::MakeTempDir(QStringLiteral("refs"));
        FilePath = Folder + QStringLiteral("Plan.vgd");
        SaveBook(FilePath, 7);
        First.NewSheet(QString());
        First.NewSheet(QString());
        Second.LoadFromFile(FilePath, true);
    }
    // The handlers set by the cases capture local variables by reference. Left in the shared
    // manager, one could run in a later case after those variables are gone.
    void TearDown() override { Manager().OnRequestOpenWorkbook = nullptr; }

    static TGxGlobalSheetManager &Manager() { return TGxGlobalSheetManager::Instance(); }
    static void SaveBook(const QString &APath, double AValue)
    {
        TVornSheetControl writer;
        writer.NewSheet(QString());
        writer.GetSheet(0)->GetCells(1, 1).SetAsFloat(AValue);
        writer.SaveToFile(APath, false);
    }
    // The error text of a cell's formula value; empty for no error.
    static QString ErrorOf(TGxCell &ACell)
    {
        TGxFormulaValue value;
        ACell.GetFormulaValue(value);
        // The error code is read only when the value is marked as an error; otherwise the answer
        // is an empty string.
        return value.ValueType == fvError ? TGxGridCalcExpress::ErrorCodeStr(value.VErrorCode) : QString();
    }
    std::int32_t Resolve(TVornSheetControl &AControl, const QString &ARef)
    {
        // Starts from -2, which is neither an index nor the -1 of an unresolved reference, so a
        // call that never wrote its result would be noticed.
        std::int32_t index = -2;
        Manager().ResolveSheetIndex(&AControl, ARef, index);
        return index;
    }

    QString Folder, FilePath;
    TVornSheetControl First, Second;
};

} // namespace

TEST_F(TGxGlobalSheetManagerTest, references_resolve_to_global_indexes_in_creation_order)
{
    const std::int32_t base = First.GetSheet(0)->GetGlobalSheetIndex();
    const std::int32_t other = Second.GetSheet(0)->GetGlobalSheetIndex();
    // Inside a reference to another workbook the brackets enclose the whole path, not just the
    // file name. The table also shows that a second opening bracket is tolerated and that the case
    // of both path and sheet name is ignored.
    const QString external = u'[' + FilePath + QStringLiteral("]Sheet1");
    struct TCase
    {
        QString Ref;
        std::int32_t Index;
    } cases[] = {
        {QStringLiteral("Sheet1"), base},
        {QStringLiteral("SHEET2"), base + 1},
        {external, other},
        {u'[' + external, other},
        {u'[' + FilePath.toUpper() + QStringLiteral("]sheet1"), other},
        {QStringLiteral("Sheet3"), -1},
        {u'[' + FilePath + QStringLiteral("]Sheet2"), -1},
    };
    // Only the order is certain between workbooks; within First the two indexes are consecutive.
    EXPECT_GT(other, base + 1);

    // The last case names Sheet2 in a file that has only Sheet1. It must give -1 even though First
    // has a Sheet2, since a reference with a workbook never falls back to the asking one.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Ref.toStdString());
        EXPECT_EQ(Resolve(First, c.Ref), c.Index);
    }
}

// The name depends on who asks: a sheet of the asking control gets its bare name, a foreign one
// the quoted form with the folder before the brackets and only the file name inside them.
TEST_F(TGxGlobalSheetManagerTest, a_sheet_of_another_workbook_is_named_in_the_quoted_form)
{
    QString own, foreign;

    Manager().GetSheetRefName(&First, First.GetSheet(1)->GetGlobalSheetIndex(), own);
    Manager().GetSheetRefName(&First, Second.GetSheet(0)->GetGlobalSheetIndex(), foreign);

    EXPECT_EQ(own, QStringLiteral("Sheet2"));
    EXPECT_EQ(foreign, u'\'' + Folder + QStringLiteral("[Plan.vgd]Sheet1'"));
    EXPECT_EQ(Manager().GetSheetControl(FilePath.toUpper()), &Second);
}

TEST_F(TGxGlobalSheetManagerTest, a_formula_reads_a_cell_of_another_workbook)
{
    TGxCell &cell = First.GetSheet(0)->GetCells(1, 1);

    // SetUp stored 7 in A1 of the file, so the result is 7 * 3 = 21. No open request is needed
    // because Second already holds that workbook.
    cell.SetFormula(QStringLiteral("='") + Folder + QStringLiteral("[Plan.vgd]Sheet1'!A1*3"));

    EXPECT_EQ(cell.GetText(), QStringLiteral("21"));
}

TEST_F(TGxGlobalSheetManagerTest, a_sheet_never_attached_still_takes_an_index)
{
    TVornGridSheet loose;

    // The manager finds the sheet by its index alone, with no control in between.
    EXPECT_GT(loose.GetGlobalSheetIndex(), Second.GetSheet(0)->GetGlobalSheetIndex());
    EXPECT_EQ(Manager().GetSheet(loose.GetGlobalSheetIndex()), &loose);
}

TEST_F(TGxGlobalSheetManagerTest, destroying_a_sheet_keeps_the_others_indexes_and_its_references_fail)
{
    TVornGridSheet &second = *First.GetSheet(1);
    const std::int32_t index = second.GetGlobalSheetIndex();
    const std::int32_t other = Second.GetSheet(0)->GetGlobalSheetIndex();
    // Taken before the deletion, to check afterwards that the old index finds nothing and is not
    // passed on to a remaining sheet.
    const std::int32_t gone = First.GetSheet(0)->GetGlobalSheetIndex();
    First.GetSheet(0)->GetCells(1, 1).SetAsFloat(2);
    second.GetCells(1, 1).SetFormula(QStringLiteral("=Sheet1!A1+1"));
    second.GetCells(2, 1).SetFormula(QStringLiteral("=SUM(Sheet1!A1:B2)"));
    // Proves that the reference worked before the deletion, 2 + 1 = 3, so the later error can only
    // come from the lost sheet.
    ASSERT_EQ(second.GetCells(1, 1).GetText(), QStringLiteral("3"));

    // Moves the second sheet to position 0 but does not recreate it, so the reference taken at the
    // top stays valid, and so does its global index.
    First.Delete(0);
    second.Calculate();

    EXPECT_EQ(second.GetGlobalSheetIndex(), index);
    EXPECT_EQ(Second.GetSheet(0)->GetGlobalSheetIndex(), other);
    EXPECT_EQ(Manager().GetSheet(gone), nullptr);
    EXPECT_EQ(ErrorOf(second.GetCells(1, 1)), QStringLiteral("#REF!"));
    // The range went with its sheet: the sum over it is #REF!.
    EXPECT_EQ(ErrorOf(second.GetCells(2, 1)), QStringLiteral("#REF!"));
}

TEST_F(TGxGlobalSheetManagerTest, an_unknown_workbook_is_requested_once_and_the_opened_one_resolves)
{
    const QString path = Folder + QStringLiteral("Other.vgd");
    SaveBook(path, 5);
    // Declared outside the handler, since the opened workbook has to live on after the handler
    // returns for its sheet to be found.
    std::unique_ptr<TVornSheetControl> opened;
    QStringList requests;
    Manager().OnRequestOpenWorkbook = [&](TGxGlobalSheetManager *, const QString &AFileName) {
        requests << AFileName;
        // For a file that does not exist the handler opens nothing, and the reference then
        // resolves to -1. Together with the first request that makes two in all.
        if (!QFileInfo::exists(AFileName))
            return;
        opened = std::make_unique<TVornSheetControl>();
        opened->LoadFromFile(AFileName, true);
    };

    // The request happens inside this call: the manager runs the handler, then looks again and
    // finds the sheet just loaded.
    const std::int32_t index = Resolve(First, u'[' + path + QStringLiteral("]Sheet1"));

    EXPECT_EQ(requests, QStringList{path});
    ASSERT_TRUE(opened);
    EXPECT_EQ(index, opened->GetSheet(0)->GetGlobalSheetIndex());
    EXPECT_EQ(Resolve(First, QStringLiteral("[") + Folder + QStringLiteral("Missing.vgd]Sheet1")), -1);
    EXPECT_EQ(requests.size(), 2);
}

TEST_F(TGxGlobalSheetManagerTest, a_workbook_loading_in_its_request_is_not_requested_again)
{
    // The inner block destroys the writer before the reference is resolved. Otherwise the path
    // would belong to a workbook already open and no request would be made.
    const QString path = Folder + QStringLiteral("Self.vgd");
    {
        TVornSheetControl writer;
        writer.NewSheet(QString());
        writer.NewSheet(QString());
        writer.GetSheet(0)->GetCells(1, 1).SetAsFloat(4);
        writer.GetSheet(1)->GetCells(1, 1).SetFormula(QStringLiteral("=Sheet1!A1"));
        writer.SaveToFile(path, false);
    }
    int requests = 0;
    std::unique_ptr<TVornSheetControl> opened;
    Manager().OnRequestOpenWorkbook = [&](TGxGlobalSheetManager *, const QString &AFileName) {
        ++requests;
        opened = std::make_unique<TVornSheetControl>();
        opened->LoadFromFile(AFileName, true);
        std::int32_t index = -1;
        // Asks for a sheet the file does not have while its own request is still running. If that
        // led to another request, the handler would call itself without end.
        Manager().ResolveSheetIndex(&First, u'[' + AFileName + QStringLiteral("]Nowhere"), index);
    };

    Resolve(First, u'[' + path + QStringLiteral("]Sheet2"));

    EXPECT_EQ(requests, 1);
    // The formula inside the loaded file refers to its own first sheet and must still give the 4
    // stored there.
    EXPECT_EQ(opened->GetSheet(1)->GetCells(1, 1).GetText(), QStringLiteral("4"));
}
