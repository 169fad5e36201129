// The alignment, fill, protection and "其他" pages of the format-cells dialog.

#include "GxGridStyleDialog.h"

#include "GxCell.h"
#include "GxCellStyleScan_p.h"
#include "GxColorBox.h"
#include "GxCustomDataGrid.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxIntList.h"
#include "Screen.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

using namespace GxGridStyleDialog;

namespace {

// The item order is part of the contract: for the alignment boxes the item index is cast straight
// to and from the enum value. The box is a child of AParent, which deletes it.
QComboBox *DropDownList(QWidget &AParent, const QStringList &AItems, int ALeft, int ATop)
{
    auto *box = At(new QComboBox(&AParent), ALeft, ATop, 145, 20);
    box->addItems(AItems);
    return box;
}

// The left edge of 90 and width of 380 match the name edit on the same page, so callers pass just
// the vertical placement.
QPlainTextEdit *Memo(QWidget &AParent, int ATop, int AHeight)
{
    return At(new QPlainTextEdit(&AParent), 90, ATop, 380, AHeight);
}

} // namespace

void TGxGridStyleDialog::CreateAlignmentPage(QWidget &APage)
{
    SectionTitle(APage, QStringLiteral("文本对齐方式"), 12, 10);
    Caption(APage, QStringLiteral("水平对齐(&H):"), 24, 32);
    // The items must follow TGxGridHorzAlign from value 0. Picking the third item gives index 2,
    // which ApplyAlignment writes as TGxGridHorzAlign(2); an item inserted in the middle would
    // shift the meaning of those after it.
    FAlign.cbbHornAlign = DropDownList(APage,
                                       {QStringLiteral("常规"), QStringLiteral("靠左  "), QStringLiteral("居中"),
                                        QStringLiteral("靠右 "), QStringLiteral("填充")},
                                       24, 50);
    Caption(APage, QStringLiteral("垂直对齐(&V):"), 24, 80);
    // The same index-to-enum rule holds here for TGxGridVertAlign. vaJustify has no item, so
    // LoadAlignmentPage shows it as no choice.
    FAlign.cbbVertAlign =
        DropDownList(APage, {QStringLiteral("靠上"), QStringLiteral("居中"), QStringLiteral("靠下")}, 24, 98);
    SectionTitle(APage, QStringLiteral("文本控制"), 12, 136);
    FAlign.chkAutoWrap = CheckBox(APage, QStringLiteral("自动换行(&W)"), 24, 158, 160);
    FAlign.chkZoomToFit = CheckBox(APage, QStringLiteral("缩小字体填充(&K)"), 24, 180, 160);
    FAlign.chkMergeCell = CheckBox(APage, QStringLiteral("合并单元格(&M)"), 24, 202, 160);
}

void TGxGridStyleDialog::CreateFillPage(QWidget &APage)
{
    Caption(APage, QStringLiteral("单元格底纹"), 12, 10);
    Caption(APage, QStringLiteral("颜色(&C)"), 24, 32);
    FFill.colorBoxBgColor = new TGxColorBox(&APage);
    FFill.colorBoxBgColor->setGeometry(24, 50, 142, 165);
    auto *sample = At(new QGroupBox(QStringLiteral("示例"), &APage), 250, 140, 230, 90);
    // The preview is a child of the group box, so its position counts from there: 250 + 10 and 140
    // + 20 put it at 260, 160 on the page.
    FFill.pbPreColor = At(new QWidget(sample), 10, 20, 210, 60);
    // A plain QWidget does not paint its palette's Window colour by itself; without this the
    // colour set in RefreshFillPreview would not show.
    FFill.pbPreColor->setAutoFillBackground(true);
    // Stays hidden until RefreshFillPreview finds a colour to show.
    FFill.pbPreColor->hide();
}

