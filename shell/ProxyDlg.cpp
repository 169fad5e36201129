#include "ProxyDlg.h"

#include "FileLog.h"

#include <Screen.h>
#include <WindowWidget.h>

#include <QtGui/QCloseEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ProxyDlg {

constexpr plat::TColor FrameColor = 16231789;
constexpr plat::TColor CloseColor = 5855743;
constexpr int DefTitleHeight = 29;
constexpr int MinClientSize = 50;
// Borders thinner than this still give a grip this wide.
constexpr int MinGrip = 2;

QString ColorStyle(plat::TColor AColor)
{
    return plat::ToQColor(AColor).name();
}

void Log(const QString &AText)
{
    WriteLog(AText, TLogLevel::Info);
}

// The last zone begins beyond the last border horizontally, on it vertically.
enum class TZoneEnd { Beyond, On };

int Zone(int APos, int AExtent, int AFirst, int ALast, TZoneEnd AEnd)
{
    if (APos <= std::max(AFirst, MinGrip))
        return 0;
    const int last = AExtent - std::max(ALast, MinGrip);
    if (AEnd == TZoneEnd::Beyond ? APos > last : APos >= last)
        return 2;
    return 1;
}

} // namespace ProxyDlg

TProxyDlg::TProxyDlg(QWidget *AOwner) : QWidget(AOwner)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FPnlTitle = new QWidget(this);
    FPnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    FPnlTitle->setAutoFillBackground(true);
    FPnlTitle->installEventFilter(this);
    FTitleText = new QLabel(FPnlTitle);
    FBtnClose = new QPushButton(QStringLiteral("X"), FPnlTitle);
    FBtnClose->setObjectName(QStringLiteral("btnClose"));
    FBtnClose->setFixedSize(39, 20);
    FBtnClose->setStyleSheet(QStringLiteral("QPushButton { color: white; font: bold 12px Tahoma; border: none; "
                                            "background: %1; } QPushButton:hover { background: red; }")
                                 .arg(ProxyDlg::ColorStyle(ProxyDlg::CloseColor)));
    connect(FBtnClose, &QPushButton::clicked, this, [this] { SetModalResult(2); });
    auto *titleRow = new QHBoxLayout(FPnlTitle);
    titleRow->setContentsMargins(4, 0, 0, 0);
    titleRow->addWidget(FTitleText, 1);
    titleRow->addWidget(FBtnClose, 0, Qt::AlignTop);
    FLayout = new QVBoxLayout(this);
    FLayout->setSpacing(0);
    FLayout->addWidget(FPnlTitle);
    FBorderConfig.ReadFromJson(plat::TJsonNode::Object(), 6, ProxyDlg::FrameColor);
    FBorderConfig.Top().Width = 0;
    UpdateTitleConfig(TOrviDlgTitle(ProxyDlg::DefTitleHeight, ProxyDlg::FrameColor));
    resize(599, 385);
}

TProxyDlg::~TProxyDlg()
{
    if (QWidget *view = FView) {
        ProxyDlg::Log(QStringLiteral("View(%1).FinalizeDlg").arg(QString::fromLatin1(view->metaObject()->className())));
        FinalizeView(*view);
    }
    ProxyDlg::Log(QStringLiteral("TProxyDlg.Destroyed"));
}

void TProxyDlg::InitView(QWidget &AForm)
{
    if (FView)
        ProxyDlg::Log(QStringLiteral("InitView, old View is not null"));
    FView = &AForm;
    // Parenting clears the form's focus: its active control is kept for Show.
    FViewFocus = AForm.focusWidget();
    SetCaption(AForm.windowTitle());
    if (auto *apiView = qobject_cast<TApiView *>(&AForm)) {
        apiView->UpdateProxyDlg(this);
    } else {
        const QMargins borders = contentsMargins();
        resize(AForm.width() + borders.left() + borders.right(),
               AForm.height() + TitleBarHeight() + borders.top() + borders.bottom());
    }
    AForm.setParent(this, Qt::Widget);
    FLayout->addWidget(&AForm, 1);
    AForm.setEnabled(true);
    AForm.show();
}

void TProxyDlg::FinalizeView(QWidget &AForm)
{
    if (FView != &AForm)
        return;
    auto *apiView = qobject_cast<TApiView *>(&AForm);
    if (apiView) {
        // The view forgets the frame, which brings it back here once.
        apiView->FinalizeDlg();
        if (FView != &AForm)
            return;
        FResult = apiView->GetModalResult();
    } else if (auto *dialog = qobject_cast<QDialog *>(&AForm))
        FResult = dialog->result();
    AForm.hide();
    ProxyDlg::Log(QStringLiteral("Set parent PageForm to Views"));
    FLayout->removeWidget(&AForm);
    AForm.setParent(nullptr);
    ProxyDlg::Log(QStringLiteral("Seted parent PageForm to Views"));
    FView = nullptr;
}

