/*
 * Holds the joined tables in memory, converts them from and to JSON, and binds the paths they name
 * to business classes and fields. Reading fills in only paths, names and join kinds; the class and
 * field pointers stay null until LoadBizClass, Associated or a setter supplies them. Version 3
 * data lives in the list itself, while versions 1 and 2 are handed whole to FOld and leave the
 * list empty. Reading shifts the join information one table onward and saving shifts it back on
 * clones, so the two loops must stay exact inverses. Copies duplicate joins and conditions but
 * share the borrowed class, template and field pointers.
 */
#include "OrviJoinOnDataSrcDefine.h"

#include "OrviBizClass.h"
#include "OrviBizClassLoader.h"
#include "OrviException.h"
#include "OrviPropDefine.h"

namespace OrviJoinOnP {

const QString LocalTemplateAlias = QStringLiteral("本模板");

// The part before the first dot: "T.a" gives "T", and a path without a dot is returned whole.
QString Head(const QString &APath)
{
    return APath.section(u'.', 0, 0);
}

bool SameText(const QString &A, const QString &B)
{
    return A.compare(B, Qt::CaseInsensitive) == 0;
}

} // namespace OrviJoinOnP

// The field is looked up by the FieldName held at this moment, so set the name before the class.
// Passing the class already held returns early and repeats no lookup.
void TJoinOnFieldAssociated::SetBizClass(IOrviBizClass *AValue)
{
    if (FBizClass == AValue)
        return;
    FBizClass = AValue;
    // An unknown name or a null class clears the field, yet FieldName and FieldCaption survive, so
    // the side can still be shown, saved or resolved later.
    SetField(FBizClass && !FieldName.isEmpty() ? FBizClass->FindBasePropDefineByName(FieldName) : nullptr);
}

void TJoinOnFieldAssociated::SetField(TOrviField *AValue)
{
    if (FField == AValue)
        return;
    FField = AValue;
    if (!FField)
        return;
    FieldName = FField->Name();
    FieldCaption = FField->Caption();
}

void TJoinOnFieldAssociated::Assign(const TJoinOnFieldAssociated &ASource)
{
    *this = ASource;
}

bool TJoinOnFieldAssociated::IsSame(const IOrviBizClass *ABizClass) const
{
    // Null on either side gives false, so two unloaded sides never count as the same class.
    return ABizClass && FBizClass && FBizClass->IsSame(ABizClass);
}

bool TJoinOnFieldAssociated::IsSame(const IOrviBizTemplate *ATemplate) const
{
    return ATemplate && Template && Template->IsSame(ATemplate);
}

QString TJoinOnFieldAssociated::GetDisplayFieldCaption() const
{
    return FieldCaption.isEmpty() ? FieldName : FieldCaption;
}

void TJoinOnFieldAssociated::LoadBizClass(IOrviBizClassLoader &ALoader)
{
    // Starting from null means that anything the loader leaves unset replaces an earlier binding
    // with null instead of keeping it.
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    ALoader.SafeLoadBizClass(TablePath, bizTemplate, bizClass);
    Template = bizTemplate;
    SetBizClass(bizClass);
}

// An identical path binds at once, and so does a path with another head if it is the class's own
// path. Any other path with a different head is foreign and raises. With equal heads, the class's
// own path binds the class, while the local alias or the template's own path binds the template
// itself as the class: "T" against a join on "T.a" does so when the template's path is "T". Heads
// are compared with case, the class and template paths without.
void TJoinOnFieldAssociated::Associated(const TOrviTableJoin &ATableJoin)
{
    using namespace OrviJoinOnP;
    if (!ATableJoin.IsLoad())
        RaiseOrviError(QStringLiteral("TableJoin 业务对象尚未加载."));
    const bool samePath = TablePath == ATableJoin.TablePath;
    const bool tablePathMatches = SameText(ATableJoin.BizClass->GetPath(QString()), TablePath);
    if (samePath || (Head(TablePath) != Head(ATableJoin.TablePath) && tablePathMatches)) {
        Template = ATableJoin.BizTempalte;
        SetBizClass(ATableJoin.BizClass);
        return;
    }
    if (Head(TablePath) != Head(ATableJoin.TablePath))
        RaiseOrviErrorFmt(QStringLiteral("业务对象 \"%1\" 不属于被关联的 TableJoin \"%2\"."), TablePath,
                          ATableJoin.TablePath);
    Template = ATableJoin.BizTempalte;
    if (tablePathMatches)
        SetBizClass(ATableJoin.BizClass);
    else if (SameText(TablePath, LocalTemplateAlias) || SameText(TablePath, ATableJoin.BizTempalte->GetPath(QString())))
        SetBizClass(ATableJoin.BizTempalte);
    else
        RaiseOrviErrorFmt(QStringLiteral("无法载入的 \"%1\" 业务对象。"), TablePath);
}

