// The formatting commands of the toolbar "样式1": font name, font style,
// colours, lock, alignments and clearing the style. With a title editor open
// the editor formats its selection and the same cells of its source grid.

#include "TemplateDesignView.h"

#include "CommonDialogs.h"
#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxColorBox.h"
#include "GxToolButton.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviUpdateController.h"
#include "Screen.h"
#include "TemplateDesignActions_p.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QWidgetAction>

#include <array>

namespace TemplateDesignStyleParts {

// One font style: the names of its button and action, and the two ways to set it, Style as a bit
// for the title editor and Apply for the grid's selection.
struct TFontStyleItem
{
    const char *Button;
    const char *Action;
    const char *Caption;
    TFontStyle Style;
    // Called on a TGxGridSelection in SetFontStyleBit, which works because that type derives from
    // TGxGridRange.
    void (TGxGridRange::*Apply)(bool);
};

constexpr std::array<TFontStyleItem, 3> FontStyleItems{{
    {"btnFontBold", "actFontBold", "粗体", fsBold, &TGxGridRange::SetFontBold},
    {"btnFontItalic", "actFontItalic", "斜体", fsItalic, &TGxGridRange::SetFontItalic},
    {"btnFontUnderline", "actFontUnderline", "下画线", fsUnderline, &TGxGridRange::SetFontUnderline},
}};

// One alignment button. Name serves both to create the action and to find it again in
// ShowStyleActions, so it must be unique within the toolbar.
template <class TAlign> struct TAlignItem
{
    const char *Name;
    const char *Caption;
    TAlign Align;
};

constexpr std::array<TAlignItem<TGxGridHorzAlign>, 3> HorzAlignItems{{
    {"btnAlignLeft", "左对齐", haLeft},
    {"btnAlignHCenter", "水平居中", haCenter},
    {"btnAlignRight", "右对齐", haRight},
}};

constexpr std::array<TAlignItem<TGxGridVertAlign>, 3> VertAlignItems{{
    {"btnAlginTop", "上对齐", vaTop},
    {"btnAlignVCenter", "垂直居中", vaCenter},
    {"btnAlignBottom", "下对齐", vaBottom},
}};

constexpr TColor StartFontColor = 0x000000;
constexpr TColor StartBgColor = 0xFFFFFF;

// Checked as the current cell's style has it, whatever a click toggles.
QAction *NewCheckAction(QToolBar *ABar, const char *AName, const char *ACaption)
{
    QAction *action = TemplateDesignViewParts::AddAction(ABar, AName, ACaption);
    action->setCheckable(true);
    return action;
}

} // namespace TemplateDesignStyleParts

using namespace TemplateDesignStyleParts;
using namespace TemplateDesignViewParts;

