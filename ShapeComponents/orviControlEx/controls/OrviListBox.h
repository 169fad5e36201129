#pragma once
// A data source that repeats an item template: child 0 is the template,
// child k (k >= 1) the item of row k - 1, its z order its child position
// and its group id its row. Items are clones of the template and keep the
// records' order: an item inserted at row i becomes child i + 1 and the
// later ones are renumbered. At run time the template is neither painted
// nor hit (nor laid out); in design status it shows, so it can be edited,
// and once the template is there the list box takes no further child from
// the designer. A right-button release inside it at run time fires
// "onPopup".

#include "OrviDataSource.h"

class TOrviListBox : public TOrviShapeDataSource
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    // The new item; null without a template.
    TOrviCustomControl *AddItem();
    TOrviCustomControl *InsertItem(int Index);
    // Nothing for a row without an item.
    void DeleteItem(int Index);
    // Every item goes; the template stays.
    void ClearItem();
    // Handler or, without one, the event repeater's "onPopup".
    void Popup();

    // In design status neither side gets smaller than what the children occupy.
    void SetSize(float W, float H) override;
    bool IsContainer() override { return GetCount() == 0; }
    bool CanHoldClass(const TGxShapeClass *AClass) override;
    void CreatePressTool(TJitToolRef &ATool) override;
    void RegisterClass(IClassInfoRegister *AInfo) override;

    // IOrviDataSource
    TspRef<IOrviDBRowControl> NewRowControl() override;
    TspRef<IOrviDBRowControl> InsertRowControl(int AIndex) override;
    void DeleteRowControl(int AIndex) override;
    void ClearRowControls() override;

    TOrviNotifyEvent OnPopup;

protected:
    bool IsFiltered(IShape *AChild) override;

private:
    // A clone of the template at child position APosition; null without a template.
    TOrviCustomControl *CloneTemplate(int APosition);
    // Z order = position and group id = position - 1 from APosition on.
    void Renumber(int APosition);
    // Realigns unless an outer update is still running.
    void RealignItems();
};