void TGxGridStyleDialog::CreateProtectionPage(QWidget &APage)
{
    FProtection.chkPtLockCell = CheckBox(APage, QStringLiteral("锁定"), 16, 16, 120);
    FProtection.chkPtHideCell = CheckBox(APage, QStringLiteral("隐藏"), 16, 40, 120);
    FProtection.chkIsNotPrint = CheckBox(APage, QStringLiteral("不打印"), 16, 64, 120);
    auto *note = At(new QLabel(QStringLiteral("只有在工作表被保护时，锁定单元格或隐藏公式才有效。如果保护工作表，"
                                              "请选择“工具”菜单中的“保护”命令，然后选择“保护工作表”。"
                                              "可以选择是否加密码保护。"),
                               &APage),
                    16, 96, 470, 60);
    // Without wrapping, the note would run on as a single line and be cut off at the label's width
    // of 470.
    note->setWordWrap(true);
}

void TGxGridStyleDialog::CreateOtherPage(QWidget &APage)
{
    auto *group = At(new QGroupBox(QStringLiteral("单元格"), &APage), 8, 6, 488, 262);
    Caption(*group, QStringLiteral("名称:"), 16, 24);
    FOther.edtCellName = At(new QLineEdit(group), 90, 20, 380, 21);
    Caption(*group, QStringLiteral("批注:"), 16, 54);
    FOther.mmoCellPostil = Memo(*group, 50, 60);
    Caption(*group, QStringLiteral("扩展信息:"), 16, 120);
    FOther.mmoCellNote = Memo(*group, 116, 60);
    Caption(*group, QStringLiteral("浮动提示:"), 16, 186);
    FOther.mmoCellHint = Memo(*group, 182, 60);
}

// Ties the controls to their flags in FModify, which ApplyAlignment reads to write just what was
// changed. The controls are dereferenced here, so CreateAlignmentPage must have run before.
void TGxGridStyleDialog::ConnectAlignmentPage()
{
    connect(FAlign.cbbHornAlign, &QComboBox::currentIndexChanged, this, Marker(FModify.HornAlign));
    connect(FAlign.cbbVertAlign, &QComboBox::currentIndexChanged, this, Marker(FModify.VertAlign));
    // The wrap setting is also shown on the cell type page, so a change here is copied to that
    // page's box before the flag is set. Unchecked and partially checked both arrive there as
    // unchecked.
    connect(FAlign.chkAutoWrap, &QCheckBox::stateChanged, this, [this](int AState) {
        FCellType.chkCellTypeWrapText->setChecked(AState == Qt::Checked);
        MarkModified(FModify.AutoWrap);
    });
    connect(FAlign.chkZoomToFit, &QCheckBox::stateChanged, this, Marker(FModify.ZoomToFit));
    connect(FAlign.chkMergeCell, &QCheckBox::stateChanged, this, Marker(FModify.MergeCell));
}

void TGxGridStyleDialog::ConnectOtherPages()
{
    // The colour box reports through a callback member, not a signal, so assigning it replaces an
    // earlier handler. The preview is redrawn at once from the box's active colour.
    FFill.colorBoxBgColor->OnClick = [this] {
        FModify.BgColor = true;
        RefreshFillPreview();
    };
    connect(FProtection.chkPtLockCell, &QCheckBox::stateChanged, this, Marker(FModify.LockCell));
    connect(FProtection.chkPtHideCell, &QCheckBox::stateChanged, this, Marker(FModify.HideCell));
    connect(FProtection.chkIsNotPrint, &QCheckBox::stateChanged, this, Marker(FModify.NotPrintCell));
    connect(FOther.edtCellName, &QLineEdit::textChanged, this, Marker(FModify.CellName));
    connect(FOther.mmoCellPostil, &QPlainTextEdit::textChanged, this, Marker(FModify.CellPostil));
    connect(FOther.mmoCellNote, &QPlainTextEdit::textChanged, this, Marker(FModify.CellNote));
    connect(FOther.mmoCellHint, &QPlainTextEdit::textChanged, this, Marker(FModify.CellHint));
}

