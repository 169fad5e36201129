#pragma once
// The mail box panels ("邮件Pop"): an embedded form that edits a mail
// account of its own, every control writing through at once (the port
// trimmed). Choosing a server entry applies its preset with the ports of
// the panel's protocol; showing an account selects the entry whose host of
// that protocol is the account's, and no entry otherwise. The IMAP panel
// is the mail box of an EDI channel. Main thread.

#include "OrviMailInfo.h"
#include "OrviMailPresets.h"

#include <QtWidgets/QWidget>

#include <memory>

class TOrviMailServerControls;

class TPop3ConfigView : public QWidget
{
    Q_OBJECT
public:
    ~TPop3ConfigView() override;

    // Copies the account into the panel's and shows it.
    void UpdatePop3Config(const TOrviMailInfo &APop3Config);
    // Copies the panel's account into APop3Config.
    void SavePop3Config(TOrviMailInfo &APop3Config) const;
    // Host, port, a port that is an integer (a warning captioned "警告"),
    // then the address: the first failure is shown, its edit focused.
    bool Check();
    void UpdateMailConfig(int AMailIndex);

    const TOrviMailInfo &MailInfo() const { return FMailInfo; }
    std::unique_ptr<TOrviMailServerControls> Mail;

protected:
    TPop3ConfigView(QWidget *AParent, TOrviMailProtocol AProtocol);
    // Borderless, filling AParent, shown.
    static void PlaceView(TPop3ConfigView &AView, QWidget &AParent);

private:
    TOrviMailProtocol FProtocol;
    TOrviMailInfo FMailInfo;
};

class TOrviIMAPConfigView : public TPop3ConfigView
{
    Q_OBJECT
public:
    explicit TOrviIMAPConfigView(QWidget *AParent = nullptr);

    // A panel placed borderless and filling AParent, shown; AParent owns it.
    static TOrviIMAPConfigView *BuildView(QWidget &AParent);
};
