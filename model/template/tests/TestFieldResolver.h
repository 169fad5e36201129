#pragma once
// The master fields of a form for tests of settings that name fields by
// expression ("本表单.<caption>"); a field can be freed on purpose.

#include "OrviBizClassLoader.h"
#include "OrviFieldMap.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace modeltest {

class TTestFieldResolver : public IOrviFieldMapExpression
{
public:
    TOrviFieldMap *AddField(const QString &ACaption)
    {
        FFields.push_back(std::make_unique<TOrviDataFieldMap>());
        FFields.back()->BareSetCaption(ACaption);
        return FFields.back().get();
    }
    void FreeField(const TOrviField *AField)
    {
        std::erase_if(FFields, [&](const auto &AOwned) { return AOwned.get() == AField; });
    }
    TOrviField *FindFieldByExpress(const QString &AExpression) const override
    {
        for (const auto &field : FFields)
            if (QStringLiteral("本表单.") + field->Caption() == AExpression)
                return field.get();
        return nullptr;
    }
    QString GetFiledMapExpress(const TOrviField *AField) const override { return QStringLiteral("本表单.") + AField->Caption(); }

private:
    std::vector<std::unique_ptr<TOrviFieldMap>> FFields;
};

} // namespace modeltest