TOrviJoinOn::TOrviJoinOn()
    : FLeftTable(std::make_unique<TJoinOnFieldAssociated>()), FRightTable(std::make_unique<TJoinOnFieldAssociated>())
{
}

void TOrviJoinOn::Assign(const TOrviJoinOn &ASource)
{
    // Copies into the existing side objects, so references obtained earlier from LeftTable and
    // RightTable stay valid.
    FLeftTable->Assign(*ASource.FLeftTable);
    FRightTable->Assign(*ASource.FRightTable);
}

std::unique_ptr<TOrviJoinOn> TOrviJoinOn::Clone() const
{
    auto result = std::make_unique<TOrviJoinOn>();
    result->Assign(*this);
    return result;
}

namespace OrviJoinOnP {

void ReadSide(const plat::TJsonNode &AElement, const QString &APrefix, TJoinOnFieldAssociated &ASide)
{
    // The prefix completes the key: "left" reads "leftTable", "leftField" and "leftFieldCaption".
    ASide.TablePath = AElement.GetString(APrefix + QStringLiteral("Table"));
    ASide.FieldName = AElement.GetString(APrefix + QStringLiteral("Field"));
    ASide.FieldCaption = AElement.GetString(APrefix + QStringLiteral("FieldCaption"));
}

// Resolved fields give the names when both sides are loaded.
void WriteSide(plat::TJsonNode &AElement, const QString &APrefix, const TJoinOnFieldAssociated &ASide, bool ALoaded)
{
    AElement.SetString(APrefix + QStringLiteral("Table"), ASide.TablePath);
    // ALoaded comes from HasLoad, which requires the field on both sides, so Field() is not null
    // where it is dereferenced. If one side is unresolved, both write their stored names.
    AElement.SetString(APrefix + QStringLiteral("Field"), ALoaded ? ASide.Field()->Name() : ASide.FieldName);
    AElement.SetString(APrefix + QStringLiteral("FieldCaption"), ALoaded ? ASide.Field()->Caption() : ASide.FieldCaption);
}

} // namespace OrviJoinOnP

void TOrviJoinOnList::ReadFromJson(const plat::JsonPtr &AOnListJo)
{
    // Cleared before the test, so a null or non-array node leaves an empty list.
    Clear();
    if (!AOnListJo || !AOnListJo->IsKind(plat::TJsonKind::Array))
        return;
    for (const plat::JsonPtr &element : AOnListJo->Elements()) {
        TOrviJoinOn *joinOn = Add(std::make_unique<TOrviJoinOn>());
        OrviJoinOnP::ReadSide(*element, QStringLiteral("left"), joinOn->LeftTable());
        OrviJoinOnP::ReadSide(*element, QStringLiteral("right"), joinOn->RightTable());
    }
}

plat::JsonPtr TOrviJoinOnList::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviJoinOn *joinOn : *this) {
        const bool loaded = joinOn->HasLoad();
        plat::JsonPtr element = plat::TJsonNode::Object();
        OrviJoinOnP::WriteSide(*element, QStringLiteral("left"), joinOn->LeftTable(), loaded);
        OrviJoinOnP::WriteSide(*element, QStringLiteral("right"), joinOn->RightTable(), loaded);
        result->Append(element);
    }
    return result;
}

