#include "HttpView.h"

#include "OrviHttpThread.h"
#include "OrviMessageLayer.h"

#include <Window.h>

#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

#include <cmath>

THttpView::THttpView(TspRef<IOrviHttpThreadAction> AHttpAction)
    : lblServer(new QLabel(QStringLiteral("向服务器提操作申请0%"), this)), imgLoad(new QProgressBar(this)),
      btnCancel(new QPushButton(QStringLiteral("取消"), this)), tmr1(new QTimer(this)),
      FPendingThread(std::make_unique<TOrviActionHttpThread>(std::move(AHttpAction)))
{
    setObjectName(QStringLiteral("HttpView"));
    lblServer->setObjectName(QStringLiteral("lblServer"));
    imgLoad->setObjectName(QStringLiteral("imgLoad"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    tmr1->setObjectName(QStringLiteral("tmr1"));
    setStyleSheet(QStringLiteral("THttpView { background: white; }"));
    setFixedSize(443, 42);
    // Still until the action starts, then an endless busy bar.
    imgLoad->setRange(0, 1);
    imgLoad->setTextVisible(false);
    imgLoad->setFixedWidth(60);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(imgLoad);
    layout->addWidget(lblServer, 1);
    layout->addWidget(btnCancel);
    tmr1->setInterval(500);
    tmr1->setSingleShot(true);
    connect(tmr1, &QTimer::timeout, this, &THttpView::StartThread);
    connect(btnCancel, &QPushButton::clicked, this, &THttpView::CancelClick);
    FWindow = plat::AllocateHWnd([this](plat::TMessage &AMessage) {
        if (AMessage.Msg == CloseMessage)
            TApiView::done(AMessage.WParam == 0 ? 1 : 2);
    });
    BindThreadEvents(*FPendingThread);
}

THttpView::~THttpView()
{
    ReleaseThread();
    plat::DeallocateHWnd(FWindow);
}

QString THttpView::Execute(const QString &ATitle, TspRef<IOrviHttpThreadAction> AHttpAction, QString &AContentType)
{
    THttpView view(std::move(AHttpAction));
    view.SetCaption(ATitle);
    const bool ok = view.ShowDlg();
    view.ReleaseThread();
    return view.TakeResult(ok, AContentType);
}

QString THttpView::Execute(const QString &ATitle, TspRef<IOrviHttpThreadAction> AHttpAction)
{
    QString contentType;
    return Execute(ATitle, std::move(AHttpAction), contentType);
}

QString THttpView::TakeResult(bool IsOk, QString &AContentType) const
{
    if (IsOk) {
        AContentType = FResultContentType;
        return FResultValue;
    }
    if (FHasCancel)
        throw EOrviIgnoreException();
    if (FHasHttpdError)
        RaiseOrviError(QStringLiteral("%1失败,原因:%2").arg(GetCaption(), FError));
    RaiseOrviError(QStringLiteral("取消%1操作").arg(GetCaption()));
}

void THttpView::showEvent(QShowEvent *AEvent)
{
    TApiView::showEvent(AEvent);
    if (FPendingThread && !tmr1->isActive())
        tmr1->start();
}

void THttpView::BindThreadEvents(TOrviActionHttpThread &AThread)
{
    AThread.SetOnDownLoadEvent([this](bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount) {
        DoWork(IsBegin, IsEnd, IsRead, AWorkCount);
    });
    AThread.OnActionResultEvent = [this](TOrviHttpThread &, const QString &AValue, const QString &AValueType) {
        FResultValue = AValue;
        FResultContentType = AValueType;
        FIsHasDealAction = true;
        PostClose(0);
    };
    AThread.OnDownLoadErrorEvent = [this](TOrviHttpThread &, const QString &AErrorMsg) {
        if (FIsStopDownload || FIsHasDealAction)
            return;
        FHasHttpdError = true;
        FError = AErrorMsg;
        PostClose(1);
    };
    AThread.OnCancel = [this](TOrviHttpThread &) { DoCancel(); };
    AThread.OnTerminate = [this](TOrviHttpThread &) { FOperateThread = nullptr; };
}

void THttpView::StartThread()
{
    tmr1->stop();
    if (!FPendingThread)
        return;
    imgLoad->setRange(0, 0);
    FOperateThread = TOrviHttpThread::Start(std::move(FPendingThread));
}

// The dialog may go before its thread: the thread then reports to nobody.
void THttpView::ReleaseThread()
{
    tmr1->stop();
    FPendingThread.reset();
    TOrviHttpThread::Forget(FOperateThread);
}

void THttpView::DoWork(bool IsBegin, bool IsEnd, bool IsRead, std::int64_t AWorkCount)
{
    if (FIsStopDownload)
        return;
    if (IsBegin) {
        FIsUpload = !IsRead;
        FFileSize = AWorkCount;
        FPercent = 0;
        SetPending(FIsUpload ? QStringLiteral("向服务器提操作申请(0%)") : QStringLiteral("正在接收服务器返回数据(0%)"),
                   false);
    } else if (IsEnd) {
        if (FIsUpload)
            SetPending(QStringLiteral("服务器正在处理数据......."), true);
        else
            SetPending(QStringLiteral("完成接收服务器返回数据"), false);
    } else if (FFileSize != 0) {
        const int percent = int(std::nearbyint(double(AWorkCount) / double(FFileSize) * 100));
        if (percent == FPercent)
            return;
        FPercent = percent;
        SetPending((FIsUpload ? QStringLiteral("向服务器提操作申请(%1%)") : QStringLiteral("正在接收服务器返回数据(%1%)"))
                       .arg(percent),
                   false);
    }
}

void THttpView::SetPending(const QString &AText, bool IsPosted)
{
    if (IsPosted)
        FIsPostingAction = true;
    std::lock_guard lock(FPendingLock);
    FPendingText = AText;
    if (FPendingPosted)
        return;
    FPendingPosted = true;
    QMetaObject::invokeMethod(this, &THttpView::ApplyPending, Qt::QueuedConnection);
}

void THttpView::ApplyPending()
{
    std::optional<QString> text;
    {
        std::lock_guard lock(FPendingLock);
        text.swap(FPendingText);
        FPendingPosted = false;
    }
    if (text)
        lblServer->setText(*text);
    if (FIsPostingAction)
        btnCancel->setText(QStringLiteral("退出"));
}

QString THttpView::CancelQuestion(const QString &APostedFormat) const
{
    return (FIsPostingAction ? APostedFormat : QStringLiteral("确定中止[%1]操作吗")).arg(GetCaption());
}

void THttpView::CancelClick()
{
    if (FIsHasDealAction)
        return;
    if (QueryYesNoMsg(CancelQuestion(QStringLiteral("服务器正在处理[%1], 退出不会中止此操作，得不到返回结果，确定取消吗?")),
                      QStringLiteral("询问")))
        DoCancel();
}

void THttpView::DoCancel()
{
    const bool running = FOperateThread && !FOperateThread->Terminated();
    if (!running && !FPendingThread)
        return;
    FIsStopDownload = true;
    if (running)
        FOperateThread->StopAndTerminate();
    FPendingThread.reset();
    tmr1->stop();
    FHasCancel = true;
    TApiView::done(2);
}

void THttpView::reject()
{
    if (!FIsHasDealAction && !FHasHttpdError) {
        if (!QueryYesNoMsg(CancelQuestion(QStringLiteral("服务器正在处理[%1], 退出不会中止此操作，确定取消吗?")),
                           QStringLiteral("询问")))
            return;
        FIsStopDownload = true;
        if (FOperateThread)
            FOperateThread->StopAndTerminate();
    }
    TApiView::reject();
}

void THttpView::PostClose(std::uint64_t AWParam)
{
    plat::PostMessage(FWindow, CloseMessage, AWParam);
}
