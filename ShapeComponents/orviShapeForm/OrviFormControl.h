#pragma once
// A business control: the visual side of one business field on a form page
// drawn with controls instead of sheet cells. It is bound to one record at
// a time and observes that record's cell of its field, so that every change
// of the cell (an edit, a formula, a load) refreshes it; a refresh never
// runs inside another. It forgets the record when the record goes away.
// Owned by its list; main thread only.

#include "OrviBizCell.h"
#include "OrviBizObject.h"
#include "OrviNotRefIntfObject.h"
#include "OrviUpdateController.h"

#include <memory>
#include <vector>

class IOrviBizView;
class TOrviBizField;
enum TOrviCursorMoveDir : std::uint8_t;

class TOrviBizCtrl : public TOrviNotRefIntfObject,
                     public IOrviBizCellValueObserver,
                     public IOrviBizObjectDeleteObserver
{
public:
    TOrviBizCtrl(IOrviBizView *AFormClient, TOrviBizField *ABizField);
    // Stops observing its cell.
    ~TOrviBizCtrl() override;
    TOrviBizCtrl(const TOrviBizCtrl &) = delete;
    TOrviBizCtrl &operator=(const TOrviBizCtrl &) = delete;

    IOrviBizView *FormClient() const { return FFormClient; }
    TOrviBizField *BizField() const { return FBizField; }
    // Null until bound.
    TOrviBizObject *BizObject() const { return FBizObject; }
    TOrviCursorMoveDir NextByReturn() const { return FNextByReturn; }
    bool Enabled() { return GetEnabled(); }

    // Observes ABizObject's cell of the field instead of the old record's
    // (none for null), then shows its value.
    void UpdateValue(TOrviBizObject *ABizObject);
    // Shows the cell's value unless a refresh is running already.
    void UpdateValue();
    void BeginUpdate() { FUpdateController.BeginUpdate(); }
    void EndUpdate() { FUpdateController.EndUpdate(); }
    bool IsUpdating() const { return FUpdateController.IsUpdating(); }

    // The cell's value into the control.
    virtual void UpdateCtrl() = 0;
    // The control's value into the cell.
    virtual void UpdateBiz() = 0;
    // Releases the control's visual part.
    virtual void FreeCtrl() = 0;
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool AValue) = 0;
    virtual void FinishEdit() {}
    virtual void SetFocus() {}

    // IOrviBizCellValueObserver
    void BizCellValueChanged() override { UpdateValue(); }
    // IOrviBizObjectDeleteObserver
    void BizObjectDeleting(TOrviBizObject *ABizObject) override;

protected:
    // The bound record's cell of the field; null while unbound.
    TOrviBizCell *BizCell() const;

private:
    void Unbind();

    TOrviUpdateController FUpdateController;
    IOrviBizView *FFormClient;
    TOrviBizField *FBizField;
    TOrviBizObject *FBizObject = nullptr;
    TOrviCursorMoveDir FNextByReturn;
};

// Owns its controls, in the order added.
class TOrviBizCtrlList
{
public:
    int Count() const { return int(FItems.size()); }
    TOrviBizCtrl *Items(int AIndex) const { return FItems[std::size_t(AIndex)].get(); }
    TOrviBizCtrl *Add(std::unique_ptr<TOrviBizCtrl> ACtrl);
    void Clear() { FItems.clear(); }

    // The first control of that very field; null when none.
    TOrviBizCtrl *FindCtrl(const TOrviBizField *ABizField) const;
    // That field's control shows its value again.
    void RefreshCtrl(const TOrviBizField *ABizField) const;
    // Every control binds to ABizObject.
    void UpdateValue(TOrviBizObject *ABizObject) const;

private:
    std::vector<std::unique_ptr<TOrviBizCtrl>> FItems;
};