// Scans the selected cells and shows a value where they agree, and a mixed state where they
// differ. With wrap on in two cells and off in a third, wrap becomes mixed.
void TGxGridStyleDialog::LoadAlignmentPage()
{
    if (!BeginPageLoad(gspAlign))
        return;
    TGxMixedValue<TGxGridHorzAlign> horz;
    TGxMixedValue<TGxGridVertAlign> vert;
    TGxMixedValue<bool> wrap, shrink;
    TGxStyleRun<1> run;
    GxScanCells(*FCurGrid, *FSelectColList, *FSelectRowList, [&](const TGxScannedCell &ACell) {
        const TGxGridStyle &style = ACell.RealStyle(*FCurGrid, uaAlignment);
        // Neighbouring cells often share one style object. A repeat of the style just seen can add
        // nothing new, so it is skipped and the scan goes on.
        if (run.Repeats({&style}))
            return true;
        horz.Take(style.HorzAlign());
        vert.Take(style.VertAlign());
        wrap.Take(style.WrapText());
        shrink.Take(style.ShrinkToFit());
        // Returning false ends the scan: once all four values are mixed, further cells cannot
        // change the result. While one still agrees, the scan must continue.
        return !(horz.Mixed() && vert.Mixed() && wrap.Mixed() && shrink.Mixed());
    });
    // Values above haFill have no item in the list. They get index -1, an empty choice, which
    // ApplyAlignment then leaves unwritten even when the flag is set.
    const bool horzShown = !horz.Mixed() && horz.Value() <= haFill;
    FAlign.cbbHornAlign->setCurrentIndex(horzShown ? int(horz.Value()) : -1);
    // Shown as the selection answers it: the current cell's.
    const TGxGridVertAlign current = CurrentCellStyle(uaAlignment).VertAlign();
    FAlign.cbbVertAlign->setCurrentIndex(vert.Mixed() || current == vaJustify ? -1 : int(current));
    SetCheckState(*FAlign.chkAutoWrap, wrap.Mixed(), wrap.Value());
    SetCheckState(*FAlign.chkZoomToFit, shrink.Mixed(), shrink.Value());
    // Merging is a property of the selection, not of a cell style, so it is asked of FSelection
    // and takes no part in the scan.
    FAlign.chkMergeCell->setChecked(FSelection->Merged());
}

// Writes the flagged settings to the selection. An index of -1 means no choice was made, so it is
// skipped; casting it would produce an alignment outside the enum's items.
void TGxGridStyleDialog::ApplyAlignment()
{
    const int vert = FAlign.cbbVertAlign->currentIndex();
    if (FModify.VertAlign && vert >= 0)
        FSelection->SetVertAlign(TGxGridVertAlign(vert));
    const int horz = FAlign.cbbHornAlign->currentIndex();
    if (FModify.HornAlign && horz >= 0)
        FSelection->SetHorzAlign(TGxGridHorzAlign(horz));
    // While FHasSavedWrapText is set, the wrap box on this page is not written, whether or not it
    // was changed.
    const bool writeWrap = FModify.AutoWrap && !FHasSavedWrapText;
    // The cells are visited once for both settings, and not at all when neither has to be written.
    if (writeWrap || FModify.ZoomToFit)
        ForCrossCells([&](TGxCell &ACell) {
            if (writeWrap)
                ACell.GetStyle().SetWrapText(FAlign.chkAutoWrap->isChecked());
            if (FModify.ZoomToFit)
                ACell.GetStyle().SetShrinkToFit(FAlign.chkZoomToFit->isChecked());
        });
    if (!FModify.MergeCell)
        return;
    // Merging or splitting comes last, so the alignment and style writes above work on the cells
    // as they were selected.
    if (FAlign.chkMergeCell->isChecked())
        FSelection->Merge();
    else
        FSelection->Split();
}

void TGxGridStyleDialog::LoadFillPage()
{
    if (!BeginPageLoad(gspBgColor))
        return;
    // The fill page shows the current cell's colour and does not scan the selection for
    // differences. The colour must be set before the refresh, which reads it back from the box.
    FFill.colorBoxBgColor->SetActiveColor(CurrentCellStyle(uaBackground).BgColor());
    RefreshFillPreview();
}

void TGxGridStyleDialog::RefreshFillPreview()
{
    const TColor color = FFill.colorBoxBgColor->ActiveColor();
    FFill.pbPreColor->setVisible(color != GxNoColor);
    // palette() hands out a palette to copy; changing the copy has no effect on the widget until
    // setPalette gives it back.
    QPalette palette = FFill.pbPreColor->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(color));
    FFill.pbPreColor->setPalette(palette);
}

