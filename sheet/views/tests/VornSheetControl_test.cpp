#include "VornSheetControl.h"

#include "Exception.h"
#include "GxCell.h"
#include "GxEditor.h"
#include "GxFormulaValue.h"
#include "GxGridCalcExpress.h"
#include "GxExceptionReporter.h"
#include "GxImageRecord.h"
#include "GxTabScrollControl.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SheetRegistration.h"
#include "VornGridSheet.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

class TVornSheetControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterSheetClasses();
        plat::PinPixelsPerInch(96);
        SetGxExceptionReporter([this](const QString &AMessage) { Reported << AMessage; });
    }
    void TearDown() override { SetGxExceptionReporter(nullptr); }

    QStringList Names() const
    {
        QStringList names;
        for (int i = 0; i < Control.SheetCount(); ++i)
            names << Control.GetSheet(i)->SheetName();
        return names;
    }
    QStringList Tabs() const
    {
        QStringList tabs;
        for (int i = 0; i < Control.TabSet().TabCount(); ++i)
            tabs << Control.TabSet().Tab(i).Text;
        return tabs;
    }

    QStringList Reported;
    TVornSheetControl Control;
};

TGxGraphic SheetPicture(int AWidth)
{
    TGxGraphic graphic;
    graphic.Kind = ikPng;
    graphic.Image = QImage(AWidth, 3, QImage::Format_ARGB32);
    graphic.Image.fill(Qt::red);
    return graphic;
}

} // namespace

TEST_F(TVornSheetControlTest, a_new_control_has_no_sheet_and_the_new_sheet_tab)
{
    EXPECT_EQ(Control.size(), QSize(350, 250));
    EXPECT_EQ(Control.SheetCount(), 0);
    EXPECT_EQ(Control.ActiveSheet(), nullptr);
    EXPECT_EQ(Tabs(), QStringList{QStringLiteral("*")});
    EXPECT_FALSE(Control.ShowPageSetupDialog());
}

TEST_F(TVornSheetControlTest, generated_names_count_on_and_never_come_back)
{
    EXPECT_EQ(Control.NewSheet(QString()), 0);
    EXPECT_EQ(Control.ActiveSheet(), Control.GetSheet(0));
    EXPECT_EQ(Control.NewSheet(QString()), 1);
    Control.Delete(0);
    Control.NewSheet(QString());

    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Sheet2"), QStringLiteral("Sheet3")}));
    EXPECT_EQ(Tabs(), (QStringList{QStringLiteral("Sheet2"), QStringLiteral("Sheet3"), QStringLiteral("*")}));
}

TEST_F(TVornSheetControlTest, base_name_numbers_skip_a_name_a_tab_already_has)
{
    Control.SetSheetBaseName(QStringLiteral("Page"));
    Control.NewSheet(QString());
    Control.NewSheet(QStringLiteral("Page2"));
    Control.NewSheet(QString());

    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Page1"), QStringLiteral("Page2"), QStringLiteral("Page3")}));
}

TEST_F(TVornSheetControlTest, a_cancelled_new_sheet_returns_zero_and_creates_nothing)
{
    Control.NewSheet(QString());
    Control.OnBeforeNewSheet = [](TVornSheetControl *, bool &ACancel) { ACancel = true; };
    bool told = false;
    Control.OnNewSheet = [&told](TVornSheetControl *, TVornGridSheet *) { told = true; };

    EXPECT_EQ(Control.NewSheet(QStringLiteral("Other")), 0);
    EXPECT_EQ(Control.InsertSheet(0, QStringLiteral("Other"), true), 0);
    EXPECT_EQ(Control.SheetCount(), 1);
    EXPECT_FALSE(told);
}

TEST_F(TVornSheetControlTest, renaming_refuses_another_sheets_name_ignoring_case)
{
    Control.NewSheet(QString());
    Control.NewSheet(QString());
    std::vector<std::pair<int, QString>> changes;
    Control.OnSheetNameChange = [&changes](TVornSheetControl *, std::int32_t AIndex, const QString &AOld) {
        changes.emplace_back(AIndex, AOld);
    };

    EXPECT_EQ(quilltest::RaisedMessage<Exception>(
                  [this] { Control.GetSheet(1)->SetSheetName(QStringLiteral("SHEET1")); }),
              QStringLiteral("所要重命名的工作表不能与另外一个工作表重名(SHEET1)"));
    EXPECT_EQ(Control.GetSheet(1)->SheetName(), QStringLiteral("Sheet2"));
    Control.GetSheet(0)->SetSheetName(QStringLiteral("SHEET1"));

    EXPECT_EQ(Tabs().front(), QStringLiteral("SHEET1"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(0, QStringLiteral("Sheet1")));
}

TEST_F(TVornSheetControlTest, indexes_outside_the_lists_raise_or_answer_none)
{
    for (int i = 0; i < 3; ++i)
        Control.NewSheet(QString());
    const TGxGraphic picture = SheetPicture(4);
    Control.AddImage(&picture);
    Control.AddImage(nullptr);

    const auto moved = quilltest::Raised<EListError>([this] { Control.GetSheet(0)->SetSheetIndex(5); });
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->Message(), QStringLiteral("5 is an invalid SheetIndex value.  PageIndex must be between 0 and 2"));
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { Control.ReplaceImage(5, &picture); }),
              QStringLiteral("指定的图片序号超出了列表范围5"));
    EXPECT_EQ(Control.GetSheet(3), nullptr);
    EXPECT_EQ(Control.GetSheet(-2), nullptr);
    EXPECT_EQ(Control.GetImage(1), nullptr);
}

