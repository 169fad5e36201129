/*
 * Keeps a column of thumbnail panels in step with the current row of a form list. BuildCtrl makes
 * the column and its panels from the configuration; ShowRowImage then records the row, clears its
 * panels and queues one load task per picture address. The tasks fetch on the worker thread and
 * come back to the main thread through a shared state, which tells them whether the helper still
 * exists and still shows their row. Results find their panel by caption. ShowRowImage does nothing
 * until BuildCtrl has made the column.
 */
#include "OrviListFillerImageShowHelper.h"

#include "ImageShowView.h"
#include "OrviAttachmentBuffer.h"
#include "OrviBizObject.h"
#include "OrviFieldMap.h"
#include "OrviFormListConfig.h"
#include "OrviImageUtils.h"
#include "OrviMessageLayer.h"
#include "OrviPageService.h"
#include "OrviThreadPool.h"
#include "OrviThumbnailPanel.h"
#include "OrviUserFormGridCell.h"
#include "OrviViewUtils.h"
#include "ResourceManager.h"

#include <MainThreadCall.h>
#include <spInterfacedObject.h>

#include <QtCore/QBuffer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QSplitter>

#include <algorithm>
#include <mutex>
#include <utility>

// What the helper shares with its tasks. Helper is none once the helper is
// gone; while it is set, the main thread may use it.
struct TOrviImageShowState
{
    std::mutex Lock;
    TOrviListFillerImageShowHelper *Helper = nullptr;
    const TOrviBizObject *CurrRow = nullptr;

    // The helper while ARow is its current row, else none.
    TOrviListFillerImageShowHelper *HelperFor(const TOrviBizObject *ARow)
    {
        // Row and helper are read under one lock, so the pair is consistent. The lock is released
        // on return: the worker may only test the result for null, and only the main thread may
        // call through it.
        std::lock_guard guard(Lock);
        return CurrRow == ARow ? Helper : nullptr;
    }
    void SetCurrRow(const TOrviBizObject *ARow)
    {
        std::lock_guard guard(Lock);
        CurrRow = ARow;
    }
};

// The page service the picture tasks of a row download through: one of
// their own for the page's address, with a copy of the view's resource
// rules. The tasks hold it, so a download that outlasts the page (whose
// service goes with it) or the view never reaches a freed one. Made on the
// main thread; the last task to let go frees it.
class TOrviPicturePageService
{
public:
    // The rules are copied before Init, because the record made there points at this object's own
    // copy. A source without rules or without a page service gives a record without them as well.
    explicit TOrviPicturePageService(const TOrviBizPageService &APageService)
    {
        if (APageService.ResourceRule)
            FResourceRule.Assign(*APageService.ResourceRule);
        TOrviPageService *service =
            APageService.PageService ? FPageServices.GetPageService(APageService.PageService->FullUrl(), nullptr)
                                     : nullptr;
        FBizPageService.Init(APageService.Url, APageService.ResourceRule ? &FResourceRule : nullptr, service);
    }
    // Not copyable: FBizPageService holds a pointer to the FResourceRule beside it, which a copy
    // would still aim at the first object.
    TOrviPicturePageService(const TOrviPicturePageService &) = delete;
    TOrviPicturePageService &operator=(const TOrviPicturePageService &) = delete;

    const TOrviBizPageService &BizPageService() const { return FBizPageService; }

private:
    TOrviPageServiceManager FPageServices;
    TOrviResourceRule FResourceRule;
    TOrviBizPageService FBizPageService;
};

// Loads one picture of one row on the helper's worker thread. The row is
// only compared, never touched.
class TOrviLoadImageTask : public TspInterfacedObject, public OrviThreadIntfs::IThreadTask
{
public:
    TOrviLoadImageTask(const std::shared_ptr<TOrviImageShowState> &ACaller,
                       std::shared_ptr<const TOrviPicturePageService> APageService,
                       const TOrviBizObject *AFormObjectRow, const QString &AImageCaption, const QString &AImgUrl)
        : FCaller(ACaller), FPageService(std::move(APageService)), FFormObjectRow(AFormObjectRow),
          FImageCaption(AImageCaption), FImgUrl(AImgUrl)
    {
    }

