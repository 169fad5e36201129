/*
 * Shows the control to get its size, works out its place in screen coordinates and moves it there.
 */
#include "OrviMenuCtrlPopup.h"

#include <QtWidgets/QWidget>

void TOrviMenuCtrlPopup::Popup(QWidget &AShowFromCtrl, QWidget &AMenuCtrl, TOrviHornAlign AHornAlign,
                               TOrviVertAlign AVertAlign)
{
    AMenuCtrl.show();
    const QRect control(AShowFromCtrl.mapToGlobal(QPoint(0, 0)), AShowFromCtrl.size());
    const QRect work = TOrviPopupPlacement::WorkAreaAt(control.topLeft());
    const QPoint at =
        TOrviPopupPlacement::AtAlign(control, AMenuCtrl.frameGeometry().size(), work, AHornAlign, AVertAlign);
    // A window is moved in screen coordinates, a child control in those of its parent.
    AMenuCtrl.move(AMenuCtrl.isWindow() ? at : AMenuCtrl.parentWidget()->mapFromGlobal(at));
    AMenuCtrl.show();
}
