#pragma once
// The client's look of tool bars: painted with the selected skin's own
// colours (the skin style), not the platform's.

class QToolBar;

class TOrviToolBarStyle
{
public:
    TOrviToolBarStyle() = delete;

    // Main thread only; the style outlives every tool bar given it.
    static void InitRzToolBar(QToolBar &ABar);
};
