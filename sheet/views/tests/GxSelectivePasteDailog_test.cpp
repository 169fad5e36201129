/*
 * Answers the selective paste dialog from code and checks what the answer leads to. The plain
 * cases build a dialog, click it and read result() and SelectedIndex(). The fixture cases put
 * formats on the application's clipboard and install a callback that stands in for the modal run:
 * it records the offered rows, picks one, clicks a button and returns whether the dialog was
 * accepted. That callback has to be in place before the menu item or Execute() is triggered.
 */
#include "GxSelectivePasteDailog.h"

#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridPasteFromClipboard.h"
#include "SheetRegistration.h"

#include <QtCore/QMimeData>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace {

// Wraps a name the way Qt spells a registered Windows clipboard format: BIFF8 becomes
// application/x-qt-windows-mime;value="BIFF8", with the quotes as part of the type.
QString GxRegisteredFormat(const QString &AName)
{
    return QStringLiteral(R"(application/x-qt-windows-mime;value="%1")").arg(AName);
}

// Item views take mouse input on their viewport, so the event goes there and not to the list
// itself. sendEvent delivers it before returning, so the dialog's result can be read straight
// after.
void GxDoubleClickList(TGxSelectivePasteDailog &ADialog, const QPoint &AAt)
{
    QWidget *viewport = ADialog.ListBox1()->viewport();
    QMouseEvent click(QEvent::MouseButtonDblClick, AAt, viewport->mapToGlobal(AAt), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &click);
}

// The clipboard restored after every case; the dialog is driven, never run.
class TGxSelectivePasteTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSheetClasses(); }
    void TearDown() override
    {
        // The callback captures the fixture, which is gone after the case, so it has to be taken
        // out here.
        GridPasteFromClipboard().SetRunDialog({});
        QGuiApplication::clipboard()->clear();
    }

    void OfferOnClipboard(const QStringList &AFormats)
    {
        auto *data = new QMimeData;
        for (const QString &format : AFormats)
            data->setData(format, QByteArray("x"));
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
    }

    // Picks ARow (or none) and closes with AButton.
    void AnswerWith(int ARow, QPushButton *(TGxSelectivePasteDailog::*AButton)() const)
    {
        // Row and button are captured by value because the callback runs after AnswerWith has
        // returned.
        GridPasteFromClipboard().SetRunDialog([this, ARow, AButton](TGxSelectivePasteDailog &ADialog) {
            for (int row = 0; row < ADialog.ListBox1()->count(); ++row)
                Offered << ADialog.ListBox1()->item(row)->text();
            if (ARow >= 0)
                ADialog.ListBox1()->setCurrentRow(ARow);
            (ADialog.*AButton)()->click();
            // click() runs the connected slots at once, so the result is already set here.
            return ADialog.result() == QDialog::Accepted;
        });
    }

    QStringList Offered;
};

} // namespace

TEST(TGxSelectivePasteDailog, a_new_dialog_has_its_caption_an_empty_list_and_the_link_choice_disabled)
{
    TGxSelectivePasteDailog dialog;

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择性粘贴"));
    EXPECT_EQ(dialog.size(), QSize(546, 298));
    EXPECT_EQ(dialog.ListBox1()->count(), 0);
    EXPECT_TRUE(dialog.LabelTip()->text().isEmpty());
    EXPECT_FALSE(dialog.RadioButton2()->isEnabled());
    EXPECT_EQ(dialog.Button1()->text(), QStringLiteral("确定"));
    EXPECT_EQ(dialog.Button2()->text(), QStringLiteral("取消"));
    EXPECT_EQ(dialog.SelectedIndex(), -1);
}