bool TOrviJoinOnList::AllItemsLoaded() const
{
    // True for an empty list, which lets the first table, having no conditions, pass
    // IsLoaded(true).
    return std::all_of(begin(), end(), [](const TOrviJoinOn *AJoinOn) { return AJoinOn->HasLoad(); });
}

void TOrviJoinOnList::Assign(const TOrviJoinOnList &ASource)
{
    Clear();
    for (const TOrviJoinOn *joinOn : ASource)
        Add(joinOn->Clone());
}

TOrviTableJoin::TOrviTableJoin() : FOnList(std::make_unique<TOrviJoinOnList>()) {}

void TOrviTableJoin::Assign(const TOrviTableJoin &ASource)
{
    TablePath = ASource.TablePath;
    JoinType = ASource.JoinType;
    BizTempalte = ASource.BizTempalte;
    BizClass = ASource.BizClass;
    FOnList->Assign(*ASource.FOnList);
}

std::unique_ptr<TOrviTableJoin> TOrviTableJoin::Clone() const
{
    auto result = std::make_unique<TOrviTableJoin>();
    result->Assign(*this);
    return result;
}

void TOrviTableJoin::ReadFromJson(const plat::JsonPtr &ATableJoinJO)
{
    // Everything is reset first, so a node that is null or no object leaves an unloaded inner join
    // without path or conditions.
    BizTempalte = nullptr;
    BizClass = nullptr;
    TablePath.clear();
    JoinType = ljtInner;
    FOnList->Clear();
    if (!ATableJoinJO || !ATableJoinJO->IsKind(plat::TJsonKind::Object))
        return;
    TablePath = ATableJoinJO->GetString(QStringLiteral("table"));
    JoinType = NameToEnumDef(OrviJoinTypeNames, ATableJoinJO->GetString(QStringLiteral("join")), ljtInner);
    if (ATableJoinJO->Contains(QStringLiteral("onList")))
        FOnList->ReadFromJson(ATableJoinJO->Get(QStringLiteral("onList")));
}

plat::JsonPtr TOrviTableJoin::SaveToJson(bool IsNeedSaveJoinOnInfo) const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("table"), TablePath);
    // The last stored entry is written this way, as no table follows it.
    if (!IsNeedSaveJoinOnInfo)
        return result;
    result->SetString(QStringLiteral("join"), EnumToName(OrviJoinTypeNames, JoinType));
    if (FOnList->Count() > 0)
        result->Set(QStringLiteral("onList"), FOnList->SaveToJson());
    return result;
}

bool TOrviTableJoin::LoadBizClass(IOrviBizClassLoader &ALoader)
{
    IOrviBizTemplate *bizTemplate = nullptr;
    IOrviBizClass *bizClass = nullptr;
    const bool loaded = ALoader.SafeLoadBizClass(TablePath, bizTemplate, bizClass);
    BizTempalte = bizTemplate;
    BizClass = bizClass;
    return loaded;
}

bool TOrviTableJoin::IsMyBusiness(const IOrviBizClass *ABizClass) const
{
    if (!IsLoad() || !ABizClass)
        return false;
    // A template may have no master table, hence the null test; IsLoad above guards the two other
    // pointers.
    const IOrviBizClass *master = BizTempalte->GetMasterBizClass();
    return BizClass->IsSame(ABizClass) || (master && master->IsSame(ABizClass));
}

void TOrviTableJoin::ExchangeJoinInfo(TOrviTableJoin &AOther)
{
    // Swapping the list pointers moves the conditions without copying them, but references from
    // OnList() then belong to the other join. Path, template and class stay where they are.
    std::swap(FOnList, AOther.FOnList);
    std::swap(JoinType, AOther.JoinType);
}

TOrviJoinOnDataSrcDefine::TOrviJoinOnDataSrcDefine() = default;

TOrviJoinOnDataSrcDefine::~TOrviJoinOnDataSrcDefine() = default;

