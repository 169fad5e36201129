/*
 * Runs the cell format dialog, which shows the formatting of a grid's selected cells on tabs and
 * writes it back when confirmed. Execute takes in the grid and its selection, shows the dialog
 * modally and then applies. A page is loaded when it becomes active, inside Updating, so that
 * filling the controls does not count as an edit. FUpdatedPage marks loaded pages, and
 * ApplyChanges visits just those. Tabs, creators and loaders are all addressed by the page index,
 * so their orders must agree.
 */
#include "GxGridStyleDialog.h"

#include "GxBorderHelper.h"
#include "GxCell.h"
#include "GxCellStyleScan_p.h"
#include "GxColorBox.h"
#include "GxCustomDataGrid.h"
#include "GxExceptionReporter.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxIntList.h"
#include "GxPopupPanel.h"
#include "GxSheetDialogHooks.h"
#include "Screen.h"

#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionComboBox>
#include <QtWidgets/QTabWidget>

#include <exception>

namespace GxGridStyleDialog {

QLabel *Caption(QWidget &AParent, const QString &AText, int ALeft, int ATop)
{
    auto *label = new QLabel(AText, &AParent);
    label->move(ALeft, ATop);
    label->adjustSize();
    return label;
}

QLabel *SectionTitle(QWidget &AParent, const QString &AText, int ALeft, int ATop)
{
    QLabel *label = Caption(AParent, AText, ALeft, ATop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

QCheckBox *CheckBox(QWidget &AParent, const QString &ACaption, int ALeft, int ATop, int AWidth)
{
    auto *box = At(new QCheckBox(ACaption, &AParent), ALeft, ATop, AWidth, 17);
    // A mixed value puts the box in three-state mode. The first click away from it ends that mode,
    // so the user then switches between checked and unchecked and cannot get back to mixed.
    QObject::connect(box, &QCheckBox::stateChanged, box, [box](int AState) {
        if (AState != Qt::PartiallyChecked)
            box->setTristate(false);
    });
    return box;
}

} // namespace GxGridStyleDialog

namespace {

struct TGxPageTab
{
    const char *Name;
    const char16_t *Caption;
};

constexpr TGxPageTab PageTabs[GxCellStylePageCount] = {
    {"tsFingure", u" 数字 "},    {"tsAlign", u" 对齐 "},          {"tsFont", u" 字体 "},
    {"tsBorder", u" 边框 "},     {"tsBgColor", u"填充"},          {"tsCellType", u"单元格类型"},
    {"tsProtection", u" 保护 "}, {"tsOther", u"其他"}};

QPushButton *DialogButton(QWidget &AParent, const QString &ACaption, int ALeft)
{
    return GxGridStyleDialog::At(new QPushButton(ACaption, &AParent), ALeft, 316, 73, 23);
}

} // namespace

TGxDigitKeyFilter::TGxDigitKeyFilter(QLineEdit &AEdit, QString AExtra, std::function<void()> AOnEnter)
    : QObject(&AEdit), FExtra(std::move(AExtra)), FOnEnter(std::move(AOnEnter))
{
    // The edit is also the filter's parent, so the filter is deleted with it.
    AEdit.installEventFilter(this);
}

bool TGxDigitKeyFilter::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return QObject::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    // Answering true swallows the key, so Enter does not go on to press the dialog's default
    // button. Without FOnEnter it passes below as a control character.
    if (FOnEnter && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        FOnEnter();
        return true;
    }
    const QString text = key->text();
    // Keys without text, such as the arrows, and control characters such as Backspace pass. With a
    // point in FExtra the edit takes 1.5 and refuses a letter.
    if (text.isEmpty() || text[0] < u' ')
        return false;
    const QChar typed = text[0];
    return !((typed >= u'0' && typed <= u'9') || FExtra.contains(typed));
}

void TGxPaintBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (OnPaint)
        OnPaint(painter);
}

TGxColorComboBox::TGxColorComboBox(QWidget *AParent) : QComboBox(AParent) {}