    void Execute() override
    {
        // Only an empty address or a helper that is gone ends the task here. A row left while the
        // task was queued still goes through GetPicFile; HandOver then drops the result.
        if (FImgUrl.isEmpty() || FCaller.expired())
            return;
        TOrviAttachmentBuffer &buffer = TOrviAttachmentBuffer::GetFileBuffer();
        QByteArray picture;
        try {
            picture = buffer.GetPicFile(FPageService->BizPageService(), FImgUrl);
        } catch (const std::exception &) {
            // Runs before the row check in HandOver, so the buffer's entry for the address is
            // dropped even when the failure is no longer shown.
            buffer.DelePicFile(FImgUrl);
            HandOver([this](TOrviListFillerImageShowHelper &AHelper) { AHelper.ShowFailure(FImageCaption); });
            return;
        }
        HandOver([this, &picture](TOrviListFillerImageShowHelper &AHelper) {
            AHelper.ShowPicture(FImageCaption, picture);
        });
    }

private:
    // Checked here and again on the main thread.
    TOrviListFillerImageShowHelper *CurrentHelper() const
    {
        // The lock keeps the state alive for the length of the call, even if the helper lets go of
        // it meanwhile.
        const std::shared_ptr<TOrviImageShowState> state = FCaller.lock();
        return state ? state->HelperFor(FFormObjectRow) : nullptr;
    }
    void HandOver(const std::function<void(TOrviListFillerImageShowHelper &AHelper)> &AShow) const
    {
        // Saves a trip to the main thread for a row already left. The check inside the call is
        // still needed, since the user can move on between the two.
        if (!CurrentHelper())
            return;
        // The lambda refers to this task, to AShow and, through it, to the picture on the worker's
        // stack. It therefore needs a call that returns only after the lambda has run.
        plat::RunOnMainThread([this, &AShow] {
            if (TOrviListFillerImageShowHelper *helper = CurrentHelper())
                AShow(*helper);
        });
    }

    std::weak_ptr<TOrviImageShowState> FCaller;
    std::shared_ptr<const TOrviPicturePageService> FPageService;
    const TOrviBizObject *FFormObjectRow;
    QString FImageCaption;
    QString FImgUrl;
};

namespace OrviListFillerImageShowHelperImpl {

constexpr int SplitterWidth = 5;
// The width at creation only; dragging the bar changes it afterwards.
constexpr int DockWidth = 200;

// The bar beside the thumbnail column: dragging it sets the column's width
// as the mouse moves.
class TDockSplitter : public QWidget
{
public:
    TDockSplitter(QWidget &AParent, QWidget &ADock) : QWidget(&AParent), FDock(&ADock)
    {
        setFixedWidth(SplitterWidth);
        setCursor(Qt::SplitHCursor);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Button);
    }

protected:
    void mousePressEvent(QMouseEvent *AEvent) override
    {
        // Global coordinates are used because the bar itself moves while the column is resized,
        // which would shift local ones under the mouse.
        FPressX = AEvent->globalPosition().toPoint().x();
        FPressWidth = FDock ? FDock->width() : 0;
    }
    void mouseMoveEvent(QMouseEvent *AEvent) override
    {
        // The column lies to the right of the bar, so moving left widens it. Pressed at x 500 with
        // a width of 200, a move to 460 gives 200 + 500 - 460 = 240; a move to 750 gives -50,
        // which is held at 0.
        if (FDock && (AEvent->buttons() & Qt::LeftButton))
            FDock->setFixedWidth(std::max(0, FPressWidth + FPressX - AEvent->globalPosition().toPoint().x()));
    }

private:
    // Becomes null when the dock is deleted, which the helper's destructor does before it deletes
    // this bar.
    QPointer<QWidget> FDock;
    int FPressX = 0;
    int FPressWidth = 0;
};

// An existing box layout is used with its own margins and spacing; they are set to zero only on a
// layout made here.
QBoxLayout &HostLayout(QWidget &AParent)
{
    if (auto *layout = qobject_cast<QBoxLayout *>(AParent.layout()))
        return *layout;
    auto *layout = new QHBoxLayout(&AParent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return *layout;
}

// None without the resource manager or with an empty image list; ShowFailure then passes that null
// on to the panel.
std::unique_ptr<TOrviGraphic> FailurePicture()
{
    const TResourceManager *resources = TResourceManager::Instance();
    if (!resources || resources->imgListDefState.Count() == 0)
        return nullptr;
    return std::make_unique<TOrviGraphic>(TOrviGraphic{TOrviGraphicKind::Png, resources->imgListDefState.Image(0)});
}

} // namespace OrviListFillerImageShowHelperImpl

TOrviListFillerImageShowHelper::TOrviListFillerImageShowHelper(QWidget *ACtrParent,
                                                               TThumbnailConfigProc AThumbnailConfigProc,
                                                               const QString &ATemplateName)
    : FState(std::make_shared<TOrviImageShowState>()), FThumbnailConfigProc(std::move(AThumbnailConfigProc)),
      FCtrParent(ACtrParent), FThumbnailConfig(std::make_unique<TOrviThumbnailConfig>()),
      FTemplateName(ATemplateName), FImageThread(std::make_unique<TOrviSyncObjectThread>())
{
    // No task exists yet, so the state needs no lock here.
    FState->Helper = this;
}

