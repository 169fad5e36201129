/*
 * Checks the start-up of the client at three levels. A recording table shows the order, repetition
 * and failure handling of TOrviModuleTable without ending the test process. The program's real
 * start then runs in a fresh child process, where a list of checks looks for one sample entry or
 * so from the registers it fills. The last test goes through a grid's whole save and load, relying
 * on the registrations the start leaves behind.
 */
#include "OrviModules.h"

#include "../../ShapeComponents/orviShapeEx/gridshapes/tests/GridShapesTestKit.h"
#include "ApiView.h"
#include "CellClassManager.h"
#include "ClientRegistration.h"
#include "EventTimerView.h"
#include "GxAttachmentCell.h"
#include "GxCell.h"
#include "GxCellRecords.h"
#include "GxGridShapes.h"
#include "GxImageRecord.h"
#include "GxPivotLabelCell.h"
#include "GxQRCodePainter.h"
#include "DetailRowProcedureViews.h"
#include "FileProcedureViews.h"
#include "NoParamProcedureView.h"
#include "OrviBizContentProcess.h"
#include "OrviDeviceDefine.h"
#include "OrviFixedClientFormulaHook.h"
#include "OrviFormCtrlDefine.h"
#include "OrviFormCtrlDefineRegister.h"
#include "OrviFormStateProcedures.h"
#include "OrviProcedureViewRegister.h"
#include "OrviRowColProcedures.h"
#include "OrviRoute.h"
#include "OrviProcessExecutorConfigViewIntf.h"
#include "OrviPtysRegister.h"
#include "OrviSheetInfo.h"
#include "OrviUploadFileProcedure.h"
#include "OrviUserFormGridCell.h"
#include "QuillTest.h"
#include "Screen.h"
#include "SpTBXSkinManager.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A view whose content type the death test registers twice.
class TTwiceView : public TOrviBaseView
{
public:
    using TOrviBaseView::TOrviBaseView;
    // The key under which both registrations of the death test collide; any second view class with
    // this content type is a duplicate, whatever its name.
    static QString ContentType() { return QStringLiteral("application/x-orvi-twice+json"); }
};

// Builds an equal entry on each call, so registering the result twice repeats the content type.
// The maker is part of the entry but is not run by the death test, which stops during
// registration.
TOrviViewClass TwiceViewClass()
{
    return {TTwiceView::ContentType(), QStringLiteral("TwiceView"),
            [](QWidget *AOwner) -> TOrviBaseView * { return new TTwiceView(AOwner); }};
}

// Three steps that note what they do; the second fails when asked to.
struct TRecordingSteps
{
    // Init and done entries in the order they ran. Both kinds share one list, so a test can
    // compare the whole sequence at once.
    QStringList Log;
    // Filled by the table's end callback as "step: reason". The callback returns instead of ending
    // the process, which lets a test look at the outcome of a fatal failure.
    QStringList Ended;
    bool SecondFails = false;
    TOrviStepFailure SecondOnFailure = TOrviStepFailure::EndProcess;

    // The steps and the end callback capture this object by pointer, so it must stay in place and
    // outlive the table made from it. SecondOnFailure is read here, so set it before the call;
    // SecondFails is read only when step b runs.
    TOrviModuleTable Table()
    {
        std::vector<TOrviModuleStep> steps;
        // The name is captured by value below, because the loop variable is gone by the time the
        // table runs a step.
        for (const QString name : {"a", "b", "c"}) {
            TOrviModuleStep step{name,
                                 [this, name] {
                                     // Logged before the throw, so a failing b still leaves "init
                                     // b" in the log.
                                     Log << "init " + name;
                                     if (name == "b" && SecondFails)
                                         throw Exception("broken");
                                 },
                                 [this, name] { Log << "done " + name; }};
            // Steps a and c keep the default failure mode of TOrviModuleStep.
            if (name == "b")
                step.OnFailure = SecondOnFailure;
            steps.push_back(step);
        }
        return TOrviModuleTable(steps, [this](const QString &AStep, const QString &AReason) {
            Ended << AStep + ": " + AReason;
        });
    }
};

