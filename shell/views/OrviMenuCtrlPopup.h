#pragma once
// Puts a pop-up control next to the control it belongs to, inside the work
// area of the screen holding that control.

#include "OrviDropDownBaseView.h"

class QWidget;

class TOrviMenuCtrlPopup
{
public:
    TOrviMenuCtrlPopup() = delete;

    // Shows AMenuCtrl (so that its size is final), places it by the
    // alignment against AShowFromCtrl and shows it again.
    static void Popup(QWidget &AShowFromCtrl, QWidget &AMenuCtrl, TOrviHornAlign AHornAlign,
                      TOrviVertAlign AVertAlign);
};
