/*
 * Builds a bar of formatting commands that act on the selection of one grid, the one last given to
 * SetGrid. A table in CreateActions describes the commands; a click runs its entry through
 * RunCommand, after which UpdateActions reads the check states back from the current cell. The
 * font boxes and colour buttons have handlers of their own that write to the same selection.
 * Follow hooks a grid's events, which count only while that grid is the target. Without a grid the
 * bar changes nothing and its commands show unchecked.
 */
#include "OrviGridFormatToolBar.h"

#include "GxCell.h"
#include "GxColorBox.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxPopupPanel.h"
#include "GxToolButton.h"

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

#include <array>
#include <functional>
#include <string_view>

// One command of the bar: the action's name, caption and hint, what it does
// to the selection (with the checked state after the click) and, for a
// checkable one, when the current cell shows it checked.
struct TOrviGridFormatToolBar::TFormatAction
{
    const char *Name;
    const char16_t *Caption;
    const char16_t *Hint;
    // The flag means something only for checkable entries; the alignment and merge commands ignore
    // it.
    std::function<void(TGxCustomDataGrid &, bool)> Run;
    // Left empty for a plain command, which makes its action not checkable and keeps it out of
    // UpdateActions.
    std::function<bool(const TGxCell &)> Checked;
    // False means the action is not created at all for ftkSheetSetting.
    bool InSheetSetting = true;
    // False means the action is created but hidden for a kind other than ftkGridOutlook.
    bool ShownInSheetSetting = true;
    const char *ButtonName = nullptr;
};

namespace {

using TFormatBarCommand = std::function<void(TGxCustomDataGrid &, bool)>;

// A command that turns a setting of the selection on or off as the action's check.
TFormatBarCommand FormatBarSwitch(void (TGxGridRange::*ASetter)(bool))
{
    // AChecked is the state after the click, so clicking an unchecked bold action calls
    // SetFontBold(true).
    return [ASetter](TGxCustomDataGrid &AGrid, bool AChecked) { (AGrid.Selection().*ASetter)(AChecked); };
}

std::function<bool(const TGxCell &)> FormatBarFontIs(TFontStyle AStyle)
{
    // Tests one member of the font's style set, so bold and italic can be checked together.
    return [AStyle](const TGxCell &ACell) { return ACell.GetRealStyle(uaFont).FontStyle().Contains(AStyle); };
}

TFormatBarCommand FormatBarHorzAlign(TGxGridHorzAlign AAlign)
{
    // The check state is ignored: clicking the alignment that is already checked applies it again
    // instead of removing it.
    return [AAlign](TGxCustomDataGrid &AGrid, bool) { AGrid.Selection().SetHorzAlign(AAlign); };
}

TFormatBarCommand FormatBarVertAlign(TGxGridVertAlign AAlign)
{
    return [AAlign](TGxCustomDataGrid &AGrid, bool) { AGrid.Selection().SetVertAlign(AAlign); };
}

std::function<bool(const TGxCell &)> FormatBarHorzAlignIs(TGxGridHorzAlign AAlign)
{
    // Compares for equality, so at most one of the three horizontal actions matches a cell, and
    // none does for another alignment.
    return [AAlign](const TGxCell &ACell) { return ACell.GetRealStyle(uaAlignment).HorzAlign() == AAlign; };
}

std::function<bool(const TGxCell &)> FormatBarVertAlignIs(TGxGridVertAlign AAlign)
{
    return [AAlign](const TGxCell &ACell) { return ACell.GetRealStyle(uaAlignment).VertAlign() == AAlign; };
}

void FormatBarWrapSelection(TGxCustomDataGrid &AGrid, bool AChecked)
{
    TGxGridSelection &selection = AGrid.Selection();
    selection.SetWrapText(AChecked);
    // Wrapping changes how many lines a text takes, so the selected rows are fitted again, whether
    // it was switched on or off.
    AGrid.AdjustRowHeightAuto(selection.GetTop(), selection.GetBottom());
}

const QStringList &FormatBarFontSizes()
{
    // Only suggestions: the size box is editable, so 13 can be typed as well.
    static const QStringList entries = {"5",  "6",  "7",  "8",  "9",   "10",  "11",  "12",  "14",  "16",
                                        "18", "20", "22", "24", "26",  "28",  "30",  "36",  "42",  "48",
                                        "72", "100", "150", "300", "500", "800", "1200", "2000"};
    return entries;
}

} // namespace

