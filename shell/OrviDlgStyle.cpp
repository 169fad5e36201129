#include "OrviDlgStyle.h"

#include "ProxyDlg.h"

#include <Screen.h>

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace OrviDlgStyleImpl {

constexpr plat::TColor FrameColor = 16231789;
constexpr plat::TColor CloseColor = 5855743;
constexpr plat::TColor OutlineColor = 0x818181;
constexpr int CloseWidth = 39;
constexpr int CloseMaxHeight = 20;

QString ColorName(plat::TColor AColor)
{
    return plat::ToQColor(AColor).name();
}

} // namespace OrviDlgStyleImpl

TOrviDlgStyle::TOrviDlgStyle()
{
    FBorderConfig.ReadFromJson(plat::TJsonNode::Object(), FDefBorderWidth, OrviDlgStyleImpl::FrameColor);
    FBorderConfig.Top().Width = 0;
}

TOrviDlgStyle::~TOrviDlgStyle()
{
    if (!FForm)
        return;
    FForm->removeEventFilter(this);
    FForm->setContentsMargins(FSavedMargins);
    delete FTitlePnl;
    FForm->update();
}

void TOrviDlgStyle::InitDlgForm(QWidget &AForm)
{
    using namespace OrviDlgStyleImpl;
    FForm = &AForm;
    FSavedMargins = AForm.contentsMargins();
    AForm.setWindowFlags(AForm.windowFlags() | Qt::FramelessWindowHint);
    AForm.setContentsMargins(FDefBorderWidth, 1, FDefBorderWidth, FDefBorderWidth);
    AForm.installEventFilter(this);

    FTitlePnl = new QLabel(&AForm);
    FTitlePnl->setObjectName(QStringLiteral("TitlePnl"));
    FTitlePnl->setAutoFillBackground(true);
    FTitlePnl->setIndent(4);
    QFont font = FTitlePnl->font();
    font.setPointSize(11);
    FTitlePnl->setFont(font);
    FTitlePnl->installEventFilter(this);

    FCloseBtn = new QPushButton(QStringLiteral("X"), FTitlePnl);
    FCloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    FCloseBtn->setStyleSheet(QStringLiteral("QPushButton { color: white; font: bold 9pt; border: none; "
                                            "background: %1; } QPushButton:hover { background: red; }")
                                 .arg(ColorName(CloseColor)));
    connect(FCloseBtn, &QPushButton::clicked, this, [this] {
        if (FOnCloseBtnClick)
            FOnCloseBtnClick();
    });
    UpdateTitleConfig(TOrviDlgTitle(FDefTitleHeight, FrameColor));
    FTitlePnl->show();
}

QWidget *TOrviDlgStyle::TitlePanel() const
{
    return FTitlePnl;
}

QPushButton *TOrviDlgStyle::CloseButton() const
{
    return FCloseBtn;
}

void TOrviDlgStyle::UpdateTitleCaption(const QString &ACaption)
{
    if (FTitlePnl)
        FTitlePnl->setText(ACaption);
}

int TOrviDlgStyle::GetTitleBarHeight() const
{
    return FTitlePnl ? FTitlePnl->height() : 0;
}

bool TOrviDlgStyle::IsControlInStyle(const QObject *AControl) const
{
    return AControl && (AControl == FTitlePnl || AControl == FCloseBtn);
}

void TOrviDlgStyle::UpdateTitleConfig(const TOrviDlgTitle &ATitleConfig)
{
    using namespace OrviDlgStyleImpl;
    if (!FTitlePnl)
        return;
    FTitlePnl->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; }").arg(ColorName(ATitleConfig.Color())));
    FTitlePnl->setFixedHeight(ATitleConfig.Height());
    FCloseBtn->setFixedSize(CloseWidth, std::min(ATitleConfig.Height(), CloseMaxHeight));
    PlaceTitle();
}

void TOrviDlgStyle::UpdateDlgLayout(const TOrviDlgLayoutConfig<TOrviBorderOption> &AConfig)
{
    UpdateTitleConfig(AConfig.Title());
    FBorderConfig.Assign(&AConfig.Border());
    if (FForm) {
        FForm->resize(AConfig.Width(), AConfig.Height());
        FForm->update();
    }
}

void TOrviDlgStyle::UpdateBorderConfig(const TOrviBorderOption &ABorderConfig)
{
    FBorderConfig.Assign(&ABorderConfig);
    if (FForm)
        FForm->update();
}

// The title bar spans the top of the client area; the close button sits at
// its right edge, one pixel out at the top and the right.
void TOrviDlgStyle::PlaceTitle()
{
    if (!FForm || !FTitlePnl)
        return;
    const QRect client = FForm->contentsRect();
    FTitlePnl->setGeometry(client.left(), client.top(), client.width(), FTitlePnl->height());
    FCloseBtn->move(FTitlePnl->width() - OrviDlgStyleImpl::CloseWidth + 1, -1);
}

void TOrviDlgStyle::PaintBorders()
{
    using namespace OrviDlgStyleImpl;
    QPainter painter(FForm);
    const QRect client = FForm->contentsRect();
    const QColor frame = plat::ToQColor(FrameColor);
    const int width = FForm->width(), height = FForm->height();
    painter.fillRect(QRect(0, 0, width, client.top()), frame);
    painter.fillRect(QRect(0, client.bottom() + 1, width, height - client.bottom() - 1), frame);
    painter.fillRect(QRect(0, client.top(), client.left(), client.height()), frame);
    painter.fillRect(QRect(client.right() + 1, client.top(), width - client.right() - 1, client.height()), frame);
    painter.setPen(plat::ToQColor(OutlineColor));
    painter.drawRect(0, 0, width - 1, height - 1);
}

// A press on a border zone resizes, one on the title bar moves the window.
bool TOrviDlgStyle::StartSystemDrag(const QPoint &APos)
{
    QWindow *window = FForm ? FForm->windowHandle() : nullptr;
    if (!window)
        return false;
    const Qt::Edges edges = TProxyDlg::HitZone(APos, FForm->size(), FBorderConfig).Edges();
    return edges ? window->startSystemResize(edges) : false;
}

bool TOrviDlgStyle::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    const bool press = AEvent->type() == QEvent::MouseButtonPress
                       && static_cast<QMouseEvent *>(AEvent)->button() == Qt::LeftButton;
    // The press is tested first: the guarded label reads as a label, which
    // it no longer is while its base classes send their last events.
    if (press && AWatched == FTitlePnl && FForm && FForm->windowHandle()) {
        FForm->windowHandle()->startSystemMove();
        return true;
    }
    if (AWatched != FForm)
        return QObject::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::Resize: PlaceTitle(); break;
    case QEvent::Paint: PaintBorders(); break;
    case QEvent::MouseButtonPress:
        if (press && StartSystemDrag(static_cast<QMouseEvent *>(AEvent)->position().toPoint()))
            return true;
        break;
    default: break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}
