#pragma once
// Objects that watch a grid without taking its events from the form: they
// hear of every recomputed scroll bar, every changed client cell and, in the
// second form, every scroll of the view before and after it happens.

#include <cstdint>
#include <memory>
#include <vector>

class TGxCell;
class TGxCustomGrid;
struct TScrollInfo;

class IGxGridEventSink
{
public:
    virtual ~IGxGridEventSink() = default;

    // ABar: 1 the vertical, 0 the horizontal bar; AReserved is always -1.
    virtual void ScrollInfoChanged(TGxCustomGrid *Sender, std::int32_t ABar, std::int32_t AReserved,
                                   const TScrollInfo &AScrollInfo) = 0;
    virtual void CellValueChanged(TGxCustomGrid *Sender, TGxCell *ACell) = 0;
};

class IGxGridEventSink2 : public IGxGridEventSink
{
public:
    // AAxis: 0 horizontal, 1 vertical; AAfter false just before the view
    // scrolls on that axis, true just after.
    virtual void ScrollNotify(TGxCustomGrid *Sender, std::int32_t AAxis, bool AAfter) = 0;
};

// The grid's registered sinks in registration order; a sink registered
// twice hears everything twice.
class TGxEventSinkManager : public IGxGridEventSink2
{
public:
    void Add(std::shared_ptr<IGxGridEventSink> ASink) { FSinks.push_back(std::move(ASink)); }
    // Removes the first registration of ASink, if any.
    void Remove(const IGxGridEventSink *ASink);
    std::int32_t Count() const { return std::int32_t(FSinks.size()); }

    void ScrollInfoChanged(TGxCustomGrid *Sender, std::int32_t ABar, std::int32_t AReserved,
                           const TScrollInfo &AScrollInfo) override;
    void CellValueChanged(TGxCustomGrid *Sender, TGxCell *ACell) override;
    // Only to the sinks of the second form.
    void ScrollNotify(TGxCustomGrid *Sender, std::int32_t AAxis, bool AAfter) override;

private:
    // A copy: a sink may unregister itself while it is told.
    std::vector<std::shared_ptr<IGxGridEventSink>> Snapshot() const { return FSinks; }

    std::vector<std::shared_ptr<IGxGridEventSink>> FSinks;
};
