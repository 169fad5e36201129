/*
 * Loading and saving meet here around two special first children. GetLoadTarget decides where a
 * document's shapes go: a new pager, a new compatibility panel or the root itself. After loading
 * outside design status, AfterLoadFromJson rebuilds FTables, with the main table at the front, and
 * the lookup methods read that list. Saving runs the base class first, then empties the list and
 * folds an unused compatibility panel back into document keys.
 */
#include "OrviShapeManager.h"

#include "Exception.h"
#include "OrviControlIterator.h"
#include "OrviDataClasses.h"
#include "OrviPager.h"
#include "OrviPanel.h"

using GxNewShapeIntfs::TShapeRef;
using plat::JsonPtr;

namespace OrviShapeManagerImpl {

const QString CompatibilityPanelName = QStringLiteral("兼容老版本");

// The document key of a compatibility panel's image style; "" for none.
QString FillTypeOf(TOrviImageStyle AStyle)
{
    // Several styles share a key, so isColor is written like isStretch and isAuto like isCenter.
    // The last three give "", and the caller then leaves "fillType" unset.
    switch (AStyle) {
    case isTile: return QStringLiteral("bsTile");
    case isStretch:
    case isColor: return QStringLiteral("bsStretch");
    case isCenter:
    case isAuto: return QStringLiteral("bsCenter");
    case isCover:
    case isContain:
    case isHorizontal: break;
    }
    return {};
}

bool IsObject(const JsonPtr &AJson)
{
    return AJson && AJson->IsKind(plat::TJsonKind::Object);
}

} // namespace OrviShapeManagerImpl

using namespace OrviShapeManagerImpl;

const TGxShapeClass &TOrviShapeManager::ClassRecord()
{
    static const TGxShapeClass record{"TOrviShapeManager", &TShapeManager::ClassRecord(),
                                      &GxCreateShape<TOrviShapeManager>, &GxBareShape<TOrviShapeManager>};
    return record;
}

void TOrviShapeManager::InitDefault()
{
    FTables.clear();
    TShapeManager::InitDefault();
}

bool TOrviShapeManager::IsPrintDesign()
{
    const TGxSceneStatus print = ssDesign | ssPrint;
    // Both bits must be set; print status alone does not count.
    return GetGraphicContext() && (GetGraphicContext()->GetStatus() & print) == print;
}

TShapeRef TOrviShapeManager::GetInterShape()
{
    return IsPrintDesign() && GetCount() > 0 ? GetChild(0) : TShapeRef(this);
}

// ---- the data of the form

bool TOrviShapeManager::EnumControls(IOrviControlEnumerator *AEnumerator)
{
    return OrviEnumChildControls(this, AEnumerator);
}

TspRef<IOrviTable> TOrviShapeManager::FindDataSource(const QString &ADataSourceName)
{
    // Searching from the back lets the table added last win when two share a name.
    for (auto table = FTables.rbegin(); table != FTables.rend(); ++table)
        if ((*table)->GetDataSourceName() == ADataSourceName)
            return *table;
    return nullptr;
}

TspRef<IOrviTable> TOrviShapeManager::AddDataSource(IOrviDataSource *ADataSource)
{
    // The front entry is the main table because BindTables pushes it before any other; null is
    // returned while the list is empty.
    if (!ADataSource)
        return FTables.empty() ? nullptr : FTables.front();
    FTables.push_back(spNew<TOrviDBSource>(ADataSource).get());
    return FTables.back();
}

TspRef<IOrviTable> TOrviShapeManager::GetTable(int AIndex)
{
    if (AIndex < 0 || AIndex >= TableCount())
        throw EListError(AIndex);
    return FTables[std::size_t(AIndex)];
}

// The main table collects the fields outside data sources, each data source
// adds a table of its own, and the main table's one row is bound to the
// top-level controls.
void TOrviShapeManager::BindTables()
{
    FTables.clear();
    const TspRef<TOrviDBSource> main = spNew<TOrviDBSource>(nullptr);
    FTables.push_back(main.get());
    const TspRef<TOrviEnumTable> enumerator = spNew<TOrviEnumTable>(this);
    // Fields are registered from the last child to the first. The two casts are independent, so a
    // child that is both kinds of control is registered and also visited, followed by its own
    // child controls.
    for (int i = GetCount() - 1; i >= 0; --i) {
        const TShapeRef child = GetChild(i);
        if (auto *control = dynamic_cast<IOrviDBRowControl *>(child.get()))
            control->RegisterFields(main.get());
        if (auto *control = dynamic_cast<IOrviUIControl *>(child.get())) {
            enumerator->Visit(control);
            control->EnumControls(enumerator.get());
        }
    }
    // The row is added only after the loop, when the top-level controls have registered their
    // fields; without a row nothing is bound.
    const TspRef<IOrviRow> row = main->AddRow();
    if (!row)
        return;
    for (int i = 0; i < GetCount(); ++i)
        if (auto *control = dynamic_cast<IOrviDBRowControl *>(GetChild(i).get()))
            main->BindingControl(row.get(), control);
}

