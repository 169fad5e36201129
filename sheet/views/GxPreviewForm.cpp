/*
 * Runs the print preview of a grid printer, sharing the printer's report with the page panel. Show
 * prepares the controls, saves the report's resolution, then has the report built and shown; from
 * there the tool bar buttons drive the work. A click passes through Guarded and the printer's own
 * handler before the built-in action runs. Zooming on screen changes the report's resolution,
 * which the destructor puts back, whereas the print zoom is stored in the printer and rebuilds the
 * pages. FIsInitControls silences the zoom edit while code sets the controls.
 */
#include "GxPreviewForm.h"

#include "CommonDialogs.h"
#include "CurrentPrinter.h"
#include "Exception.h"
#include "GxCustomGrid.h"
#include "GxGridExcelRW.h"
#include "GxPageSetupDialog_p.h"
#include "GxPreviewPanel.h"
#include "GxPrintPage.h"
#include "GxPrintReport.h"
#include "GxPrinterRoutines.h"
#include "GxSheetDialogHooks.h"

#include <QtCore/QElapsedTimer>
#include <QtGui/QKeyEvent>
#include <QtPrintSupport/QPrintDialog>
#include <QtPrintSupport/QPrinter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

namespace {

// The item top and height leave 3 pixels above and below within the bar: 3 + 24 + 3 = 30.
constexpr int ToolbarHeight = 30;
constexpr int ToolbarItemTop = 3;
constexpr int ToolbarItemHeight = 24;

// An item of the tool bar with the gap after it.
struct TGxToolbarItem
{
    QWidget *Control;
    // Decides whether the control is shown; several controls may share one button value and then
    // come and go together.
    TGxPrintPreviewButton Button;
    int Gap;
};

// The pages' resolution fitting the panel with 20 pixels to spare on each
// side; nothing for a page without area.
std::optional<QSize> FittedResolution(const QSize &ASaved, int AClientWidth, int AClientHeight, int APageWidth,
                                      int APageHeight)
{
    if (APageWidth <= 0 || APageHeight <= 0)
        return std::nullopt;
    // The tighter direction wins. A client area of 1040 by 840 and a page of 800 by 1100 give 1.25
    // and 0.727, so a saved resolution of 96 becomes 70.
    const double scale = std::min(double(AClientWidth - 40) / APageWidth, double(AClientHeight - 40) / APageHeight);
    // A panel of 40 pixels or less in either direction leaves no room and gives a scale of zero or
    // below.
    if (!(scale > 0))
        return std::nullopt;
    return QSize(int(std::lround(ASaved.width() * scale)), int(std::lround(ASaved.height() * scale)));
}

} // namespace

// ---- form

TGxPreviewForm::TGxPreviewForm(TGxCustomGridPrinter &AGridPrinter) : FGridPrinter(AGridPrinter)
{
    setWindowTitle(QStringLiteral("打印预览"));
    resize(895, 559);
    setWindowState(Qt::WindowMaximized);
    QFont formFont(QStringLiteral("宋体"));
    formFont.setPixelSize(12);
    setFont(formFont);
    CreateToolbar();
    FPreivewPanel = new TVornGridPreviewPanel(this);
    FPreivewPanel->SetBorderStyle(bsNone);
    // The panel reports page changes made by scrolling or keys here, so the page number and
    // buttons follow.
    FPreivewPanel->OnChange = [this] { UpdatePageInfo(); };
    CreateStatusBar();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlToolbar);
    layout->addWidget(FPreivewPanel, 1);
    layout->addWidget(StatusBar1);
    // Gives the keyboard to the pages rather than to the first tool bar control.
    FPreivewPanel->setFocus();
}

TGxPreviewForm::~TGxPreviewForm()
{
    // The panel is a child widget and is destroyed later, by the base class; its callback must not
    // reach a form that is already partly gone.
    FPreivewPanel->OnChange = nullptr;
    RestoreResolution();
}

void TGxPreviewForm::RestoreResolution()
{
    // A default QSize is invalid, so a form that never went through Show writes nothing back.
    if (FPixelsPerInch.isValid())
        FGridPrinter.Report().SetPixelsPerInch(FPixelsPerInch);
}

