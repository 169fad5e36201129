#pragma once
// The root shape of a shape form. Its box starts at its origin. At run time
// it owns the form's tables: once a document is loaded outside design
// status, the binding pass gives it a main table with one row for the
// fields used outside data sources, bound to their controls, and a table
// per data source. Saving drops the tables.
//
// Documents saved by older versions (no "version") drew their content on a
// sized background: their children go into an undeletable panel
// "兼容老版本" centred in the root, which becomes document keys again when
// it is saved untouched. In print design status the children go into a
// pager, which also stands for the root when the document is saved.

#include "OrviDataIntfs.h"
#include "ShapeManager.h"

#include <vector>

class TOrviShapeManager : public GxNewShapeBases::TShapeManager, public virtual IOrviShapeRoot
{
public:
    static const TGxShapeClass &ClassRecord();
    const TGxShapeClass &ShapeClass() const override { return ClassRecord(); }

    int TableCount() const { return int(FTables.size()); }

    // IOrviShapeRoot
    bool EnumControls(IOrviControlEnumerator *AEnumerator) override;
    // The newest table of that data source name (letter case counts); null when none.
    TspRef<IOrviTable> FindDataSource(const QString &ADataSourceName) override;
    // A new table for the data source; the main table for none.
    TspRef<IOrviTable> AddDataSource(IOrviDataSource *ADataSource) override;
    int GetTableCount() override { return TableCount(); }
    // Raises EListError out of range.
    TspRef<IOrviTable> GetTable(int AIndex) override;

    TOrviBounds GetContainerRect() override { return {0, 0, GetWidth(), GetHeight()}; }
    TOrviBounds GetContentRect() override { return {0, 0, GetContentWidth(), GetContentHeight()}; }
    void InitDefault() override;

protected:
    TShapeRef GetLoadTarget(const plat::JsonPtr &AJson) override;
    void DoSaveToJson(const plat::JsonPtr &AJson) override;
    void AfterLoadFromJson(const plat::JsonPtr &AJson) override;
    // The pager of a print layout being designed.
    TShapeRef GetInterShape() override;

private:
    bool IsPrintDesign();
    TShapeRef AddPager(const plat::JsonPtr &AJson);
    TShapeRef AddCompatibilityPanel(const plat::JsonPtr &AJson);
    // An untouched compatibility panel turns back into "fillType" and
    // "background", and leaves the document.
    void SaveCompatibilityPanel(const plat::JsonPtr &AJson);
    void BindTables();

    std::vector<TspRef<IOrviTable>> FTables;
};
