#pragma once
// The thumbnail area of a form list: the pictures of the current row, one
// panel per configured picture field (fields of one caption share a panel),
// stacked in a column at the right of the host control behind a 5-pixel
// splitter that resizes the column. Each panel has a title bar with the
// caption, shows its picture scaled to fit, and on a double click opens
// the picture in the image viewer.
//
// Pictures load on the helper's own worker thread, one after another,
// through the process's attachment buffer and a page service that the tasks
// of a row hold for the page's address. A task compares its row with
// the current one on the worker before it hands its result to the main
// thread and again on the main thread, so a row the user has left never
// shows. Tasks share a small state with the helper (the current row and
// the helper itself, under a lock) and hold it weakly: once the helper is
// gone, a task does nothing more and frees itself. Main thread only, but
// for the tasks' side.

#include "OrviResourceRule.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QSplitter>

#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TOrviBizObject;
class TOrviSyncObjectThread;
class TOrviThumbnailConfig;
class TOrviThumbnailPanel;
struct TOrviImageShowState;

class TOrviListFillerImageShowHelper : public TOrviBizPageServiceWrapper
{
public:
    using TThumbnailConfigProc = std::function<void(TOrviThumbnailConfig &AConfig)>;

    // The area goes to the end of ACtrParent's layout (a horizontal box
    // made for a parent without one); the procedure fills the configuration.
    TOrviListFillerImageShowHelper(QWidget *ACtrParent, TThumbnailConfigProc AThumbnailConfigProc,
                                   const QString &ATemplateName);
    ~TOrviListFillerImageShowHelper() override;
    TOrviListFillerImageShowHelper(const TOrviListFillerImageShowHelper &) = delete;
    TOrviListFillerImageShowHelper &operator=(const TOrviListFillerImageShowHelper &) = delete;

    // The panels anew from the configuration: one per caption, shown when
    // configured; an empty configuration hides the area.
    void BuildCtrl();
    // Nothing before the area exists; none hides it. The first row after a
    // build spreads the panels.
    void ShowRowImage(TOrviBizObject *AFormObjectRow);
    // Hiding forgets the current row.
    void SetVisible(bool AVisible);
    // The visible panels spread evenly over the host's height.
    void AvgDisplay();

    const TOrviThumbnailConfig &ThumbnailConfig() const { return *FThumbnailConfig; }
    const QString &TemplateName() const { return FTemplateName; }
    // None before the first configuration with fields.
    QSplitter *Dock() const { return FDock; }
    QWidget *Splitter() const { return FSplitter; }
    bool IsVisible() const;
    // The panel of that caption, or none.
    TOrviThumbnailPanel *FindPanel(const QString &ACaption) const;
    int PanelCount() const { return int(FImgDockPnlList.size()); }

private:
    friend class TOrviLoadImageTask;

    // The tasks' results, on the main thread, for the current row only.
    void ShowPicture(const QString &ACaption, const QByteArray &APicture);
    void ShowFailure(const QString &ACaption);
    void CreateDock();
    TOrviThumbnailPanel &TakePanel(const QString &ACaption);
    void ClearRowPictures(TOrviBizObject &ARow);
    void QueueRowPictures(TOrviBizObject &ARow);
    void PanelDoubleClicked(TOrviThumbnailPanel &APanel) const;

    std::shared_ptr<TOrviImageShowState> FState;
    TThumbnailConfigProc FThumbnailConfigProc;
    // In the order made; owned by the dock, as Qt children.
    std::vector<TOrviThumbnailPanel *> FImgDockPnlList;
    QPointer<QWidget> FCtrParent;
    QPointer<QSplitter> FDock;
    bool FHasAvgDisplay = false;
    QPointer<QWidget> FSplitter;
    std::unique_ptr<TOrviThumbnailConfig> FThumbnailConfig;
    QString FTemplateName;
    std::unique_ptr<TOrviSyncObjectThread> FImageThread;
};