// Tasks under way find no helper from here on; the thread ends by itself.
TOrviListFillerImageShowHelper::~TOrviListFillerImageShowHelper()
{
    {
        // Must come before the panels are deleted below: a task that reaches the main thread later
        // finds no helper and touches no panel.
        std::lock_guard guard(FState->Lock);
        FState->Helper = nullptr;
        FState->CurrRow = nullptr;
    }
    FImageThread.reset();
    // The dock takes its panels with it. If the host went first and deleted both children, the
    // pointers are null and the deletes do nothing.
    delete FDock.data();
    delete FSplitter.data();
}

// Building.

void TOrviListFillerImageShowHelper::BuildCtrl()
{
    FThumbnailConfig->Clear();
    if (FThumbnailConfigProc)
        FThumbnailConfigProc(*FThumbnailConfig);
    // Makes the next ShowRowImage spread the panels again, as the set of visible ones may have
    // changed.
    FHasAvgDisplay = false;
    if (FThumbnailConfig->Count() == 0) {
        SetVisible(false);
        return;
    }
    if (!FDock)
        CreateDock();
    // CreateDock makes nothing when the host is gone, so the dock is tested again.
    if (!FDock)
        return;
    // Holds back repaints until the whole set of panels is settled.
    FDock->setUpdatesEnabled(false);
    // Panels are marked and hidden, never deleted. With panels A and B and a configuration of B
    // and C, A is hidden but kept for a later build, B stays and C is made.
    for (TOrviThumbnailPanel *panel : FImgDockPnlList)
        panel->Wanted = false;
    for (const TOrviFieldMap *field : *FThumbnailConfig)
        TakePanel(field->Caption()).Wanted = true;
    for (TOrviThumbnailPanel *panel : FImgDockPnlList)
        panel->setVisible(panel->Wanted);
    FDock->setUpdatesEnabled(true);
}

void TOrviListFillerImageShowHelper::CreateDock()
{
    using namespace OrviListFillerImageShowHelperImpl;
    if (!FCtrParent)
        return;
    QBoxLayout &layout = HostLayout(*FCtrParent);
    FDock = new QSplitter(Qt::Vertical, FCtrParent);
    FDock->setChildrenCollapsible(false);
    FDock->setFixedWidth(DockWidth);
    FSplitter = new TDockSplitter(*FCtrParent, *FDock);
    // The bar goes in before the dock so that it stands at the column's left edge, as its drag
    // arithmetic expects.
    layout.addWidget(FSplitter);
    layout.addWidget(FDock);
}

TOrviThumbnailPanel &TOrviListFillerImageShowHelper::TakePanel(const QString &ACaption)
{
    if (TOrviThumbnailPanel *panel = FindPanel(ACaption))
        return *panel;
    auto *panel = new TOrviThumbnailPanel(ACaption, FDock);
    // Capturing this is sound because the panel belongs to the dock, which the helper's destructor
    // deletes.
    panel->OnDoubleClick = [this](TOrviThumbnailPanel &APanel) { PanelDoubleClicked(APanel); };
    FDock->addWidget(panel);
    // Appended in step with the dock's addWidget, because AvgDisplay hands over sizes in this
    // list's order.
    FImgDockPnlList.push_back(panel);
    return *panel;
}

TOrviThumbnailPanel *TOrviListFillerImageShowHelper::FindPanel(const QString &ACaption) const
{
    const auto found = std::ranges::find(FImgDockPnlList, ACaption, &TOrviThumbnailPanel::Caption);
    return found == FImgDockPnlList.end() ? nullptr : *found;
}

// Showing.

bool TOrviListFillerImageShowHelper::IsVisible() const
{
    // isHidden() tells the dock's own state, so the answer does not depend on whether the host is
    // on screen.
    return FDock && !FDock->isHidden();
}

void TOrviListFillerImageShowHelper::SetVisible(bool AVisible)
{
    if (FDock) {
        FDock->setVisible(AVisible);
        FSplitter->setVisible(AVisible);
    }
    // Done even without a dock. With no current row, tasks under way no longer match, so a late
    // picture does not reach a hidden panel.
    if (!AVisible)
        FState->SetCurrRow(nullptr);
}

