#include "MessageDlg.h"

#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace MessageDlg {

constexpr int ButtonTop = 96;
constexpr int ButtonWidth = 80;

QPixmap TypePicture(const QStyle &AStyle, TOrviMsgDlgType AType)
{
    static constexpr QStyle::StandardPixmap Pictures[] = {QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
                                                          QStyle::SP_MessageBoxInformation,
                                                          QStyle::SP_MessageBoxQuestion};
    return AType == mtCustom ? QPixmap() : AStyle.standardIcon(Pictures[AType]).pixmap(32, 32);
}

} // namespace MessageDlg

TMessageDlg::TMessageDlg(QWidget *AOwner) : TApiView(AOwner)
{
    setWindowTitle(QStringLiteral("询问"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    FImage = new QLabel(this);
    FImage->setGeometry(16, 20, 32, 32);
    FHint = new QLabel(this);
    FHint->setObjectName(QStringLiteral("lblHint"));
    FHint->move(60, 20);
    FOK = new QPushButton(QStringLiteral("确定"), this);
    FOK->setObjectName(QStringLiteral("btnOK"));
    FClose = new QPushButton(QStringLiteral("取消"), this);
    FClose->setObjectName(QStringLiteral("btnClose"));
    FTimer = new QTimer(this);
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, [this] { Tick(); });
    connect(FOK, &QPushButton::clicked, this, [this] { CloseDlg(1); });
    connect(FClose, &QPushButton::clicked, this, [this] { CloseDlg(2); });
    resize(320, MessageDlg::ButtonTop + 40);
}

void TMessageDlg::SetUp(const QString &AMsg, TOrviMsgDlgType AType, int ATime, const QString &ATitle,
                        bool AIsDefOnOkBtn)
{
    FTitle = ATitle.isEmpty() ? OrviDlgTypeTitle(AType) : ATitle;
    FMsg = AMsg;
    FSta = ATime;
    FISDefOnOKBtn = AIsDefOnOkBtn;
    FType = AType;
    setWindowTitle(FTitle);
    FHint->setText(AMsg);
    FHint->adjustSize();
    if (FHint->x() + FHint->width() > 600) {
        FHint->setWordWrap(true);
        FHint->setFixedWidth(600 - FHint->x());
        FHint->adjustSize();
    }
    if (width() < FHint->x() + FHint->width() + 50)
        resize(FHint->x() + FHint->width() + 50, height());
    resize(width(), std::max(height(), FHint->y() + FHint->height() + 60));
    FImage->setPixmap(MessageDlg::TypePicture(*style(), AType));
    (FISDefOnOKBtn ? FOK : FClose)->setDefault(true);
    if (ATime > 0)
        FTimer->start();
}

void TMessageDlg::Tick()
{
    if (FISDefOnOKBtn)
        FOK->setText(QStringLiteral("确定(%1)").arg(FSta));
    else
        FClose->setText(QStringLiteral(" (%1)").arg(FSta));
    if (FSta == 0) {
        FTimer->stop();
        (FISDefOnOKBtn ? FOK : FClose)->click();
        return;
    }
    --FSta;
}

void TMessageDlg::ShowMsg(const QString &AMsg, TOrviMsgDlgType AType, int ATime, const QString &ATitle)
{
    TMessageDlg dlg;
    dlg.SetUp(AMsg, AType, ATime, ATitle, true);
    dlg.FClose->hide();
    const int top = dlg.height() - 40;
    dlg.FOK->setGeometry((dlg.width() - MessageDlg::ButtonWidth) / 2, top, MessageDlg::ButtonWidth, 28);
    dlg.raise();
    dlg.ShowDlg();
}

void TMessageDlg::ShowWarning(const QString &AMsg, int ATime, const QString &ATitle)
{
    ShowMsg(AMsg, mtWarning, ATime, ATitle);
}

void TMessageDlg::ShowError(const QString &AMsg, int ATime, const QString &ATitle)
{
    ShowMsg(AMsg, mtError, ATime, ATitle);
}

void TMessageDlg::ShowHint(const QString &AMsg, int ATime, const QString &ATitle)
{
    ShowMsg(AMsg, mtInformation, ATime, ATitle);
}

bool TMessageDlg::QueryYesOrNo(int ATime, const QString &ATitle, const QString &AMsg, bool IsDefOnOkBtn,
                               TOrviMsgDlgType AType)
{
    TMessageDlg dlg;
    dlg.SetUp(AMsg, AType, ATime, ATitle, IsDefOnOkBtn);
    const int top = dlg.height() - 40;
    const int okLeft = dlg.width() / 2 - MessageDlg::ButtonWidth;
    dlg.FOK->setGeometry(okLeft, top, MessageDlg::ButtonWidth, 28);
    dlg.FClose->setGeometry(okLeft + MessageDlg::ButtonWidth + 20, top, MessageDlg::ButtonWidth, 28);
    (IsDefOnOkBtn ? dlg.FOK : dlg.FClose)->setFocus();
    return dlg.ShowDlg();
}
