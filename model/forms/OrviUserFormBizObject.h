#pragma once
// One record of a sheet-form set. Its control fields' cells read and write
// the grid cells that the owner's layout assigns to the record
// (GetGridSrcCell); its key fields' cells keep their values in the record.
// The record's object id and record order live in the owner's two system
// key fields, where the owner has them. Main thread only.

#include "OrviGridBizObjectSet.h"

class TGxCell;
class TOrviUserFormBizObjectSet;

class TOrviUserFormBizObject : public TOrviGridBizObject
{
public:
    explicit TOrviUserFormBizObject(TOrviUserFormBizObjectSet &AOwnerSet);

    virtual TOrviUserFormBizObjectSet *GetOwnerSet() const = 0;
    TOrviBizObjectSet *OwnerSet() const override;
    QString GetPath() const override;
    bool HasInitedCtrl() const { return FHasInitedCtrl; }

    // Fields with a system-variable or auto-code (not created on save) data
    // source take the template's result.
    virtual void InitDataSpecValue();
    virtual int GetMergedCount(TOrviBizField *AField) const;
    virtual bool CheckFill() { return true; }
    // The grid cell that shows the record's value of the field.
    virtual TGxCell &GetGridSrcCell(TOrviBizField *AField) const = 0;
    // False (and null) when the field has no grid cell.
    virtual bool SeekGridSrcCell(TOrviBizField *AField, TGxCell *&ACell) const;
    // Nothing while the owner loads or for a system key field; a primary
    // key tells the owner first.
    virtual void NotifyValueChanged(TOrviBizField *ABizField);
    virtual void DoSrcCellChanged(TOrviBizField *AField, TGxCell *AOld, TGxCell *ANew);
    virtual void InitCtrl(bool IsInitDataSpecMap, bool IsAutoCalcFormula);

    QString GetObjectID() const override;
    void SetObjectID(const QString &AValue) override;
    double GetRecOrder() const override;
    void SetRecOrder(double AValue) override;
    // Without an object-id field every record is new.
    bool IsNew() const override;

protected:
    std::unique_ptr<TOrviBizCell> CreateBizKeyCell(TOrviBizField *AField) override;
    void SetHasInitedCtrl(bool AValue) { FHasInitedCtrl = AValue; }

private:
    bool FHasInitedCtrl = false;
};

// The key cell of a user-form record: a change reaches the record only
// outside the record's update bracket.
class TOrviUserFormBizKeyCell : public TOrviBizKeyCell
{
public:
    TOrviUserFormBizKeyCell(TOrviBizField *AField, TOrviUserFormBizObject *ABizObject);

    void InitBizObject(TOrviBizObject *ABizObject) override;
    bool GetIsAllowEdit() const override;

protected:
    void NotifyValueChanged() override;

private:
    TOrviUserFormBizObject *FUserBizObject;
};