void TGxColorComboBox::SetColor(TColor AValue)
{
    FColor = AValue;
    update();
}

void TGxColorComboBox::showPopup()
{
    // The base class is not called, so the combo's own list does not open; OnDropDown has to show
    // what replaces it.
    if (OnDropDown)
        OnDropDown();
}

void TGxColorComboBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field.adjusted(2, 2, -2, -2), plat::ToQColor(FColor));
}

TGxCellStylePageIndex &LastCellStylePage()
{
    // Callers get the variable itself: Execute takes it as ADefPage and writes the last page back,
    // after a cancel too.
    static TGxCellStylePageIndex page = gspNumber;
    return page;
}

TGxGridStyleDialog::TGxGridStyleDialog(QWidget *AParent) : QDialog(AParent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QFont dialogFont = font();
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    setFixedSize(525, 350);
    setWindowTitle(QStringLiteral("单元格格式"));
    CreatePages();
    btnOK = DialogButton(*this, QStringLiteral("确定"), 356);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    btnCancel = DialogButton(*this, QStringLiteral("取消"), 437);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    CreateColorPopup();
    ConnectNumberPage();
    ConnectAlignmentPage();
    ConnectFontPage();
    ConnectBorderPage();
    ConnectCellTypePage();
    ConnectOtherPages();
    FillFontList();
}

TGxGridStyleDialog::~TGxGridStyleDialog() = default;

void TGxGridStyleDialog::CreatePages()
{
    pgcGridFormat = GxGridStyleDialog::At(new QTabWidget(this), 6, 2, 507, 303);
    using TCreate = void (TGxGridStyleDialog::*)(QWidget &);
    const std::array<TCreate, GxCellStylePageCount> creators{
        &TGxGridStyleDialog::CreateNumberPage, &TGxGridStyleDialog::CreateAlignmentPage, &TGxGridStyleDialog::CreateFontPage, &TGxGridStyleDialog::CreateBorderPage,
        &TGxGridStyleDialog::CreateFillPage, &TGxGridStyleDialog::CreateCellTypePage, &TGxGridStyleDialog::CreateProtectionPage,
        &TGxGridStyleDialog::CreateOtherPage};
    for (int i = 0; i < GxCellStylePageCount; ++i) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(PageTabs[i].Name));
        if (creators[std::size_t(i)])
            (this->*creators[std::size_t(i)])(*page);
        pgcGridFormat->addTab(page, QString::fromUtf16(PageTabs[i].Caption));
    }
    // Connected after the tabs are added, since adding the first one already changes the current
    // index. Until FShown is set, loading is left to showEvent.
    connect(pgcGridFormat, &QTabWidget::currentChanged, this, [this] {
        if (FShown)
            LoadActivePage();
    });
}

bool TGxGridStyleDialog::Execute(TGxCustomDataGrid &AGrid, TGxCellStylePageIndex &ADefPage)
{
    return Execute(AGrid, TGxCellStyleDialogPages::FromBits((1u << GxCellStylePageCount) - 1), ADefPage);
}

bool TGxGridStyleDialog::Execute(TGxCustomDataGrid &AGrid) { return Execute(AGrid, LastCellStylePage()); }

bool TGxGridStyleDialog::Execute(TGxCustomDataGrid &AGrid, TGxCellStyleDialogPages APages,
                                 TGxCellStylePageIndex &ADefPage)
{
    TGxGridStyleDialog dialog;
    // The order counts: ShowPages can make the tab of gspOther visible again, so it must come
    // before OpenOn, which may hide it, and OpenOn needs the selection that LoadSelection sets.
    dialog.ShowPages(APages);
    dialog.LoadSelection(AGrid);
    dialog.OpenOn(ADefPage);
    const bool confirmed = ShowSheetDialogModal(dialog) == QDialog::Accepted;
    if (confirmed)
        dialog.ApplyChanges();
    ADefPage = dialog.ActivePage();
    return confirmed;
}

