#include "SpTBXSkinStyle.h"

#include "SpTBXSkinManager.h"
#include "SpTBXSkinOptions.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>

namespace {

TSpTBXSkinStatesType SkinState(QStyle::State AState, QStyle::State ACheckedFlag)
{
    if (!(AState & QStyle::State_Enabled))
        return sknsDisabled;
    if (AState & QStyle::State_Sunken)
        return sknsPushed;
    const bool hot = (AState & QStyle::State_MouseOver) != 0;
    if (AState & ACheckedFlag)
        return hot ? sknsCheckedAndHotTrack : sknsChecked;
    return hot ? sknsHotTrack : sknsNormal;
}

bool IsToolBarItem(const QWidget *AWidget)
{
    return AWidget && qobject_cast<const QToolBar *>(AWidget->parentWidget())
           && qobject_cast<const QToolButton *>(AWidget);
}

} // namespace

TSpTBXSkinStyle::TSpTBXSkinStyle(QStyle *ABaseStyle) : QProxyStyle(ABaseStyle)
{
}

void TSpTBXSkinStyle::drawPrimitive(PrimitiveElement AElement, const QStyleOption *AOption, QPainter *APainter,
                                    const QWidget *AWidget) const
{
    const TSpTBXSkinOptions *skin = TSpTBXSkinManager::Instance().CurrentSkin();
    if (!skin || !AOption || !APainter || !PaintPrimitive(*skin, AElement, *AOption, *APainter, AWidget))
        QProxyStyle::drawPrimitive(AElement, AOption, APainter, AWidget);
}

void TSpTBXSkinStyle::drawControl(ControlElement AElement, const QStyleOption *AOption, QPainter *APainter,
                                  const QWidget *AWidget) const
{
    const TSpTBXSkinOptions *skin = TSpTBXSkinManager::Instance().CurrentSkin();
    if (!skin || !AOption || !APainter || !PaintControl(*skin, AElement, *AOption, *APainter, AWidget))
        QProxyStyle::drawControl(AElement, AOption, APainter, AWidget);
}

// False for the elements that the base style paints.
bool TSpTBXSkinStyle::PaintPrimitive(const TSpTBXSkinOptions &ASkin, PrimitiveElement AElement,
                                     const QStyleOption &AOption, QPainter &APainter, const QWidget *AWidget) const
{
    switch (AElement) {
    case PE_PanelButtonTool:
        if (!IsToolBarItem(AWidget))
            return false;
        ASkin.PaintBackground(APainter, AOption.rect, skncToolbarItem, SkinState(AOption.state, State_On));
        return true;
    case PE_PanelMenu:
        ASkin.PaintBackground(APainter, AOption.rect, skncPopup, sknsNormal);
        return true;
    case PE_FrameMenu:
        return true;
    case PE_PanelMenuBar:
        ASkin.PaintBackground(APainter, AOption.rect, skncDock, sknsNormal);
        return true;
    case PE_FrameTabBarBase:
    case PE_FrameTabWidget:
        ASkin.PaintBackground(APainter, AOption.rect, skncTabBackground, sknsNormal);
        return true;
    default:
        return false;
    }
}

bool TSpTBXSkinStyle::PaintControl(const TSpTBXSkinOptions &ASkin, ControlElement AElement,
                                   const QStyleOption &AOption, QPainter &APainter, const QWidget *AWidget) const
{
    switch (AElement) {
    case CE_ToolBar:
        ASkin.PaintBackground(APainter, AOption.rect, skncToolbar, sknsNormal);
        return true;
    case CE_MenuBarEmptyArea:
        ASkin.PaintBackground(APainter, AOption.rect, skncDock, sknsNormal);
        return true;
    case CE_MenuBarItem:
        PaintMenuBarItem(ASkin, AOption, APainter);
        return true;
    case CE_MenuItem: {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&AOption);
        if (!item || !(item->state & State_Selected) || !(item->state & State_Enabled))
            return false;
        ASkin.PaintBackground(APainter, item->rect, skncMenuItem, sknsHotTrack);
        // The base style draws the text and marks without its own highlight.
        QStyleOptionMenuItem plain = *item;
        plain.state &= ~State_Selected;
        QProxyStyle::drawControl(CE_MenuItem, &plain, &APainter, AWidget);
        return true;
    }
    case CE_TabBarTabShape:
        ASkin.PaintBackground(APainter, AOption.rect, skncTab, SkinState(AOption.state & ~State_Sunken, State_Selected));
        return true;
    default:
        return false;
    }
}

void TSpTBXSkinStyle::PaintMenuBarItem(const TSpTBXSkinOptions &ASkin, const QStyleOption &AOption,
                                       QPainter &APainter) const
{
    ASkin.PaintBackground(APainter, AOption.rect, skncDock, sknsNormal);
    if ((AOption.state & State_Selected) && (AOption.state & State_Enabled)) {
        const TSpTBXSkinStatesType state = AOption.state & State_Sunken ? sknsPushed : sknsHotTrack;
        ASkin.PaintBackground(APainter, AOption.rect, skncMenuBarItem, state);
    }
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(&AOption);
    if (!item)
        return;
    proxy()->drawItemText(&APainter, item->rect, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine,
                          item->palette, (item->state & State_Enabled) != 0, item->text, QPalette::ButtonText);
}
