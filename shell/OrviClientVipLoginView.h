#pragma once
// The small dialog shown while a page request waits for a member login: it
// asks the main process to log the member in again and, when that needs the
// user, runs the member login window. It ends with OK once the member is
// logged in, with cancel otherwise or on "取消".

#include "ApiView.h"
#include "spInterfacedObject.h"

class IOrviLoginService;
class QTimer;

namespace plat {
class JsonPtr;
}

class TClientVipLoginView : public TApiView
{
public:
    explicit TClientVipLoginView(QWidget *AOwner = nullptr);
    ~TClientVipLoginView() override;

    // Shows the dialog in the dialog frame; true only for an OK result.
    static bool Login();

    // A result of the member relogin.
    void LoginResult(const plat::JsonPtr &AResult);

protected:
    void showEvent(QShowEvent *AEvent) override;

private:
    TspRef<IOrviLoginService> FLoginService;
    QTimer *FTmrQuery;
};