void TGxPreviewForm::CreateToolbar()
{
    pnlToolbar = new QWidget(this);
    pnlToolbar->setFixedHeight(ToolbarHeight);
    // Items are made without a position; LayoutToolbar places them by their widths, which must
    // therefore be set here.
    const auto button = [this](const char *AText, TGxPrintPreviewButton AKind, void (TGxPreviewForm::*AAction)()) {
        auto *result = new QPushButton(QString::fromUtf8(AText), pnlToolbar);
        result->resize(75, ToolbarItemHeight);
        Connect(result, AKind, AAction);
        return result;
    };
    const auto label = [this](const char *AText) {
        auto *result = new QLabel(QString::fromUtf8(AText), pnlToolbar);
        result->resize(result->sizeHint().width(), ToolbarItemHeight);
        return result;
    };
    btnPrevPage = button("上一页", pbPrevPage, &TGxPreviewForm::PrevPage);
    btnNextPage = button("下一页", pbNextPage, &TGxPreviewForm::NextPage);
    lblPageNumber1 = label(" 第 ");
    EditPageNum = new QLineEdit(pnlToolbar);
    EditPageNum->resize(40, ToolbarItemHeight);
    // Lets the form handle Enter, Escape and unwanted characters before the edit sees them.
    EditPageNum->installEventFilter(this);
    lblPageNumber2 = label("页 ");
    lblPrintZoom = label("打印缩放:");
    edtPrintZoom = new QLineEdit(QStringLiteral("100"), pnlToolbar);
    edtPrintZoom->resize(41, ToolbarItemHeight);
    // textChanged also fires for setText, so typing and the up-down buttons share one path to the
    // new zoom.
    connect(edtPrintZoom, &QLineEdit::textChanged, this, [this] { Guarded([this] { PrintZoomChanged(); }); });
    UpDownPrintZoom = new TGxUpDown(pnlToolbar);
    UpDownPrintZoom->resize(16, ToolbarItemHeight);
    UpDownPrintZoom->Associate(nullptr, 10, 400, 5);
    UpDownPrintZoom->SetPosition(100);
    // The edit shows the new position, which its change handler takes.
    UpDownPrintZoom->OnClick = [this](bool AUp) {
        // Steps by 5 within 10 to 400: 100 goes to 105, and 398 stops at 400. At a limit the text
        // may stay the same, and then no change signal is sent and nothing is rebuilt.
        const int position = std::clamp(UpDownPrintZoom->Position() + (AUp ? 5 : -5), 10, 400);
        UpDownPrintZoom->SetPosition(position);
        edtPrintZoom->setText(QString::number(position) + QLatin1Char('%'));
    };
    btnShowZoom = button("显示缩放", pbShowZoom, &TGxPreviewForm::ShowZoom);
    btnShowMargin = button("页边距", pbShowMargin, &TGxPreviewForm::ShowMargin);
    btnPageSetup = button("页面设置", pbPageSetup, &TGxPreviewForm::PageSetup);
    btnPrint = button("打印", pbPrint, &TGxPreviewForm::PrintPages);
    btnExportExcel = button("导出Excel", pbExportExcel, &TGxPreviewForm::ExportExcel);
    btnClose = button("关闭", pbClose, &TGxPreviewForm::CloseForm);
}

void TGxPreviewForm::CreateStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    const int widths[] = {100, 150, 50};
    for (int i = 0; i < 3; ++i) {
        FStatusPanels[i] = new QLabel(StatusBar1);
        FStatusPanels[i]->setFixedWidth(widths[i]);
        StatusBar1->addWidget(FStatusPanels[i]);
    }
}

// APanel must be 0 to 2, as the index is not checked. Panel 0 holds the page position and panel 1
// the build time.
QString TGxPreviewForm::StatusText(int APanel) const
{
    return FStatusPanels[APanel]->text();
}

// The printer's handler is asked inside Guarded too, so an Exception it throws is shown like one
// from the action itself.
void TGxPreviewForm::Connect(QPushButton *AButton, TGxPrintPreviewButton AKind, void (TGxPreviewForm::*AAction)())
{
    connect(AButton, &QPushButton::clicked, this, [this, AKind, AAction] {
        Guarded([this, AKind, AAction] {
            if (!DoPreviewButtonClick(AKind))
                (this->*AAction)();
        });
    });
}