// The creation order is the order on the bar: font boxes, commands, colour buttons. UpdateActions
// comes after CreateActions, which fills the list of checkable actions it walks.
TOrviGridFormatToolBar::TOrviGridFormatToolBar(TOrviFormatToolBarKind AKind, QWidget *AParent) : QToolBar(AParent)
{
    setObjectName(QStringLiteral("tlb1"));
    CreateFontBoxes();
    CreateActions(AKind);
    CreateColorButtons(AKind);
    UpdateActions();
}

void TOrviGridFormatToolBar::CreateFontBoxes()
{
    cbbFonts = new QComboBox(this);
    cbbFonts->setObjectName(QStringLiteral("cbbFonts"));
    cbbFonts->setMinimumWidth(140);
    addWidget(cbbFonts);
    // activated is emitted only for a choice by the user, so the index set in CurrentCellChanged
    // does not write a font back to the selection.
    connect(cbbFonts, &QComboBox::activated, this, [this](int AIndex) {
        if (FGrid && AIndex >= 0)
            FGrid->Selection().SetFontName(cbbFonts->itemText(AIndex));
    });
    cbbFontSize = new QComboBox(this);
    cbbFontSize->setObjectName(QStringLiteral("cbbFontSize"));
    cbbFontSize->setToolTip(QStringLiteral("字号"));
    cbbFontSize->setEditable(true);
    cbbFontSize->addItems(FormatBarFontSizes());
    // Set before the handler is connected, so the starting text is not taken as a size to apply.
    cbbFontSize->setEditText(QStringLiteral("10"));
    addWidget(cbbFontSize);
    // Emitted for each change of the text, by typing or by code: typing 12 applies 1 and then 12,
    // and CurrentCellChanged must raise FUpdating while it sets the text.
    connect(cbbFontSize, &QComboBox::editTextChanged, this, &TOrviGridFormatToolBar::FontSizeTextChanged);
}

void TOrviGridFormatToolBar::CreateActions(TOrviFormatToolBarKind AKind)
{
    // Static because the click handlers and FCheckable keep addresses of the entries beyond this
    // call; it also serves each bar created later.
    static const std::array<TFormatAction, 13> entries = {{
        {"actFontBold", u"粗体", u"粗体", FormatBarSwitch(&TGxGridRange::SetFontBold), FormatBarFontIs(fsBold)},
        {"actFontItalic", u"斜体", u"斜体", FormatBarSwitch(&TGxGridRange::SetFontItalic), FormatBarFontIs(fsItalic)},
        {"actUnderline", u"下画线", u"下画线", FormatBarSwitch(&TGxGridRange::SetFontUnderline),
         FormatBarFontIs(fsUnderline)},
        {"actAlignLeft", u"左对齐", u"左对齐", FormatBarHorzAlign(haLeft), FormatBarHorzAlignIs(haLeft)},
        {"actAlignHCenter", u"水平居中", u"水平居中", FormatBarHorzAlign(haCenter), FormatBarHorzAlignIs(haCenter)},
        {"actAlignRight", u"右对齐", u"右对齐", FormatBarHorzAlign(haRight), FormatBarHorzAlignIs(haRight)},
        {"actAlignTop", u"上对齐", u"上对齐", FormatBarVertAlign(vaTop), FormatBarVertAlignIs(vaTop)},
        {"actAlignVCenter", u"垂直居中", u"垂直居中", FormatBarVertAlign(vaCenter), FormatBarVertAlignIs(vaCenter)},
        {"actAlignBottom", u"下对齐", u"下对齐", FormatBarVertAlign(vaBottom), FormatBarVertAlignIs(vaBottom)},
        {"actLcokCell", u"锁定", u"锁定单元格", FormatBarSwitch(&TGxGridRange::SetLocked),
         [](const TGxCell &ACell) { return ACell.GetRealStyle(uaProtection).Locked(); }, false, false, "btnLock"},
        {"actWrapText", u"自动换行", u"自动换行", FormatBarWrapSelection,
         [](const TGxCell &ACell) { return ACell.IsWrapText(); }, true, false, "btnWrapText"},
        {"actMerge", u"合并", u"合并", [](TGxCustomDataGrid &AGrid, bool) { AGrid.Selection().Merge(); }, {}},
        {"actUnMerge", u"取消合并", u"取消合并", [](TGxCustomDataGrid &AGrid, bool) { AGrid.Selection().Split(); }, {}},
    }};
    // The group is exclusive by default, so checking one horizontal alignment unchecks the others
    // at once. The vertical ones are not grouped and get their state from UpdateActions.
    auto *horzAligns = new QActionGroup(this);
    for (const TFormatAction &entry : entries) {
        if (AKind == ftkSheetSetting && !entry.InSheetSetting)
            continue;
        QAction *action = AddFormatAction(entry);
        action->setVisible(AKind == ftkGridOutlook || entry.ShownInSheetSetting);
        // The tool button exists only once the action has been added to the bar, so it is named
        // here and not in AddFormatAction.
        if (entry.ButtonName)
            widgetForAction(action)->setObjectName(QString::fromLatin1(entry.ButtonName));
        // string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        if (entry.Name == std::string_view("actAlignLeft") || entry.Name == std::string_view("actAlignHCenter") ||
            entry.Name == std::string_view("actAlignRight"))
            horzAligns->addAction(action);
    }
}