void TTemplateDesignView::BuildStyleCommands()
{
    // An open title editor keeps editing while a font box drops down.
    for (QComboBox *box : {comboFontName, cbbFontSize})
        box->view()->installEventFilter(this);
    connect(comboFontName, &QComboBox::currentTextChanged, this, [this](const QString &AName) { SetFontName(AName); });
    actTextColor = AddColorAction(toolBarStyle, "btnCellFontColor", "actTextColor", "字体颜色", StartFontColor);
    connect(actTextColor, &QAction::triggered, this, [this] {
        const TColor color = actTextColor->data().toUInt();
        FormatTarget([color](TOrviGridTitleEditor &AEditor) { AEditor.SetFontColor(color); },
                     [color](TGxGridSelection &ASelection) { ASelection.SetFontColor(color); });
    });
    for (std::size_t i = 0; i < FontStyleItems.size(); ++i) {
        QAction *action = NewCheckAction(toolBarStyle, FontStyleItems[i].Action, FontStyleItems[i].Caption);
        // The toolbar makes this widget for the action; giving it a name of its own lets button
        // and action be found apart.
        toolBarStyle->widgetForAction(action)->setObjectName(QString::fromLatin1(FontStyleItems[i].Button));
        connect(action, &QAction::triggered, this, [this, i](bool AChecked) { SetFontStyleBit(i, AChecked); });
    }
    actBackColor = AddColorAction(toolBarStyle, "btnCellBgColor", "actBackColor", "填充颜色", StartBgColor);
    connect(actBackColor, &QAction::triggered, this, [this] {
        if (FActiveGrid) {
            FActiveGrid->Selection().SetBgColor(actBackColor->data().toUInt());
            StyleApplied();
        }
    });
    actLcokCell = NewCheckAction(toolBarStyle, "actLcokCell", "锁定");
    actLcokCell->setToolTip(QStringLiteral("锁定单元格"));
    connect(actLcokCell, &QAction::triggered, this, [this](bool AChecked) {
        if (FActiveGrid) {
            FActiveGrid->Selection().SetLocked(AChecked);
            StyleApplied();
        }
    });
    // These buttons set their alignment whatever the new check state. A click on the one already
    // checked unchecks it, the alignment is applied again, and ShowStyleActions restores the mark
    // from the current cell.
    for (const auto &item : HorzAlignItems)
        connect(NewCheckAction(toolBarStyle, item.Name, item.Caption), &QAction::triggered, this,
                [this, align = item.Align] {
                    FormatTarget([align](TOrviGridTitleEditor &AEditor) { AEditor.SetHorzAlign(align); },
                                 [align](TGxGridSelection &ASelection) { ASelection.SetHorzAlign(align); });
                });
    for (const auto &item : VertAlignItems)
        connect(NewCheckAction(toolBarStyle, item.Name, item.Caption), &QAction::triggered, this,
                [this, align = item.Align] {
                    FormatTarget([align](TOrviGridTitleEditor &AEditor) { AEditor.SetVertAlign(align); },
                                 [align](TGxGridSelection &ASelection) { ASelection.SetVertAlign(align); });
                });
    actWrapText = NewCheckAction(toolBarStyle, "actWrapText", "自动换行");
    btnClearSelectionStyle = AddAction(toolBarStyle, "btnClearSelectionStyle", "清空单元格样式");
    // Whole rows selected lose their row styles too (the range clears them).
    connect(btnClearSelectionStyle, &QAction::triggered, this, [this] {
        FormatTarget([](TOrviGridTitleEditor &AEditor) { AEditor.ClearSelectionStyle(); },
                     [](TGxGridSelection &ASelection) { ASelection.ClearStyle(false); });
    });
}

// The button runs the action, which uses the colour in its data, shown as
// a bar under the button's text. Its drop-down holds the palette and
// "自定义颜色"; a colour chosen there is kept and the action run.
QAction *TTemplateDesignView::AddColorAction(QToolBar *ABar, const char *AButton, const char *AName,
                                             const char *ACaption, TColor AColor)
{
    QAction *action = NewAction(ABar, AName, ACaption);
    auto *menu = new QMenu(ABar);
    auto *palette = new TGxColorBox(menu);
    palette->SetShowAuto(false);
    palette->setFixedSize(palette->size());
    // A menu holds actions, not widgets, so the palette is wrapped in an action, which then owns
    // it.
    auto *paletteItem = new QWidgetAction(menu);
    paletteItem->setDefaultWidget(palette);
    menu->addAction(paletteItem);
    palette->OnClick = [this, action, palette, menu] {
        menu->close();
        // A click that leaves GxNoColor active, or one during an update, closes the menu and
        // changes nothing.
        if (palette->ActiveColor() != GxNoColor && !GetUpdateCtrl().IsUpdating())
            SetActionColor(*action, palette->ActiveColor());
    };
    connect(menu->addAction(QStringLiteral("自定义颜色")), &QAction::triggered, this,
            [this, action] { ChooseCustomColor(*action); });
    action->setMenu(menu);
    auto *button = new TGxColorToolButton(ABar);
    button->setObjectName(QString::fromLatin1(AButton));
    // Also adds the action to the button, so that SetActionColor later finds the button among the
    // action's associated objects.
    button->setDefaultAction(action);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->OnDropDown = [menu](TGxToolButton *ASender) {
        menu->popup(ASender->mapToGlobal(QPoint(0, ASender->height())));
    };
    ABar->addWidget(button);
    // The start colour is set on action and button directly; SetActionColor would also trigger the
    // action.
    action->setData(AColor);
    button->SetColor(AColor);
    return action;
}