void TProxyDlg::SetModalResult(int AValue)
{
    if (!FView)
        FResult = AValue;
    else if (auto *apiView = qobject_cast<TApiView *>(FView))
        apiView->SetModalResult(AValue);
    else if (auto *dialog = qobject_cast<QDialog *>(FView))
        dialog->setResult(AValue);
}

int TProxyDlg::GetModalResult() const
{
    if (FResult != 0)
        return FResult;
    if (!FView)
        throw EOrviException(QStringLiteral("被代理窗体的为空，请联系开发人员检查"));
    if (auto *apiView = qobject_cast<TApiView *>(FView))
        return apiView->GetModalResult();
    auto *dialog = qobject_cast<QDialog *>(FView);
    return dialog ? dialog->result() : 0;
}

void TProxyDlg::CloseModal()
{
    try {
        if (!FView)
            throw EOrviException(QStringLiteral("被代理窗体的为空，请联系开发人员检查"));
        if (!ViewAllowsClose())
            SetModalResult(0);
    } catch (const std::exception &E) {
        SetModalResult(0);
        WriteLog(QStringLiteral("TProxyDlg.CloseModal: %1").arg(QString::fromUtf8(E.what())), TLogLevel::Error);
    }
}

// A shown dialog answers its close event by rejecting: the result that
// closes it is kept.
bool TProxyDlg::ViewAllowsClose()
{
    const int kept = GetModalResult();
    QCloseEvent query;
    QCoreApplication::sendEvent(FView, &query);
    if (query.isAccepted() && kept != 0 && FView)
        SetModalResult(kept);
    return query.isAccepted();
}

// A frame of its own window is transient for the window the user sees its
// owner in (Qt would take the owner's own window, which a browser window
// may hold), so that a window manager keeps it above that one. The show
// event comes before the window is shown, when it says what it is
// transient for.
void TProxyDlg::showEvent(QShowEvent *AEvent)
{
    if (isWindow() && parentWidget())
        windowHandle()->setTransientParent(plat::ScreenTopLevel(*parentWidget()));
    QWidget::showEvent(AEvent);
}

void TProxyDlg::closeEvent(QCloseEvent *AEvent)
{
    AEvent->setAccepted(!FView || ViewAllowsClose());
}

void TProxyDlg::SetCaption(const QString &AValue)
{
    FTitleText->setText(AValue);
    setWindowTitle(AValue);
}

int TProxyDlg::TitleBarHeight() const
{
    return FPnlTitle->isVisibleTo(this) ? FTitleHeight : 0;
}

int TProxyDlg::GetClientHeight() const
{
    return contentsRect().height() - TitleBarHeight();
}

void TProxyDlg::SetClientHeight(int AValue)
{
    const QMargins borders = contentsMargins();
    resize(width(), AValue + TitleBarHeight() + borders.top() + borders.bottom());
}

void TProxyDlg::SetClientWidth(int AValue)
{
    const QMargins borders = contentsMargins();
    resize(AValue + borders.left() + borders.right(), height());
}

void TProxyDlg::UpdateDlgSize(int AWidth, int AHeight, bool AIsClientSize)
{
    if (!AIsClientSize) {
        resize(AWidth, AHeight);
        return;
    }
    SetClientWidth(AWidth);
    SetClientHeight(AHeight);
}

void TProxyDlg::SetLayout(const TOrviStdDlgLayoutConfig &ALayout)
{
    UpdateDlgLayout(ALayout);
    resize(ALayout.Width(), ALayout.Height());
}

void TProxyDlg::UpdateDlgLayout(const TOrviStdDlgLayoutConfig &ALayout)
{
    UpdateTitleConfig(ALayout.Title());
    UpdateBorderConfig(ALayout.Border());
}

void TProxyDlg::UpdateTitleConfig(const TOrviDlgTitle &ATitle)
{
    QPalette palette = FPnlTitle->palette();
    palette.setColor(QPalette::Window, plat::ToQColor(ATitle.Color()));
    FPnlTitle->setPalette(palette);
    FTitleHeight = ATitle.Height();
    FPnlTitle->setFixedHeight(FTitleHeight);
    FBtnClose->setFixedHeight(std::min(ATitle.Height(), 20));
    ApplyBorders();
}

void TProxyDlg::UpdateBorderConfig(const TOrviBorderOption &ABorder)
{
    FBorderConfig.Assign(&ABorder);
    ApplyBorders();
    update();
}

void TProxyDlg::ApplyBorders()
{
    const int left = FBorderConfig.Left().Width, top = FBorderConfig.Top().Width;
    const int right = FBorderConfig.Right().Width, bottom = FBorderConfig.Bottom().Width;
    setContentsMargins(left, top, right, bottom);
    FLayout->setContentsMargins(0, 0, 0, 0);
    setMinimumSize(ProxyDlg::MinClientSize + left + right,
                   ProxyDlg::MinClientSize + TitleBarHeight() + top + bottom);
}