// The panel after the k-th splitter handle starts at k × (height div n).
void TOrviListFillerImageShowHelper::AvgDisplay()
{
    std::vector<TOrviThumbnailPanel *> visible;
    std::ranges::copy_if(FImgDockPnlList, std::back_inserter(visible),
                         [](const TOrviThumbnailPanel *APanel) { return !APanel->isHidden(); });
    if (!FDock || visible.size() < 2)
        return;
    // Applies pending layout changes first, so that the height read next is current.
    if (FCtrParent->layout())
        FCtrParent->layout()->activate();
    const int height = FCtrParent->height();
    const int step = height / int(visible.size());
    QList<int> sizes;
    int top = 0;
    for (TOrviThumbnailPanel *panel : FImgDockPnlList) {
        if (panel->isHidden()) {
            // QSplitter takes sizes by position, so a hidden panel still needs its entry.
            sizes.append(0);
            continue;
        }
        const bool isLast = panel == visible.back();
        const int next = top + step;
        // Each panel but the last gives up the width of the handle below it; the last takes what
        // the division left over. A height of 302, three panels and a handle of 5 give a step of
        // 100 and sizes 95, 95 and 102, which with two handles make 302.
        sizes.append(isLast ? height - top : next - top - FDock->handleWidth());
        top = next;
    }
    FDock->setSizes(sizes);
}

void TOrviListFillerImageShowHelper::ShowRowImage(TOrviBizObject *AFormObjectRow)
{
    if (!FDock)
        return;
    if (!AFormObjectRow) {
        SetVisible(false);
        return;
    }
    // Set before the tasks are queued: a quick task that still found the former row here would
    // drop its picture.
    FState->SetCurrRow(AFormObjectRow);
    if (!IsVisible())
        SetVisible(true);
    // Spread once per build only, so that panel heights the user has dragged survive a change of
    // row.
    if (!FHasAvgDisplay) {
        FHasAvgDisplay = true;
        AvgDisplay();
    }
    // Clearing first keeps the former row's pictures from standing under the new row while its own
    // load, or when a cell has no address.
    ClearRowPictures(*AFormObjectRow);
    QueueRowPictures(*AFormObjectRow);
}

namespace OrviListFillerImageShowHelperImpl {

// None when the row lacks the field or its cell is not an image cell.
TOrviImageCell *ImageCellOf(TOrviBizObject &ARow, const TOrviFieldMap &AField)
{
    TOrviBizField *field = ARow.FindField(AField.Name());
    return field ? dynamic_cast<TOrviImageCell *>(ARow.GetCellByField(field)) : nullptr;
}

} // namespace OrviListFillerImageShowHelperImpl

void TOrviListFillerImageShowHelper::ClearRowPictures(TOrviBizObject &ARow)
{
    for (const TOrviFieldMap *field : *FThumbnailConfig)
        if (OrviListFillerImageShowHelperImpl::ImageCellOf(ARow, *field))
            if (TOrviThumbnailPanel *panel = FindPanel(field->Caption()))
                panel->ClearPicture();
}

void TOrviListFillerImageShowHelper::QueueRowPictures(TOrviBizObject &ARow)
{
    std::shared_ptr<const TOrviPicturePageService> pageService;
    for (const TOrviFieldMap *field : *FThumbnailConfig) {
        const TOrviImageCell *cell = OrviListFillerImageShowHelperImpl::ImageCellOf(ARow, *field);
        QString url;
        if (!cell || !cell->GetImgUrl(url))
            continue;
        // Made at the first cell with an address and shared by the row's tasks, so a row without
        // pictures makes none.
        if (!pageService)
            pageService = std::make_shared<const TOrviPicturePageService>(FBizPageService);
        // The row's address serves as an identity to compare. The panel is named by caption, not
        // by pointer, and looked up again when the result arrives.
        FImageThread->AddTask(spNew<TOrviLoadImageTask>(FState, pageService, &ARow, field->Caption(), url));
    }
}

void TOrviListFillerImageShowHelper::ShowPicture(const QString &ACaption, const QByteArray &APicture)
{
    TOrviThumbnailPanel *panel = FindPanel(ACaption);
    if (!panel)
        return;
    // QBuffer needs an array it may modify, and APicture is const; the copy shares its bytes.
    QByteArray bytes = APicture;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadOnly);
    try {
        panel->ShowPicture(LoadGraphicFromStream(stream));
    } catch (const std::exception &) {
        // Bytes of a picture type that do not decode count as a failed load.
        ShowFailure(ACaption);
    }
}

void TOrviListFillerImageShowHelper::ShowFailure(const QString &ACaption)
{
    if (TOrviThumbnailPanel *panel = FindPanel(ACaption))
        panel->ShowFailure(OrviListFillerImageShowHelperImpl::FailurePicture());
}

void TOrviListFillerImageShowHelper::PanelDoubleClicked(TOrviThumbnailPanel &APanel) const
{
    // Tested first, so a failed panel opens neither the viewer nor the hint meant for an empty
    // one.
    if (APanel.IsFailure())
        return;
    if (APanel.Picture())
        TImageShowView::Execute(APanel.Caption(), APanel.Picture()->Image);
    else
        ShowHintMsg(QStringLiteral("未有图片!"), QStringLiteral("提示"));
}
