/*
 * Converts privilege policies between JSON and editable objects. The manager makes one policy per
 * array element, and each policy looks up its field expressions through a resolver handed on at
 * creation and cloning. A built-in owner filter is a system word in JSON but a caption in
 * DataFilter, so reading and saving translate through one shared table. The field list holds
 * borrowed pointers, so copying a policy copies pointers and not fields.
 */
#include "OrviPrivilegePolicy.h"

#include "OrviBizClassLoader.h"
#include "OrviPropDefine.h"

#include <array>

namespace OrviPrivilegePolicyP {

struct TOwnerFilter
{
    const char16_t *Word;
    const char16_t *Caption;
};

// Captions also serve as keys on saving: a DataFilter equal to one is stored as its word, so
// changing a caption here also changes which texts count as built-in.
constexpr std::array<TOwnerFilter, 3> OwnerFilters{{
    {u"orvi_data_query_by_owner", u"本人填报的"},
    {u"orvi_data_query_by_owner_department", u"本部门填报的"},
    {u"orvi_data_query_by_owner_org", u"本机构填报的"},
}};

// The caption of a system word, or the text itself.
QString CaptionOf(const QString &AText)
{
    for (const TOwnerFilter &filter : OwnerFilters)
        if (AText == QStringView(filter.Word))
            return QString::fromUtf16(filter.Caption);
    // An empty text matches no entry and passes through, so an empty dataFilter reads as an empty
    // DataFilter.
    return AText;
}

// The system word of a caption, or nothing.
QString WordOf(const QString &ACaption)
{
    for (const TOwnerFilter &filter : OwnerFilters)
        if (ACaption == QStringView(filter.Caption))
            return QString::fromUtf16(filter.Word);
    // SaveToJson takes the empty result to mean "not built-in", so no word in the table may be
    // empty.
    return {};
}

} // namespace OrviPrivilegePolicyP

// Borrow means the list does not delete its fields; both they and the resolver must outlive the
// policy.
TOrviPrivilegePolicy::TOrviPrivilegePolicy(const IOrviFieldMapExpression *AFieldMapFinderIntf)
    : TOrviList(TOwnership::Borrow), FFieldMapFinderIntf(AFieldMapFinderIntf)
{
}

TOrviPrivilegePolicy::~TOrviPrivilegePolicy() = default;

void TOrviPrivilegePolicy::ReadFromJson(const plat::JsonPtr &APrivilegePolicyJo)
{
    // Clear empties the field list only. When the value is no object, the ID, category and filter
    // keep what they held.
    Clear();
    if (!APrivilegePolicyJo || !APrivilegePolicyJo->IsKind(plat::TJsonKind::Object))
        return;
    const plat::TJsonNode &json = *APrivilegePolicyJo;
    FID = json.GetString(QStringLiteral("orviId"));
    const plat::JsonPtr category = json.Get(QStringLiteral("userCategory"));
    UserCategoryID = category ? category->GetString(QStringLiteral("orviId")) : QString();
    UserCategory = category ? category->GetString(QStringLiteral("name")) : QString();
    if (const plat::JsonPtr filter = json.Get(QStringLiteral("dataFilter"))) {
        // The presence of "type" tells the query form from a plain word; its value is not
        // examined.
        if (filter->Contains(QStringLiteral("type"))) {
            FDataSrcConfig.ReadFromJson(filter->Get(QStringLiteral("srcTableList")));
            DataFilter = filter->GetString(QStringLiteral("filter"));
        } else {
            DataFilter = OrviPrivilegePolicyP::CaptionOf(filter->IsNull() ? QString() : filter->AsString());
        }
    }
    const plat::JsonPtr fields = json.Get(QStringLiteral("fieldFilter"));
    if (!FFieldMapFinderIntf || !fields)
        return;
    // Expressions the resolver cannot find are dropped, so they are absent from the next save as
    // well.
    for (const plat::JsonPtr &expression : fields->Elements())
        if (TOrviField *field = FFieldMapFinderIntf->FindFieldByExpress(expression->AsString()))
            Add(field);
}