void TOrviJoinOnDataSrcDefine::RaiseVersion() const
{
    RaiseOrviErrorFmt(QStringLiteral("JoinOnDataSrcDefine对象未实现版本%1, 请联系开发人员检查"), FVersion);
}

void TOrviJoinOnDataSrcDefine::ReadFromJson(const plat::JsonPtr &AJoinOnDataSrcDefineJO)
{
    Clear();
    if (!AJoinOnDataSrcDefineJO || !AJoinOnDataSrcDefineJO->IsKind(plat::TJsonKind::Object))
        return;
    std::int64_t version = 1;
    AJoinOnDataSrcDefineJO->ReadInteger(QStringLiteral("version"), version);
    // Clamping keeps a huge number from wrapping into a supported version: 4294967299 would narrow
    // to 3, but becomes 2147483647 and raises below.
    FVersion = int(std::clamp<std::int64_t>(version, INT32_MIN, INT32_MAX));
    if (FVersion == 1 || FVersion == 2) {
        if (!FOld)
            FOld = std::make_unique<TOrviOldJoinOnDataSrcDefineV1_2>();
        FOld->ReadFromJson(AJoinOnDataSrcDefineJO, FVersion);
        return;
    }
    if (FVersion != 3)
        RaiseVersion();
    if (const plat::JsonPtr tables = AJoinOnDataSrcDefineJO->Get(QStringLiteral("tableList")))
        for (const plat::JsonPtr &element : tables->Elements())
            Add(std::make_unique<TOrviTableJoin>())->ReadFromJson(element);
    // Stored entry k carries how table k + 1 is attached.
    if (Count() < 2)
        return;
    // The first table serves as the carrier. With stored information J1, J2, X for tables 0 to 2,
    // k = 1 gives J2, J1, X and k = 2 gives X, J1, J2.
    for (int k = 1; k < Count(); ++k)
        Items(k)->ExchangeJoinInfo(*First());
    // What the last stored entry held has ended up here, and the leftmost table joins nothing
    // before it.
    First()->OnList().Clear();
}

plat::JsonPtr TOrviJoinOnDataSrcDefine::SaveToJson() const
{
    if (FVersion == 1 || FVersion == 2)
        return FOld->SaveToJson();
    if (FVersion != 3)
        RaiseVersion();
    // The shift works on clones because saving must leave the order in memory untouched.
    TOrviList<TOrviTableJoin> clones;
    for (const TOrviTableJoin *tableJoin : *this)
        clones.Add(tableJoin->Clone());
    if (clones.Count() >= 2) {
        // Undoes the shift of ReadFromJson, with the last table as carrier: X, J1, J2 becomes X,
        // J2, J1 at n = 1 and J1, J2, X at n = 0. Running n upwards would give a different order.
        for (int n = clones.Count() - 2; n >= 0; --n)
            clones.Items(n)->ExchangeJoinInfo(*clones.Last());
        clones.Last()->OnList().Clear();
    }
    plat::JsonPtr tables = plat::TJsonNode::Array();
    // The flag is false for the last table, and so also for a single one, which is stored as its
    // path alone.
    for (int i = 0; i < clones.Count(); ++i)
        tables->Append(clones.Items(i)->SaveToJson(i < clones.Count() - 1));
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetInteger(QStringLiteral("version"), 3);
    result->Set(QStringLiteral("tableList"), tables);
    return result;
}

void TOrviJoinOnDataSrcDefine::Assign(const TOrviJoinOnDataSrcDefine &ASource)
{
    // LocalTemplate and LocalTemplateTitle are not copied, so Find on a clone answers to the local
    // alias only after its own LocalTemplate is set.
    FVersion = ASource.FVersion;
    if (ASource.FOld) {
        if (!FOld)
            FOld = std::make_unique<TOrviOldJoinOnDataSrcDefineV1_2>();
        FOld->Assign(*ASource.FOld);
    } else {
        FOld.reset();
    }
    Clear();
    for (const TOrviTableJoin *tableJoin : ASource)
        Add(tableJoin->Clone());
}

