#pragma once
// The dock style of a space layout, handed to the dock clients, panels and
// host windows the layout sets up: the tab look that new tab page controls
// start with, the conjoined panels' grabber size, and what a drop that finds
// no docking rectangle does. Owned by the layout. Main thread only.

#include "OrviFontRecord.h"

#include <QtCore/QObject>

class QPoint;
class QWidget;
class TOrviDockTabPageControl;
enum class TOrviTabPosition;

class TOrviDockStyle : public QObject
{
public:
    struct TTabOptions
    {
        bool ShowTabCloseButton = false;
        bool ShowGrabberCloseButton = false;
        bool HotTrack = true;
        plat::TColor HotTrackColor = 0x8DD5FF; // red 255, green 213, blue 141
        plat::TColor ActiveTabColor = 0xFF00000F; // the button face
        plat::TColor InactiveTabColor = 0x808080;
        TOrviFontRecord ActiveFont; // black and bold
    };
    static constexpr int ConjoinGrabberSize = 0;

    explicit TOrviDockStyle(QObject *AOwner = nullptr);

    const TTabOptions &TabOptions() const { return FTabOptions; }
    // Tabs on top with the options above.
    void InitTabPageControl(TOrviDockTabPageControl &APages) const;
    // A drop allowed for its site and side that fell outside every docking
    // rectangle: the dragged form floats there when it may.
    void DropMissed(QWidget *AControl, const QPoint &AGlobalPos) const;

private:
    TTabOptions FTabOptions;
};