// A shown note is one of the grid's own shapes, so it is found by type among them. The picture
// fails the cast, and a grid without shapes gives false.
bool ShowsNote(const TGxCustomGrid &AGrid)
{
    for (std::int32_t i = 0; i < AGrid.ShapeCount(); ++i)
        if (std::dynamic_pointer_cast<IGxPostilShape>(AGrid.GetShapes(i)))
            return true;
    return false;
}

} // namespace

TEST(OrviModuleTable, steps_run_once_in_order_and_finalisers_in_reverse)
{
    TRecordingSteps steps;
    TOrviModuleTable table = steps.Table();

    table.Initialize();
    // Repeating each call must add nothing: three steps leave six entries, where a second round
    // would leave more.
    table.Initialize();
    table.Finalize();
    table.Finalize();

    EXPECT_EQ(steps.Log, (QStringList{"init a", "init b", "init c", "done c", "done b", "done a"}));
    EXPECT_TRUE(steps.Ended.isEmpty());
}

TEST(OrviModuleTable, a_failing_step_ends_the_process_unless_it_may_fail_quietly)
{
    // Both failure modes run the same broken step b, so the difference in Ended comes from
    // OnFailure alone.
    for (TOrviStepFailure onFailure : {TOrviStepFailure::EndProcess, TOrviStepFailure::Swallow}) {
        SCOPED_TRACE(int(onFailure));
        TRecordingSteps steps;
        steps.SecondFails = true;
        steps.SecondOnFailure = onFailure;
        TOrviModuleTable table = steps.Table();

        table.Initialize();

        // The reason joins the exception's class and its message, here "Exception" and "broken",
        // and the callback puts the step's name before it. A swallowed failure never reaches the
        // callback, so Ended stays empty.
        const QStringList expected =
            onFailure == TOrviStepFailure::EndProcess ? QStringList{"b: Exception: broken"} : QStringList{};
        EXPECT_EQ(steps.Ended, expected);
    }
}

namespace {

// What the start must have done, checked in a process where it ran first:
// the failed checks, one per line.
QStringList CheckedProgramStart()
{
    // Failures are collected rather than stopping at the first, so one run of the child names all
    // that is wrong.
    QStringList failed;
    const auto check = [&failed](bool AHolds, const char *AWhat) {
        if (!AHolds)
            failed << QString::fromLatin1(AWhat);
    };
    // These two checks have to come before Initialize: the first proves that the skin is chosen
    // before a window exists, the second that the later registration check is not already true.
    check(QApplication::topLevelWidgets().isEmpty(), "no window before the start");
    check(!IsClientLibraryRegistered(), "nothing registered before the start");

    TOrviModules::Initialize();

    check(TSpTBXSkinManager::Instance().CurrentSkinName() == u"Chrome", "the skin is Chrome");
    // The header carries a charset after the type, so this also proves that the parameter does not
    // hide the text/html entry. A missing processor gives a null pointer, which the cast below
    // turns into a failed check.
    const std::unique_ptr<TOrviBizContentProcessor> processor =
        TOrviBizContentProcessRegister::GetProcessor("text/html; charset=UTF-8");
    check(dynamic_cast<TOrviHTMLContentProcessor *>(processor.get()), "HTML has its processor");
    check(!TOrviRoute::GetIsInRoute(), "no route runs");
    check(IsClientLibraryRegistered(), "the client library is registered");
    check(GxQRCodePainter() != nullptr, "the QR painter is installed");
    check(bool(FixedClientFormulaHook()), "the client formula hook is installed");
    check(bool(OrviUserFormCellHooks().EditBarCode), "the barcode editor is installed");
    // A widget without a parent is itself a top-level widget, so it is made only after the check
    // that none exist.
    QWidget executorHost;
    check(IOrviProcessExecutorConfigView::CreateInParent(executorHost) != nullptr, "the executor view's maker");
    check(TOrviSysDeviceDefineRegister::GetInstance().IsSysDeviceDefine(QStringLiteral("quillgrid.map")),
          "the map device is defined");
    // An exact count: registering another sheet kind at the start means changing this number too.
    check(TOrviSheetInfoRegister::Count() == 4, "four sheet kinds");
    check(TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-mailconfig+json")) != nullptr,
          "the administration's views");
    check(TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-ivrserviceconfig+json")) != nullptr,
          "the call centre's service view");
    check(TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-folderform+json")) != nullptr,
          "the folder property dialog");
    check(TOrviContentTypeMapViewRegister::FindViewClass(QStringLiteral("application/x-orvi-design-shapeform+json")) !=
              nullptr,
          "the shape form designer");
    check(FindCellClass(QStringLiteral("TGxAttachmentCell")) == &TGxAttachmentCell::Class(), "attachment cells");
    check(FindCellClass(QStringLiteral("TGxPivotTreeLabelCell")) == &TGxPivotTreeLabelCell::Class(),
          "pivot tree label cells");
    check(TOrviPtyEditorsRegister::EditorsManager()->GetRegClassCaption(
              TOrviPtyEditorsRegister::EditorsManager()->FindClassByName(QStringLiteral("OrviGridUnit"))) ==
              u"表格单元",
          "the grid unit's caption");
    // The register is asked with a procedure object and answers with a maker function. Comparing
    // it with the address of the expected template instance proves which view would open without
    // building one.
    const TOrviSaveFormProcedure saveForm;
    check(TOrviProcedureViewRegister::Instance().GetViewClass(saveForm) == &NewProcedureView<TNoParamProcedureView>,
          "the procedure views");
    const TOrviDeleteRowProcedure deleteRow;
    check(TOrviProcedureViewRegister::Instance().GetViewClass(deleteRow) == &NewProcedureView<TDeleteRowProcedureView>,
          "the row procedure views");
    const TOrviUploadFileProcedure uploadFile;
    check(TOrviProcedureViewRegister::Instance().GetViewClass(uploadFile) ==
              &NewProcedureView<TUploadFileProcedureView>,
          "the file procedure views");
    const TOrviTimerDefine timer;
    check(TOrviFormCtrlDefineRegister::Instance().GetViewClass(timer) == &NewFormCtrlDefineView<TEventTimerView>,
          "the form-control define pages");
    return failed;
}

} // namespace