void TGxGridStyleDialog::LoadSelection(TGxCustomDataGrid &AGrid)
{
    FCurGrid = &AGrid;
    FSelection = &AGrid.Selection();
    // Both lists are borrowed, not owned. They, the grid and its selection must stay valid and
    // unchanged until ApplyChanges is done.
    FSelectColList = &TGxIntList::GetTempGlobleList();
    FSelectRowList = &TGxIntList::GetTempGlobleList2();
    GxCollectSelectedLines(*FSelection, *FSelectColList, *FSelectRowList);
    FIsSelectionACell = FSelectRowList->Count() == 1 && FSelectColList->Count() == 1;
}

bool TGxGridStyleDialog::OtherPageAllowed() const
{
    // A merged range can span several rows and columns and so fail the one-cell test; a single
    // such range is let through as if it were one cell.
    return FIsSelectionACell || (FSelection->RangeCount() == 1 && FSelection->Merged());
}

TGxCellStylePageIndex TGxGridStyleDialog::OpenOn(TGxCellStylePageIndex APage)
{
    if (!OtherPageAllowed()) {
        pgcGridFormat->setTabVisible(gspOther, false);
        if (APage == gspOther)
            APage = gspNumber;
    }
    // currentChanged stays silent here, as the timer in showEvent loads the start page.
    const QSignalBlocker quiet(pgcGridFormat);
    pgcGridFormat->setCurrentIndex(APage);
    return APage;
}

void TGxGridStyleDialog::ShowPages(TGxCellStyleDialogPages APages)
{
    for (int i = 0; i < GxCellStylePageCount; ++i)
        pgcGridFormat->setTabVisible(i, APages.Contains(TGxCellStylePageIndex(i)));
}

void TGxGridStyleDialog::ShowPage(TGxCellStylePageIndex APage)
{
    pgcGridFormat->setCurrentIndex(APage);
    // Called directly because currentChanged does not come when the page is already current, and
    // is ignored before FShown is set.
    LoadActivePage();
}

TGxCellStylePageIndex TGxGridStyleDialog::ActivePage() const
{
    return TGxCellStylePageIndex(pgcGridFormat->currentIndex());
}

bool TGxGridStyleDialog::IsPageVisible(TGxCellStylePageIndex APage) const
{
    return pgcGridFormat->isTabVisible(APage);
}

// The start page is filled once the dialog is on screen.
void TGxGridStyleDialog::showEvent(QShowEvent *AEvent)
{
    QDialog::showEvent(AEvent);
    if (FShown)
        return;
    // The timer fires once the event loop is back, and not at all if the dialog is gone by then.
    // FShown is set before loading, so tab changes load pages even if this load fails. Exceptions
    // are caught here because they must not pass through Qt's event loop.
    QTimer::singleShot(0, this, [this] {
        FShown = true;
        try {
            LoadActivePage();
        } catch (const std::exception &AError) {
            ReportGxException(AError);
        }
    });
}

void TGxGridStyleDialog::LoadActivePage()
{
    static constexpr std::array<TPageLoader, GxCellStylePageCount> loaders{
        &TGxGridStyleDialog::LoadNumberPage, &TGxGridStyleDialog::LoadAlignmentPage, &TGxGridStyleDialog::LoadFontPage, &TGxGridStyleDialog::LoadBorderPage,
        &TGxGridStyleDialog::LoadFillPage, &TGxGridStyleDialog::LoadCellTypePage, &TGxGridStyleDialog::LoadProtectionPage,
        &TGxGridStyleDialog::LoadOtherPage};
    const TPageLoader loader = loaders[std::size_t(ActivePage())];
    if (loader && FCurGrid)
        Updating([&] { (this->*loader)(); });
}

// True on the first call for a page only. A loader that asks here first keeps the user's entries
// when the tab is opened again, and the mark lets ApplyChanges write the page.
bool TGxGridStyleDialog::BeginPageLoad(TGxCellStylePageIndex APage)
{
    if (FUpdatedPage[APage])
        return false;
    FUpdatedPage[APage] = true;
    return true;
}