TEST_F(TVornSheetControlTest, moving_a_sheet_moves_its_tab_and_tells_of_the_change)
{
    for (int i = 0; i < 3; ++i)
        Control.NewSheet(QString());
    int changes = 0;
    Control.OnChange = [&changes](TVornSheetControl *) { ++changes; };

    Control.GetSheet(0)->SetSheetIndex(2);

    EXPECT_EQ(Names(), (QStringList{QStringLiteral("Sheet2"), QStringLiteral("Sheet3"), QStringLiteral("Sheet1")}));
    EXPECT_EQ(Tabs(), (QStringList{QStringLiteral("Sheet2"), QStringLiteral("Sheet3"), QStringLiteral("Sheet1"),
                                   QStringLiteral("*")}));
    EXPECT_EQ(Control.TabIndex(), 2);
    EXPECT_EQ(changes, 1);
}

TEST_F(TVornSheetControlTest, a_hidden_tab_leaves_the_strip_and_the_next_sheet_search)
{
    for (int i = 0; i < 3; ++i)
        Control.NewSheet(QString());
    TVornGridSheet *first = Control.GetSheet(0), *second = Control.GetSheet(1), *third = Control.GetSheet(2);

    second->SetTabVisible(false);

    EXPECT_EQ(Tabs(), (QStringList{QStringLiteral("Sheet1"), QStringLiteral("Sheet3"), QStringLiteral("*")}));
    EXPECT_EQ(second->TabIndex(), -1);
    EXPECT_EQ(third->TabIndex(), 1);
    EXPECT_EQ(Control.FindNextSheet(first, true, true), third);
    EXPECT_EQ(Control.FindNextSheet(first, true, false), second);
    EXPECT_EQ(Control.FindNextSheet(third, true, true), first);
}

TEST_F(TVornSheetControlTest, deleting_the_active_sheet_activates_the_next_wrapping_round)
{
    for (int i = 0; i < 3; ++i)
        Control.NewSheet(QString());
    Control.SetActiveSheetIndex(1);

    Control.Delete(1);
    EXPECT_EQ(Control.ActiveSheet()->SheetName(), QStringLiteral("Sheet3"));
    Control.Delete(1);
    EXPECT_EQ(Control.ActiveSheet()->SheetName(), QStringLiteral("Sheet1"));
    Control.Delete(0);

    EXPECT_EQ(Control.ActiveSheet(), nullptr);
    EXPECT_EQ(Control.ActiveSheetIndex(), -1);
    EXPECT_EQ(Tabs(), QStringList{QStringLiteral("*")});
}

TEST_F(TVornSheetControlTest, a_relayed_event_reaches_sheets_added_later)
{
    int cleared = 0;
    using TClearEvent = decltype(TGxGridEvents::OnCellCustomClear);
    Control.SetSheetEvent(&TGxGridEvents::OnCellCustomClear,
                          TClearEvent([&cleared](TGxCustomGrid *, const QPoint &, bool, bool &) { ++cleared; }));
    Control.NewSheet(QString());
    Control.NewSheet(QString());

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Control.GetSheet(i)->OnCellCustomClear);
        bool handled = false;
        Control.GetSheet(i)->OnCellCustomClear(Control.GetSheet(i), QPoint(1, 1), false, handled);
    }
    EXPECT_EQ(cleared, 2);
}

TEST_F(TVornSheetControlTest, without_the_tab_strip_sheets_show_their_own_horizontal_bar)
{
    Control.NewSheet(QString());
    EXPECT_TRUE(Control.GetSheet(0)->OptionsEx().Contains(goxHideHorzScrollBar));

    Control.SetShowTabset(false);
    Control.NewSheet(QString());

    for (int i = 0; i < 2; ++i)
        EXPECT_FALSE(Control.GetSheet(i)->OptionsEx().Contains(goxHideHorzScrollBar)) << i;
    Control.SetShowTabset(true);
    EXPECT_TRUE(Control.GetSheet(1)->OptionsEx().Contains(goxHideHorzScrollBar));
}

