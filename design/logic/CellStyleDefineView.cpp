/*
 * Edits a cell style definition through check boxes that switch each part on or off, each paired
 * with a control for the part's value, and shows the font and colours in a preview label. Two
 * tables of member pointers let one pair of handlers serve the on/off parts and another the colour
 * parts; the font style list has its own pair. Handlers write straight into FStyleDefine between
 * BeginEdit and EndEdit, and the update state keeps signals raised by the dialog's own changes
 * from being handled as edits. InitView must supply a style before edits take effect; Execute
 * passes a clone and assigns it back on OK.
 */
#include "CellStyleDefineView.h"

#include "GxColorBox.h"
#include "GxFont.h"
#include "GxGridStyle.h"
#include "OrviCellColorEdit.h"
#include "OrviCellStyleDefine.h"
#include "OrviDlgButtons.h"
#include "OrviMessageLayer.h"
#include "Screen.h"
#include "WidgetKit.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace CellStyleDefineViewP {

using TStyle = TOrviCellStyleDefine;

// The font styles of the list's rows.
const TFontStyles RowStyles[] = {TFontStyles{}, TFontStyles{fsItalic}, TFontStyles{fsBold},
                                 TFontStyles{fsBold, fsItalic}};

// Underline and strike-out are dropped first because they are separate parts of the dialog. Bold
// with underline thus becomes plain bold and gives row 2; a set that matches no row gives 0.
int RowOfStyles(TFontStyles AStyles)
{
    const TFontStyles styles = AStyles - TFontStyles{fsUnderline, fsStrikeOut};
    for (int row = 0; row < int(std::size(RowStyles)); ++row)
        if (RowStyles[row] == styles)
            return row;
    return 0;
}

// A part switched on and off whose value is true (the combo's first entry) or false.
struct TOnOffPart
{
    QCheckBox *TCellStyleDefineView::*Check;
    QComboBox *TCellStyleDefineView::*Combo;
    bool (TStyle::*IsApply)() const;
    void (TStyle::*SetIsApply)(bool);
    bool (TStyle::*Value)() const;
    void (TStyle::*SetValue)(bool);
    // Passed to EndEdit: whether an edit of this part refreshes the preview and marks the dialog
    // changed. The locked part has false.
    bool IsNotify;
};

// A part whose value is a colour.
struct TColorPart
{
    QCheckBox *TCellStyleDefineView::*Check;
    TOrviCellColorEdit *TCellStyleDefineView::*Edit;
    bool (TStyle::*IsApply)() const;
    void (TStyle::*SetIsApply)(bool);
    TColor (TStyle::*Value)() const;
    void (TStyle::*SetValue)(TColor);
};

} // namespace CellStyleDefineViewP

// The parts' tables name the dialog's private controls.
struct TCellStyleDefineViewParts
{
    using TView = TCellStyleDefineView;
    using TStyle = TOrviCellStyleDefine;

    static const CellStyleDefineViewP::TOnOffPart OnOffParts[3];
    static const CellStyleDefineViewP::TColorPart ColorParts[2];
};

const CellStyleDefineViewP::TOnOffPart TCellStyleDefineViewParts::OnOffParts[3] = {
    {&TView::chkStrikeOut, &TView::cbbStrikeOut, &TStyle::IsApplyFontStrikeOut, &TStyle::SetIsApplyFontStrikeOut,
     &TStyle::IsFontStrikeOut, &TStyle::SetIsFontStrikeOut, true},
    {&TView::chkUnderline, &TView::cbbUnderline, &TStyle::IsApplyFontUnderline, &TStyle::SetIsApplyFontUnderline,
     &TStyle::IsFontUnderLine, &TStyle::SetIsFontUnderLine, true},
    {&TView::chkLocked, &TView::cbbLocked, &TStyle::IsApplyLocked, &TStyle::SetIsApplyLocked, &TStyle::Locked,
     &TStyle::SetLocked, false},
};

const CellStyleDefineViewP::TColorPart TCellStyleDefineViewParts::ColorParts[2] = {
    {&TView::chkFontColor, &TView::cbbFontColor, &TStyle::IsApplyFontColor, &TStyle::SetIsApplyFontColor,
     &TStyle::FontColor, &TStyle::SetFontColor},
    {&TView::chkBgColor, &TView::cbbBgColor, &TStyle::IsApplyBgColor, &TStyle::SetIsApplyBgColor, &TStyle::BgColor,
     &TStyle::SetBgColor},
};

using CellStyleDefineViewP::TColorPart;
using CellStyleDefineViewP::TOnOffPart;

