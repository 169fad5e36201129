/*
 * Builds, numbers and removes the rows of a repeating list by cloning child 0, and turns a right
 * click at run time into a popup event. The data source's row calls forward to the item methods,
 * which shift a row index by one to get a child position. Changes to the children are bracketed by
 * BeginUpdate and EndUpdate, and RealignItems follows to lay out the result once the outermost
 * update is over.
 */
#include "OrviListBox.h"

#include "OrviPressJitTool_p.h"
#include "ShapeManager.h"

#include <algorithm>
#include <optional>

namespace OrviListBoxImpl {

// The run-time press of a list box: the right button's release inside it
// asks for the context menu.
class TOrviEventListBoxJitTool : public TOrviPressJitTool
{
public:
    explicit TOrviEventListBoxJitTool(TOrviListBox *AListBox) : TOrviPressJitTool(AListBox), FDestShape(AListBox) {}

    void RightDown(TShiftState Shift, float X, float Y) override
    {
        TOrviPressJitTool::RightDown(Shift, X, Y);
        // A held right button counts as a press as well, so GetCompleted stays false until
        // RightUp.
        FDown = true;
    }
    void RightUp(TShiftState, float X, float Y) override
    {
        // Cleared before Popup, so the tool already reports itself completed while the handler
        // runs.
        FDown = false;
        if (Inside(X, Y))
            FDestShape->Popup();
    }

private:
    TOrviListBox *FDestShape;
};

} // namespace OrviListBoxImpl

using OrviListBoxImpl::TOrviEventListBoxJitTool;

const TGxShapeClass &TOrviListBox::ClassRecord()
{
    static const TGxShapeClass record{"TOrviListBox", &TOrviShapeDataSource::ClassRecord(),
                                      &GxCreateShape<TOrviListBox>, &GxBareShape<TOrviListBox>};
    return record;
}

// ---- items

TOrviCustomControl *TOrviListBox::CloneTemplate(int APosition)
{
    // An empty list, or a first child that is no TOrviCustomControl, returns null before an update
    // is opened.
    auto *templ = GetCount() > 0 ? dynamic_cast<TOrviCustomControl *>(GetChild(0).get()) : nullptr;
    if (!templ)
        return nullptr;
    BeginUpdate();
    const TspRef<IOrviUIControl> clone = templ->CloneControl(this);
    const int last = GetCount() - 1;
    // The clone is taken to be the last child and is moved from there. Clamping keeps it behind
    // the template: with a template and three items, last is 4 after cloning, so InsertItem(1)
    // gives position 2, InsertItem(-5) gives 1 and InsertItem(99) gives 4.
    const int position = std::clamp(APosition, 1, last);
    SubShapeList()->Move(last, position);
    Renumber(position);
    EndUpdate();
    RealignItems();
    return dynamic_cast<TOrviCustomControl *>(clone.get());
}

void TOrviListBox::Renumber(int APosition)
{
    // Starting at 1 or later leaves the template's z order and group id alone, whatever position
    // is passed.
    for (int i = std::max(APosition, 1); i < GetCount(); ++i) {
        const TShapeRef item = GetChild(i);
        item->SetZOrder(i);
        item->SetGroupId(i - 1);
    }
}

void TOrviListBox::RealignItems()
{
    if (!Updating())
        Realign();
}

TOrviCustomControl *TOrviListBox::AddItem()
{
    return CloneTemplate(GetCount());
}

TOrviCustomControl *TOrviListBox::InsertItem(int Index)
{
    return CloneTemplate(Index + 1);
}

void TOrviListBox::DeleteItem(int Index)
{
    const int position = Index + 1;
    // With a template and two items the count is 3: rows 0 and 1 pass, while row 2 gives position
    // 3 and is ignored.
    if (Index < 0 || position >= GetCount())
        return;
    BeginUpdate();
    GetChild(position)->Delete();
    Renumber(position);
    EndUpdate();
    RealignItems();
}

void TOrviListBox::ClearItem()
{
    if (GetCount() <= 1)
        return;
    BeginUpdate();
    // Going backwards keeps the positions still to be visited unchanged.
    for (int i = GetCount() - 1; i >= 1; --i)
        GetChild(i)->Delete();
    EndUpdate();
    RealignItems();
}

TspRef<IOrviDBRowControl> TOrviListBox::NewRowControl()
{
    // A null item, or one that does not implement IOrviDBRowControl, comes out as null.
    return dynamic_cast<IOrviDBRowControl *>(AddItem());
}

TspRef<IOrviDBRowControl> TOrviListBox::InsertRowControl(int AIndex)
{
    return dynamic_cast<IOrviDBRowControl *>(InsertItem(AIndex));
}

void TOrviListBox::DeleteRowControl(int AIndex)
{
    DeleteItem(AIndex);
}

void TOrviListBox::ClearRowControls()
{
    ClearItem();
}

bool TOrviListBox::IsFiltered(IShape *AChild)
{
    return IsRun() && GetCount() > 0 && GetChild(0).get() == AChild;
}

// ---- designer and pointer

bool TOrviListBox::CanHoldClass(const TGxShapeClass *AClass)
{
    return GetCount() == 0 && TOrviShapeDataSource::CanHoldClass(AClass);
}

void TOrviListBox::SetSize(float W, float H)
{
    if (IsDesign() && GetCount() > 0) {
        // Seeded with the first child's box, because an empty box at 0, 0 would stretch the union
        // to the parent's origin.
        std::optional<TOrviBounds> occupied;
        for (int i = 0; i < GetCount(); ++i) {
            IShape *child = GetChild(i).get();
            const TOrviBounds box = child->LocalToParent(TOrviBounds{0, 0, child->GetWidth(), child->GetHeight()});
            occupied = occupied ? OrviBoundsUnion(*occupied, box) : box;
        }
        W = std::max(W, occupied->Width + HorzInsets());
        H = std::max(H, occupied->Height + VertInsets());
    }
    TOrviShapeDataSource::SetSize(W, H);
}

void TOrviListBox::CreatePressTool(TJitToolRef &ATool)
{
    // A disabled list box gets no tool at run time, so a right click cannot reach Popup through
    // it.
    if (!IsRun())
        TOrviShapeDataSource::CreatePressTool(ATool);
    else
        ATool = EffectiveEnabled() ? spNew<TOrviEventListBoxJitTool>(this) : nullptr;
}

void TOrviListBox::Popup()
{
    DoEventEx(QStringLiteral("onPopup"), OnPopup);
}

void TOrviListBox::RegisterClass(IClassInfoRegister *AInfo)
{
    TOrviShapeDataSource::RegisterClass(AInfo);
    AInfo->AddEvent(QStringLiteral("onPopup"), QStringLiteral("右键菜单"));
}
