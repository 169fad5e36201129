#include "OrviToolBarStyle.h"

#include "SpTBXSkinStyle.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QToolBar>

void TOrviToolBarStyle::InitRzToolBar(QToolBar &ABar)
{
    // One style for all tool bars, freed with the application.
    static TSpTBXSkinStyle *const style = [] {
        auto *made = new TSpTBXSkinStyle();
        made->setParent(qApp);
        return made;
    }();
    ABar.setStyle(style);
}
