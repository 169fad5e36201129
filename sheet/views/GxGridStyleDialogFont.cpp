// The font page of the format-cells dialog and the colour popup it shares
// with the border page.

#include "GxGridStyleDialog.h"

#include "GxCellStyleScan_p.h"
#include "GxColorBox.h"
#include "GxCustomDataGrid.h"
#include "GxFont.h"
#include "GxGridSelection.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog_p.h"
#include "GxPopupPanel.h"
#include "Screen.h"

#include <QtGui/QFontDatabase>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>

using namespace GxGridStyleDialog;

namespace {

// The values are rows of lstFontShape and indexes into both FontShapes and the table in
// ShapeStyles, so all must keep the same order. A shape of -1 elsewhere means that none of the
// four applies.
enum TFontShape : int { shRegular, shBold, shItalic, shBoldItalic };

// The texts are shown in the list and also compared with the shape edit to find the shape again,
// so changing one here changes both sides together.
const QStringList &FontShapes()
{
    static const QStringList shapes{QStringLiteral("常规"), QStringLiteral("加粗"), QStringLiteral("倾斜"),
                                    QStringLiteral("加粗 倾斜")};
    return shapes;
}

// The shape's styles among bold and italic.
TFontStyles ShapeStyles(int AShape)
{
    static const TFontStyles styles[] = {{}, {fsBold}, {fsItalic}, {fsBold, fsItalic}};
    // No range check: AShape must be 0 to 3. ApplyFontShape turns away -1 before it gets here.
    return styles[AShape];
}

// Changes one style and keeps the rest: bold and underline with strike-out switched on gives all
// three, and switching it off again gives back the first two.
TFontStyles WithStyle(TFontStyles AStyles, TFontStyle AStyle, bool AOn)
{
    return AOn ? AStyles + TFontStyles{AStyle} : AStyles - TFontStyles{AStyle};
}

// The item equal to AText, ignoring case, becomes current; none when absent.
void SelectItem(QListWidget &AList, const QString &AText)
{
    const QList<QListWidgetItem *> found = AList.findItems(AText, Qt::MatchFixedString);
    // Row -1 clears the current item; the list handlers do not copy text for a negative row, so
    // what was typed stays in the edit.
    AList.setCurrentRow(found.isEmpty() ? -1 : AList.row(found.first()));
}

// Builds one caption, edit and list stacked in a column. The edit is returned and the list comes
// back through AList; the edit ends at 26 + 21 = 47 and the list starts at 48.
QLineEdit *EditOverList(QWidget &APage, const QString &ACaption, int ALeft, int AWidth, QListWidget *&AList)
{
    Caption(APage, ACaption, ALeft, 8);
    auto *edit = At(new QLineEdit(&APage), ALeft, 26, AWidth, 21);
    AList = At(new QListWidget(&APage), ALeft, 48, AWidth, 100);
    return edit;
}

// AValue is written even on failure, for example 0 for text that is no number, so it may be used
// only when the result is true.
bool PositiveInt(const QString &AText, int &AValue)
{
    bool ok = false;
    AValue = AText.toInt(&ok);
    return ok && AValue > 0;
}

} // namespace

void TGxGridStyleDialog::CreateFontPage(QWidget &APage)
{
    CreateFontLists(APage);
    Caption(APage, QStringLiteral("下划线(&U)"), 8, 156);
    FFont.cbb_FontUnderLine = At(new QComboBox(&APage), 8, 174, 230, 20);
    // The order counts: elsewhere index 1 is tested as underlined and index 0 is set for none.
    FFont.cbb_FontUnderLine->addItems({QStringLiteral("无"), QStringLiteral("单下划线")});
    Caption(APage, QStringLiteral("颜色(&C)："), 250, 156);
    FFont.cbbFontColor = At(new TGxColorComboBox(&APage), 250, 174, 120, 20);
    auto *special = At(new QGroupBox(QStringLiteral("特殊效果"), &APage), 8, 200, 150, 50);
    FFont.chkFontDeteLine = CheckBox(*special, QStringLiteral("删除线(&K)"), 10, 22, 120);
    auto *preview = At(new QGroupBox(QStringLiteral("预览"), &APage), 170, 200, 320, 50);
    FFont.pnlFontShow = At(new QLabel(QStringLiteral("字体预览Font"), preview), 8, 18, 304, 28);
    FFont.pnlFontShow->setAlignment(Qt::AlignCenter);
    // A label does not fill its own background by default, so without this the white set below
    // would not be painted.
    FFont.pnlFontShow->setAutoFillBackground(true);
    QPalette white = FFont.pnlFontShow->palette();
    white.setColor(QPalette::Window, Qt::white);
    FFont.pnlFontShow->setPalette(white);
    auto *info = At(new QLabel(QStringLiteral("这是 TypeTrue 的字体。同一种字体将在屏幕和打印机上同时使用。"), &APage),
                    8, 254, 480, 18);
    info->setWordWrap(true);
}

