#pragma once
// Small pieces the designer and record-dialog bases share: the hour-glass
// while they post and the view's update bracket held for a scope.

#include "OrviBizView.h"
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
