/*
 * Builds small templates in code and adds missing login fields to an existing table. Every field
 * is created through AddDataField, which hands it over to the table. Each Get function keeps one
 * template for the whole process, made by the matching Create function on the first call. It
 * returns a reference that is not const, so a change made through it would be seen by all other
 * users of that template.
 */
#include "OrviSystemTemplate.h"

#include "OrviFieldMap.h"
#include "OrviTableMap.h"

namespace {

const QString SystemTemplateFreeField = QStringLiteral("数据项请手工填写");

}

TOrviDataFieldMap *TOrviSystemTemplate::AddDataField(TOrviTableMap *ATable, const QString &AName,
                                                     TOrviFieldType AFieldType, const QString &ACaption)
{
    if (!ATable)
        return nullptr;
    auto field = std::make_unique<TOrviDataFieldMap>();
    field->SetCaption(ACaption);
    field->SetName(AName);
    field->SetFieldType(AFieldType);
    // The pointer is taken before the move, because field is empty afterwards. The table owns the
    // field from then on, so callers must not delete what they get back.
    TOrviDataFieldMap *added = field.get();
    ATable->Add(std::move(field));
    return added;
}

TOrviDataFieldMap *TOrviSystemTemplate::AddDataTextField(TOrviTableMap *ATable, const QString &AName,
                                                         const QString &ACaption)
{
    return AddDataField(ATable, AName, lftString, ACaption);
}

void TOrviSystemTemplate::FixedLoginViewField(TOrviTableMap &ATable)
{
    struct TLoginField
    {
        QString Caption;
        QString Name;
        TOrviFieldType FieldType;
    };
    const TLoginField fields[] = {{QStringLiteral("登录信息"), QStringLiteral("m_login_info"), lftString},
                                  {QStringLiteral("授权失败后跳转到Web会员网站登录"),
                                   QStringLiteral("m_redirect_to_weblogin"), lftBoolean}};
    // Only the caption is compared, so a second call finds both captions and adds nothing. A field
    // with the same name but another caption does not stop the addition.
    for (const TLoginField &field : fields)
        if (!ATable.FindFieldMapByCaption(field.Caption))
            AddDataField(&ATable, field.Name, field.FieldType, field.Caption);
}

std::unique_ptr<TOrviUserTemplate> TOrviSystemTemplate::CreateClipboardTemplate()
{
    auto templ = std::make_unique<TOrviUserTemplate>();
    AddDataTextField(templ->GetMasterTableMap(), SystemTemplateFreeField, SystemTemplateFreeField);
    return templ;
}

std::unique_ptr<TOrviTreeTemplate> TOrviSystemTemplate::CreateTreeFuncTemplate()
{
    auto templ = std::make_unique<TOrviTreeTemplate>();
    templ->SetTemplateType(QStringLiteral("tempateFunc"));
    AddDataTextField(templ->GetMasterTableMap(), QStringLiteral("key"), QStringLiteral("节点索引"));
    AddDataTextField(templ->GetMasterTableMap(), QStringLiteral("value"), QStringLiteral("节点标题"));
    return templ;
}

TOrviUserTemplate &TOrviSystemTemplate::GetClipboardTemplate()
{
    // C++ runs this initialiser once, even when several threads make the first call together.
    static const std::unique_ptr<TOrviUserTemplate> templ = CreateClipboardTemplate();
    return *templ;
}

TOrviTreeTemplate &TOrviSystemTemplate::GetTreeFuncTemplate()
{
    static const std::unique_ptr<TOrviTreeTemplate> templ = CreateTreeFuncTemplate();
    return *templ;
}
