#pragma once
// Small pieces the designer and record-dialog bases share: the hour-glass
// while they post, the view's update bracket held for a scope, and the
// broadcaster bound to the view's page and full address.

#include "OrviBizView.h"
#include "OrviBizViewBroadcastMsg.h"
#include "OrviPageService.h"
#include "OrviUpdateController.h"

#include <QtGui/QGuiApplication>

class TOrviHourGlass
{
public:
    TOrviHourGlass() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TOrviHourGlass() { QGuiApplication::restoreOverrideCursor(); }
    TOrviHourGlass(const TOrviHourGlass &) = delete;
    TOrviHourGlass &operator=(const TOrviHourGlass &) = delete;
};

class TOrviViewUpdateScope
{
public:
    explicit TOrviViewUpdateScope(TOrviBizView &AView) : FUpdate(AView.GetUpdateCtrl()) { FUpdate.BeginUpdate(); }
    ~TOrviViewUpdateScope() { FUpdate.EndUpdate(); }
    TOrviViewUpdateScope(const TOrviViewUpdateScope &) = delete;
    TOrviViewUpdateScope &operator=(const TOrviViewUpdateScope &) = delete;

private:
    TOrviUpdateController &FUpdate;
};

inline void OrviBindViewBroadcaster(TOrviBizViewMsgBroadcaster &ABroadcaster, TOrviBizView &AView)
{
    TOrviPageService *service = AView.GetPageService();
    ABroadcaster.Init(service, service ? service->GetFullTargetUrl(AView.Url()) : AView.Url());
}
