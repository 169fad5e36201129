/*
 * Shows the applications as tiles and keeps their pictures in sknmglstIAPPIcons, where index 0 is
 * the default and each tile stores the index it uses. LoadAPPList rebuilds the tiles and discards
 * earlier pictures; LoadAPPIcon then finds a tile by its OpenID and gives it a picture. A click
 * queues a task on the main form's task service, so SetMainForm must have been called for clicks
 * to have an effect.
 */
#include "frmAppPage.h"

#include "DataSupport.h"
#include "OrviTaskMsgOpenURL.h"
#include "frmMain.h"
#include "spSvcTask.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

// The side of a tile's picture.
constexpr int TileSide = 64;

QIcon DefaultAppIcon()
{
    QPixmap picture(TileSide, TileSide);
    picture.fill(QColor(0x36, 0x6C, 0xB3));
    return QIcon(picture);
}

// An application's picture as its tile shows it: of any size, fitted into
// the tile's square, its proportions kept, and centred there, so that a
// small picture is not a mark in the square's corner. Made at the screen's
// pixel ratio, so that a HiDPI screen draws it sharp.
QIcon TileIcon(const QImage &APicture)
{
    const qreal ratio = qApp->devicePixelRatio();
    // At a ratio of 1.5 the side is 96 device pixels; a 16x8 picture is scaled to 96x48 and drawn
    // at row 24.
    const int side = qRound(TileSide * ratio);
    const QImage fitted = APicture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap tile(side, side);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.drawImage((side - fitted.width()) / 2, (side - fitted.height()) / 2, fitted);
    painter.end();
    // Set after painting: with a ratio already on the pixmap the painter would count in logical
    // units, while side is in device pixels.
    tile.setDevicePixelRatio(ratio);
    return QIcon(tile);
}

// The picture in ABytes when it is one of a sane size; null otherwise.
QImage ReadAppIcon(const QByteArray &ABytes)
{
    QBuffer buffer;
    buffer.setData(ABytes);
    QImageReader reader(&buffer);
    // The size is asked for before decoding, so an oversized picture is refused without its pixels
    // being loaded. A format that does not report its size is refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > TfrmAppPage::MaxIconSide || size.height() > TfrmAppPage::MaxIconSide)
        return {};
    // Data that fails to decode gives a null image, which LoadAPPIcon checks for.
    return reader.read();
}

} // namespace

TfrmAppPage::TfrmAppPage(QWidget *AParent) : QWidget(AParent), sknmglstIAPPIcons{DefaultAppIcon()}
{
    setObjectName(QStringLiteral("frmAppPage"));
    resize(767, 563);
    auto *pnlTitle = new QWidget(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFixedHeight(70);
    auto *titleLayout = new QVBoxLayout(pnlTitle);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    pnlRightHead = new QWidget(pnlTitle);
    pnlRightHead->setObjectName(QStringLiteral("pnlRightHead"));
    pnlRightHead->setFixedHeight(45);
    titleLayout->addWidget(pnlRightHead);
    titleLayout->addStretch();
    lblTheme = new QLabel(QStringLiteral("应用"), pnlRightHead);
    lblTheme->setObjectName(QStringLiteral("lblTheme"));
    QFont font = lblTheme->font();
    font.setPointSize(18);
    lblTheme->setFont(font);
    // The label must be resized after the font change, because the main form reads its width to
    // work out where the header's free part begins.
    lblTheme->adjustSize();
    lblTheme->move(10, 8);

    lstApp = new QListWidget(this);
    lstApp->setObjectName(QStringLiteral("lstApp"));
    lstApp->setViewMode(QListView::IconMode);
    lstApp->setIconSize(QSize(TileSide, TileSide));
    lstApp->setGridSize(QSize(150, 100));
    // Without tracking, the two entered signals below would come just while a mouse button is
    // held, and the cursor would not follow the tiles.
    lstApp->setMouseTracking(true);
    connect(lstApp, &QListWidget::itemClicked, this, &TfrmAppPage::lstAppClickItem);
    connect(lstApp, &QListWidget::itemEntered, this, [this] { lstApp->viewport()->setCursor(Qt::PointingHandCursor); });
    connect(lstApp, &QListWidget::viewportEntered, this, [this] { lstApp->viewport()->unsetCursor(); });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlTitle);
    layout->addWidget(lstApp, 1);
}

