/*
 * Gives a view one set of calls for size, caption and closing, whether it stands alone or sits in
 * a frame. While FProxyDlg is set, outer size and title bar height come from the frame and the
 * caption goes to both; otherwise the calls act on the QDialog itself. ShowDlg runs the view
 * modally, and SetModalResult or done stores the result and ends the dialog. TOrviBaseView adds
 * the page service and the painting inside a page, and the exceptions at the end carry their
 * details as fields.
 */
#include "ApiView.h"

#include "FileLog.h"
#include "OrviModalForm.h"
#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "OrviToolBarStyle.h"
#include "OrviPageService.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QRegion>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace ApiView {

constexpr int MinDlgClientSize = 50;

} // namespace ApiView

TApiView::TApiView(QWidget *AOwner) : QDialog(AOwner)
{
}

TApiView::~TApiView()
{
    // Inside this destructor metaObject() is already that of TApiView, so the log shows the base
    // class name and not the subclass.
    const QString name = LogName();
    LogLine(QStringLiteral("%1 Destorying....").arg(name));
    FinalizeDlg();
    LogLine(QStringLiteral("%1 Destoried").arg(name));
}

QString TApiView::LogName() const
{
    return QStringLiteral("[%1]窗体[%2]").arg(QString::fromLatin1(metaObject()->className()), windowTitle());
}

void TApiView::LogLine(const QString &AText) const
{
    WriteLog(AText, TLogLevel::Info);
}

bool TApiView::GetIsDlg() const
{
    return FProxyDlg || FIsCalledShowDlg || FIsDlg;
}

void TApiView::SetCaption(const QString &AValue)
{
    if (FProxyDlg)
        FProxyDlg->SetCaption(AValue);
    setWindowTitle(AValue);
}

void TApiView::SetModalResult(int AValue)
{
    FModalResult = AValue;
    // QDialog::done is called by its qualified name, so an override of done() in a subclass does
    // not run on this path. With 0, or when the view is not both modal and visible, the value is
    // just stored.
    if (AValue != 0 && isModal() && isVisible())
        QDialog::done(AValue);
}

void TApiView::done(int AResult)
{
    FModalResult = AResult;
    QDialog::done(AResult);
}

void TApiView::reject()
{
    // QDialog itself would answer 0 here, the value FModalResult starts with before there is a
    // result.
    done(2);
}

bool TApiView::event(QEvent *AEvent)
{
    // Polished once, after the subclass has made its controls.
    if (AEvent->type() == QEvent::Polish) {
        for (QToolBar *bar : findChildren<QToolBar *>())
            TOrviToolBarStyle::InitRzToolBar(*bar);
        // The grids have no meta-object of their own, so a typed look-up would
        // match every scroll area.
        for (QWidget *child : findChildren<QWidget *>())
            if (auto *grid = dynamic_cast<TGxCustomDataGrid *>(child))
                grid->SetVisualStyle(vsExcel2010);
    }
    return QDialog::event(AEvent);
}

TOrviStdDlgLayoutConfig TApiView::CreateStdDlgLayoutConfig(const TApiView &AView)
{
    TOrviStdDlgLayoutConfig result(TOrviDefDlgValue{29, 0xF7AD6D, 6, 0xF7AD6D});
    result.Border().Top().Width = 1;
    const TOrviBorderOption &border = result.Border();
    // With borders of 6, a top border of 1 and a title of 29, a client area of 400 by 300 gives
    // 412 by 336.
    result.SetWidth(AView.GetClientWidth() + border.Left().Width + border.Right().Width);
    result.SetHeight(AView.GetClientHeight() + result.Title().Height() + border.Top().Width + border.Bottom().Width);
    return result;
}

void TApiView::UpdateProxyDlg(IOrviProxyDlg *AProxy)
{
    if (AProxy)
        AProxy->SetLayout(CreateStdDlgLayoutConfig(*this));
    FProxyDlg = AProxy;
}

void TApiView::FinalizeDlg()
{
    // The pointer is cleared before the call, so a view that is asked for its size during
    // FinalizeView already answers unframed, and a second FinalizeDlg, such as the destructor's,
    // does nothing.
    if (IOrviProxyDlg *proxy = std::exchange(FProxyDlg, nullptr))
        proxy->FinalizeView(*this);
}

