#pragma once
// The small modal progress dialog of a long HTTP action: it runs the
// action on a TOrviActionHttpThread once it has been shown for 500 ms,
// shows the thread's progress, and closes with the result, the error or
// the user's cancellation. Progress arrives on the worker and reaches the
// label through one pending text that the main thread picks up, so a
// flood of notices costs one repaint. Everything the thread may call goes
// through events the dialog clears when it goes away first.

#include "ApiView.h"

#include <spInterface.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

class IOrviHttpThreadAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TOrviActionHttpThread;
class TOrviHttpThread;

class THttpView : public TApiView
{
    Q_OBJECT
public:
    // The view's close message: wParam 0 closes with OK, others with Cancel.
    static constexpr unsigned CloseMessage = 0x0400 + 2008;

    explicit THttpView(TspRef<IOrviHttpThreadAction> AHttpAction);
    ~THttpView() override;

    // Shows the dialog modally and returns the action's result; raises
    // EOrviIgnoreException when the user cancelled, EOrviException
    // "<title>失败,原因:<error>" after an error and "取消<title>操作" when
    // closed without a result.
    static QString Execute(const QString &ATitle, TspRef<IOrviHttpThreadAction> AHttpAction,
                           QString &AContentType);
    static QString Execute(const QString &ATitle, TspRef<IOrviHttpThreadAction> AHttpAction);

    void reject() override;

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    void StartThread();
    void BindThreadEvents(TOrviActionHttpThread &AThread);
    void ReleaseThread();
    // On the worker, under the thread's event lock.
    void DoWork(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount);
    void SetPending(const QString &AText, bool IsPosted);
    void ApplyPending();
    void CancelClick();
    void DoCancel();
    QString CancelQuestion(const QString &APostedFormat) const;
    void PostClose(std::uint64_t AWParam);
    QString TakeResult(bool IsOk, QString &AContentType) const;

    QLabel *lblServer;
    QProgressBar *imgLoad;
    QPushButton *btnCancel;
    QTimer *tmr1;
    std::unique_ptr<TOrviActionHttpThread> FPendingThread;
    TOrviHttpThread *FOperateThread = nullptr;
    std::uint64_t FWindow = 0;

    // Worker only.
    std::int64_t FFileSize = 0;
    bool FIsUpload = false;
    int FPercent = 0;

    std::atomic<bool> FIsPostingAction{false};
    std::atomic<bool> FIsStopDownload{false};
    bool FIsHasDealAction = false;
    bool FHasHttpdError = false;
    bool FHasCancel = false;
    QString FResultValue;
    QString FResultContentType;
    QString FError;

    std::mutex FPendingLock;
    std::optional<QString> FPendingText;
    bool FPendingPosted = false;
};
