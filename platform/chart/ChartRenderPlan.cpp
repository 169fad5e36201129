/*
 * Works out where each series is drawn before anything is painted: the places and the start and
 * end values of its points, its slot among bars side by side, and its slice of the depth.
 * PlanSeries first makes a plan for each series on its own, then adjusts the plans of each kind on
 * the axes together, and last divides the depth. Stacking and bar placement rewrite the plans in
 * place, so each kind may go through them only once. The depth comes last because it needs to know
 * which series share a slice.
 */
#include "ChartRender_p.h"

#include <algorithm>
#include <cmath>

namespace plat::chartdraw {

namespace {

enum class TStackMode : std::uint8_t { None, Stack, Stack100 };

bool FillsFromBase(TChartSeriesKind AKind)
{
    // These kinds are filled down to a base and so need a start value of their own; for the others
    // the start equals the end.
    return AKind == TChartSeriesKind::Bar || AKind == TChartSeriesKind::HorizBar || AKind == TChartSeriesKind::Area
        || AKind == TChartSeriesKind::HorizArea;
}

SeriesPlan BasePlan(ChartSeries &ASeries, int AIndex)
{
    SeriesPlan plan;
    plan.Series = &ASeries;
    plan.Index = AIndex;
    plan.OnAxes = !IsRoundKind(ASeries.Kind());
    plan.Horizontal = ASeries.IsHorizontal();
    plan.FromBase = FillsFromBase(ASeries.Kind());
    for (const ChartPoint &point : ASeries.Points()) {
        // Infinite values become NaN as well, so a missing point has one form in the plan. It
        // still takes its place, which keeps plan indices equal to point indices.
        const double value = std::isfinite(point.Value) ? point.Value : NaN;
        plan.X.push_back(double(plan.X.size()));
        plan.End.push_back(value);
        plan.Start.push_back(plan.FromBase && std::isfinite(value) ? 0.0 : value);
        // Summed from absolute values before any stacking: 30 and -10 give a total of 40.
        if (std::isfinite(value))
            plan.Total += std::fabs(value);
    }
    return plan;
}

TStackMode StackModeOf(const ChartSeries &ALeader)
{
    if (const auto *bars = dynamic_cast<const CustomBarSeries *>(&ALeader))
        return bars->MultiBar == TMultiBar::Stacked      ? TStackMode::Stack
             : bars->MultiBar == TMultiBar::Stacked100 ? TStackMode::Stack100
                                                        : TStackMode::None;
    // Areas are asked before CustomSeries, so an area that is both answers through MultiArea and
    // not through Stacked.
    if (const auto *areas = dynamic_cast<const AreaSeries *>(&ALeader))
        return areas->MultiArea == TMultiArea::Stacked      ? TStackMode::Stack
             : areas->MultiArea == TMultiArea::Stacked100 ? TStackMode::Stack100
                                                           : TStackMode::None;
    if (const auto *points = dynamic_cast<const CustomSeries *>(&ALeader))
        return points->Stacked == TSeriesStack::Stack      ? TStackMode::Stack
             : points->Stacked == TSeriesStack::Stack100 ? TStackMode::Stack100
                                                          : TStackMode::None;
    return TStackMode::None;
}

std::size_t LongestOf(const std::vector<SeriesPlan *> &AMembers)
{
    std::size_t longest = 0;
    for (const SeriesPlan *plan : AMembers)
        longest = std::max(longest, plan->End.size());
    return longest;
}

// Piles the members' values place by place, in series order.
void Stack(const std::vector<SeriesPlan *> &AMembers, TStackMode AMode)
{
    if (AMode == TStackMode::None)
        return;
    // Members may differ in length; the longest one sets the number of piles, and shorter ones
    // simply add nothing to the later piles.
    const std::size_t places = LongestOf(AMembers);
    std::vector<double> totals(places, 0.0);
    std::vector<double> tops(places, 0.0);
    // Shares need the full total of a place, so all members are summed before the first value is
    // changed.
    if (AMode == TStackMode::Stack100)
        for (const SeriesPlan *plan : AMembers)
            for (std::size_t j = 0; j < plan->End.size(); ++j)
                if (std::isfinite(plan->End[j]))
                    totals[j] += std::fabs(plan->End[j]);
    for (SeriesPlan *plan : AMembers)
        for (std::size_t j = 0; j < plan->End.size(); ++j) {
            if (!std::isfinite(plan->End[j]))
                continue;
            double value = plan->End[j];
            // Values 1 and 3 at one place become 25 and 75, so the second member reaches from 25
            // to 100. A total of 0 gives 0 instead of a division by zero.
            if (AMode == TStackMode::Stack100)
                value = totals[j] > 0 ? value / totals[j] * 100 : 0;
            // The start has to be taken before the value is added. Values 2 and 3 give 0 to 2 and
            // 2 to 5. There is one top per place for both signs, so a negative value lowers the
            // pile: 5 and -2 give 0 to 5 and 5 to 3. Missing points leave the top unchanged.
            plan->Start[j] = tops[j];
            tops[j] += value;
            plan->End[j] = tops[j];
        }
}

// Each member's points piled into one bar at the member's own place.
void SelfStack(const std::vector<SeriesPlan *> &AMembers)
{
    for (std::size_t k = 0; k < AMembers.size(); ++k) {
        SeriesPlan &plan = *AMembers[k];
        double top = 0;
        for (std::size_t j = 0; j < plan.End.size(); ++j) {
            // All points of a member move to one place, its position in the list. Values 2, 3 and
            // 4 then cover 0 to 2, 2 to 5 and 5 to 9 there.
            plan.X[j] = double(k);
            if (!std::isfinite(plan.End[j]))
                continue;
            plan.Start[j] = top;
            top += plan.End[j];
            plan.End[j] = top;
        }
    }
}

void PlaceBars(const std::vector<SeriesPlan *> &AMembers, TMultiBar AMode)
{
    const int count = int(AMembers.size());
    double offset = 0;
    for (int k = 0; k < count; ++k) {
        SeriesPlan &plan = *AMembers[std::size_t(k)];
        // Every mode but None puts the bars into one common slice of the depth, which SliceDepth
        // reads later.
        plan.SharesDepth = AMode != TMultiBar::None;
        if (AMode == TMultiBar::Side) {
            plan.Slot = k;
            plan.Slots = count;
        } else if (AMode == TMultiBar::SideAll) {
            // SideAll lines the members up one after another: with 3 and 2 points, the second
            // member's places become 3 and 4.
            for (double &x : plan.X)
                x += offset;
            offset += double(plan.X.size());
        }
    }
    if (AMode == TMultiBar::SelfStack)
        SelfStack(AMembers);
}

// The series of one kind, their first series leading their modes.
void PlanKind(std::vector<SeriesPlan> &APlans, TChartSeriesKind AKind)
{
    // These point into APlans, so that vector must not grow while they are in use.
    std::vector<SeriesPlan *> members;
    for (SeriesPlan &plan : APlans)
        if (plan.Series->Kind() == AKind)
            members.push_back(&plan);
    // The list cannot be empty, because PlanSeries only passes kinds that it found among the
    // plans.
    const ChartSeries &leader = *members.front()->Series;
    // A bar series has a single mode, so Stack leaves the values alone whenever PlaceBars goes on
    // to pile up a member's own points.
    Stack(members, StackModeOf(leader));
    if (const auto *bars = dynamic_cast<const CustomBarSeries *>(&leader))
        PlaceBars(members, bars->MultiBar);
}

void SliceDepth(std::vector<SeriesPlan> &APlans)
{
    std::map<TChartSeriesKind, int> shared;
    int slices = 0;
    std::vector<int> sliceOf(APlans.size(), 0);
    for (std::size_t i = 0; i < APlans.size(); ++i) {
        const SeriesPlan &plan = APlans[i];
        if (!plan.OnAxes)
            continue;
        if (!plan.SharesDepth)
            sliceOf[i] = slices++;
        else if (const auto found = shared.find(plan.Series->Kind()); found != shared.end())
            sliceOf[i] = found->second;
        else
            sliceOf[i] = shared[plan.Series->Kind()] = slices++;
    }
    // A second pass is needed because the fractions depend on the final number of slices. A plan
    // on the axes has opened or joined one, so the divisor is at least 1.
    for (std::size_t i = 0; i < APlans.size(); ++i)
        if (APlans[i].OnAxes) {
            APlans[i].ZFront = double(sliceOf[i]) / slices;
            APlans[i].ZBack = double(sliceOf[i] + 1) / slices;
        }
}

} // namespace

bool IsRoundKind(TChartSeriesKind AKind)
{
    return AKind == TChartSeriesKind::Pie || AKind == TChartSeriesKind::Donut || AKind == TChartSeriesKind::Radar;
}

std::vector<SeriesPlan> PlanSeries(const Chart &AChart)
{
    std::vector<SeriesPlan> plans;
    for (int i = 0; i < AChart.SeriesCount(); ++i)
        plans.push_back(BasePlan(*AChart.Series(i), i));
    // Remembers the kinds already handled; a second pass over a kind would pile up values that are
    // already stacked.
    std::vector<TChartSeriesKind> planned;
    for (const SeriesPlan &plan : plans) {
        const TChartSeriesKind kind = plan.Series->Kind();
        if (plan.OnAxes && std::find(planned.begin(), planned.end(), kind) == planned.end()) {
            planned.push_back(kind);
            PlanKind(plans, kind);
        }
    }
    SliceDepth(plans);
    return plans;
}

} // namespace plat::chartdraw
