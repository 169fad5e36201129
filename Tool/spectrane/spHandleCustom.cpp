#include "spHandleCustom.h"

TspHiddenWindow::TspHiddenWindow(TspCustomObject &AOwner, std::function<void(plat::TMessage &)> AProc)
{
    FHandle = plat::AllocateHWnd([&AOwner, proc = std::move(AProc)](plat::TMessage &AMessage) {
        try {
            proc(AMessage);
        } catch (...) {
            AOwner.HandleException(std::current_exception());
        }
    });
}

TspHiddenWindow::~TspHiddenWindow()
{
    plat::DeallocateHWnd(FHandle);
}

TspHandleCustom::TspHandleCustom() : FHandle(*this, [this](plat::TMessage &AMessage) { WndProc(AMessage); })
{
}

void TspHandleCustom::WndProc(plat::TMessage &AMessage)
{
    Dispatch(AMessage);
}

TspHandleLockCustom::TspHandleLockCustom() : FHandle(*this, [this](plat::TMessage &AMessage) { WndProc(AMessage); })
{
}

void TspHandleLockCustom::WndProc(plat::TMessage &AMessage)
{
    Dispatch(AMessage);
}
