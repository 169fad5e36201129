/*
 * Turns a progress answer into a step grid over a flow picture. InitBizView reads the JSON into
 * FProgressForm, and the steps and the picture are then looked up in that form's table list, which
 * is cleared afterwards. FPicture keeps the unscaled image, and ApplyPictureMode derives what the
 * label shows from it and FPictureMode, so both a new picture and a new mode end there. The
 * label's "Tag" property links loading to the mouse: 1 marks a failed picture and lets a right
 * click reload the page, 0 turns that off.
 */
#include "ProcessProgressView.h"

#include "GxCustomDataGrid.h"
#include "GxFixedCellStyle.h"
#include "OrviAttachmentBuffer.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviException.h"
#include "OrviFormListFiller.h"
#include "OrviImageUtils.h"
#include "OrviRangeForm.h"
#include "OrviSession.h"
#include "OrviTableMap.h"
#include "OrviUserTemplate.h"
#include "OrviViewUtils.h"
#include "ResourceManager.h"

#include <QtCore/QBuffer>
#include <QtCore/QUrl>
#include <QtGui/QActionGroup>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>

namespace ProcessProgressViewModule {

// One caption finds both the table definition and its rows, so the two must carry exactly this
// name in the answer.
const QString StepsCaption = QStringLiteral("明细");

} // namespace ProcessProgressViewModule

TProcessProgressView::TProcessProgressView(QWidget *AOwner)
    : TOrviBizView(AOwner), FProgressForm(std::make_unique<TOrviRangeForm>())
{
    setWindowTitle(QStringLiteral("流程进程"));
    CreateControls();
}

// Defined here because the header only forward-declares TOrviRangeForm, and the unique_ptr needs
// the complete type to delete it.
TProcessProgressView::~TProcessProgressView() = default;

void TProcessProgressView::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    splitter = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter);
    gridProgress = new TVornDataGrid(splitter);
    gridProgress->setObjectName(QStringLiteral("gridProgress"));
    gridProgress->SetRowCount(1);
    gridProgress->SetAllowEdit(false);
    gridProgress->SetShowDefaultPopupMenu(false);
    gridProgress->SetVisualStyle(vsExcel2010);
    gridProgress->SetZebraRowColor(true);
    auto *lower = new QWidget(splitter);
    auto *lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral(" 流程图: "), lower));
    btnShowSetting = new QToolButton(lower);
    btnShowSetting->setText(QStringLiteral("显示设置"));
    btnShowSetting->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(btnShowSetting);
    bar->addStretch();
    lowerLayout->addLayout(bar);
    sbxProgress = new QScrollArea(lower);
    // Made without a parent, since setWidget below hands the label to the scroll area, which then
    // owns it.
    imgProgress = new QLabel;
    imgProgress->setObjectName(QStringLiteral("imgProgress"));
    imgProgress->installEventFilter(this);
    sbxProgress->setWidget(imgProgress);
    lowerLayout->addWidget(sbxProgress, 1);
    splitter->setStretchFactor(0, 61);
    splitter->setStretchFactor(1, 39);
    // The menu and the first ApplyPictureMode read FPictureMode and use the button, label and
    // scroll area, so they come after all of these exist. FPicture is still null at this point and
    // gives an empty pixmap.
    CreatePictureMenu();
    ApplyPictureMode();
}

void TProcessProgressView::CreatePictureMenu()
{
    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    auto *group = new QActionGroup(pm1);
    // The order must match TPictureMode, because SetPictureMode uses the enum value as the
    // action's index: Original is 3 and so has to be the fourth entry.
    const std::pair<const char16_t *, TPictureMode> items[] = {{u"拉伸", TPictureMode::Stretch},
                                                               {u"居中", TPictureMode::Center},
                                                               {u"拉伸居中", TPictureMode::StretchCenter},
                                                               {u"原始大小", TPictureMode::Original}};
    for (const auto &[caption, mode] : items) {
        QAction *item = pm1->addAction(QString::fromUtf16(caption));
        item->setCheckable(true);
        item->setChecked(mode == FPictureMode);
        group->addAction(item);
        // The mode is copied into the lambda, as the array it comes from is gone once this method
        // returns.
        connect(item, &QAction::triggered, this, [this, picked = mode] { SetPictureMode(picked); });
    }
    btnShowSetting->setMenu(pm1);
}

void TProcessProgressView::SetPictureMode(TPictureMode AMode)
{
    FPictureMode = AMode;
    // Keeps the menu in step when the mode is set from code. setChecked does not emit triggered,
    // so this does not call back into SetPictureMode.
    pm1->actions().at(int(AMode))->setChecked(true);
    ApplyPictureMode();
}

