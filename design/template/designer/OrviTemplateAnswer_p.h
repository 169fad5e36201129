#pragma once
// What the template designers share about a template they post: the
// server's answer read back into the template, and the catalogue entry
// compared after a save. TTemplate is a template class with the header
// fields of a catalogue entry (the user template, the query statistics).

#include "OrviForm.h"
#include "OrviFormTemplateDesignerView.h"
#include "OrviModelExceptions.h"

// The answer is read into the template only when it is a JSON object.
template <class TTemplate>
class TOrviTemplateAnswer : public TOrviForm
{
public:
    explicit TOrviTemplateAnswer(TTemplate &ATemplate) : FTemplate(ATemplate) {}

    plat::JsonPtr SaveToJson() const override { return FTemplate.SaveToJson(); }
    void ReadFromJson(const plat::JsonPtr &AFormJo) override
    {
        if (!AFormJo || !AFormJo->IsKind(plat::TJsonKind::Object))
            throw EOrviLoadJsonErrorException::CreateAsJSON(QStringLiteral("保存模板后返回的内容不是JSON对象"), AFormJo);
        FTemplate.ReadFromJson(AFormJo);
    }

private:
    TTemplate &FTemplate;
};

template <class TTemplate>
TOrviCatalogUpdateInfo TemplateCatalogInfoOf(const TTemplate &ATemplate)
{
    return {ATemplate.CatalogID, ATemplate.ImgIndex,     ATemplate.Seq,           ATemplate.IsDefault,
            ATemplate.FormStyle, ATemplate.IsSingleTemp(), ATemplate.IsShowInCatalog};
}
