#pragma once
// Objects that the client keeps on the server as one JSON document share the
// five form keys ("formId", "orviVersion", "classTemplateName", "url",
// "templateUrl"); templates add their header (name, code, caption,
// catalogue, style file, view classes, form style, display flags). Reading
// a key that is absent gives "", false or 0, except where a key is read only
// when present (an absent one then leaves the field as it was).

#include "JsonNode.h"
#include "OrviEnumNames.h"
#include "OrviNotRefIntfObject.h"

#include <QtCore/QString>

#include <cstdint>

enum TOrviFormStyle : std::uint8_t { lfsPage, lfsDlg, lfsSelf };
inline constexpr TOrviEnumName<TOrviFormStyle> OrviFormStyleNames[] = {
    {lfsPage, u"page"}, {lfsDlg, u"dlg"}, {lfsSelf, u"_self"}};

enum TOrviCatalogHrefAction : std::uint8_t { chaFormlist, chaNewForm };
inline constexpr TOrviEnumName<TOrviCatalogHrefAction> OrviCatalogHrefActionNames[] = {
    {chaFormlist, u"formList"}, {chaNewForm, u"newForm"}};

// The value of "formStyle" in a JSON text: "page" for text that is no JSON
// object, empty when the object has no such key.
QString ReadFormStyleFromJson(const QString &AJson);
// lfsDlg for "dlg", lfsSelf for "_self" (any case), lfsPage otherwise.
TOrviFormStyle GetFormStyleFromJson(const plat::JsonPtr &AJson);
QString FormStyleToStr(TOrviFormStyle AStyle);

class TOrviForm : public TOrviNotRefIntfObject
{
public:
    const QString &Url() const { return FUrl; }
    const QString &TemplateUrl() const { return FTemplateUrl; }
    const QString &ClassTemplateName() const { return FClassTemplateName; }
    void SetClassTemplateName(const QString &AValue) { FClassTemplateName = AValue; }
    const QString &FormID() const { return FFormID; }
    void SetFormID(const QString &AValue) { FFormID = AValue; }
    std::int32_t Version() const { return FVersion; }
    const QString &CreatorViewClassId() const { return FCreatorViewClassId; }
    void SetCreatorViewClassId(const QString &AValue) { FCreatorViewClassId = AValue; }

    // A new object, written by the subclass.
    virtual plat::JsonPtr SaveToJson() const = 0;
    virtual void ReadFromJson(const plat::JsonPtr &AFormJo) = 0;
    // The server's answer to a save; the base reads it whole.
    virtual void UpdateJsonAfterSave(const plat::JsonPtr &AUpdateFormJo, const QString &AContentType);

    // Compact text with every character outside ASCII escaped.
    QString SaveToJsonStr() const;
    void ReadFromJsonStr(const QString &AFormJsonStr);
    void UpdateJsonStrAfterSave(const QString &AUpdateFormJson, const QString &AContentType);

    bool IsNew() const { return IsNewForm(FFormID); }
    // True for an empty id or "0".
    static bool IsNewForm(const QString &AFormId);
    // "0" for an empty id.
    static QString AdjuestFormId(const QString &AFormId);

protected:
    virtual void ReadFormKeys(const plat::JsonPtr &AFormJo);
    virtual void WriteFormKeys(const plat::JsonPtr &AFormJo) const;
    void SetVersion(std::int32_t AValue) { FVersion = AValue; }
    void SetTemplateUrl(const QString &AValue) { FTemplateUrl = AValue; }

    QString FCreatorViewClassId;

private:
    QString FUrl;
    QString FTemplateUrl;
    QString FClassTemplateName;
    QString FFormID;
    std::int32_t FVersion = 0;
};

// The identifying keys of a form class.
class TOrviFormClassInfoEx
{
public:
    void ReadFromJson(const plat::JsonPtr &AClassInfo);
    void Assign(const TOrviFormClassInfoEx &ASrc) { *this = ASrc; }
    // All three keys equal, ignoring case.
    bool IsSame(const TOrviFormClassInfoEx &AInfo) const;

    QString FVersion;
    QString FName;
    QString FUUID;
};

// The catalogue link a template header carries: {"caption", "action", "target"}.
class TOrviCatalogHref
{
public:
    void ReadFromJson(const plat::JsonPtr &AHrefJson);
    plat::JsonPtr SaveToJson() const;

    QString FCaption;
    QString FTarget;
    TOrviCatalogHrefAction FAction = chaFormlist;
};

class TOrviBaseTemplate : public TOrviForm
{
public:
    plat::JsonPtr SaveToJson() const override;
    void ReadFromJson(const plat::JsonPtr &ATemplateJson) override;

    // The text of "templateName"; raises "模板名不存在,请检查!" without it.
    static QString GetTemplateName(const plat::JsonPtr &ATemplateJo);
    static QString GetTemplateName(const QString &ATemplateJson);
    // A new template's catalogue from its designer page's "initValueList"
    // ("catalogCaption", "catalogId"); nothing without that object.
    void ReadInitCatalog(const plat::JsonPtr &AInitValues);

    virtual QString GetName() const { return FName; }
    virtual void SetName(const QString &AValue) { FName = AValue; }
    virtual QString GetTemplateType() const { return FTemplateType; }
    void SetTemplateType(const QString &AValue) { FTemplateType = AValue; }

    int ImgIndex = 0;
    QString Code;
    QString Caption;
    QString Catalog;
    QString CatalogID;
    TOrviCatalogHref &CatalogHref() { return FCatalogHref; }
    const TOrviCatalogHref &CatalogHref() const { return FCatalogHref; }
    QString StyleFileID;
    const QString &StyleFileUrl() const { return FStyleFileUrl; }
    QString StyleFileType;
    QString FormViewClassID;
    const QString &FormListViewClassID() const { return FFormListViewClassID; }
    void SetFormListViewClassID(const QString &AValue) { FFormListViewClassID = AValue; }
    bool IsSingleTemp() const { return FIsSingleTemp; }
    // A single-form template has no form list view.
    void SetIsSingleTemp(bool AValue);
    bool IsNonpersistent = false;
    TOrviFormStyle FormStyle = lfsPage;
    bool Enabled = false;
    int Seq = 0;
    bool IsShowInCatalog = false;

protected:
    void ReadFormKeys(const plat::JsonPtr &AFormJo) override;
    void WriteFormKeys(const plat::JsonPtr &AFormJo) const override;
    void ClearStyleFileUrl() { FStyleFileUrl.clear(); }

private:
    void ReadViewClassIds(const plat::JsonPtr &ATemplateJson);
    void WriteViewClassIds(const plat::JsonPtr &ATemplateJson) const;

    QString FName;
    TOrviCatalogHref FCatalogHref;
    QString FStyleFileUrl;
    QString FFormListViewClassID;
    bool FIsSingleTemp = false;
    QString FTemplateType;
};
