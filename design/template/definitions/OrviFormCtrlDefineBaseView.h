#pragma once
// The base of the pages that edit one form control definition (tool bar
// button, timer, shortcut, clipboard, device); the editor makes the page
// for a definition through its view class.

#include "OrviClientDefineBaseView.h"

#include <memory>

class TOrviFormCtrlDefine;

class TOrviFormCtrlDefineBaseView : public TOrviClientDefineBaseView
{
public:
    using TOrviClientDefineBaseView::TOrviClientDefineBaseView;

    // Fills the page from the definition, which stays the editor's.
    virtual void InitDefine(TOrviFormCtrlDefine *ACtrlDefine) = 0;
};

using TOrviFormCtrlDefineViewClass = std::unique_ptr<TOrviFormCtrlDefineBaseView> (*)(QWidget *AOwner);