TCellStyleDefineView::TCellStyleDefineView(QWidget *AOwner)
    : TOrviBaseDlg(AOwner), FPreviewStyle(std::make_unique<TGxGridStyle>())
{
    setWindowTitle(QStringLiteral("单元格样式设置"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    CreateFontRows();
    CreateEffectRows();
    CreatePreview();
    CreateButtons();
    layout->addStretch();
    // The slots hand their part to member functions that make the edits
    // themselves: an edit lambda nested in a slot lambda of the constructor
    // was given a wrong `this`.
    for (const TOnOffPart &part : TCellStyleDefineViewParts::OnOffParts) {
        // Capturing part by reference works because it names an element of a static table, which
        // outlives the dialog, and not a loop copy.
        connect(this->*part.Check, &QCheckBox::toggled, this,
                [this, &part](bool AChecked) { OnOffChecked(part, AChecked); });
        // activated comes only from the user's choice, so the setCurrentIndex in ShowValues does
        // not raise it. toggled and currentRowChanged also fire on changes made by code, which is
        // why the handlers need the BeginEdit guard.
        connect(this->*part.Combo, &QComboBox::activated, this, [this, &part](int AIndex) { OnOffChosen(part, AIndex); });
    }
    for (const TColorPart &part : TCellStyleDefineViewParts::ColorParts) {
        connect(this->*part.Check, &QCheckBox::toggled, this,
                [this, &part](bool AChecked) { ColorChecked(part, AChecked); });
        (this->*part.Edit)->OnChange = [this, &part] { ColorChosen(part); };
    }
    connect(chkFontStyle, &QCheckBox::toggled, this, &TCellStyleDefineView::FontStyleChecked);
    connect(lstFontStyle, &QListWidget::currentRowChanged, this, &TCellStyleDefineView::FontStyleChosen);
}

TCellStyleDefineView::~TCellStyleDefineView() = default;

void TCellStyleDefineView::CreateFontRows()
{
    using WidgetKit::Captioned;
    using WidgetKit::Named;
    auto *grid = new QGridLayout;
    static_cast<QVBoxLayout *>(layout())->addLayout(grid);
    chkFontStyle = Captioned<QCheckBox>(*this, "chkFontStyle", QStringLiteral("设置字体样式"));
    lstFontStyle = Named<QListWidget>(*this, "lstFontStyle");
    lstFontStyle->addItems({QStringLiteral("常规"), QStringLiteral("倾斜"), QStringLiteral("加粗"), QStringLiteral("加粗倾斜")});
    lstFontStyle->setMaximumHeight(90);
    grid->addWidget(chkFontStyle, 0, 0, Qt::AlignTop);
    grid->addWidget(lstFontStyle, 0, 1);
    chkFontColor = Captioned<QCheckBox>(*this, "chkFontColor", QStringLiteral("设置字体颜色 "));
    cbbFontColor = Named<TOrviCellColorEdit>(*this, "cbbFontColor");
    grid->addWidget(chkFontColor, 1, 0);
    grid->addWidget(cbbFontColor, 1, 1);
    chkBgColor = Captioned<QCheckBox>(*this, "chkBgColor", QStringLiteral("设置背景颜色 "));
    cbbBgColor = Named<TOrviCellColorEdit>(*this, "cbbBgColor");
    grid->addWidget(chkBgColor, 2, 0);
    grid->addWidget(cbbBgColor, 2, 1);
}

void TCellStyleDefineView::CreateEffectRows()
{
    using WidgetKit::Named;
    struct TRow
    {
        // Check and Combo are references to the dialog's member pointers, so the assignments in
        // the loop below set the members themselves.
        QCheckBox *&Check;
        const char *CheckName;
        const char16_t *Caption;
        const char16_t *Hint;
        QComboBox *&Combo;
        const char *ComboName;
        QStringList Items;
    };
    // The order of each pair of entries matters: entry 0 stands for true and entry 1 for false in
    // ShowValues, OnOffChecked and OnOffChosen.
    const TRow rows[] = {
        {chkStrikeOut, "chkStrikeOut", u"", u"设置特珠效果", cbbStrikeOut, "cbbStrikeOut",
         {QStringLiteral("添加删除线"), QStringLiteral("取消删除线")}},
        {chkUnderline, "chkUnderline", u"", u"设置下划线", cbbUnderline, "cbbUnderline",
         {QStringLiteral("添加下划线"), QStringLiteral("取消下划线")}},
        {chkLocked, "chkLocked", u"设置锁定", u"", cbbLocked, "cbbLocked",
         {QStringLiteral("锁定单元格"), QStringLiteral("取消锁定")}},
    };
    for (const TRow &row : rows) {
        row.Check = Named<QCheckBox>(*this, row.CheckName);
        row.Check->setText(QString::fromUtf16(row.Caption));
        row.Check->setToolTip(QString::fromUtf16(row.Hint));
        row.Combo = Named<QComboBox>(*this, row.ComboName);
        row.Combo->addItems(row.Items);
        layout()->addWidget(WidgetKit::Row(*this, "", {row.Check, row.Combo}));
    }
}

void TCellStyleDefineView::CreatePreview()
{
    layout()->addWidget(WidgetKit::Label(*this, QStringLiteral("预览")));
    pnlPreview = WidgetKit::Named<QLabel>(*this, "pnlPreview");
    pnlPreview->setText(QStringLiteral("栖格Quillgrid"));
    pnlPreview->setAlignment(Qt::AlignCenter);
    pnlPreview->setFrameShape(QFrame::Box);
    // A label does not paint its palette's Window colour by itself; without this the background
    // colour set in RefreshPreview would not show.
    pnlPreview->setAutoFillBackground(true);
    pnlPreview->setMinimumHeight(40);
    layout()->addWidget(pnlPreview);
    // No style is set yet, so this first call gives the neutral look of black text on white.
    RefreshPreview();
}

void TCellStyleDefineView::CreateButtons()
{
    pnlButtons = WidgetKit::Named<QWidget>(*this, "pnlButtons");
    auto *strip = new QHBoxLayout(pnlButtons);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->addStretch();
    QPushButton *ok = OrviAddPushButton(*pnlButtons, QStringLiteral("btnOk"), QStringLiteral("确定"));
    QPushButton *cancel = OrviAddPushButton(*pnlButtons, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    ok->setDefault(true);
    layout()->addWidget(pnlButtons);
    // Hidden until SetButtonsVisible asks for them, as Execute does.
    pnlButtons->hide();
    connect(ok, &QPushButton::clicked, this, [this] {
        SetIsChanged(false);
        done(mrOk);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TCellStyleDefineView::SetButtonsVisible(bool AVisible)
{
    pnlButtons->setVisible(AVisible);
}

bool TCellStyleDefineView::Execute(TOrviCellStyleDefine &AStyleDefine)
{
    TCellStyleDefineView view;
    // The handlers change the style as the user clicks, so the dialog works on a clone. Cancel
    // drops the clone and leaves AStyleDefine untouched.
    const std::unique_ptr<TOrviCellStyleDefine> copy = AStyleDefine.Clone();
    view.InitView(copy.get());
    view.SetButtonsVisible(true);
    if (!view.ShowDlg())
        return false;
    AStyleDefine.Assign(copy.get());
    return true;
}

// AStyleDefine must not be null, since ShowValues dereferences it. The dialog keeps the bare
// pointer and writes into that object with each later edit. The update bracket stops the signals
// raised while filling the controls from writing back into the style.
void TCellStyleDefineView::InitView(TOrviCellStyleDefine *AStyleDefine)
{
    FStyleDefine = AStyleDefine;
    BeginUpdate();
    ShowValues();
    EndUpdate();
    RefreshPreview();
}

void TCellStyleDefineView::ShowValues()
{
    const TOrviCellStyleDefine &style = *FStyleDefine;
    for (const TOnOffPart &part : TCellStyleDefineViewParts::OnOffParts) {
        (this->*part.Check)->setChecked((style.*part.IsApply)());
        // A combo of a part that is off keeps its earlier entry, whereas a colour edit is cleared
        // and the style list gets row -1, no selection.
        if ((style.*part.IsApply)())
            (this->*part.Combo)->setCurrentIndex((style.*part.Value)() ? 0 : 1);
    }
    for (const TColorPart &part : TCellStyleDefineViewParts::ColorParts) {
        (this->*part.Check)->setChecked((style.*part.IsApply)());
        if ((style.*part.IsApply)())
            (this->*part.Edit)->SetColor((style.*part.Value)());
        else
            (this->*part.Edit)->ClearColor();
    }
    chkFontStyle->setChecked(style.IsApplyFontCommStyle());
    lstFontStyle->setCurrentRow(style.IsApplyFontCommStyle() ? CellStyleDefineViewP::RowOfStyles(style.FontCommStyles())
                                                             : -1);
}

// True means an edit has begun and the caller must finish it with EndEdit. False means the change
// came from the dialog itself or no style is set. For example, ColorChosen ticks the check box,
// which raises toggled and calls ColorChecked; that nested call gets false here and returns.
bool TCellStyleDefineView::BeginEdit()
{
    if (IsUpdating() || !FStyleDefine)
        return false;
    BeginUpdate();
    return true;
}

void TCellStyleDefineView::EndEdit(bool IsNotify)
{
    EndUpdate();
    if (!IsNotify)
        return;
    RefreshPreview();
    SetIsChanged(true);
}

// Ticking the box also stores the value the combo already shows: with entry 1 selected, SetValue
// receives false. Unticking clears only the apply flag and does not call SetValue.
void TCellStyleDefineView::OnOffChecked(const TOnOffPart &APart, bool AChecked)
{
    if (!BeginEdit())
        return;
    (FStyleDefine->*APart.SetIsApply)(AChecked);
    if (AChecked)
        (FStyleDefine->*APart.SetValue)((this->*APart.Combo)->currentIndex() == 0);
    EndEdit(APart.IsNotify);
}

// Choosing a value switches the part on. The nested toggled signal is ignored during the edit, so
// the apply flag has to be set here explicitly as well.
void TCellStyleDefineView::OnOffChosen(const TOnOffPart &APart, int AIndex)
{
    if (!BeginEdit())
        return;
    (this->*APart.Check)->setChecked(true);
    (FStyleDefine->*APart.SetIsApply)(true);
    (FStyleDefine->*APart.SetValue)(AIndex == 0);
    EndEdit(APart.IsNotify);
}

void TCellStyleDefineView::ColorChecked(const TColorPart &APart, bool AChecked)
{
    if (!BeginEdit())
        return;
    (FStyleDefine->*APart.SetIsApply)(AChecked);
    EndEdit(true);
}

void TCellStyleDefineView::ColorChosen(const TColorPart &APart)
{
    if (!BeginEdit())
        return;
    (this->*APart.Check)->setChecked(true);
    (FStyleDefine->*APart.SetIsApply)(true);
    (FStyleDefine->*APart.SetValue)((this->*APart.Edit)->Color());
    EndEdit(true);
}

void TCellStyleDefineView::FontStyleChecked(bool AChecked)
{
    if (!BeginEdit())
        return;
    FStyleDefine->SetIsApplyFontCommStyle(AChecked);
    // Ticking with no row selected picks row 0, and unticking clears the selection. This must
    // precede StoreFontStyle, which reads the list's current row; the signals of these row changes
    // are ignored because the edit is open.
    if (AChecked && lstFontStyle->currentRow() < 0)
        lstFontStyle->setCurrentRow(0);
    else if (!AChecked)
        lstFontStyle->setCurrentRow(-1);
    StoreFontStyle();
    EndEdit(true);
}

void TCellStyleDefineView::FontStyleChosen(int ARow)
{
    // The row is tested before BeginEdit so that leaving early cannot strand an open update. Row
    // -1 means a cleared selection and is no choice of a style.
    if (ARow < 0 || !BeginEdit())
        return;
    chkFontStyle->setChecked(true);
    FStyleDefine->SetIsApplyFontCommStyle(true);
    StoreFontStyle();
    EndEdit(true);
}

// Derives the stored styles from the list's current row: row 3 stores bold and italic. Without a
// row it switches the part off and stores an empty set.
void TCellStyleDefineView::StoreFontStyle()
{
    const int row = lstFontStyle->currentRow();
    if (row < 0)
        FStyleDefine->SetIsApplyFontCommStyle(false);
    FStyleDefine->SetFontCommStyles(row < 0 ? TFontStyles{} : CellStyleDefineViewP::RowStyles[row]);
}

void TCellStyleDefineView::RefreshPreview()
{
    TGxFont &font = FPreviewStyle->Font();
    // The font object is reused between calls, so colour and styles are reset first; otherwise
    // what an earlier call applied could linger after a part is switched off.
    font.SetColor(GxNoColor);
    font.SetStyle({});
    if (FStyleDefine)
        FStyleDefine->ApplyFont(font);
    // GxNoColor means no colour is given, for which the preview falls back to white here and to
    // black for the text.
    const TColor background = FStyleDefine ? FStyleDefine->BgColor() : GxNoColor;
    QPalette palette = pnlPreview->palette();
    palette.setColor(QPalette::Window, background == GxNoColor ? QColor(Qt::white) : plat::ToQColor(background));
    palette.setColor(QPalette::WindowText,
                     font.Color() == GxNoColor ? QColor(Qt::black) : plat::ToQColor(font.Color()));
    pnlPreview->setPalette(palette);
    // Starts from the label's current font so that family and size stay, and sets all four effects
    // each time, which also takes off those no longer wanted.
    QFont shown = pnlPreview->font();
    const TFontStyles styles = font.Style();
    shown.setBold(styles.Contains(fsBold));
    shown.setItalic(styles.Contains(fsItalic));
    shown.setUnderline(styles.Contains(fsUnderline));
    shown.setStrikeOut(styles.Contains(fsStrikeOut));
    pnlPreview->setFont(shown);
}