void TGxGridStyleDialog::ApplyChanges()
{
    struct TStep
    {
        TGxCellStylePageIndex Page;
        TPageLoader Apply;
    };
    // This is not the tab order: the cell type goes before alignment, font, border and the rest.
    // An exception ends the run and is reported, and the steps before it are not undone. Pages
    // without a mark are skipped, so no controls that were not filled reach the cells.
    static constexpr TStep steps[] = {
        {gspNumber, &TGxGridStyleDialog::ApplyNumberFormat},
        {gspCellType, &TGxGridStyleDialog::ApplyCellType},
        {gspAlign, &TGxGridStyleDialog::ApplyAlignment}, {gspFont, &TGxGridStyleDialog::ApplyFont},
        {gspBorder, &TGxGridStyleDialog::ApplyBorder},
        {gspBgColor, &TGxGridStyleDialog::ApplyFill},    {gspProtected, &TGxGridStyleDialog::ApplyProtection},
        {gspOther, &TGxGridStyleDialog::ApplyOther}};
    FCurGrid->BeginUpdate();
    const auto endUpdate = qScopeGuard([this] { FCurGrid->EndUpdate(); });
    try {
        for (const TStep &step : steps)
            if (FUpdatedPage[step.Page])
                (this->*step.Apply)();
    } catch (const std::exception &AError) {
        ReportGxException(AError);
    }
}

// While Updating runs, a change comes from the code and not the user, so the flag is left alone
// and false tells the caller so.
bool TGxGridStyleDialog::MarkModified(bool &AFlag)
{
    if (FUpdateController.IsUpdating())
        return false;
    AFlag = true;
    return true;
}

void TGxGridStyleDialog::Updating(const std::function<void()> &AProc)
{
    FUpdateController.BeginUpdate();
    // The guard ends the update even when AProc throws; otherwise MarkModified would go on
    // ignoring the user's edits.
    const auto endUpdate = qScopeGuard([this] { FUpdateController.EndUpdate(); });
    AProc();
}

void TGxGridStyleDialog::SetCheckState(QCheckBox &ABox, bool AMixed, bool AChecked)
{
    // Setting PartiallyChecked turns three-state mode on again by itself, so a mixed value gets
    // its third state and a plain one does not. AMixed wins over AChecked.
    ABox.setTristate(false);
    ABox.setCheckState(AMixed ? Qt::PartiallyChecked : (AChecked ? Qt::Checked : Qt::Unchecked));
}

void TGxGridStyleDialog::ForCrossCells(const std::function<void(TGxCell &)> &AProc)
{
    // Crosses the lists column by column: columns 2 and 3 with rows 5 and 7 give (2,5), (2,7),
    // (3,5), (3,7). AProc must not change the lists.
    for (int c = 0; c < FSelectColList->Count(); ++c)
        for (int r = 0; r < FSelectRowList->Count(); ++r)
            AProc(FCurGrid->GetCells(std::int32_t(FSelectColList->Items(c)), std::int32_t(FSelectRowList->Items(r))));
}

TGxCell *TGxGridStyleDialog::FirstCell() const
{
    // Stays null for an empty selection or when SeekCell sets no cell, so callers have to test it.
    TGxCell *cell = nullptr;
    if (FSelectColList->Count() > 0 && FSelectRowList->Count() > 0)
        FCurGrid->SeekCell(std::int32_t(FSelectColList->Items(0)), std::int32_t(FSelectRowList->Items(0)), cell);
    return cell;
}

const TGxGridStyle &TGxGridStyleDialog::CurrentCellStyle(TGxStyleUsedAttrib AAttrib) const
{
    // Takes the selection's current cell, which need not be the one FirstCell looks up.
    const QPoint current = FSelection->Current();
    return GxCellAt(*FCurGrid, current.x(), current.y()).RealStyle(*FCurGrid, AAttrib);
}
