#pragma once
// A form inside a page window that takes part in the page's key routing: a
// key pressed in the page travels from the focused control's form outwards
// to the page window, and each form that implements this is asked in turn;
// a true answer stops the key there.

class QKeyEvent;

class IOrviKeyHandler
{
public:
    virtual ~IOrviKeyHandler() = default;
    virtual bool HandleKey(QKeyEvent &AKey) = 0;
};
