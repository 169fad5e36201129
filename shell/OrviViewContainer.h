#pragma once
// The page window as the container of its view, as the router, the view
// engines and the content processors see it. The page window implements it;
// a view it creates belongs to it.

#include <functional>

class QWidget;
class TApiView;
class TOrviPageApp;

class IOrviViewContainer
{
public:
    virtual ~IOrviViewContainer() = default;

    // Makes the page window the view's parent.
    virtual void AddView(TApiView &AView) = 0;
    // Sizes the view to the page window.
    virtual void AlignView(TApiView &AView) = 0;
    // Makes a view with the page window as owner by AMake, in place of the
    // current views, and adds it.
    virtual TApiView *CreateView(const std::function<TApiView *(QWidget *AOwner)> &AMake) = 0;
    // Calls AEnum for each child control until it answers false.
    virtual void EnumControls(const std::function<bool(QWidget &AControl)> &AEnum) = 0;
    // The page window: the owner of the views and the key of its page services.
    virtual QWidget *GetComponent() = 0;
};

// What a page window is beyond a container: the page application whose
// event record its views receive once they have loaded.
class IOrviPageWindow
{
public:
    virtual ~IOrviPageWindow() = default;
    virtual TOrviPageApp &PageApp() = 0;
};
