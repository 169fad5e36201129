#pragma once
// The timed message dialog of the update window: a message with OK (and
// Cancel for questions) whose default button counts down the seconds in its
// caption and is pressed when the count has run out.

#include "ApiView.h"
#include "OrviMessageLayer.h"

class QLabel;
class QPushButton;
class QTimer;

class TMessageDlg : public TApiView
{
    Q_OBJECT
public:
    explicit TMessageDlg(QWidget *AOwner = nullptr);

    static void ShowMsg(const QString &AMsg, TOrviMsgDlgType AType, int ATime, const QString &ATitle = QString());
    static void ShowWarning(const QString &AMsg, int ATime, const QString &ATitle = QString());
    static void ShowError(const QString &AMsg, int ATime, const QString &ATitle = QString());
    static void ShowHint(const QString &AMsg, int ATime, const QString &ATitle = QString());
    // True when closed with OK.
    static bool QueryYesOrNo(int ATime, const QString &ATitle, const QString &AMsg, bool IsDefOnOkBtn,
                             TOrviMsgDlgType AType = mtConfirmation);

private:
    void SetUp(const QString &AMsg, TOrviMsgDlgType AType, int ATime, const QString &ATitle, bool AIsDefOnOkBtn);
    void Tick();

    int FSta = 0;
    QString FTitle;
    QString FMsg;
    bool FISDefOnOKBtn = true;
    TOrviMsgDlgType FType = mtConfirmation;
    QLabel *FImage;
    QLabel *FHint;
    QPushButton *FOK;
    QPushButton *FClose;
    QTimer *FTimer;
};