void TTemplateDesignView::SetActionColor(QAction &AColorAction, TColor AColor)
{
    // The colour is stored first because the action's handler reads it from there when trigger
    // runs it.
    AColorAction.setData(AColor);
    // An action can also be tied to menus or toolbars, so the cast picks out the tool buttons.
    for (QObject *shown : AColorAction.associatedObjects())
        if (auto *button = dynamic_cast<TGxToolButton *>(shown))
            button->SetColor(AColor);
    AColorAction.trigger();
}

void TTemplateDesignView::ChooseCustomColor(QAction &AColorAction)
{
    // The dialog opens on the present colour. Cancelled, it gives an empty optional, and neither
    // the colour nor the cells change.
    if (const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(plat::ToQColor(AColorAction.data().toUInt())))
        SetActionColor(AColorAction, plat::FromQColor(*chosen));
}

bool TTemplateDesignView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // The list takes the focus from the editor, which then starts hiding.
    if (AEvent->type() == QEvent::FocusIn && FGridTitleEditor)
        FGridTitleEditor->HideTimer().stop();
    return TOrviFormTemplateDesignerView::eventFilter(AWatched, AEvent);
}

void TTemplateDesignView::SetFontName(const QString &AName)
{
    // The box also reports texts set by code. During an update IsUpdating holds, so a font that is
    // merely being shown is not written back to the selection. An empty name is dropped as well.
    if (GetUpdateCtrl().IsUpdating() || !FActiveGrid || AName.isEmpty())
        return;
    if (FGridTitleEditor)
        FGridTitleEditor->SetFontName(AName);
    else
        FActiveGrid->Selection().SetFontName(AName);
    SetIsChanged(true);
}

void TTemplateDesignView::SetFontStyleBit(std::size_t AItem, bool AIsSet)
{
    const TFontStyleItem &item = FontStyleItems[AItem];
    FormatTarget(
        [&](TOrviGridTitleEditor &AEditor) {
            // The editor takes a full set of styles, so the other styles are read from its current
            // cell and kept: with bold and italic set, clearing italic passes bold alone. The
            // selection's setters each take a single style and need no such reading.
            const TFontStyles styles = AEditor.Editor().CurCell().GetRealStyle(uaFont).FontStyle();
            const TFontStyles bit{item.Style};
            AEditor.SetFontStyle(AIsSet ? styles + bit : styles - bit);
        },
        [&](TGxGridSelection &ASelection) { (ASelection.*item.Apply)(AIsSet); });
}

void TTemplateDesignView::FormatTarget(const std::function<void(TOrviGridTitleEditor &)> &AOnEditor,
                                       const std::function<void(TGxGridSelection &)> &AOnSelection)
{
    // One of the callbacks runs, with the editor as first choice. With neither editor nor grid,
    // RequireActiveGrid has shown its hint, and StyleApplied is skipped so the page is not marked
    // changed. The callbacks run before this returns, so they may refer to the caller's locals.
    if (FGridTitleEditor)
        AOnEditor(*FGridTitleEditor);
    else if (TGxCustomDataGrid *grid = RequireActiveGrid())
        AOnSelection(grid->Selection());
    else
        return;
    StyleApplied();
}

void TTemplateDesignView::StyleApplied()
{
    SetIsChanged(true);
    // Tested because the title editor's branch of FormatTarget comes here without having looked at
    // the grid. The marks are read back from the cell, not taken from the click.
    if (FActiveGrid)
        ShowStyleActions(FActiveGrid->CurCell());
}

void TTemplateDesignView::ShowStyleActions(const TGxCell &ACell)
{
    // Shows the cell's style in the toolbar. setChecked does not send triggered, so the commands
    // are not run by it. The actions are found by name, so BuildStyleCommands must have run.
    const TFontStyles styles = ACell.GetRealStyle(uaFont).FontStyle();
    for (const TFontStyleItem &item : FontStyleItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Action))->setChecked(styles.Contains(item.Style));
    // Each button is compared with the same style value, so at most one per direction is checked:
    // a cell with haCenter gives left off, centre on, right off.
    const TGxGridStyle &alignment = ACell.GetRealStyle(uaAlignment);
    for (const auto &item : HorzAlignItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Name))->setChecked(alignment.HorzAlign() == item.Align);
    for (const auto &item : VertAlignItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Name))->setChecked(alignment.VertAlign() == item.Align);
    actLcokCell->setChecked(ACell.GetRealStyle(uaProtection).Locked());
    actWrapText->setChecked(ACell.IsWrapText());
}