TEST(TGxSelectivePasteDailog, ok_and_cancel_answer_with_the_row_picked_or_none)
{
    struct Case
    {
        const char *Name;
        int Row;
        bool Ok;
    };
    // Cancelling does not reset the pick: the last case selects row 0, clicks Button2 and still
    // expects index 0. A caller has to look at the result before it uses the index.
    for (const Case &c : {Case{"ok on a row", 1, true}, Case{"ok on none", -1, true}, Case{"cancel", 0, false}}) {
        SCOPED_TRACE(c.Name);
        TGxSelectivePasteDailog dialog;
        // The numbers 7 and 9 differ from the rows 0 and 1, so an index of 1 shows that
        // SelectedIndex() answers with the row.
        dialog.AddPasteFormat(7, QStringLiteral("BIFF8"));
        dialog.AddPasteFormat(9, QStringLiteral("HTML Format"));
        if (c.Row >= 0)
            dialog.ListBox1()->setCurrentRow(c.Row);

        (c.Ok ? dialog.Button1() : dialog.Button2())->click();

        EXPECT_EQ(dialog.result(), c.Ok ? QDialog::Accepted : QDialog::Rejected);
        EXPECT_EQ(dialog.SelectedIndex(), c.Row);
    }
}

TEST(TGxSelectivePasteDailog, a_double_click_below_the_last_row_closes_with_ok)
{
    TGxSelectivePasteDailog dialog;
    dialog.AddPasteFormat(7, QStringLiteral("BIFF8"));

    // The point lies under the single row and hits no item. QListWidget's itemDoubleClicked would
    // stay silent for it, yet the dialog has to accept, with no row chosen.
    GxDoubleClickList(dialog, QPoint(20, 100));

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SelectedIndex(), -1);
}

TEST(TGxClipboardFormatName, registered_types_carry_their_name_and_predefined_ones_none)
{
    EXPECT_EQ(GxClipboardFormatName(GxRegisteredFormat(QStringLiteral("BIFF8"))), QStringLiteral("BIFF8"));
    // A type without the Windows wrapper that is not predefined comes back unchanged.
    EXPECT_EQ(GxClipboardFormatName(QStringLiteral("application/x-orvi")), QStringLiteral("application/x-orvi"));
    for (const char *predefined : {"text/plain", "text/plain;charset=utf-8", "image/png", "text/uri-list"})
        EXPECT_TRUE(GxClipboardFormatName(QString::fromLatin1(predefined)).isEmpty()) << predefined;
}

TEST_F(TGxSelectivePasteTest, the_menu_item_offers_only_the_named_formats)
{
    TVornDataGrid grid;
    OfferOnClipboard({QStringLiteral("text/plain"), GxRegisteredFormat(QStringLiteral("BIFF8")), QStringLiteral("image/png"),
                      GxRegisteredFormat(QStringLiteral("HTML Format"))});
    AnswerWith(1, &TGxSelectivePasteDailog::Button1);

    // The item is found by its position, so an action inserted before it would make this case
    // trigger another command.
    grid.DefaultPopupMenu().actions().at(3)->trigger();

    EXPECT_EQ(Offered, QStringList({QStringLiteral("BIFF8"), QStringLiteral("HTML Format")}));
}

TEST_F(TGxSelectivePasteTest, a_named_format_other_than_biff8_or_no_choice_pastes_nothing)
{
    struct Case
    {
        const char *Name;
        QStringList Formats;
        int Row;
        QPushButton *(TGxSelectivePasteDailog::*Button)() const;
    };
    const QString biff8 = GxRegisteredFormat(QStringLiteral("BIFF8"));
    const QString html = GxRegisteredFormat(QStringLiteral("HTML Format"));
    // Rows count the named formats only: in the first case text/plain takes no row, so row 1 is
    // HTML Format.
    const Case cases[] = {
        {"second named format", {QStringLiteral("text/plain"), biff8, html}, 1, &TGxSelectivePasteDailog::Button1},
        {"ok on no row", {biff8}, -1, &TGxSelectivePasteDailog::Button1},
        {"cancel", {biff8}, 0, &TGxSelectivePasteDailog::Button2},
        {"only predefined formats", {QStringLiteral("text/plain")}, -1, &TGxSelectivePasteDailog::Button1},
    };
    TVornDataGrid grid;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        OfferOnClipboard(c.Formats);
        AnswerWith(c.Row, c.Button);

        GridPasteFromClipboard().Execute(grid, QRect(1, 1, 1, 1), true);

        TGxCell *cell = nullptr;
        // A cell that does not exist and one that exists but is empty both count as nothing
        // pasted; the pointer is read only when SeekCell found a cell.
        EXPECT_FALSE(grid.SeekCell(1, 1, cell) && !cell->IsEmpty());
    }
}
