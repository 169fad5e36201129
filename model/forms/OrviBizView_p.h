#pragma once
// The business view's messenger and clipboard watcher.

#include "OrviBizView.h"
#include "OrviBizViewTask.h"
#include "OrviGuiTaskList.h"
#include "OrviMsgReceiver.h"

#include <QtCore/QObject>

#include <deque>
#include <memory>
#include <optional>

// Window messages of the view.
inline constexpr plat::UINT WM_ORVI_BIZVIEW_CLEAR_ALL = 1201;
inline constexpr plat::UINT WM_ORVI_BIZVIEW_CLEAR_OWN = 1202;
inline constexpr plat::UINT WM_ORVI_BIZVIEW_CLOSE_NOTICE = 3026;
inline constexpr plat::UINT WM_ORVI_BIZVIEW_CLOSE = 3027;
inline constexpr plat::UINT WM_ORVI_BIZVIEW_RELOAD = 3028;

// Installs, once, the application's filter that shows a key to the nearest
// business view around the focus before the focused control sees it. One
// filter serves every view, so that events do not pass one per open view.
void InstallBizViewKeyFilter();

// The view's window: it runs the GUI task queue and the view's messages.
// A close that arrives while a task of the queue runs waits until the task
// has returned; the queue outlives a messenger freed meanwhile until then.
class TOrviBizView::TOrviViewMsger : public TOrviMsgReceiver
{
public:
    explicit TOrviViewMsger(TOrviBizView &AOwner);
    // Closes the link and empties the queue.
    ~TOrviViewMsger() override;

    const std::shared_ptr<TOrviBizViewLink> &Link() const { return FLink; }
    TOrviGuiTaskList &GuiTasks() const { return *FGuiTasks; }
    // Any thread; from another the task joins the queue through the link.
    void Push(const TspRef<OrviThreadIntfs::IThreadTask> &ATask, std::uint32_t ATaskType);

protected:
    void Dispatch(plat::TMessage &AMessage) override;

private:
    void RunGuiTask();
    void Close(int AModalResult);

    TOrviBizView &FOwner;
    std::shared_ptr<TOrviGuiTaskList> FGuiTasks;
    std::shared_ptr<TOrviBizViewLink> FLink;
    std::optional<int> FPendingClose;
};

// Watches the clipboard while the view is shown: texts in the client's data
// interchange format are queued with their version and data name and worked
// one at a time, each by the clipboard watcher of the form that has its
// data name.
class TOrviBizView::TOrviClipboardChangedExecutor : public QObject
{
public:
    explicit TOrviClipboardChangedExecutor(TOrviBizView &AOwner) : FOwner(AOwner) {}

    // Starts watching; a second call does nothing.
    void Join();

private:
    struct TOrviClipboardDataParam
    {
        std::int32_t Version = 0;
        QString DataName;
        QString ClipboardData;
    };

    // Longer texts (16 MiB of UTF-16) are never data of the client.
    static constexpr qsizetype MaxClipboardTextSize = 8 * 1024 * 1024;

    void ClipboardChanged();
    void Enqueue(const QString &AText);
    void ProcessQuene();
    void Process(const TOrviClipboardDataParam &AParam);

    TOrviBizView &FOwner;
    bool FIsJoined = false;
    bool FIsClosed = false;
    bool FIsInError = false;
    bool FIsProcessing = false;
    std::deque<TOrviClipboardDataParam> FClipboardDataQuene;
};