// Goes through the items in screen order. A hidden item takes no room: with just print and close
// asked for, print stands at 6 and close at 6 + 75 + 4 = 85.
void TGxPreviewForm::LayoutToolbar(TGxPrintPreviewButtons AButtons)
{
    const TGxToolbarItem items[] = {
        {lblPageNumber1, pbPageNumber, 0},
        {EditPageNum, pbPageNumber, 1},
        {lblPageNumber2, pbPageNumber, 2},
        {btnNextPage, pbNextPage, 4},
        {btnPrevPage, pbPrevPage, 4},
        {btnShowZoom, pbShowZoom, 4},
        {btnShowMargin, pbShowMargin, 4},
        {btnPageSetup, pbPageSetup, 4},
        {btnPrint, pbPrint, 4},
        {btnExportExcel, pbExportExcel, 5},
        {lblPrintZoom, pbPrintZoom, 2},
        {edtPrintZoom, pbPrintZoom, 1},
        {UpDownPrintZoom, pbPrintZoom, 5},
        {btnClose, pbClose, 4},
    };
    int x = 6;
    for (const TGxToolbarItem &item : items) {
        QWidget *control = item.Control;
        const bool visible = AButtons.Contains(item.Button);
        control->setVisible(visible);
        if (!visible)
            continue;
        control->move(x, ToolbarItemTop);
        x += control->width() + item.Gap;
    }
    StatusBar1->setVisible(AButtons.Contains(pbStatusBar));
}

TGxPreviewForm *TGxPreviewForm::Show(TGxCustomGridPrinter &AGridPrinter, TGxPrintPreviewButtons AButtons,
                                     bool AShowModal)
{
    // Owned here until the form is shown, so an exception from the build frees it, and its
    // destructor restores the resolution.
    auto form = std::make_unique<TGxPreviewForm>(AGridPrinter);
    form->FIsShowModal = AShowModal;
    // Without the flag, setting the zoom text below would rebuild the pages before the panel is
    // attached.
    form->FIsInitControls = true;
    form->UpDownPrintZoom->SetPosition(AGridPrinter.Zoom);
    form->edtPrintZoom->setText(QString::number(AGridPrinter.Zoom) + QLatin1Char('%'));
    TGxPrintReport &report = AGridPrinter.Report();
    // Saved before anything can scale the pages; ShowZoom computes from this value and returns to
    // it.
    form->FPixelsPerInch = report.PixelsPerInch();
    // Drops the pages of an earlier build before the panel is given the printer.
    report.Clear();
    form->FPreivewPanel->SetGridPrinter(&AGridPrinter);
    form->FPreivewPanel->SetColor(AGridPrinter.PreviewBgColor);
    form->LayoutToolbar(AButtons);
    form->FIsInitControls = false;
    form->ShowReport();
    if (!AShowModal) {
        // From here closing the window frees it, which is why the unique_ptr lets go of it at the
        // end of this branch.
        form->setAttribute(Qt::WA_DeleteOnClose);
        AGridPrinter.SetPreviewForm(form.get());
        form->show();
        return form.release();
    }
    // Returns when the dialog is finished; the form is then freed on leaving the function.
    ShowSheetDialogModal(*form);
    return nullptr;
}

void TGxPreviewForm::ShowReport()
{
    TGxPrintReport &report = FGridPrinter.Report();
    if (plat::CurrentPrinter::Printer())
        SetPrinterOrientation(report.PageLayout().Orientation());
    // Started after the printer call, so the time shown is that of BuildReport alone.
    QElapsedTimer timer;
    timer.start();
    FGridPrinter.BuildReport();
    FStatusPanels[1]->setText(QStringLiteral("耗时") + QString::number(timer.elapsed()) + QStringLiteral("毫秒"));
    // Forces the layout now, since the form may not be visible yet and the margin below needs the
    // panel's final height.
    layout()->activate();
    TVornGridPreviewPanel &panel = *FPreivewPanel;
    // Centres a page that is lower than the panel, and otherwise keeps 20 pixels: a client height
    // of 900 gives 100 for a page of 700, and 20 for a page of 1100.
    panel.SetVertMargin(std::max(20, (panel.ClientHeight() - panel.PageHeight()) / 2));
    panel.SetPageIndex(0);
    panel.Refresh();
    UpdatePageInfo();
}

// The panel counts pages from 0 and the user from 1. With no pages both navigation buttons are
// off, as 0 < -1 fails.
void TGxPreviewForm::UpdatePageInfo()
{
    const int page = FPreivewPanel->PageIndex(), count = FPreivewPanel->PageCount();
    EditPageNum->setText(QString::number(page + 1));
    FStatusPanels[0]->setText(QStringLiteral("第%1页 共%2页").arg(page + 1).arg(count));
    btnPrevPage->setEnabled(page > 0);
    btnNextPage->setEnabled(page < count - 1);
}