void TProxyDlg::Show()
{
    show();
    FBtnClose->setEnabled(true);
    if (FView) {
        FView->show();
        FView->setEnabled(true);
        const bool hasControl = FViewFocus && FViewFocus->isEnabled() && FView->isAncestorOf(FViewFocus);
        (hasControl ? FViewFocus.data() : FView.data())->setFocus();
    }
}

void TProxyDlg::DisableView()
{
    FBtnClose->setEnabled(false);
    if (FView)
        FView->setEnabled(false);
}

Qt::Edges TProxyDlg::THitZone::Edges() const
{
    Qt::Edges edges;
    if (Horizontal == 0)
        edges |= Qt::LeftEdge;
    if (Horizontal == 2)
        edges |= Qt::RightEdge;
    if (Vertical == 0)
        edges |= Qt::TopEdge;
    if (Vertical == 2)
        edges |= Qt::BottomEdge;
    return edges;
}

TProxyDlg::THitZone TProxyDlg::HitZone(const QPoint &APos) const
{
    return HitZone(APos, size(), FBorderConfig);
}

TProxyDlg::THitZone TProxyDlg::HitZone(const QPoint &APos, const QSize &ASize, const TOrviBorderOption &ABorder)
{
    using ProxyDlg::TZoneEnd;
    return {ProxyDlg::Zone(APos.x(), ASize.width(), ABorder.Left().Width, ABorder.Right().Width, TZoneEnd::Beyond),
            ProxyDlg::Zone(APos.y(), ASize.height(), ABorder.Top().Width, ABorder.Bottom().Width, TZoneEnd::On)};
}

void TProxyDlg::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect inner = contentsRect();
    // A child window is transparent: without this the page would show
    // through every part of the hosted form that paints nothing itself.
    painter.fillRect(inner, palette().window());
    const auto strip = [&](const QRect &ARect, const TOrviBorderLine &ALine) {
        if (ARect.isValid())
            painter.fillRect(ARect, plat::ToQColor(ALine.Color));
    };
    strip(QRect(0, 0, width(), inner.top()), FBorderConfig.Top());
    strip(QRect(0, inner.bottom() + 1, width(), height() - inner.bottom() - 1), FBorderConfig.Bottom());
    strip(QRect(0, inner.top(), inner.left(), inner.height()), FBorderConfig.Left());
    strip(QRect(inner.right() + 1, inner.top(), width() - inner.right() - 1, inner.height()), FBorderConfig.Right());
}

void TProxyDlg::mousePressEvent(QMouseEvent *AEvent)
{
    if (AEvent->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(AEvent);
    FDragZone = HitZone(AEvent->position().toPoint());
    FDragging = true;
    FDragStart = AEvent->globalPosition().toPoint();
    FDragGeometry = geometry();
}

void TProxyDlg::mouseMoveEvent(QMouseEvent *AEvent)
{
    if (FDragging)
        DragTo(AEvent->globalPosition().toPoint());
}

void TProxyDlg::mouseReleaseEvent(QMouseEvent *AEvent)
{
    FDragging = false;
    QWidget::mouseReleaseEvent(AEvent);
}

bool TProxyDlg::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched == FPnlTitle && AEvent->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(AEvent);
        if (press->button() == Qt::LeftButton) {
            FDragZone = {};
            FDragging = true;
            FDragStart = press->globalPosition().toPoint();
            FDragGeometry = geometry();
            return true;
        }
    }
    if (AWatched == FPnlTitle && FDragging && AEvent->type() == QEvent::MouseMove)
        DragTo(static_cast<QMouseEvent *>(AEvent)->globalPosition().toPoint());
    if (AWatched == FPnlTitle && AEvent->type() == QEvent::MouseButtonRelease)
        FDragging = false;
    return QWidget::eventFilter(AWatched, AEvent);
}

// The middle zone moves the frame; a border or corner moves that edge.
void TProxyDlg::DragTo(const QPoint &AGlobalPos)
{
    const QPoint delta = AGlobalPos - FDragStart;
    QRect rect = FDragGeometry;
    if (FDragZone == THitZone{}) {
        move(rect.topLeft() + delta);
        return;
    }
    if (FDragZone.Horizontal == 0)
        rect.setLeft(std::min(rect.left() + delta.x(), rect.right() - minimumWidth() + 1));
    if (FDragZone.Horizontal == 2)
        rect.setRight(rect.right() + delta.x());
    if (FDragZone.Vertical == 0)
        rect.setTop(std::min(rect.top() + delta.y(), rect.bottom() - minimumHeight() + 1));
    if (FDragZone.Vertical == 2)
        rect.setBottom(rect.bottom() + delta.y());
    setGeometry(rect);
}
