#pragma once
// The contracts between the space layout and its docking layer: how docked
// windows are found by name, written to and read from the layout JSON,
// resized and mirrored in the designer's structure tree.

#include "JsonNode.h"

class QString;
class QWidget;
class TOrviDockStructNode;

// How a dock tree node splits its children: side by side (horizontal), one
// above the other (vertical), or not at all.
enum class TOrviDockOrientation { None, Horz, Vert };

// The space layout, told by the unit views and host windows what happens to them.
class IOrviFormDockObserver
{
public:
    virtual ~IOrviFormDockObserver() = default;
    virtual void ViewHidden(QWidget *AView) = 0;
    virtual bool CanCloseView(QWidget *AView) = 0;
    virtual void ViewClosed(QWidget *AView) = 0;
    virtual void ViewActivated(QWidget *AView) = 0;
    virtual void ViewDeactivated(QWidget *AView) = 0;
    virtual void ViewDocked(QWidget *AView) = 0;
    virtual void ViewCaptionChanged(QWidget *AView) = 0;
    // At run time nothing drags, floats or re-docks.
    virtual bool IsRunTime() = 0;
};

// A window that hosts docked views: a tab host or a conjoined host.
class IOrviDockHostForm
{
public:
    virtual ~IOrviDockHostForm() = default;
    virtual void SelectDock(QWidget *AView) = 0;
    virtual void UnDockClient() = 0;
};

class IOrviUnitDockFormList
{
public:
    virtual ~IOrviUnitDockFormList() = default;
    // The unit view of that name, or a host window of that name that holds
    // one; null when none.
    virtual QWidget *FindUnitDockForm(const QString &AFormName) = 0;
    // The layout's observer, handed to the host windows a load makes.
    virtual IOrviFormDockObserver *GetDockObserver() = 0;
};

// A window told when it has been docked into a site: the host windows, which
// pass it on to the layout as ViewDocked.
class IOrviDockable
{
public:
    virtual ~IOrviDockable() = default;
    virtual void DoDock(QWidget *ADockSite) = 0;
};

// Where a window docks onto a site or onto a docked window: beside it on one
// side, or (None) wherever the site puts it.
enum class TOrviDockAlign { None, Left, Right, Top, Bottom };

class IOrviDockJsonPersistent
{
public:
    virtual ~IOrviDockJsonPersistent() = default;
    virtual void LoadFromJson(IOrviUnitDockFormList *ADockFormList, const plat::JsonPtr &AJo) = 0;
    // A new object, or none when there is nothing to save.
    virtual plat::JsonPtr SaveToJson() = 0;
};

class IOrviDockPositionUpdater
{
public:
    virtual ~IOrviDockPositionUpdater() = default;
    virtual void UpdatePosition(const plat::JsonPtr &ADockTreeJo) = 0;
};

// Implemented by the designer's structure tree.
class IOrviDockStructLoader
{
public:
    virtual ~IOrviDockStructLoader() = default;
    virtual TOrviDockStructNode *AddControlNode(TOrviDockStructNode *AParent, QWidget *AControl,
                                                TOrviDockOrientation AOrientation) = 0;
    virtual TOrviDockStructNode *AddSplitNode(TOrviDockStructNode *AParent, TOrviDockOrientation AOrientation) = 0;
};

class IOrviDockStruct
{
public:
    virtual ~IOrviDockStruct() = default;
    virtual void GetStruct(TOrviDockStructNode *ASender, IOrviDockStructLoader *AStuctLoader) = 0;
    virtual TOrviDockOrientation GetOrientation() const = 0;
};

class IOrviDockZoneSizer
{
public:
    virtual ~IOrviDockZoneSizer() = default;
    virtual void SetDropDockSize(int AValue) = 0;
    virtual void SetZoneSize(QWidget *AControl, int ASize) = 0;
};

class IOrviDockZoneRemover
{
public:
    virtual ~IOrviDockZoneRemover() = default;
    virtual void RemoveControlZone(QWidget *AControl) = 0;
};

// Sizes and positions read from a layout, kept within ±32767: layouts come
// from downloaded and imported style files.
int ClampLayoutSize(std::int64_t AValue);

class TOrviDockTree;

// The docking load bracket: while any is open, docking holds back every
// re-layout; the trees held back are realigned when the last one closes.
// Brackets nest.
class TOrviDockLoadBracket
{
public:
    TOrviDockLoadBracket() { ++FLoading; }
    ~TOrviDockLoadBracket();
    TOrviDockLoadBracket(const TOrviDockLoadBracket &) = delete;
    TOrviDockLoadBracket &operator=(const TOrviDockLoadBracket &) = delete;

    static bool Loading() { return FLoading > 0; }
    static int Depth() { return FLoading; }
    // ATree realigns when the last bracket closes; Forget takes it back.
    static void HoldBack(TOrviDockTree *ATree);
    static void Forget(TOrviDockTree *ATree);

private:
    static inline int FLoading = 0;
};