TEST_F(TVornSheetControlTest, pictures_are_shared_by_every_sheet)
{
    Control.NewSheet(QString());
    Control.NewSheet(QString());
    const TGxGraphic picture = SheetPicture(5);

    Control.GetSheet(1)->AddImage(&picture);

    EXPECT_EQ(Control.ImageCount(), 1);
    EXPECT_EQ(Control.GetSheet(0)->GetImageCount(), 1);
    ASSERT_NE(Control.GetSheet(0)->GetImages(0), nullptr);
    EXPECT_EQ(Control.GetSheet(0)->GetImages(0)->Image.width(), 5);
}

TEST_F(TVornSheetControlTest, a_failing_show_handler_is_reported_not_raised)
{
    Control.NewSheet(QString());
    Control.NewSheet(QString());
    Control.GetSheet(1)->OnShow = [](QObject *) { throw EPlainError(QStringLiteral("show failed")); };
    Control.show();

    Control.SetActiveSheetIndex(1);

    EXPECT_EQ(Control.ActiveSheetIndex(), 1);
    EXPECT_TRUE(Reported.contains(QStringLiteral("show failed")));
}

// Formulas across sheets ----------------------------------------------------------

TEST_F(TVornSheetControlTest, a_formula_follows_a_cell_on_another_sheet)
{
    Control.NewSheet(QString());
    Control.NewSheet(QString());
    TVornGridSheet &first = *Control.GetSheet(0), &second = *Control.GetSheet(1);
    second.GetCells(1, 1).SetAsFloat(4);

    first.GetCells(1, 1).SetFormula(QStringLiteral("=Sheet2!A1*2"));
    EXPECT_EQ(first.GetCells(1, 1).GetText(), QStringLiteral("8"));
    second.GetCells(1, 1).SetAsFloat(5);

    EXPECT_EQ(first.GetCells(1, 1).GetText(), QStringLiteral("10"));
}