plat::JsonPtr TOrviPrivilegePolicy::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Object();
    result->SetString(QStringLiteral("orviId"), FID);
    plat::JsonPtr category = plat::TJsonNode::Object();
    category->SetString(QStringLiteral("orviId"), UserCategoryID);
    category->SetString(QStringLiteral("name"), UserCategory);
    result->Set(QStringLiteral("userCategory"), category);
    const QString word = OrviPrivilegePolicyP::WordOf(DataFilter);
    // The caption 本人填报的 is stored as "orvi_data_query_by_owner" and an empty filter as "". Other
    // text takes the object branch, the only one that stores the source tables.
    if (!word.isEmpty() || DataFilter.isEmpty()) {
        result->SetString(QStringLiteral("dataFilter"), word);
    } else {
        plat::JsonPtr filter = plat::TJsonNode::Object();
        filter->SetString(QStringLiteral("type"), QStringLiteral("joinOnQuery"));
        filter->Set(QStringLiteral("srcTableList"), FDataSrcConfig.SaveToJson());
        filter->SetString(QStringLiteral("filter"), DataFilter);
        result->Set(QStringLiteral("dataFilter"), filter);
    }
    plat::JsonPtr fields = plat::TJsonNode::Array();
    for (int i = 0; i < Count(); ++i) {
        const QString expression = GetFieldExpress(i);
        if (!expression.isEmpty())
            fields->Append(plat::TJsonNode::String(expression));
    }
    result->Set(QStringLiteral("fieldFilter"), fields);
    return result;
}

// ASrc must be another policy, because the list is cleared before ASrc is walked. The resolver is
// not taken over.
void TOrviPrivilegePolicy::Assign(const TOrviPrivilegePolicy &ASrc)
{
    Clear();
    FID = ASrc.FID;
    DataFilter = ASrc.DataFilter;
    UserCategory = ASrc.UserCategory;
    UserCategoryID = ASrc.UserCategoryID;
    FDataSrcConfig.Assign(ASrc.FDataSrcConfig);
    for (TOrviField *field : ASrc)
        Add(field);
}

std::unique_ptr<TOrviPrivilegePolicy> TOrviPrivilegePolicy::Clone() const
{
    auto result = std::make_unique<TOrviPrivilegePolicy>(FFieldMapFinderIntf);
    result->Assign(*this);
    return result;
}

QString TOrviPrivilegePolicy::GetFieldExpress(int AIndex) const
{
    return FFieldMapFinderIntf ? FFieldMapFinderIntf->GetFiledMapExpress(Items(AIndex)) : QString();
}

TOrviPrivilegePolicy *TOrviPrivilegePolicyManager::AddPolicy(const QString &AUserCategoryID,
                                                             const QString &AUserCategoryName)
{
    TOrviPrivilegePolicy *policy = Add(std::make_unique<TOrviPrivilegePolicy>(FFieldMapFinderIntf));
    policy->UserCategoryID = AUserCategoryID;
    policy->UserCategory = AUserCategoryName;
    return policy;
}

bool TOrviPrivilegePolicyManager::ExchangeItem(const TOrviPrivilegePolicy *APolicy1,
                                               const TOrviPrivilegePolicy *APolicy2)
{
    const int first = IndexOf(APolicy1);
    const int second = IndexOf(APolicy2);
    if (first < 0 || second < 0)
        return false;
    // For equal positions the second Move below would start at low + 1 and shift a neighbour.
    if (first == second)
        return true;
    const int low = std::min(first, second);
    const int high = std::max(first, second);
    // With A B C D and positions 0 and 3, the first Move gives D A B C. That pushes A to low + 1,
    // from where the second Move takes it to 3: D B C A.
    Move(high, low);
    Move(low + 1, high);
    return true;
}

void TOrviPrivilegePolicyManager::Assign(const TOrviPrivilegePolicyManager &ASrc)
{
    // Each clone keeps the resolver of its source policy, not the one of this manager.
    Clear();
    for (const TOrviPrivilegePolicy *policy : ASrc)
        Add(policy->Clone());
}

std::unique_ptr<TOrviPrivilegePolicyManager> TOrviPrivilegePolicyManager::Clone() const
{
    auto result = std::make_unique<TOrviPrivilegePolicyManager>(FFieldMapFinderIntf);
    result->Assign(*this);
    return result;
}

void TOrviPrivilegePolicyManager::ReadFromJson(const plat::JsonPtr &APrivilegePolicysJo)
{
    Clear();
    if (!APrivilegePolicysJo || !APrivilegePolicysJo->IsKind(plat::TJsonKind::Array))
        return;
    // An element that is no object still adds a policy, with nothing read into it, so positions
    // match the array.
    for (const plat::JsonPtr &element : APrivilegePolicysJo->Elements())
        Add(std::make_unique<TOrviPrivilegePolicy>(FFieldMapFinderIntf))->ReadFromJson(element);
}

plat::JsonPtr TOrviPrivilegePolicyManager::SaveToJson() const
{
    plat::JsonPtr result = plat::TJsonNode::Array();
    for (const TOrviPrivilegePolicy *policy : *this)
        result->Append(policy->SaveToJson());
    return result;
}