QAction *TOrviGridFormatToolBar::AddFormatAction(const TFormatAction &AEntry)
{
    QAction *action = addAction(QString::fromUtf16(AEntry.Caption));
    action->setObjectName(QString::fromLatin1(AEntry.Name));
    action->setToolTip(QString::fromUtf16(AEntry.Hint));
    action->setCheckable(bool(AEntry.Checked));
    // triggered comes from a click and not from setChecked, so refreshing the check states in
    // UpdateActions does not run commands.
    connect(action, &QAction::triggered, this, [this, &AEntry](bool AChecked) { RunCommand(AEntry, AChecked); });
    if (AEntry.Checked)
        FCheckable.emplace_back(action, &AEntry);
    return action;
}

void TOrviGridFormatToolBar::RunCommand(const TFormatAction &AEntry, bool AChecked)
{
    if (FGrid)
        AEntry.Run(*FGrid, AChecked);
    // Runs even without a grid: the click has already toggled a checkable action, and this sets it
    // back to what the current cell shows, or to unchecked.
    UpdateActions();
}

void TOrviGridFormatToolBar::CreateColorButtons(TOrviFormatToolBarKind AKind)
{
    PopupPanel = new TGxPopupPanel(this);
    PopupPanel->setObjectName(QStringLiteral("PopupPanel"));
    ColorBox = new TGxColorBox(PopupPanel);
    ColorBox->setObjectName(QStringLiteral("ColorBox"));
    PopupPanel->resize(ColorBox->size());
    // A pick only closes the panel; the colour is applied in ColorPopupClosed, which OnClose
    // calls.
    ColorBox->OnClick = [this] { PopupPanel->Close(); };
    ColorBox->OnDblClick = [this] { PopupPanel->Close(); };
    PopupPanel->OnClose = [this](TGxPopupPanel *) { ColorPopupClosed(); };
    const auto addButton = [this](const char *AName, const char *AActionName, const QString &AHint, bool AShown) {
        auto *button = new TGxColorToolButton(this);
        button->setObjectName(QString::fromLatin1(AName));
        button->setToolTip(AHint);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        button->OnDropDown = [this](TGxToolButton *ASender) { ColorDropDown(ASender); };
        QAction *action = addWidget(button);
        action->setObjectName(QString::fromLatin1(AActionName));
        // Visibility is set on the action, since a tool bar shows or hides an added widget through
        // its action and not through the widget itself.
        action->setVisible(AShown);
        return button;
    };
    // The outline dialog names its buttons its own way.
    const bool outlook = AKind == ftkGridOutlook;
    // The fill colour button is created for each kind but hidden; the font colour button is shown
    // only in the outline dialog.
    btnBackColor = addButton(outlook ? "tbCellColor" : "btnBackColor", "actBackColor", QStringLiteral("填充颜色"), false);
    btnTextColor = addButton(outlook ? "tbFontColor" : "btnTextColor", "actTextColor", QStringLiteral("字体颜色"), outlook);
    btnBackColor->SetColor(DefaultGridStyle().BgColor());
    // A click on the button itself applies the colour it holds, without opening the panel.
    connect(btnBackColor, &QToolButton::clicked, this, [this] {
        if (FGrid)
            FGrid->Selection().SetBgColor(btnBackColor->Color());
    });
    connect(btnTextColor, &QToolButton::clicked, this, [this] {
        if (FGrid)
            FGrid->Selection().SetFontColor(btnTextColor->Color());
    });
}