// Each sheet's B1 reads a cell and a range of both others; every sheet goes
// in turn while the survivors keep calculating, their inputs changing.
TEST(TVornSheetControlClosing, sheets_referring_to_each_other_close_in_any_order)
{
    RegisterSheetClasses();
    const QString formulas[] = {QStringLiteral("=Sheet2!A1+SUM(Sheet3!A1:A2)"),
                                QStringLiteral("=Sheet3!A1+SUM(Sheet1!A1:A2)"),
                                QStringLiteral("=Sheet1!A1+SUM(Sheet2!A1:A2)")};
    std::array<int, 3> order{0, 1, 2};
    do {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(order[0]).arg(order[1]).arg(order[2]).toStdString());
        TVornSheetControl control;
        std::array<TVornGridSheet *, 3> sheets{};
        for (int i = 0; i < 3; ++i) {
            control.NewSheet(QString());
            sheets[i] = control.GetSheet(i);
            sheets[i]->GetCells(1, 1).SetAsFloat(i + 1);
        }
        for (int i = 0; i < 3; ++i)
            sheets[i]->GetCells(2, 1).SetFormula(formulas[i]);
        ASSERT_EQ(sheets[0]->GetCells(2, 1).GetText(), QStringLiteral("5"));

        for (int gone : {order[0], order[1]}) {
            delete std::exchange(sheets[gone], nullptr);
            for (TVornGridSheet *sheet : sheets) {
                if (!sheet)
                    continue;
                sheet->Calculate();
                sheet->GetCells(1, 1).SetAsFloat(7);
                TGxFormulaValue value;
                sheet->GetCells(2, 1).GetFormulaValue(value);
                ASSERT_EQ(value.ValueType, fvError);
                EXPECT_EQ(TGxGridCalcExpress::ErrorCodeStr(value.VErrorCode), QStringLiteral("#REF!"));
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(TVornSheetControlTest, picking_a_range_on_another_sheet_feeds_the_editing_formula)
{
    Control.SetIsSheetProtected(false);
    Control.NewSheet(QString());
    Control.NewSheet(QString());
    Control.show();
    QApplication::setActiveWindow(&Control);
    TVornGridSheet &first = *Control.GetSheet(0), &second = *Control.GetSheet(1);
    first.ChangeCurrent(QPoint(1, 1), false, true);
    first.ActivateCell(QPoint(1, 1));
    first.ShowEditor(true);
    ASSERT_NE(first.Editor().Control(), nullptr);
    for (QChar c : QStringLiteral("=1+")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QWidget *edit = first.Editor().Control();
        QApplication::sendEvent(edit->focusProxy() ? edit->focusProxy() : edit, &press);
    }
    ASSERT_TRUE(first.Editor().IsWantCellRef());
    ASSERT_EQ(Control.EditingSheet(), &first);

    Control.SetActiveSheet(&second);
    ASSERT_TRUE(second.IsFormulaRefSelecting());
    second.Selection().FlashSelectStart(QPoint(2, 2));
    second.Selection().FlashSelectEnd(QPoint(3, 3));

    EXPECT_EQ(first.Editor().EditorText(), QStringLiteral("=1+Sheet2!B2:C3"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&second, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(Control.ActiveSheet(), &first);
    EXPECT_FALSE(second.IsFormulaRefSelecting());
    EXPECT_TRUE(first.Editing());
}

// Files ----------------------------------------------------------------------------

TEST_F(TVornSheetControlTest, a_saved_workbook_loads_back_with_names_order_pictures_and_cells)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("book")) + QStringLiteral("book.vgd");
    Control.NewSheet(QStringLiteral("Plan"));
    Control.NewSheet(QStringLiteral("Data"));
    Control.GetSheet(1)->SetTabVisible(false);
    const TGxGraphic picture = SheetPicture(7);
    Control.AddImage(&picture);
    Control.GetSheet(1)->GetCells(2, 2).SetImageIndex(0);
    Control.GetSheet(1)->GetCells(1, 1).SetAsFloat(21);
    Control.GetSheet(0)->GetCells(1, 1).SetFormula(QStringLiteral("=Data!A1*2"));
    Control.SaveToFile(path, false);

    TVornSheetControl loaded;
    loaded.NewSheet(QStringLiteral("Old"));
    loaded.LoadFromFile(path, true);

    ASSERT_EQ(loaded.SheetCount(), 2);
    EXPECT_EQ(loaded.GetSheet(0)->SheetName(), QStringLiteral("Plan"));
    EXPECT_EQ(loaded.GetSheet(1)->SheetName(), QStringLiteral("Data"));
    EXPECT_EQ(loaded.ActiveSheetIndex(), 0);
    EXPECT_EQ(loaded.FileName(), path);
    EXPECT_EQ(loaded.ImageCount(), 1);
    ASSERT_NE(loaded.GetImage(0), nullptr);
    EXPECT_EQ(loaded.GetImage(0)->Image.width(), 7);
    EXPECT_EQ(loaded.GetSheet(0)->GetCells(1, 1).GetText(), QStringLiteral("42"));
    loaded.GetSheet(1)->GetCells(1, 1).SetAsFloat(1);
    EXPECT_EQ(loaded.GetSheet(0)->GetCells(1, 1).GetText(), QStringLiteral("2"));
}

TEST_F(TVornSheetControlTest, a_stream_read_appends_and_a_name_a_page_has_fails_the_read)
{
    Control.NewSheet(QStringLiteral("Plan"));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    Control.SaveToStream(buffer, false);

    buffer.seek(0);
    TVornSheetControl other;
    other.NewSheet(QStringLiteral("Mine"));
    other.LoadFromStream(buffer, false);
    EXPECT_EQ(other.SheetCount(), 2);
    EXPECT_EQ(other.GetSheet(1)->SheetName(), QStringLiteral("Plan"));

    buffer.seek(0);
    EXPECT_EQ(quilltest::RaisedMessage<Exception>([&] { other.LoadFromStream(buffer, false); }),
              QStringLiteral("所要重命名的工作表不能与另外一个工作表重名(Plan)"));
    EXPECT_EQ(other.GetSheet(2)->State(), gsNormal);
}

TEST_F(TVornSheetControlTest, an_excel_file_appends_its_sheets_and_activates_its_active_one)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("xls")) + QStringLiteral("book.xls");
    Control.NewSheet(QStringLiteral("North"));
    Control.NewSheet(QStringLiteral("South"));
    Control.GetSheet(1)->GetCells(1, 1).SetAsString(QStringLiteral("south"));
    Control.SaveToExcel(path);

    TVornSheetControl loaded;
    loaded.NewSheet(QString());
    loaded.NewSheet(QString());
    loaded.LoadFromExcel(path, true);

    ASSERT_EQ(loaded.SheetCount(), 4);
    EXPECT_EQ(loaded.GetSheet(2)->SheetName(), QStringLiteral("North"));
    EXPECT_EQ(loaded.GetSheet(3)->SheetName(), QStringLiteral("South"));
    EXPECT_EQ(loaded.GetSheet(3)->GetCells(1, 1).GetText(), QStringLiteral("south"));
    EXPECT_EQ(loaded.ActiveSheetIndex(), 2);
    EXPECT_EQ(loaded.FileName(), path);
}

TEST_F(TVornSheetControlTest, saving_as_excel_without_sheets_writes_nothing)
{
    const QString path = quilltest::MakeTempDir(QStringLiteral("none")) + QStringLiteral("none.xls");

    Control.SaveToExcel(path);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Control.SaveExcelToStream(buffer);

    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(buffer.data().isEmpty());
}
