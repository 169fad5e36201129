/*
 * Builds a splitter with a main area over a tab page and moves the grids of two docked sheets into
 * them. The constructor makes the places, each with a layout of its own; Build then looks the
 * grids up by docker name, so the sheets and their grids must exist before it runs.
 */
#include "TestLayout.h"

#include "GxCustomDataGrid.h"
#include "OrviSheetInfo.h"

#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace TestLayoutParts {

QWidget *FilledPlace(QWidget *AParent)
{
    auto *place = new QWidget(AParent);
    auto *layout = new QVBoxLayout(place);
    layout->setContentsMargins(0, 0, 0, 0);
    return place;
}

} // namespace TestLayoutParts

TTestLayout::TTestLayout(QWidget *AOwner, bool AIsDesignTime)
    : TOrviFormContent(AOwner, AIsDesignTime)
{
    setObjectName(QStringLiteral("TestLayout"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FSplitterSheet = new QSplitter(Qt::Vertical, this);
    FSplitterSheet->setObjectName(QStringLiteral("splitterSheet"));
    layout->addWidget(FSplitterSheet);
    FMainArea = TestLayoutParts::FilledPlace(FSplitterSheet);
    FPgcSheet = new QTabWidget(FSplitterSheet);
    FPgcSheet->setObjectName(QStringLiteral("pgcSheet"));
    FTs1 = TestLayoutParts::FilledPlace(FPgcSheet);
    FTs1->setObjectName(QStringLiteral("ts1"));
    FPgcSheet->addTab(FTs1, QStringLiteral("明细"));
    FSplitterSheet->addWidget(FMainArea);
    FSplitterSheet->addWidget(FPgcSheet);
}

TTestLayout::~TTestLayout() = default;

void TTestLayout::Build(const plat::JsonPtr &)
{
    PlaceGrid(QStringLiteral("main"), *FMainArea);
    PlaceGrid(QStringLiteral("tab1"), *FTs1);
}

void TTestLayout::PlaceGrid(const QString &ADockerName, QWidget &APlace)
{
    // No sheet list, no sheet of that name, or a sheet of another type all give null here, and the
    // place then stays as it was.
    auto *info = SheetInfoList() ? dynamic_cast<TOrviGridExInfo *>(SheetInfoList()->FindByDocker(ADockerName))
                                 : nullptr;
    if (!info || !info->Grid())
        return;
    // Adding to the layout makes the place the grid's parent; a hidden grid would take no room in
    // it, hence the show.
    APlace.layout()->addWidget(info->Grid());
    info->Grid()->show();
}