void TGxGridStyleDialog::ApplyFill()
{
    if (FModify.BgColor)
        FSelection->SetBgColor(FFill.colorBoxBgColor->ActiveColor());
}

// Works like LoadAlignmentPage, but the three values come from two styles: locked from the
// protection attributes, hidden and not-print from the options.
void TGxGridStyleDialog::LoadProtectionPage()
{
    if (!BeginPageLoad(gspProtected))
        return;
    TGxMixedValue<bool> locked, hidden, notPrint;
    TGxStyleRun<2> run;
    GxScanCells(*FCurGrid, *FSelectColList, *FSelectRowList, [&](const TGxScannedCell &ACell) {
        const TGxGridStyle &protection = ACell.RealStyle(*FCurGrid, uaProtection);
        const TGxGridStyle &options = ACell.RealStyle(*FCurGrid, uaOptions);
        // Both styles have to repeat before a cell may be skipped. Two cells can share their
        // protection style and still differ in options; comparing one pointer would miss that.
        if (run.Repeats({&protection, &options}))
            return true;
        locked.Take(protection.Locked());
        hidden.Take(options.Hidden());
        notPrint.Take(options.NotPrint());
        return !(locked.Mixed() && hidden.Mixed() && notPrint.Mixed());
    });
    SetCheckState(*FProtection.chkPtLockCell, locked.Mixed(), locked.Value());
    SetCheckState(*FProtection.chkPtHideCell, hidden.Mixed(), hidden.Value());
    SetCheckState(*FProtection.chkIsNotPrint, notPrint.Mixed(), notPrint.Value());
}

void TGxGridStyleDialog::ApplyProtection()
{
    // Leaves before ForCrossCells, so an untouched page does not visit the cells at all.
    if (!FModify.LockCell && !FModify.HideCell && !FModify.NotPrintCell)
        return;
    ForCrossCells([this](TGxCell &ACell) {
        TGxGridStyle &style = ACell.GetStyle();
        // Tested per flag, so changing one box leaves the other two settings of a cell as they
        // were, even where the selection is mixed.
        if (FModify.LockCell)
            style.SetLocked(FProtection.chkPtLockCell->isChecked());
        if (FModify.HideCell)
            style.SetHidden(FProtection.chkPtHideCell->isChecked());
        if (FModify.NotPrintCell)
            style.SetNotPrint(FProtection.chkIsNotPrint->isChecked());
    });
}

void TGxGridStyleDialog::LoadOtherPage()
{
    if (!BeginPageLoad(gspOther))
        return;
    // The texts belong to a single cell, not to the selection. Without a first cell the fields are
    // emptied, so nothing from an earlier load stays visible.
    const TGxCell *cell = FirstCell();
    FOther.edtCellName->setText(cell ? cell->Name() : QString());
    FOther.mmoCellPostil->setPlainText(cell ? cell->Postil() : QString());
    FOther.mmoCellHint->setPlainText(cell ? cell->Hint() : QString());
    FOther.mmoCellNote->setPlainText(cell ? cell->Note() : QString());
}

// Writes the changed texts to one cell, at the first selected column and row. The counts are
// tested first because Items(0) raises EStringListError on an empty list. The lists hold 64-bit
// values, hence the casts to the grid's 32-bit indexes.
void TGxGridStyleDialog::ApplyOther()
{
    if (!OtherPageAllowed() || FSelectColList->Count() == 0 || FSelectRowList->Count() == 0)
        return;
    TGxCell &cell =
        FCurGrid->GetCells(std::int32_t(FSelectColList->Items(0)), std::int32_t(FSelectRowList->Items(0)));
    // A flagged field is written even when empty, which is how a text gets removed from the cell.
    if (FModify.CellHint)
        cell.SetHint(FOther.mmoCellHint->toPlainText());
    if (FModify.CellNote)
        cell.SetNote(FOther.mmoCellNote->toPlainText());
    if (FModify.CellPostil)
        cell.SetPostil(FOther.mmoCellPostil->toPlainText());
    if (FModify.CellName)
        cell.SetName(FOther.edtCellName->text());
}