void TfrmAppPage::LoadAPPList(IDataArray *AAPPs)
{
    // Cutting back to one entry keeps the default at index 0. Indexes held by the old tiles become
    // invalid, which is why the tiles are cleared before anything else uses them.
    sknmglstIAPPIcons.resize(1);
    lstApp->setUpdatesEnabled(false);
    lstApp->clear();
    for (int i = 0; AAPPs && i < AAPPs->Length(); ++i) {
        const TspRef<IDataObject> app = AAPPs->GetO(i);
        if (!app)
            continue;
        // Giving the list as parent both inserts the item and makes the list its owner; clear()
        // deletes it.
        auto *item = new QListWidgetItem(app->GetS(QStringLiteral("名称")), lstApp);
        item->setData(orviAppItem::Name, app->GetS(QStringLiteral("OpenID")));
        item->setData(orviAppItem::Detail2, app->GetS(QStringLiteral("名称")));
        item->setData(orviAppItem::Detail, app->GetS(QStringLiteral("访问地址")));
        SetPicture(item, 0);
    }
    lstApp->setUpdatesEnabled(true);
}

void TfrmAppPage::LoadAPPIcon(const QString &AOpenID, std::int32_t AIconIndex)
{
    // An unknown OpenID or an index outside the stored pictures leaves the page as it is.
    if (QListWidgetItem *item = FindItem(AOpenID); item && AIconIndex >= 0 && AIconIndex < IconCount())
        SetPicture(item, AIconIndex);
}

void TfrmAppPage::LoadAPPIcon(const QString &AOpenID, const QByteArray &APicture)
{
    // An icon can arrive after the list has been reloaded without its application; it is then
    // ignored.
    QListWidgetItem *item = FindItem(AOpenID);
    if (APicture.isEmpty() || !item)
        return;
    const QImage picture = ReadAppIcon(APicture);
    if (picture.isNull())
        return;
    // Pictures are appended and never removed until the next LoadAPPList, so the indexes of other
    // tiles stay valid. The new picture is the last one.
    sknmglstIAPPIcons.push_back(TileIcon(picture));
    SetPicture(item, IconCount() - 1);
}

void TfrmAppPage::lstAppClickItem(QListWidgetItem *AItem)
{
    const QString address = AItem ? AItem->data(orviAppItem::Detail).toString() : QString();
    if (address.isEmpty() || !FMainForm)
        return;
    // The scheme is not looked at here; the task refuses anything but web addresses when it runs.
    FMainForm->TaskService()->PushTask(
        spNew<TOrviTaskMsgOpenURL>(address, FMainForm->Service()).get(), spTaskType::Append);
}

QListWidgetItem *TfrmAppPage::FindItem(const QString &AOpenID) const
{
    // The first match wins, so if an OpenID occurs twice the later tile keeps its default picture.
    for (int i = 0; i < lstApp->count(); ++i)
        if (QListWidgetItem *item = lstApp->item(i); item->data(orviAppItem::Name).toString() == AOpenID)
            return item;
    return nullptr;
}

void TfrmAppPage::SetPicture(QListWidgetItem *AItem, int AIndex)
{
    // AIndex must be a valid index: LoadAPPList passes 0, and both LoadAPPIcon methods make sure
    // of it beforehand.
    AItem->setData(orviAppItem::Picture, AIndex);
    AItem->setIcon(sknmglstIAPPIcons[std::size_t(AIndex)]);
}