bool TApiView::ShowDlg()
{
    FIsCalledShowDlg = true;
    // Covers a wait cursor that the caller may have set. Override cursors form a stack, so both
    // exits must restore exactly once.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    int result = 0;
    try {
        result = ShowModalForm(*this);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        FIsCalledShowDlg = false;
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
    FIsCalledShowDlg = false;
    return result == 1;
}

void TApiView::CloseDlg(int AModalResult)
{
    LogLine(QStringLiteral("Seting view ModalResult: %1").arg(AModalResult));
    SetModalResult(AModalResult);
    LogLine(QStringLiteral("Seted view ModalResult: %1").arg(AModalResult));
}

void TApiView::Show()
{
    if (FProxyDlg)
        FProxyDlg->Show();
    show();
}

int TApiView::GetWidth() const
{
    return FProxyDlg ? FProxyDlg->Width() : width();
}

int TApiView::GetHeight() const
{
    return FProxyDlg ? FProxyDlg->Height() : height();
}

void TApiView::SetWidth(int AValue)
{
    if (FProxyDlg)
        FProxyDlg->SetWidth(AValue);
    else
        resize(AValue, height());
}

void TApiView::SetHeight(int AValue)
{
    if (FProxyDlg)
        FProxyDlg->SetHeight(AValue);
    else
        resize(width(), AValue);
}

void TApiView::SetClientWidth(int AValue)
{
    // Without a frame, client size and outer size are both the widget's own size.
    if (FProxyDlg)
        FProxyDlg->SetClientWidth(AValue);
    else
        resize(AValue, height());
}

void TApiView::SetClientHeight(int AValue)
{
    if (FProxyDlg)
        FProxyDlg->SetClientHeight(AValue);
    else
        resize(width(), AValue);
}

int TApiView::GetTitleBarHeight() const
{
    return FProxyDlg ? FProxyDlg->TitleBarHeight() : 20;
}

void TApiView::resizeEvent(QResizeEvent *AEvent)
{
    QDialog::resizeEvent(AEvent);
    if (!GetIsDlg())
        return;
    // A view of 30 by 200 becomes 50 by 200. The resize brings another resizeEvent, which finds
    // the size large enough and stops.
    const QSize least(std::max(width(), ApiView::MinDlgClientSize), std::max(height(), ApiView::MinDlgClientSize));
    if (least != size())
        resize(least);
}

void TOrviBaseView::CloseView(bool AIsQueryClose)
{
    if (FPageService)
        FPageService->CloseView(AIsQueryClose);
}

void TOrviBaseView::GetDlgSize(int &AWidth, int &AHeight, bool &AIsClientRectSize)
{
    // Comes first because a subclass may change its size in AutoSize.
    AutoSize();
    AWidth = GetWidth();
    AHeight = GetHeight();
    AIsClientRectSize = !isWindow() || windowFlags().testFlag(Qt::FramelessWindowHint);
}

void TOrviBaseView::InitView(const QByteArray &AViewData, const QString &ABookmark)
{
    Q_UNUSED(AViewData);
    Q_UNUSED(ABookmark);
}

void TOrviBaseView::paintEvent(QPaintEvent *AEvent)
{
    if (GetIsDlg()) {
        TApiView::paintEvent(AEvent);
        return;
    }
    QRegion uncovered(rect());
    for (const QObject *child : children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        // A child's geometry() is in this widget's coordinates, but a window's is in screen
        // coordinates, so child windows must not be cut out.
        if (widget && widget->isVisible() && !widget->isWindow())
            uncovered -= widget->geometry();
    }
    if (uncovered.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(uncovered);
    painter.fillRect(rect(), palette().brush(backgroundRole()));
}

EOrviNavigateUrlException::EOrviNavigateUrlException(const QString &ANavigateUrl, bool AIsFocusPageNavigate)
    : TOrviRaisable(QString(), false), NavigateUrl(ANavigateUrl), IsFocusPageNavigate(AIsFocusPageNavigate)
{
    SetCanAppend(false);
}

std::unique_ptr<EOrviException> EOrviNavigateUrlException::Clone() const
{
    // Copies the whole derived object, so the URL and the flag survive in the clone.
    return std::make_unique<EOrviNavigateUrlException>(*this);
}

EOrviClosePageException::EOrviClosePageException(int AModelResult)
    : TOrviRaisable(QStringLiteral("Close View Exception"), false), FModelResult(AModelResult)
{
    SetCanAppend(false);
}

std::unique_ptr<EOrviException> EOrviClosePageException::Clone() const
{
    return std::make_unique<EOrviClosePageException>(*this);
}

// For a parameter named id the message reads "id值为空，请检查!"; the expression is kept in its field and
// does not appear in the message.
EOrviParamEmptyException::EOrviParamEmptyException(const QString &AParamName, const QString &AExpression)
    : TOrviRaisable(QStringLiteral("%1值为空，请检查!").arg(AParamName), false), FParamName(AParamName),
      FExpression(AExpression)
{
    SetCanAppend(false);
}

std::unique_ptr<EOrviException> EOrviParamEmptyException::Clone() const
{
    return std::make_unique<EOrviParamEmptyException>(*this);
}

void RaiseClosePage(int AModalResult)
{
    throw EOrviClosePageException(AModalResult);
}
