#pragma once
// What the two code block pickers share: the scope test and the look of
// their lists.

#include "OrviClientProcedure.h"
#include "OrviVornGridNaviTreeView.h"

#include <QtCore/QMargins>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace CodeBlockPickers {

// A kind or block of the scopes AScopes is offered for a block of AScope;
// one without scopes is offered everywhere.
inline bool IsOfferedIn(TOrviScopes AScopes, TOrviScope AScope)
{
    return AScopes == 0 || ScopesContain(AScopes, AScope);
}

// Red 236, green 241, blue 250, and red 252, green 253, blue 254.
inline constexpr TColor ListColor = 16445932;
inline constexpr TColor ListHotColor = 16711164;

// A read-only list filling AParent inside AMargins: rows ARowHeight high,
// the current row bold and in the hot colour, the others in the list's
// colour; a double click runs AOnDoubleClick.
inline TOrviVornGridNaviTreeView &CreateCodeBlockList(QWidget &AParent, const char *AName, int ARowHeight,
                                                      const QMargins &AMargins, std::function<void()> AOnDoubleClick)
{
    auto *layout = new QVBoxLayout(&AParent);
    layout->setContentsMargins(AMargins);
    TOrviVornGridNaviTreeView &list = *TOrviVornGridNaviTreeView::CreateDef(AParent);
    list.setObjectName(QString::fromLatin1(AName));
    list.SetDefaultRowHeight(ARowHeight);
    list.SetIsSelectedBold(true);
    list.SetBgColor(ListColor);
    list.SetHotTrackColor(ListHotColor);
    list.ActiveRowStyle().SetBgColor(ListHotColor);
    list.NotActiveRowStyle().SetBgColor(ListColor);
    list.OnMouseDown = [AOnDoubleClick](TGxCustomGrid *, Qt::MouseButton AButton, plat::TShiftState AShift, int, int) {
        if (AButton == Qt::LeftButton && AShift.testFlag(plat::ssDouble))
            AOnDoubleClick();
    };
    return list;
}

} // namespace CodeBlockPickers