void TProcessProgressView::ApplyPictureMode()
{
    const bool isOriginal = FPictureMode == TPictureMode::Original;
    const bool isStretched = FPictureMode == TPictureMode::Stretch || FPictureMode == TPictureMode::StretchCenter;
    // Client-aligned but for the original size, which the scroll box scrolls.
    sbxProgress->setWidgetResizable(!isOriginal);
    imgProgress->setAlignment(isOriginal ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignCenter);
    // Only Stretch lets the label distort the picture to fill its box. StretchCenter is scaled
    // below with its proportions kept: a 400x200 picture in a 300x300 viewport becomes 300x150,
    // centred by the label's alignment.
    imgProgress->setScaledContents(isStretched && FPictureMode == TPictureMode::Stretch);
    QPixmap picture = QPixmap::fromImage(FPicture);
    if (FPictureMode == TPictureMode::StretchCenter && !picture.isNull())
        picture = picture.scaled(sbxProgress->viewport()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    imgProgress->setPixmap(picture);
    // With widgetResizable off the scroll area leaves the label's size alone, so it is set here to
    // that of the picture; a picture larger than the viewport can then be scrolled.
    if (isOriginal) {
        imgProgress->move(0, 0);
        imgProgress->resize(FPicture.size());
    }
}

// The steps are filled before the picture is looked for, so the grid is already set when the
// picture part fails. An exception from any step gets the loading context added and is raised
// again, which skips the clearing of the tables.
void TProcessProgressView::InitBizView(TOrviStringResponse &, const plat::JsonPtr &AContent, const QString &)
{
    try {
        FProgressForm->ReadFromJson(AContent);
        ShowProgressSteps();
        ShowProgressPicture();
        UpdateCaption(QStringLiteral("%1的进度").arg(FProgressForm->Template()->GetName()));
        FProgressForm->DataTableList().Clear();
    } catch (std::exception &E) {
        ReraiseWithContext(QStringLiteral("加载数据时出错"), E, TOrviAppend::Append);
    }
}

void TProcessProgressView::ShowProgressSteps()
{
    const QString &steps = ProcessProgressViewModule::StepsCaption;
    TOrviUserTemplate &progress = *FProgressForm->Template();
    // The definition says how to show the table and the data table holds its rows; either one
    // missing ends the load with its own message.
    TOrviTableMap *table = progress.FindTableMapByCaption(steps);
    if (!table)
        throw EOrviException(QStringLiteral("流程定义[%1]中未找到[%2]表定义,请联系开发人员检查!")
                                 .arg(progress.GetName(), steps));
    TOrviDataTable *rows = FProgressForm->DataTableList().Find(steps);
    if (!rows)
        throw EOrviException(QStringLiteral("流程定义[%1]中未找到[%2]表数据,请联系开发人员检查!")
                                 .arg(progress.GetName(), steps));
    TOrviFormListFiller filler;
    filler.RenderData(*GetSessionInfo(), progress.GetName() + QLatin1Char('_') + steps, *table, rows, *gridProgress);
}

// The master table bears the template's own name, and only its first record is read. A missing
// table, record or picture id is an error of the page, unlike a failed fetch, which LoadPicture
// handles itself.
void TProcessProgressView::ShowProgressPicture()
{
    const QString name = FProgressForm->Template()->GetName();
    TOrviDataTable *master = FProgressForm->DataTableList().Find(name);
    if (!master)
        throw EOrviException(QStringLiteral("找不到主表数据[%1], 请联系开发人员检查").arg(name));
    if (master->GetDataRowCount() == 0)
        throw EOrviException(QStringLiteral("主表中没有进度数据, 请联系开发人员检查"));
    // A missing column gives a negative index and is treated like an empty id, so both end in the
    // same exception.
    const int column = master->FindDataColumnIndex(QStringLiteral("m_process_graph"));
    const QString fileId = column < 0 ? QString() : master->DataRows(0)->GetAsString(column);
    if (fileId.isEmpty())
        throw EOrviException(QStringLiteral("进度图片信息为空, 请联系开发人员检查"));
    LoadPicture(fileId);
}

// A picture that cannot be had is no error of the page: the steps still show.
void TProcessProgressView::LoadPicture(const QString &AFileId)
{
    try {
        // The id is percent-encoded before it is passed on, so "a/b" goes out as "a%2Fb". The
        // encoded bytes are plain ASCII, which makes fromLatin1 lossless.
        const std::unique_ptr<QBuffer> stream = TOrviAttachmentBuffer::GetFileBuffer().GetFileStream(
            CreateBizPageService(), FProgressForm->Template()->GetName(),
            QString::fromLatin1(QUrl::toPercentEncoding(AFileId)), QStringLiteral("application/octet-stream"));
        const std::unique_ptr<TOrviGraphic> graphic = LoadGraphicFromStream(*stream);
        if (!graphic || graphic->Image.isNull())
            return ShowPictureFailed();
        FPicture = graphic->Image;
        // Undoes what an earlier ShowPictureFailed left behind, otherwise a right click on a good
        // picture would still reload the page.
        imgProgress->setProperty("Tag", 0);
        imgProgress->setToolTip(QString());
        ApplyPictureMode();
    } catch (const std::exception &) {
        ShowPictureFailed();
    }
}

void TProcessProgressView::ShowPictureFailed()
{
    // Without a resource manager the mark is a null image, but the tag and the tooltip are set all
    // the same.
    const TResourceManager *resources = TResourceManager::Instance();
    FPicture = resources ? resources->imgListDefState.Image(0) : QImage();
    imgProgress->setProperty("Tag", 1);
    imgProgress->setToolTip(QStringLiteral("右键刷新, 重试"));
    ApplyPictureMode();
}

bool TProcessProgressView::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    // Reacts to the release of the right button, and only while the failure mark is up. Returning
    // true keeps that release from the label; other events go on to the base class.
    if (AWatched == imgProgress && AEvent->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(AEvent)->button() == Qt::RightButton && imgProgress->property("Tag").toInt() == 1) {
        ReLoadView();
        return true;
    }
    return TOrviBizView::eventFilter(AWatched, AEvent);
}
