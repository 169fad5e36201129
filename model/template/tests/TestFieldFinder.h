#pragma once
// The fields of one table for tests of settings that find fields by name or
// caption (ignoring case) and watch them; a field can be freed on purpose.

#include "OrviBizClass.h"
#include "OrviFieldMap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace modeltest {

class TTestFieldFinder : public IOrviFindFieldByNameCaption
{
public:
    TOrviDataFieldMap *AddField(const QString &AName, const QString &ACaption, TOrviFieldType AType = lftString)
    {
        auto field = std::make_unique<TOrviDataFieldMap>();
        field->SetName(AName);
        field->BareSetCaption(ACaption);
        field->SetFieldType(AType);
        FFields.push_back(std::move(field));
        return FFields.back().get();
    }
    void FreeField(const TOrviField *AField)
    {
        std::erase_if(FFields, [&](const auto &AOwned) { return AOwned.get() == AField; });
    }

    TOrviField *FindFieldByName(const QString &AName) const override
    {
        return Find([&](const TOrviField &AField) { return AField.Name().compare(AName, Qt::CaseInsensitive) == 0; });
    }
    TOrviField *FindFieldByCaption(const QString &ACaption) const override
    {
        return Find(
            [&](const TOrviField &AField) { return AField.Caption().compare(ACaption, Qt::CaseInsensitive) == 0; });
    }

private:
    template <class TTest>
    TOrviField *Find(TTest ATest) const
    {
        const auto found = std::find_if(FFields.begin(), FFields.end(), [&](const auto &AField) { return ATest(*AField); });
        return found == FFields.end() ? nullptr : found->get();
    }

    std::vector<std::unique_ptr<TOrviDataFieldMap>> FFields;
};

} // namespace modeltest