std::unique_ptr<TOrviJoinOnDataSrcDefine> TOrviJoinOnDataSrcDefine::Clone() const
{
    auto result = std::make_unique<TOrviJoinOnDataSrcDefine>();
    result->Assign(*this);
    return result;
}

std::unique_ptr<TOrviTableJoin> TOrviJoinOnDataSrcDefine::NewTableJoin(IOrviBizTemplate *ATemplate,
                                                                       IOrviBizClass *ABizClass, const QString &APath)
{
    auto result = std::make_unique<TOrviTableJoin>();
    result->BizTempalte = ATemplate;
    result->BizClass = ABizClass;
    result->TablePath = APath;
    return result;
}

TOrviTableJoin *TOrviJoinOnDataSrcDefine::AddTableJoin(IOrviBizTemplate *ATemplate, IOrviBizClass *ABizClass,
                                                       const QString &APath)
{
    return Add(NewTableJoin(ATemplate, ABizClass, APath));
}

TOrviTableJoin *TOrviJoinOnDataSrcDefine::InsertTableJoin(int AIndex, IOrviBizTemplate *ATemplate,
                                                          IOrviBizClass *ABizClass, const QString &APath)
{
    std::unique_ptr<TOrviTableJoin> tableJoin = NewTableJoin(ATemplate, ABizClass, APath);
    Insert(AIndex, tableJoin.get());
    // Released only after Insert has returned, so the join is still freed if Insert raises.
    return tableJoin.release();
}

bool TOrviJoinOnDataSrcDefine::IsLoaded(bool ACheckOnList) const
{
    // An empty list counts as loaded, and that includes a version 1 or 2 definition, whose data
    // sits in FOld.
    return std::all_of(begin(), end(), [ACheckOnList](const TOrviTableJoin *ATableJoin) {
        return ATableJoin->IsLoad() && (!ACheckOnList || ATableJoin->OnList().AllItemsLoaded());
    });
}

int TOrviJoinOnDataSrcDefine::Find(const QString &ATablePath, int AStartIndex, bool AIngoreSubPath) const
{
    using namespace OrviJoinOnP;
    // When sub-paths are ignored, both sides are cut to their heads: "T.b" then finds a join on
    // "T.a".
    const QString sought = AIngoreSubPath ? Head(ATablePath) : ATablePath;
    for (int i = std::max(AStartIndex, 0); i < Count(); ++i) {
        const TOrviTableJoin &tableJoin = *Items(i);
        if ((AIngoreSubPath ? Head(tableJoin.TablePath) : tableJoin.TablePath) == sought)
            return i;
        // The alias needs the loaded template to compare with LocalTemplate, so an unloaded join
        // can be found by its stored path only.
        if (!tableJoin.IsLoad() || !LocalTemplate || !tableJoin.BizTempalte->IsSame(LocalTemplate))
            continue;
        if ((AIngoreSubPath ? LocalTemplateAlias : tableJoin.BizClass->GetPath(LocalTemplateAlias)) == sought)
            return i;
    }
    return -1;
}

int TOrviJoinOnDataSrcDefine::Locate(const QString &ATablePath, int AStartIndex, bool AIngoreSubPath) const
{
    const int found = Find(ATablePath, AStartIndex, AIngoreSubPath);
    // Only a failed whole-path search for a name without a dot goes on to the second pass. An
    // exact match therefore wins over an earlier table of that template: with "T.a" and "T"
    // stored, "T" gives 1, not 0.
    if (found >= 0 || AIngoreSubPath || ATablePath.contains(u'.'))
        return found;
    for (int i = std::max(AStartIndex, 0); i < Count(); ++i) {
        const QString &path = Items(i)->TablePath;
        const qsizetype dot = path.indexOf(u'.');
        // Something must follow the dot, so "T" finds "T.a" but not "T.".
        if (dot >= 0 && dot + 1 < path.size() && path.left(dot) == ATablePath)
            return i;
    }
    return -1;
}