void TOrviGridFormatToolBar::ColorDropDown(TGxToolButton *AButton)
{
    // Both buttons share one panel, so the caller is noted before it opens; ColorPopupClosed uses
    // it to choose between font and fill colour.
    FColorCaller = AButton;
    ColorBox->SetActiveColor(AButton->Color());
    PopupPanel->Popup(*AButton, taLeftJustify);
}

void TOrviGridFormatToolBar::ColorPopupClosed()
{
    if (!FGrid || !FColorCaller)
        return;
    if (FColorCaller == btnTextColor) {
        FGrid->Selection().SetFontColor(ColorBox->ActiveColor());
        // For the fill, the automatic entry removes the cells' own colour with GxNoColor, while
        // the button takes the default background so that it still has a colour to show. The font
        // colour has no such case and takes the box's active colour.
        btnTextColor->SetColor(ColorBox->ActiveColor());
    } else if (ColorBox->ActiveIndex() == TGxColorBox::AutoIndex) {
        FGrid->Selection().SetBgColor(GxNoColor);
        btnBackColor->SetColor(DefaultGridStyle().BgColor());
    } else {
        FGrid->Selection().SetBgColor(ColorBox->ActiveColor());
        btnBackColor->SetColor(ColorBox->ActiveColor());
    }
}

void TOrviGridFormatToolBar::SetGrid(TGxCustomDataGrid *AGrid)
{
    // Null detaches the bar: the font boxes keep their last values and the checkable actions
    // become unchecked.
    FGrid = AGrid;
    CurrentCellChanged();
    UpdateActions();
}

void TOrviGridFormatToolBar::Follow(TGxCustomDataGrid &AGrid)
{
    // The handlers hold this bar's address, so they must not run after it is gone. Several grids
    // can be followed by one bar; the sender test drops events from those that are not the current
    // target.
    AGrid.SetOnCurrentChanged([this](TGxCustomGrid *ASender, std::int32_t, std::int32_t) {
        if (ASender == FGrid) {
            CurrentCellChanged();
            UpdateActions();
        }
    });
    // The font boxes depend on the current cell alone, so a changed selection refreshes just the
    // check states.
    AGrid.OnSelectionChange = [this](TGxCustomGrid *ASender, const QRect &) {
        if (ASender == FGrid)
            UpdateActions();
    };
}

void TOrviGridFormatToolBar::FillFonts()
{
    // The list is built once; later calls return here.
    if (cbbFonts->count() > 0)
        return;
    FUpdating = true;
    for (const QString &family : QFontDatabase::families()) {
        cbbFonts->addItem(family);
        // Each entry shows in its own typeface.
        cbbFonts->setItemData(cbbFonts->count() - 1, QFont(family, 9), Qt::FontRole);
    }
    FUpdating = false;
    // Adding the first entry to an empty combo box selects it, so the current cell's font is shown
    // again.
    CurrentCellChanged();
}

void TOrviGridFormatToolBar::CurrentCellChanged()
{
    if (!FGrid)
        return;
    const TGxGridStyle &style = FGrid->CurCell().GetRealStyle(uaFont);
    FUpdating = true;
    // The match ignores case. A font that is not in the list, or a list not yet filled, gives
    // index -1 and an empty box.
    cbbFonts->setCurrentIndex(cbbFonts->findText(style.FontName(), Qt::MatchFixedString));
    // FUpdating is up here because this text change would otherwise go through FontSizeTextChanged
    // and give the whole selection the current cell's size.
    cbbFontSize->setEditText(QString::number(style.FontSize()));
    FUpdating = false;
}

void TOrviGridFormatToolBar::UpdateActions()
{
    TGxCell *cell = FGrid ? &FGrid->CurCell() : nullptr;
    // The states follow the current cell only, even when the selection holds cells with other
    // formats.
    for (const auto &[action, entry] : FCheckable)
        action->setChecked(cell && entry->Checked(*cell));
}

void TOrviGridFormatToolBar::FontSizeTextChanged(const QString &AText)
{
    if (FUpdating || !FGrid)
        return;
    bool isNumber = false;
    const int size = AText.toInt(&isNumber);
    // A text that is no positive whole number leaves the selection's size.
    if (isNumber && size > 0)
        FGrid->Selection().SetFontSize(size);
}
