#pragma once
// A control that stands for a table of the form's data ("dataSource"): it
// names the table, collects the fields its children are bound to into the
// table the root makes for it, and answers the searches for bound controls
// and used fields for its own children only. The plain data source shows
// one record and makes no row controls; the list box repeats its first
// child for every record. No data source goes directly inside another. It
// outlines itself in design status and paints nothing at run time, where
// it can always be resized and its auto size follows its first child's
// alignment.

#include "OrviCustomDBControl.h"
#include "OrviDataIntfs.h"

class TOrviShapeDataSource : public TOrviCustomDBControl, public virtual IOrviDataSource
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    void InitDefault() override;
    bool IsDataTable() override { return true; }
    bool IsContainer() override { return true; }
    // Refuses the data sources and list boxes, then the control base's rule.
    bool CanHoldClass(const TGxShapeClass *AClass) override;
    bool CanResizeWidth() override;
    bool CanResizeHeight() override;
    TspRef<IOrviDataSource> GetDataSource() override { return this; }
    TspRef<IOrviShapeRoot> GetShapeRoot() override { return TOrviCustomDBControl::GetShapeRoot(); }
    QString GetDataSourceName() override { return FieldName(); }
    // The children's fields go to the data source's own table, not to the caller's.
    void BindData(IOrviData *, const QString &) override {}
    void RegisterFields(IOrviTable *) override {}

    // IOrviDataSource: a plain data source has no repeated rows.
    void AttachRoot(IOrviShapeRoot *ARoot) override;
    void CollectFieldNames(IOrviTable *ATable) override { CollectChildFields(ATable); }
    TspRef<IOrviDBRowControl> NewRowControl() override { return nullptr; }
    TspRef<IOrviDBRowControl> InsertRowControl(int) override { return nullptr; }
    void DeleteRowControl(int) override {}
    void ClearRowControls() override {}

    // Virtual operations of the data source
    virtual void DrawOutline(TOrviCanvas *ACanvas);

protected:
    void PaintControl(TOrviCanvas *ACanvas) override;
    bool IsAutoWidth() override;
    bool IsAutoHeight() override;

private:
    // The first child's alignment outside design status; none without one.
    std::optional<TOrviAlignStyle> FirstChildAlign();
};
