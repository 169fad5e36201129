// The formatting commands of the toolbar "样式1": font name, font style,
// colours, lock, alignments and clearing the style. With a title editor open
// the editor formats its selection and the same cells of its source grid.

#include "TemplateDesignView.h"

#include "CommonDialogs.h"
#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "OrviUpdateController.h"
#include "Screen.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <array>

namespace TemplateDesignStyleParts {

// One font toggle. Style is the bit used for the title editor and for showing the cell's state,
// Apply the setter used on a grid selection.
struct TFontStyleItem
{
    const char *Button;
    // The object name by which ShowStyleActions finds the action again; Button names the tool
    // button that the bar creates for it.
    const char *Action;
    const char *Caption;
    TFontStyle Style;
    void (TGxGridRange::*Apply)(bool);
};

// BuildStyleCommands passes a row's index to SetFontStyleBit, which looks the row up here again.
constexpr std::array<TFontStyleItem, 3> FontStyleItems{{
    {"btnFontBold", "actFontBold", "粗体", fsBold, &TGxGridRange::SetFontBold},
    {"btnFontItalic", "actFontItalic", "斜体", fsItalic, &TGxGridRange::SetFontItalic},
    {"btnFontUnderline", "actFontUnderline", "下画线", fsUnderline, &TGxGridRange::SetFontUnderline},
}};

template <class TAlign> struct TAlignItem
{
    // Names the action when it is built and finds it in ShowStyleActions, so it must be unique on
    // the toolbar.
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

// The colours that the two buttons apply until another one is picked.
constexpr TColor StartFontColor = 0x000000;
constexpr TColor StartBgColor = 0xFFFFFF;

QAction *NewStyleAction(QToolBar *ABar, const char *AName, const char *ACaption)
{
    // The toolbar becomes the action's parent, which is what lets findChild reach it later.
    // Captions are decoded as UTF-8 for their Chinese text, while object names are plain Latin-1.
    QAction *action = ABar->addAction(QString::fromUtf8(ACaption));
    action->setObjectName(QString::fromLatin1(AName));
    return action;
}

// Checked as the current cell's style has it, whatever a click toggles.
QAction *NewCheckAction(QToolBar *ABar, const char *AName, const char *ACaption)
{
    QAction *action = NewStyleAction(ABar, AName, ACaption);
    action->setCheckable(true);
    return action;
}

} // namespace TemplateDesignStyleParts

using namespace TemplateDesignStyleParts;

// Connects the actions through triggered, not toggled: triggered comes from a click or trigger()
// but not from setChecked(), so ShowStyleActions can set the check marks without formatting the
// cells again.
void TTemplateDesignView::BuildStyleCommands()
{
    // Unlike triggered, this signal also comes when code changes the combo's text; SetFontName
    // therefore ignores calls during an update.
    connect(comboFontName, &QComboBox::currentTextChanged, this, [this](const QString &AName) { SetFontName(AName); });
    actTextColor = AddColorAction("actTextColor", "字体颜色", StartFontColor);
    connect(actTextColor, &QAction::triggered, this, [this] { SetFontColor(); });
    for (std::size_t i = 0; i < FontStyleItems.size(); ++i) {
        QAction *action = NewCheckAction(toolBarStyle, FontStyleItems[i].Action, FontStyleItems[i].Caption);
        // The bar has made the button by now, because the action was added to it just before.
        toolBarStyle->widgetForAction(action)->setObjectName(QString::fromLatin1(FontStyleItems[i].Button));
        connect(action, &QAction::triggered, this, [this, i](bool AChecked) { SetFontStyleBit(i, AChecked); });
    }
    actBackColor = AddColorAction("actBackColor", "填充颜色", StartBgColor);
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
    for (const auto &item : HorzAlignItems)
        connect(NewCheckAction(toolBarStyle, item.Name, item.Caption), &QAction::triggered, this,
                [this, align = item.Align] { SetHorzAlign(align); });
    for (const auto &item : VertAlignItems)
        connect(NewCheckAction(toolBarStyle, item.Name, item.Caption), &QAction::triggered, this,
                [this, align = item.Align] { SetVertAlign(align); });
    btnClearSelectionStyle = NewStyleAction(toolBarStyle, "btnClearSelectionStyle", "清空单元格样式");
    connect(btnClearSelectionStyle, &QAction::triggered, this, [this] { ClearSelectionStyle(); });
}

// The button applies the colour in its data; its menu's "自定义颜色" picks
// another, which is then applied.
QAction *TTemplateDesignView::AddColorAction(const char *AName, const char *ACaption, TColor AColor)
{
    QAction *action = NewStyleAction(toolBarStyle, AName, ACaption);
    // The data is the button's current colour, read at each click, so a newly picked colour needs
    // no new connection.
    action->setData(AColor);
    auto *menu = new QMenu(toolBarStyle);
    connect(menu->addAction(QStringLiteral("自定义颜色")), &QAction::triggered, this,
            [this, action] { ChooseCustomColor(*action); });
    action->setMenu(menu);
    return action;
}

void TTemplateDesignView::ChooseCustomColor(QAction &AColorAction)
{
    // A cancelled dialog gives no colour and leaves both the button and the cells alone.
    if (const std::optional<QColor> chosen = plat::Dialogs().ChooseColor(plat::ToQColor(AColorAction.data().toUInt()))) {
        // Stored before trigger(), whose handler applies whatever colour the data holds at that
        // moment.
        AColorAction.setData(plat::FromQColor(*chosen));
        AColorAction.trigger();
    }
}

void TTemplateDesignView::SetFontName(const QString &AName)
{
    // An empty name, as a combo without a selection gives, must not reach the cells.
    if (GetUpdateCtrl().IsUpdating() || !FActiveGrid || AName.isEmpty())
        return;
    if (FGridTitleEditor)
        FGridTitleEditor->SetFontName(AName);
    else
        FActiveGrid->Selection().SetFontName(AName);
    // StyleApplied is not needed here, as none of the check marks it refreshes depends on the font
    // name.
    SetIsChanged(true);
}

// AItem is an index into FontStyleItems and must be below its size.
void TTemplateDesignView::SetFontStyleBit(std::size_t AItem, bool AIsSet)
{
    const TFontStyleItem &item = FontStyleItems[AItem];
    if (FGridTitleEditor) {
        // The editor takes a whole set of styles, so one bit is added to or removed from the set
        // of its current cell: bold and underline with italic switched on gives all three. A grid
        // selection has a setter for each style and needs no such step.
        const TFontStyles styles = FGridTitleEditor->Editor().CurCell().GetRealStyle(uaFont).FontStyle();
        const TFontStyles bit{item.Style};
        FGridTitleEditor->SetFontStyle(AIsSet ? styles + bit : styles - bit);
    } else if (TGxCustomDataGrid *grid = RequireActiveGrid()) {
        (grid->Selection().*item.Apply)(AIsSet);
    } else {
        // Nothing was formatted, so the template must not be marked as changed.
        return;
    }
    StyleApplied();
}

// An open title editor takes precedence over the active grid; with neither, it returns before the
// change flag is set.
void TTemplateDesignView::SetHorzAlign(TGxGridHorzAlign AAlign)
{
    if (FGridTitleEditor)
        FGridTitleEditor->SetHorzAlign(AAlign);
    else if (TGxCustomDataGrid *grid = RequireActiveGrid())
        grid->Selection().SetHorzAlign(AAlign);
    else
        return;
    StyleApplied();
}

void TTemplateDesignView::SetVertAlign(TGxGridVertAlign AAlign)
{
    if (FGridTitleEditor)
        FGridTitleEditor->SetVertAlign(AAlign);
    else if (TGxCustomDataGrid *grid = RequireActiveGrid())
        grid->Selection().SetVertAlign(AAlign);
    else
        return;
    StyleApplied();
}

void TTemplateDesignView::SetFontColor()
{
    // Read from the action rather than passed in, so a click on the button and a pick from its
    // menu share this path.
    const TColor color = actTextColor->data().toUInt();
    if (FGridTitleEditor)
        FGridTitleEditor->SetFontColor(color);
    else if (TGxCustomDataGrid *grid = RequireActiveGrid())
        grid->Selection().SetFontColor(color);
    else
        return;
    StyleApplied();
}

// Whole rows selected lose their row styles too (the range clears them).
void TTemplateDesignView::ClearSelectionStyle()
{
    if (FGridTitleEditor)
        FGridTitleEditor->ClearSelectionStyle();
    else if (TGxCustomDataGrid *grid = RequireActiveGrid())
        grid->Selection().ClearStyle(false);
    else
        return;
    StyleApplied();
}

// Runs after a change has been made, because it shows the state the current cell has by then.
void TTemplateDesignView::StyleApplied()
{
    SetIsChanged(true);
    // A click flips a checkable action by itself, so the marks have to be set again from the cell.
    // Clicking "btnAlignLeft" on a left-aligned cell unchecks it; the cell stays left-aligned, and
    // this checks it again.
    if (FActiveGrid)
        ShowStyleActions(FActiveGrid->CurCell());
}

// Needs BuildStyleCommands to have run, as the actions found by name are used without a null test.
void TTemplateDesignView::ShowStyleActions(const TGxCell &ACell)
{
    const TFontStyles styles = ACell.GetRealStyle(uaFont).FontStyle();
    for (const TFontStyleItem &item : FontStyleItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Action))->setChecked(styles.Contains(item.Style));
    const TGxGridStyle &alignment = ACell.GetRealStyle(uaAlignment);
    // At most one of the three is checked; an alignment that is not in the table leaves them all
    // unchecked.
    for (const auto &item : HorzAlignItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Name))->setChecked(alignment.HorzAlign() == item.Align);
    for (const auto &item : VertAlignItems)
        toolBarStyle->findChild<QAction *>(QString::fromLatin1(item.Name))->setChecked(alignment.VertAlign() == item.Align);
    actLcokCell->setChecked(ACell.GetRealStyle(uaProtection).Locked());
}