void TOrviShapeManager::AfterLoadFromJson(const JsonPtr &AJson)
{
    TShapeManager::AfterLoadFromJson(AJson);
    if (GetGraphicContext() && !(GetGraphicContext()->GetStatus() & ssDesign))
        BindTables();
}

// ---- documents of older versions

TShapeRef TOrviShapeManager::GetLoadTarget(const JsonPtr &AJson)
{
    // Print design is tested first, so such a document goes into a pager whether or not it has a
    // version.
    if (IsPrintDesign())
        return AddPager(AJson);
    if (!AJson->GetString(QStringLiteral("version")).isEmpty())
        return this;
    return AddCompatibilityPanel(AJson);
}

TShapeRef TOrviShapeManager::AddPager(const JsonPtr &AJson)
{
    const TShapeRef shape = TGxShape::Create(TOrviPager::ClassRecord(), this);
    auto *pager = static_cast<TOrviPager *>(shape->GetObject());
    pager->SetIsCanDelete(false);
    pager->LoadFromJson(AJson);
    // The width is rounded before centring: a pager 600 wide in a root 1000 wide starts at x =
    // 200, always 20 from the top.
    pager->MoveTo((GetWidth() - float(OrviRound(pager->GetWidth()))) / 2, 20);
    pager->SetAlign(alsCenter);
    return shape;
}

TShapeRef TOrviShapeManager::AddCompatibilityPanel(const JsonPtr &AJson)
{
    const TShapeRef shape = TGxShape::Create(TOrviPanel::ClassRecord(), this);
    auto *panel = static_cast<TOrviPanel *>(shape->GetObject());
    panel->SetName(CompatibilityPanelName);
    panel->SetInteriorName(CompatibilityPanelName);
    panel->SetIsCanDelete(false);
    const float w = float(AJson->GetInteger(QStringLiteral("w")));
    const float h = float(AJson->GetInteger(QStringLiteral("h")));
    // A 600 by 400 document in a 1000 by 800 root puts the panel at (200, 200).
    panel->MoveTo((GetWidth() - w) / 2, (GetHeight() - h) / 2);
    panel->SetSize(w, h);
    panel->SetAlign(alsCenter);
    const JsonPtr background = AJson->Get(QStringLiteral("background"));
    // With a background object and any fill type but "bsCenter", the panel sizes itself
    // automatically and gets no picture here. Otherwise it is centred, with null skin data when
    // there is no background object or no resource support.
    if (AJson->GetString(QStringLiteral("fillType")) != QStringLiteral("bsCenter") && IsObject(background)) {
        panel->SetAutoSize(true, true);
        return shape;
    }
    panel->SetImageStyle(isCenter);
    auto *resources = dynamic_cast<OrviResIntfs::IResourceSupport *>(GetGraphicContext());
    panel->SetSkinData(resources && IsObject(background) ? resources->LoadFormJson(background) : nullptr);
    return shape;
}

void TOrviShapeManager::DoSaveToJson(const JsonPtr &AJson)
{
    TShapeManager::DoSaveToJson(AJson);
    // From here GetTable raises for every index until tables are added again.
    FTables.clear();
    SaveCompatibilityPanel(AJson);
}

void TOrviShapeManager::SaveCompatibilityPanel(const JsonPtr &AJson)
{
    auto *panel = GetCount() > 0 ? dynamic_cast<TOrviPanel *>(GetChild(0)->GetObject()) : nullptr;
    // Only a first child that is a panel, still undeletable and without children is folded back; a
    // panel holding shapes stays in the document.
    if (!panel || panel->GetIsCanDelete() || panel->GetCount() > 0)
        return;
    // This reference keeps the panel alive until the method returns, even after Delete() takes it
    // out of the root.
    const TShapeRef keep(panel);
    if (const QString fillType = FillTypeOf(panel->ImageStyle()); !fillType.isEmpty())
        AJson->SetString(QStringLiteral("fillType"), fillType);
    if (panel->ImageStyle() != isColor && panel->Image())
        AJson->Set(QStringLiteral("background"), panel->Image()->GetAsJson());
    // AddCompatibilityPanel made the panel undeletable, so the flag is lifted before it is
    // deleted.
    panel->SetIsCanDelete(true);
    panel->Delete();
}
