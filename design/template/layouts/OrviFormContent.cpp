/*
 * Gives form layouts their shared base behaviour and keeps the registry that creates them by type.
 * A layout is handed its grid manager and sheet list through InitGridList before CreateGrid can
 * add grids, reports changes, sizes and deletions through optional callbacks, and drops its links
 * to the page in Finalize. The registry maps a type and a design-time flag to a creator, with one
 * fallback for design time and one for run time.
 */
#include "OrviFormContent.h"

#include "FileLog.h"
#include "GxCustomDataGrid.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFormExtraInfoLayout.h"
#include "OrviFormGridManager.h"
#include "OrviSheetInfo.h"
#include "OrviUserTemplate.h"

#include <QtGui/QAction>
#include <QtGui/QPainter>
#include <QtGui/QPaintEvent>

#include <cxxabi.h>

#include <cstdlib>

#include <map>
#include <utility>

namespace OrviFormContentParts {

constexpr plat::TColor FirstGridColor = 16777215;

struct TContentCreators
{
    std::map<std::pair<QString, bool>, TOrviFormContentCreator> ByType;
    TOrviFormContentCreator FallbackDesign;
    TOrviFormContentCreator FallbackRun;
};

TContentCreators &ContentCreators()
{
    static TContentCreators creators;
    return creators;
}

void MakeFirstGridPlain(TGxCustomDataGrid &AGrid)
{
    AGrid.SetRowVisible(0, false);
    AGrid.SetColVisible(0, false);
    AGrid.SetBorderStyle(bsNone);
    AGrid.SetRowCount(20);
    AGrid.SetColCount(11);
    AGrid.SetColor(FirstGridColor);
    AGrid.SetBgColor(FirstGridColor);
}

// The layout's own class, as the not-implemented errors name it.
QString ContentClassName(const TOrviFormContent &AContent)
{
    int status = 0;
    // The demangled name comes from malloc, hence std::free as the deleter; typeid on the
    // reference gives the derived class. If demangling fails, the base name stands in.
    std::unique_ptr<char, void (*)(void *)> name(
        abi::__cxa_demangle(typeid(AContent).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? QString::fromLatin1(name.get()) : QStringLiteral("TOrviFormContent");
}

} // namespace OrviFormContentParts

using namespace OrviFormContentParts;

TOrviFormContent::TOrviFormContent(QWidget *AOwner, bool AIsDesignTime)
    : QWidget(AOwner), FIsDesignTime(AIsDesignTime)
{
}

TOrviFormContent::~TOrviFormContent() = default;

QString TOrviFormContent::GetToolBarName(int) const
{
    // No return value follows, so Raise has to leave by an exception. A layout that is asked for
    // tool bar names has to override the method.
    EOrviDevMethodNoImpException(ContentClassName(*this), QStringLiteral("GetToolBarName"))
        .Raise();
}

QString TOrviFormContent::GetToolBarCaption(int) const
{
    EOrviDevMethodNoImpException(ContentClassName(*this), QStringLiteral("GetToolBarCaption"))
        .Raise();
}

int TOrviFormContent::IndexOfToolBar(const QString &) const
{
    EOrviDevMethodNoImpException(ContentClassName(*this), QStringLiteral("IndexOfToolBar"))
        .Raise();
}

void TOrviFormContent::AddFormExtrInfoPnl(TFormExtraInfoPnl *APnl)
{
    // The first panel stays: a later one is ignored until Finalize has reset the layout.
    // Container, service and template name are passed on as they are now, so they have to be set
    // before.
    if (!APnl || FExtraInfoLayout)
        return;
    const QString templateName = FTemplate ? FTemplate->GetName() : QString();
    FExtraInfoLayout =
        std::make_unique<TOrviFormExtraInfoLayout>(this, FPageContainer, FPageService, templateName, APnl);
}

void TOrviFormContent::UpdateFormExtraInfoVisible(bool AVisible)
{
    if (FExtraInfoLayout)
        FExtraInfoLayout->UpdateVisible(AVisible);
}

void TOrviFormContent::InitGridList(TOrviFormGridManager *AGridManager, TOrviSheetInfoList *AGridExInfoList)
{
    FGridManager = AGridManager;
    FSheetInfoList = AGridExInfoList;
}

void TOrviFormContent::Finalize()
{
    // Goes first, because it was constructed with the page container that is cleared next.
    FExtraInfoLayout.reset();
    FPageContainer = nullptr;
    WriteLog(QStringLiteral("nil PageContainer"), TLogLevel::Info);
    FFormLayout = nullptr;
    WriteLog(QStringLiteral("nil FormLayout"), TLogLevel::Info);
    WriteLog(QStringLiteral("Finish FormContentLayout.Finalize"), TLogLevel::Info);
}

void TOrviFormContent::ActiveGrid(TGxCustomDataGrid *AGrid)
{
    // isVisible is also false while a parent is hidden, so a call before the form shows does
    // nothing.
    if (AGrid && AGrid->isVisible() && AGrid->isEnabled())
        AGrid->setFocus();
}

void TOrviFormContent::UpdatePopupMenu(QAction *ALoadMenuItem)
{
    if (ALoadMenuItem)
        ALoadMenuItem->setVisible(false);
}

TGxCustomDataGrid *TOrviFormContent::CreateGrid(const QString &AName, const QString &AGridType)
{
    TOrviDataGrid *grid = FGridManager->AddDataSheet();
    grid->SetRowCount(10);
    grid->SetColCount(10);
    // TOneGridPageLayout::InitFixedupTableMapGrid later uses this name to bind tables and fields
    // to the grid.
    grid->setObjectName(AName);
    grid->SetIsDesignMode(FIsDesignTime);
    // The callback runs before the first-sheet look, so that look wins for size, colours, border
    // and the hidden row and column 0; the 10 × 10 from above becomes 20 × 11.
    if (OnInitGridStyle)
        OnInitGridStyle(grid);
    if (FSheetInfoList && FSheetInfoList->Count() == 1 && AGridType == TOrviDataGridSheetInfo::GetSheetType()) {
        MakeFirstGridPlain(*grid);
        // paintEvent fills with this palette colour, so the area around the grid matches it.
        QPalette white = palette();
        white.setColor(QPalette::Window, plat::ToQColor(FirstGridColor));
        setPalette(white);
    }
    return grid;
}

void TOrviFormContent::RefreshEx()
{
    if (FGridManager)
        for (TGxCustomDataGrid *grid : *FGridManager)
            grid->update();
    update();
}

void TOrviFormContent::SetBoarderWidthEx(int AValue)
{
    // Clamped before the comparison: -5 on a width of 0 counts as no change and causes no
    // realignment.
    AValue = std::max(AValue, 0);
    if (AValue == FBoarderWidthEx)
        return;
    FBoarderWidthEx = AValue;
    if (FPageContainer)
        FPageContainer->UpdateAlign();
}

bool TOrviFormContent::DoDeletingGrid(TGxCustomDataGrid *AGrid)
{
    // Without a handler the deletion is allowed; a handler can refuse it by clearing the flag.
    bool allow = true;
    if (OnDeletingGrid)
        OnDeletingGrid(AGrid, allow);
    return allow;
}

void TOrviFormContent::DoChanged(bool AFlag)
{
    if (OnChangedEvent)
        OnChangedEvent(AFlag);
}

void TOrviFormContent::DoUpdateSize(int AWidth, int AHeight)
{
    if (OnUpdateSize)
        OnUpdateSize(AWidth, AHeight);
}

// Only what no visible child covers: painting under the grids would flicker.
void TOrviFormContent::paintEvent(QPaintEvent *AEvent)
{
    // Children are cut out by their rectangles; when nothing is left, as with a grid filling the
    // layout, no painter is opened.
    QRegion rest = AEvent->region();
    for (const QObject *child : children())
        if (const auto *widget = qobject_cast<const QWidget *>(child); widget && !widget->isHidden())
            rest -= widget->geometry();
    if (rest.isEmpty())
        return;
    QPainter painter(this);
    painter.setClipRegion(rest);
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

void TOrviFormContentRegister::Register(const QString &ALayoutType, bool AIsDesignTime,
                                        TOrviFormContentCreator ACreator)
{
    // A second registration for the same type and mode replaces the first.
    ContentCreators().ByType[{ALayoutType, AIsDesignTime}] = std::move(ACreator);
}

void TOrviFormContentRegister::RegisterFallback(TOrviFormContentCreator ADesignCreator,
                                                TOrviFormContentCreator ARunCreator)
{
    ContentCreators().FallbackDesign = std::move(ADesignCreator);
    ContentCreators().FallbackRun = std::move(ARunCreator);
}

std::unique_ptr<TOrviFormContent> TOrviFormContentRegister::Create(const QString &ALayoutType, bool AIsDesignTime,
                                                                   QWidget *AOwner)
{
    const TContentCreators &creators = ContentCreators();
    const auto found = creators.ByType.find({ALayoutType, AIsDesignTime});
    // A type found for the other mode does not count: one registered for design time alone gets
    // the run-time fallback at run time. An empty fallback gives null.
    const TOrviFormContentCreator &creator = found != creators.ByType.end() ? found->second
                                             : AIsDesignTime                ? creators.FallbackDesign
                                                                            : creators.FallbackRun;
    return creator ? creator(AOwner) : nullptr;
}

bool TOrviFormContentRegister::IsRegistered(const QString &ALayoutType, bool AIsDesignTime)
{
    // Fallbacks are left out, so false does not mean that Create returns null.
    return ContentCreators().ByType.contains({ALayoutType, AIsDesignTime});
}