// The start runs once per process, so it is checked in a fresh one, whatever
// ran before it here.
TEST(OrviModulesDeathTest, the_program_start_fills_the_registers_and_makes_chrome_the_skin_before_any_window)
{
    // The threadsafe style runs the test binary again for the child, up to this test's death
    // statement. The default fork would inherit whatever earlier tests had already initialized,
    // and the checks made before the start would fail.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // The child reports through stderr because that is the text the matcher reads. With a failed
    // check it prints their names and exits with failure, so the names appear in the test's
    // output.
    EXPECT_EXIT(
        {
            const QStringList failed = CheckedProgramStart();
            std::fprintf(stderr, "%s\n", qPrintable(failed.isEmpty() ? QStringLiteral("started") : failed.join(u'\n')));
            std::exit(failed.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE);
        },
        ::testing::ExitedWithCode(EXIT_SUCCESS), "started");
}

TEST(OrviModulesDeathTest, a_content_type_registered_twice_stops_the_start)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The register's own step comes first, since the two views are added to it. Building the table
    // runs no step; they run inside the death statement, so the parent's register is untouched.
    TOrviModuleTable table({
        {"ContentTypeMapViewRegister", TOrviContentTypeMapViewRegister::Create, TOrviContentTypeMapViewRegister::Free},
        {"FirstView", [] { TOrviContentTypeMapViewRegister::Regist(TwiceViewClass()); }, {}},
        {"SecondView", [] { TOrviContentTypeMapViewRegister::Regist(TwiceViewClass()); }, {}},
    });

    // Naming SecondView shows that the first registration went through and the duplicate was
    // refused. The brackets are escaped because the expected text is a regular expression.
    EXPECT_EXIT(table.Initialize(), ::testing::ExitedWithCode(EXIT_FAILURE),
                "Module initialization failed at \\[SecondView\\]: EListError: Duplicates not allowed");
}

