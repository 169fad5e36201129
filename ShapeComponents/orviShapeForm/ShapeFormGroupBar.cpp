#include "ShapeFormGroupBar.h"

#include "OrviCollapsePanel.h"
#include "OrviUpdateController.h"

#include <algorithm>

namespace {

constexpr int GroupCaptionHeight = 26;
constexpr int GroupGap = 8;
// What the groups' captions and gaps take of the bar beside the tree and the palette.
constexpr int GroupBarReserve = 35;
constexpr int OpenedTreeHeight = 227;
// Room for the opened tree and palette and 100 pixels of the property grid.
constexpr int MinimumBarHeight = OpenedTreeHeight + 262 + GroupBarReserve + 100;

} // namespace

TShapeFormGroupBar::TGroupPlaces TShapeFormGroupBar::Arrange(int ABarHeight, const TGroupStates &AGroups)
{
    int tree = AGroups[gTableTree].Height;
    int field = AGroups[gField].Height;
    const int palette = AGroups[gCtrlSelect].Height;
    if (AGroups[gField].IsOpen) {
        if (AGroups[gTableTree].IsOpen)
            tree = OpenedTreeHeight;
        field = ABarHeight - tree - palette - GroupBarReserve;
    } else if (AGroups[gTableTree].IsOpen)
        tree = ABarHeight - field - palette - GroupBarReserve;
    const int fieldTop = GroupGap + tree + GroupGap;
    return {TGroupPlace{GroupGap, tree}, {fieldTop, field}, {fieldTop + field + GroupGap, palette}};
}

TShapeFormGroupBar::TShapeFormGroupBar(QWidget *AParent, QWidget &ATree, QWidget &AGrid, QWidget &APalette)
    : QWidget(AParent), FUpdateCtrler(std::make_unique<TOrviUpdateController>())
{
    setObjectName(QStringLiteral("groupBarTemp"));
    setMinimumHeight(MinimumBarHeight);
    const std::array<std::pair<const char *, const char16_t *>, 3> groups{
        {{"groupTableTree", u"窗口控件"}, {"groupField", u"控件属性"}, {"RzGroup1", u"常用控件"}}};
    const std::array<QWidget *, 3> contents{&ATree, &AGrid, &APalette};
    for (std::size_t i = 0; i < groups.size(); ++i) {
        auto *group = new TOrviCollapsePanel(this, groups[i].first, QString::fromUtf16(groups[i].second), *FUpdateCtrler);
        group->SetExpandedExtra(GroupCaptionHeight);
        group->SetContent(*contents[i]);
        group->OnSwitched = [this] { groupBarTempResize(); };
        FGroups[i] = group;
    }
}

TShapeFormGroupBar::~TShapeFormGroupBar() = default;

void TShapeFormGroupBar::resizeEvent(QResizeEvent *AEvent)
{
    QWidget::resizeEvent(AEvent);
    groupBarTempResize();
}

void TShapeFormGroupBar::groupBarTempResize()
{
    TGroupStates states{};
    for (std::size_t i = 0; i < FGroups.size(); ++i) {
        const bool isOpen = FGroups[i]->IsExpanded();
        states[i] = {isOpen, isOpen ? FOpenedHeights[i] : GroupCaptionHeight};
    }
    const TGroupPlaces places = Arrange(height(), states);
    for (std::size_t i = 0; i < FGroups.size(); ++i) {
        TOrviCollapsePanel &group = *FGroups[i];
        if (states[i].IsOpen) {
            FOpenedHeights[i] = places[i].Height;
            QWidget &content = *group.Content();
            content.resize(content.width(), std::max(0, places[i].Height - GroupCaptionHeight));
        }
        group.setGeometry(0, places[i].Top, width(), std::max(GroupCaptionHeight, places[i].Height));
    }
}