// Without a handler cancel stays false and the built-in action goes ahead.
bool TGxPreviewForm::DoPreviewButtonClick(TGxPrintPreviewButton AButton)
{
    bool cancel = false;
    if (FGridPrinter.OnPreviewButtonClick)
        FGridPrinter.OnPreviewButtonClick(FGridPrinter, AButton, cancel);
    return cancel;
}

void TGxPreviewForm::Guarded(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &AError) {
        ShowSheetMessage(AError.Message());
    }
}

// ---- handlers

void TGxPreviewForm::PrevPage()
{
    // Stops at the first page instead of passing -1 on.
    FPreivewPanel->SetPageIndex(std::max(0, FPreivewPanel->PageIndex() - 1));
    UpdatePageInfo();
}

void TGxPreviewForm::NextPage()
{
    FPreivewPanel->SetPageIndex(std::min(FPreivewPanel->PageIndex() + 1, FPreivewPanel->PageCount() - 1));
    UpdatePageInfo();
}

// The pages are shown at a resolution that fits them to the panel, or at
// the one they had; they are not rebuilt.
void TGxPreviewForm::ShowZoom()
{
    TVornGridPreviewPanel &panel = *FPreivewPanel;
    TGxPrintReport &report = FGridPrinter.Report();
    if (!FIsScaled) {
        // This branch runs while the pages are unscaled, so the page size measured belongs to the
        // saved resolution that gets multiplied.
        const std::optional<QSize> fitted = FittedResolution(FPixelsPerInch, panel.ClientWidth(),
                                                             panel.ClientHeight(), panel.PageWidth(),
                                                             panel.PageHeight());
        // Leaves before the flag is flipped, so the next click tries to fit again.
        if (!fitted)
            return;
        report.SetPixelsPerInch(*fitted);
        // The page height is read again after the change of resolution. No floor of 20 is needed
        // here, because the fit already left that much above and below.
        panel.SetVertMargin((panel.ClientHeight() - panel.PageHeight()) / 2);
    } else {
        report.SetPixelsPerInch(FPixelsPerInch);
        panel.SetVertMargin(std::max(20, (panel.ClientHeight() - panel.PageHeight()) / 2));
    }
    FIsScaled = !FIsScaled;
    // The old scroll position refers to pages of another size, so the view starts again at the top
    // left.
    panel.MoveTo(0, 0);
    panel.Refresh();
}

void TGxPreviewForm::ShowMargin()
{
    FPreivewPanel->SetShowMarginLine(!FPreivewPanel->ShowMarginLine());
}

void TGxPreviewForm::PageSetup()
{
    bool confirmed = false;
    // A handler replaces the built-in dialog altogether; unless it sets cancel, its settings count
    // as confirmed.
    if (FGridPrinter.OnPageSetup) {
        bool cancel = false;
        FGridPrinter.OnPageSetup(FGridPrinter, cancel);
        confirmed = !cancel;
    } else {
        confirmed = FGridPrinter.ShowPageSetupDialog();
    }
    if (confirmed) {
        // New page settings can change how the grid is split, so the whole report is built again
        // before the panel is refreshed.
        FGridPrinter.BuildReport();
        FPreivewPanel->Refresh();
    }
    FIsInitControls = true;
    UpDownPrintZoom->SetPosition(FGridPrinter.Zoom);
    FIsInitControls = false;
}

void TGxPreviewForm::PrintPages()
{
    QPrinter &printer = CurrentPrinterOrRaise();
    // The printer object outlives this call and would otherwise offer the copy count of the last
    // run.
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, this);
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintSelection |
                      QAbstractPrintDialog::PrintCollateCopies);
    // The dialog counts pages from 1, so its upper limit is the page count itself.
    dialog.setMinMax(1, FPreivewPanel->PageCount());
    if (ShowSheetDialogModal(dialog) != QDialog::Accepted)
        return;
    // The choice is handed to the grid printer before any of the print calls below, so that it is
    // in place when they run.
    FGridPrinter.SetCopies(printer.copyCount());
    FGridPrinter.SetCollate(printer.collateCopies());
    const int page = FPreivewPanel->PageIndex();
    // "Selection" means the page now in view. A typed range is turned into indexes from 0: pages 2
    // to 5 are printed as 1 to 4.
    if (dialog.printRange() == QAbstractPrintDialog::AllPages)
        FGridPrinter.PrintAll();
    else if (dialog.printRange() == QAbstractPrintDialog::Selection)
        FGridPrinter.Print(page, page);
    else
        FGridPrinter.Print(dialog.fromPage() - 1, dialog.toPage() - 1);
    FPreivewPanel->Refresh();
}