void TGxGridStyleDialog::CreateFontLists(QWidget &APage)
{
    FFont.edtFontSelect = EditOverList(APage, QStringLiteral("字体(&F)"), 8, 230, FFont.lstFontSelect);
    FFont.edtFontShape = EditOverList(APage, QStringLiteral("字形(&O)"), 250, 120, FFont.lstFontShape);
    FFont.lstFontShape->addItems(FontShapes());
    FFont.edtFontSize = EditOverList(APage, QStringLiteral("字号(&S)"), 380, 110, FFont.lstFontSize);
    FFont.edtFontSize->setText(QStringLiteral("12"));
    // These are suggestions only. A size such as 11 can be typed: no row is then selected, but the
    // preview and ApplyFont still accept it.
    for (int size : {6, 8, 9, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        FFont.lstFontSize->addItem(QString::number(size));
}

// One popup serves the font and border colour boxes; FActveCombobox records which of them opened
// it.
void TGxGridStyleDialog::CreateColorPopup()
{
    popPnlColor = new TGxPopupPanel(this);
    colorBoxBorder = new TGxColorBox(popPnlColor);
    popPnlColor->resize(colorBoxBorder->size());
    colorBoxBorder->OnClick = [this] { ColorBoxBorderClick(); };
}

// Families are added from last to first, so a list row is not an index into Qt's own order. Rows
// are therefore found by name through FontListIndexOf.
void TGxGridStyleDialog::FillFontList()
{
    const QStringList families = QFontDatabase::families();
    for (auto family = families.crbegin(); family != families.crend(); ++family)
        FFont.lstFontSelect->addItem(*family);
}

// The result -1 also serves as the test for a family that is not in the list, which the preview
// and ApplyFont use to ignore a half-typed name.
int TGxGridStyleDialog::FontListIndexOf(const QString &AName) const
{
    const QList<QListWidgetItem *> found = FFont.lstFontSelect->findItems(AName, Qt::MatchFixedString);
    return found.isEmpty() ? -1 : FFont.lstFontSelect->row(found.first());
}

// A list click puts the item's text into its edit; typing in an edit
// selects the equal item of its list.
void TGxGridStyleDialog::ConnectFontPage()
{
    const auto listToEdit = [this](QListWidget *AList, QLineEdit *AEdit, bool &AFlag, bool ARefresh) {
        // AFlag is captured by reference, since the handler must set the flag in FModify itself
        // and not a copy of it.
        connect(AList, &QListWidget::currentRowChanged, this, [=, this, &AFlag](int ARow) {
            // MarkModified comes first, so the page is marked even when the row was cleared to -1
            // and there is no text to copy.
            if (!MarkModified(AFlag) || ARow < 0)
                return;
            // List and edit each update the other; Updating keeps the answering signal from being
            // handled as a new edit, which would send the change back.
            Updating([&] { AEdit->setText(AList->item(ARow)->text()); });
            if (ARefresh)
                RefreshFontPreview();
        });
    };
    const auto editToList = [this](QLineEdit *AEdit, QListWidget *AList, bool &AFlag, bool ARefresh) {
        connect(AEdit, &QLineEdit::textChanged, this, [=, this, &AFlag](const QString &AText) {
            if (!MarkModified(AFlag))
                return;
            Updating([&] { SelectItem(*AList, AText); });
            if (ARefresh)
                RefreshFontPreview();
        });
    };
    listToEdit(FFont.lstFontShape, FFont.edtFontShape, FModify.FontShape, true);
    listToEdit(FFont.lstFontSize, FFont.edtFontSize, FModify.FontSize, true);
    // Typing a name or a shape only selects the matching row, while typing a size also redraws the
    // preview.
    editToList(FFont.edtFontSelect, FFont.lstFontSelect, FModify.FontName, false);
    editToList(FFont.edtFontShape, FFont.lstFontShape, FModify.FontShape, false);
    editToList(FFont.edtFontSize, FFont.lstFontSize, FModify.FontSize, true);
    // The family list has its own handler because it changes only the family of the preview font
    // and does not rebuild the rest from the controls.
    connect(FFont.lstFontSelect, &QListWidget::currentRowChanged, this, [this](int ARow) {
        if (!MarkModified(FModify.FontName) || ARow < 0)
            return;
        const QString name = FFont.lstFontSelect->item(ARow)->text();
        Updating([&] { FFont.edtFontSelect->setText(name); });
        // The label's font cannot be changed in place: it is copied, altered in one property and
        // set again, so the other properties carry over.
        QFont font = FFont.pnlFontShow->font();
        font.setFamily(name);
        FFont.pnlFontShow->setFont(font);
    });
    connect(FFont.chkFontDeteLine, &QCheckBox::stateChanged, this, [this] {
        if (!MarkModified(FModify.FontDeleLine))
            return;
        QFont font = FFont.pnlFontShow->font();
        font.setStrikeOut(FFont.chkFontDeteLine->isChecked());
        FFont.pnlFontShow->setFont(font);
    });
    connect(FFont.cbb_FontUnderLine, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (!MarkModified(FModify.FontUnderLine))
            return;
        QFont font = FFont.pnlFontShow->font();
        // Set here and left untouched by RefreshFontPreview, so the underline lasts through later
        // changes of size, shape or colour.
        font.setUnderline(AIndex == 1);
        FFont.pnlFontShow->setFont(font);
    });
    FFont.cbbFontColor->OnDropDown = [this] { ColorDropDown(*FFont.cbbFontColor); };
}

void TGxGridStyleDialog::ColorDropDown(TGxColorComboBox &ACombo)
{
    // Recorded before the popup opens, because ColorBoxBorderClick has nothing else to tell it
    // which box the colour is for.
    FActveCombobox = &ACombo;
    colorBoxBorder->SetActiveColor(ACombo.Color());
    popPnlColor->Popup(ACombo, taLeftJustify);
}

void TGxGridStyleDialog::ColorBoxBorderClick()
{
    // Only the box that opened the popup takes the colour, and only its flag is set, so a border
    // colour does not mark the font as changed.
    if (FActveCombobox == FFont.cbbFontColor) {
        FFont.cbbFontColor->SetColor(colorBoxBorder->ActiveColor());
        FModify.FontColor = true;
        RefreshFontPreview();
    } else if (FActveCombobox == FBorder.cbb_BoderColor) {
        FBorder.cbb_BoderColor->SetColor(colorBoxBorder->ActiveColor());
        FModify.Border = true;
        // An item view paints on its viewport, so the repaint has to be asked for there.
        FBorder.lstBoderLineStyle->viewport()->update();
    }
    popPnlColor->Close();
}

void TGxGridStyleDialog::LoadFontPage()
{
    if (!BeginPageLoad(gspFont))
        return;
    TGxMixedValue<TColor> color;
    TGxMixedValue<QString> name;
    TGxMixedValue<int> size;
    // Holds bold, italic and underline as one value. Strike-out is kept apart because it has its
    // own check box, so cells differing only in strike-out still show their common shape.
    TGxMixedValue<std::uint32_t> shape;
    TGxMixedValue<bool> strikeOut;
    // Names that differ only in case count as one font, in line with the lookup in
    // FontListIndexOf.
    const auto sameName = [](const QString &A, const QString &B) { return A.compare(B, Qt::CaseInsensitive) == 0; };
    TGxStyleRun<1> run;
    GxScanCells(*FCurGrid, *FSelectColList, *FSelectRowList, [&](const TGxScannedCell &ACell) {
        const TGxGridStyle &style = ACell.RealStyle(*FCurGrid, uaFont);
        // A style that repeats adds nothing new, so the cell is passed over and the scan
        // continues.
        if (run.Repeats({&style}))
            return true;
        const TGxFont &font = style.Font();
        color.Take(font.Color());
        name.Take(font.Name(), sameName);
        size.Take(font.Size());
        shape.Take((font.Style() - TFontStyles{fsStrikeOut}).Bits());
        strikeOut.Take(font.Style().Contains(fsStrikeOut));
        // Goes on until all five properties are mixed; after that no further cell could change
        // what the page shows.
        return !(color.Mixed() && name.Mixed() && size.Mixed() && shape.Mixed() && strikeOut.Mixed());
    });
    // A mixed property leaves its controls as they are, so no value is shown that holds for only
    // part of the selection.
    if (!name.Mixed()) {
        FFont.lstFontSelect->setCurrentRow(FontListIndexOf(name.Value()));
        // Set even when the row above is -1, so the name of a font that is not in the list can
        // still be read.
        FFont.edtFontSelect->setText(name.Value());
    }
    if (!size.Mixed()) {
        FFont.edtFontSize->setText(QString::number(size.Value()));
        SelectItem(*FFont.lstFontSize, FFont.edtFontSize->text());
    }
    if (!color.Mixed())
        FFont.cbbFontColor->SetColor(color.Value());
    if (!shape.Mixed())
        ShowFontStyle(shape.Value());
    SetCheckState(*FFont.chkFontDeteLine, strikeOut.Mixed(), strikeOut.Value());
    // Comes last because it reads the controls filled above.
    RefreshFontPreview();
}

// Bold, italic and underline together set the underline box to 1 and select shape 3, shBoldItalic;
// the underline does not enter into the shape.
void TGxGridStyleDialog::ShowFontStyle(std::uint32_t AStyleBits)
{
    const TFontStyles styles = TFontStyles::FromBits(AStyleBits);
    if (styles.Contains(fsUnderline))
        FFont.cbb_FontUnderLine->setCurrentIndex(1);
    int shape = -1;
    if (styles.Empty()) {
        FFont.cbb_FontUnderLine->setCurrentIndex(0);
        shape = shRegular;
    } else if (styles.Contains(fsBold)) {
        shape = styles.Contains(fsItalic) ? shBoldItalic : shBold;
    } else if (styles.Contains(fsItalic)) {
        shape = shItalic;
    }
    if (shape < 0)
        return;
    FFont.lstFontShape->setCurrentRow(shape);
    FFont.edtFontShape->setText(FontShapes()[shape]);
}

// Underline is left as it is: only the check box and the shape rebuild the style.
void TGxGridStyleDialog::RefreshFontPreview()
{
    QFont font = FFont.pnlFontShow->font();
    const QString name = FFont.edtFontSelect->text();
    // A name that is not in the list leaves the previous family in the preview.
    if (FontListIndexOf(name) >= 0)
        font.setFamily(name);
    // The text must match one of the four exactly. Otherwise the index is -1 and the preview is
    // drawn neither bold nor italic.
    const int shape = int(FontShapes().indexOf(FFont.edtFontShape->text()));
    font.setStrikeOut(FFont.chkFontDeteLine->isChecked());
    font.setBold(shape == shBold || shape == shBoldItalic);
    font.setItalic(shape == shItalic || shape == shBoldItalic);
    // While the size is empty or not a positive number, the preview keeps its last valid size.
    if (int points = 0; PositiveInt(FFont.edtFontSize->text(), points))
        font.setPointSize(points);
    FFont.pnlFontShow->setFont(font);
    QPalette palette = FFont.pnlFontShow->palette();
    // WindowText is the palette role in which a label draws its text.
    palette.setColor(QPalette::WindowText, plat::ToQColor(FFont.cbbFontColor->Color()));
    FFont.pnlFontShow->setPalette(palette);
}

// Each property is written only if its flag is set, so in a mixed selection the properties the
// user did not touch stay different from cell to cell.
void TGxGridStyleDialog::ApplyFont()
{
    if (int points = 0; FModify.FontSize && PositiveInt(FFont.edtFontSize->text(), points))
        FSelection->SetFontSize(points);
    if (FModify.FontColor)
        FSelection->SetFontColor(FFont.cbbFontColor->Color());
    if (FModify.FontName && FontListIndexOf(FFont.edtFontSelect->text()) >= 0)
        FSelection->SetFontName(FFont.edtFontSelect->text());
    if (FModify.FontShape)
        ApplyFontShape();
    if (FModify.FontDeleLine)
        FSelection->SetFontStyle(
            WithStyle(FSelection->GetFontStyle(), fsStrikeOut, FFont.chkFontDeteLine->isChecked()));
    const int underline = FFont.cbb_FontUnderLine->currentIndex();
    // Index -1 means no entry is chosen, so there is nothing to apply.
    if (FModify.FontUnderLine && underline >= 0)
        FSelection->SetFontStyle(WithStyle(FSelection->GetFontStyle(), fsUnderline, underline == 1));
}

// Bold and italic are cleared first, then the shape's are added, each
// step reading the selection's current style set again.
void TGxGridStyleDialog::ApplyFontShape()
{
    const int shape = int(FontShapes().indexOf(FFont.edtFontShape->text()));
    // An unknown shape text leaves the styles alone rather than counting as regular.
    if (shape < 0)
        return;
    // Underline and strike-out pass through untouched: italic with underline changed to bold
    // becomes underline alone, then bold with underline.
    FSelection->SetFontStyle(FSelection->GetFontStyle() - TFontStyles{fsBold, fsItalic});
    if (shape != shRegular)
        FSelection->SetFontStyle(FSelection->GetFontStyle() + ShapeStyles(shape));
}