// A picture over cells (2, 3) to (4, 6) and a note on cell (1, 2), shown
// while the grid is saved.
TEST(OrviModules, a_grid_saved_with_a_picture_and_a_shown_note_loads_with_the_picture_on_its_cells_and_no_note)
{
    // Calling this again after another test in the same process is harmless, as the start runs
    // once per process.
    TOrviModules::Initialize();
    // The offsets and the grabbed pixels below are compared one to one, so the resolution must not
    // depend on the machine's screen.
    plat::PinPixelsPerInch(96);
    EXPECT_NO_THROW(TGxShapeFactoryRegistry::GetFactory(QStringLiteral("orvi.gridshape.image")));
    QByteArray bytes;
    {
        TVornGrid grid;
        grid.SetColCount(10);
        grid.SetRowCount(20);
        grid.resize(500, 300);
        grid.show();
        const std::shared_ptr<IGxImageShape> picture = GxGridShapeFactories().CreateImageShape(grid);
        // One plain colour, so stretching the small image over the cells leaves the same red at
        // the sampled points.
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        const TGxGraphic graphic{ikPng, red, {}};
        picture->SetPicture(&graphic);
        // Anchors are column then row, with a pixel offset into that cell. The picture starts 5
        // right and 4 below the corner of column 2, row 3, and ends 10 right and 6 below the
        // corner of column 4, row 6.
        picture->SetAnchorLeftTopCoord(QPoint(2, 3));
        picture->SetAnchorLeftTopOffset(QPoint(5, 4));
        picture->SetAnchorRightBottomCoord(QPoint(4, 6));
        picture->SetAnchorRightBottomOffset(QPoint(10, 6));
        grid.AddShape(picture);
        picture->SetAnchorType(satAnchorPosSize);
        picture->Relocate(true);
        grid.GetCells(1, 2).SetPostil(QStringLiteral("备注"));
        gridshapestest::Hover(grid, grid.CalcRangeRect(QRect(1, 2, 1, 1)).center());
        // Stops the test if the note does not appear: the grid must hold the note's shape while it
        // is saved, or its absence after loading would prove nothing.
        ASSERT_TRUE(quilltest::WaitFor([&] { return ShowsNote(grid); }));
        bytes = SavedGrid(grid);
    }
    TVornGrid loaded;
    loaded.resize(500, 300);
    loaded.show();

    LoadGrid(loaded, bytes);

    // The saved grid held the picture and the note's shape; only the picture may come back. A
    // wrong count ends the test before pixels are read.
    ASSERT_EQ(loaded.ShapeCount(), 1);
    EXPECT_FALSE(ShowsNote(loaded));
    // The expected corners come from the loaded grid's own column and row positions plus the saved
    // offsets, so a lost cell size does not pass as a wrong anchor.
    const QPoint topLeft(loaded.CalcLeft(2) + 5, loaded.CalcTop(3) + 4);
    const QPoint bottomRight(loaded.CalcLeft(4) + 10, loaded.CalcTop(6) + 6);
    const QImage shown = loaded.viewport()->grab().toImage();
    // The bottom right corner is exclusive, so the last red pixel lies one left and one up from
    // it.
    for (const QPoint at : {topLeft, bottomRight - QPoint(1, 1), (topLeft + bottomRight) / 2})
        EXPECT_EQ(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();
    // One pixel outside the top left and the exclusive corner itself must not be red. With the
    // points above, this fixes both corners to the pixel.
    for (const QPoint at : {topLeft - QPoint(1, 1), bottomRight})
        EXPECT_NE(shown.pixelColor(at), QColor(Qt::red)) << at.x() << "," << at.y();

    // Started before the hover, so the measured time includes the whole wait for the note.
    QElapsedTimer sinceHover;
    sinceHover.start();
    gridshapestest::Hover(loaded, loaded.CalcRangeRect(QRect(1, 2, 1, 1)).center());
    // The note's shape was dropped but the cell's note was not: hovering the same cell in the
    // loaded grid has to bring it up again.
    ASSERT_TRUE(quilltest::WaitFor([&] { return ShowsNote(loaded); }));
    // Coarse timers may fire up to 5% early, and both clocks count whole
    // milliseconds.
    EXPECT_GE(sinceHover.elapsed(), 560);
}