// Each page becomes the sheet "Sheet<n>" laid out as on paper: every piece
// of the page at its page column and row, titles repeated.
void TGxPreviewForm::ExportExcel()
{
    const std::optional<QString> fileName = plat::Dialogs().SaveFile(
        plat::TFileRequest{QStringLiteral("Excel工作薄(*.xls)|*.xls"), QString(), QStringLiteral("xls"), QString()});
    TGxCustomGrid *grid = FGridPrinter.Grid();
    // Nothing is written when the file dialog was cancelled or the printer has no grid.
    if (!fileName || !grid)
        return;
    const TGxPrintReport &report = FGridPrinter.Report();
    TGxGridExcelRW writer;
    // k numbers the sheets from 1, while GetPage takes an index from 0.
    for (int k = 1; k <= report.PageCount(); ++k) {
        const TGxPrintPage &page = report.GetPage(k - 1);
        const QString sheetName = QStringLiteral("Sheet%1").arg(k);
        for (int i = 0; i < page.RangeCount(); ++i) {
            const TGxPrintRangeData &piece = page.GetRange(i);
            // A QRect made from two points includes both, hence the - 1: 4 columns from column 3
            // end at column 6.
            const QRect source(QPoint(piece.GridCol, piece.GridRow),
                               QPoint(piece.GridCol + piece.ColCount - 1, piece.GridRow + piece.RowCount - 1));
            // The source is given in grid cells and the target in cells of the page, so a piece
            // from deep in the grid still lands near the top of its sheet.
            writer.WriteSheet(*grid, sheetName, source, piece.PageCol, piece.PageRow);
        }
    }
    // The file name is first used here, after the pieces of all pages have been handed to the
    // writer.
    writer.Save(*fileName);
}

// accept ends the modal run with a result; close lets WA_DeleteOnClose free the modeless form.
void TGxPreviewForm::CloseForm()
{
    if (FIsShowModal)
        accept();
    else
        close();
}

// ---- page number and zoom edits

bool TGxPreviewForm::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Other objects and other events go to the base class. Below this point, returning true
    // swallows the key.
    if (AWatched != EditPageNum || AEvent->type() != QEvent::KeyPress)
        return QDialog::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        Guarded([this] { GoToTypedPage(); });
        // Swallowed, as a dialog would otherwise take Enter as a click on its default button.
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    // Only typed characters are filtered; keys that move the caret pass.
    const bool digit = key->text().size() == 1 && key->text().at(0).isDigit();
    // A digit passes and a letter is dropped. Backspace is named because it carries a text of its
    // own, a control character.
    return !key->text().isEmpty() && !digit && key->key() != Qt::Key_Backspace;
}

void TGxPreviewForm::GoToTypedPage()
{
    bool ok = false;
    const int typed = EditPageNum->text().toInt(&ok);
    // With 5 pages, 9 goes to index 4, 0 goes to index 0, and an empty box counts as page 1. The
    // inner max keeps the upper bound from dropping below the lower one, which std::clamp
    // requires.
    const int page = std::clamp((ok ? typed : 1) - 1, 0, std::max(0, FPreivewPanel->PageCount() - 1));
    FPreivewPanel->SetPageIndex(page);
    // Also needed when the page stays the same, so that the box shows the page reached and not the
    // text typed.
    UpdatePageInfo();
}

// A text that is not a number keeps the zoom.
void TGxPreviewForm::PrintZoomChanged()
{
    // Show sets this flag while it fills the edit; the build that follows takes the zoom anyway.
    if (FIsInitControls)
        return;
    const QString text = edtPrintZoom->text();
    const qsizetype percent = text.indexOf(QLatin1Char('%'));
    bool ok = false;
    // Takes what stands before the percent sign, so "120", "120%" and "120 %" all give 120.
    const int zoom = (percent < 0 ? text : text.left(percent)).trimmed().toInt(&ok);
    if (!ok)
        return;
    FGridPrinter.Zoom = zoom;
    // Only the zoom has changed, so the pages are rebuilt without going through BuildReport.
    FGridPrinter.Report().ReBuildPages();
    FPreivewPanel->Refresh();
}
