#pragma once
// Page broadcasts: a page that changed a form, a template or a
// catalogue tells every other open page with a JSON text that the page
// service hands to all pages; the business views read it back with
// TOrviBizViewBroadcastMsgHelper and refresh what they show.
//
//   form messages     "type", "url", "formId", "templateName", then
//                     updateTemplate: "catalogId", "classTemplateName",
//                                     "oldTemplateName"
//                     delTemplate:    "classTemplateName", "catalogId"
//   updateCatalog     "type", "url", "catalogId", "templateName"
//
// The type texts ("updateForm", "delForm", "updateTemplate", "delTemplate",
// "updateCatalog") are compared exactly when read.

#include <QtCore/QString>

#include <memory>

namespace plat {
class JsonPtr;
}
class TOrviPageService;

enum TOrviBizViewBroadcastMsgType {
    bctUpdateTempate,
    bctDelTemplate,
    bctUpdateForm,
    bctDelForm,
    bctUpdateCatalog,
    bctUnkonwn
};

class TOrviBizViewBroadcastMsg
{
public:
    virtual ~TOrviBizViewBroadcastMsg() = default;

    virtual TOrviBizViewBroadcastMsgType GetMsgType() const { return bctUnkonwn; }
    // Reads the keys this message writes; missing ones read as "".
    virtual void ReadFromJson(const plat::JsonPtr &AJson) = 0;
    virtual plat::JsonPtr SaveToJson() const = 0;
    QString SaveToJsonStr() const;

    // The full address of the page that sends.
    QString FUrl;
};

class TOrviBizViewFormBroadcastMsg : public TOrviBizViewBroadcastMsg
{
public:
    virtual QString GetMsgTypeStr() const = 0;
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    QString FTemplateName;
    QString FFormID;
};

class TOrviUpdateFormBroadcastMsg : public TOrviBizViewFormBroadcastMsg
{
public:
    static constexpr QStringView TypeText = u"updateForm";
    TOrviBizViewBroadcastMsgType GetMsgType() const override { return bctUpdateForm; }
    QString GetMsgTypeStr() const override { return TypeText.toString(); }
};

class TOrviDelFormBroadcastMsg : public TOrviBizViewFormBroadcastMsg
{
public:
    static constexpr QStringView TypeText = u"delForm";
    TOrviBizViewBroadcastMsgType GetMsgType() const override { return bctDelForm; }
    QString GetMsgTypeStr() const override { return TypeText.toString(); }
};

class TOrviUpdateTemplateBroadcastMsg : public TOrviBizViewFormBroadcastMsg
{
public:
    static constexpr QStringView TypeText = u"updateTemplate";
    TOrviBizViewBroadcastMsgType GetMsgType() const override { return bctUpdateTempate; }
    QString GetMsgTypeStr() const override { return TypeText.toString(); }
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    QString OldTemplateName;
    QString ClassTemplateName;
    QString CatalogID;
};

class TOrviDelTempateBroadcastMsg : public TOrviBizViewFormBroadcastMsg
{
public:
    static constexpr QStringView TypeText = u"delTemplate";
    TOrviBizViewBroadcastMsgType GetMsgType() const override { return bctDelTemplate; }
    QString GetMsgTypeStr() const override { return TypeText.toString(); }
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    QString CatalogID;
    QString ClassTemplateName;
};

class TOrviUpdateCatalogBroadcastMsg : public TOrviBizViewBroadcastMsg
{
public:
    static constexpr QStringView TypeText = u"updateCatalog";
    TOrviBizViewBroadcastMsgType GetMsgType() const override { return bctUpdateCatalog; }
    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

    QString CatalogID;
    QString TemplateName;
};

// Sends the messages of one page through its page service (borrowed). A
// broadcast that fails is logged and swallowed: the change itself is done.
class TOrviBizViewMsgBroadcaster
{
public:
    void Init(TOrviPageService *APageservice, const QString &AUrl);

    void BroadcastUpdateForm(const QString &ATemplateName, const QString &AFormID);
    void BroadcastDelForm(const QString &ATemplateName, const QString &AFormID);
    void BroadcastUpdateCatalog(const QString &ATemplateName, const QString &ACatalogId);
    void BroadcastUpdateTemplate(const QString &ACatalogId, const QString &AClassTemplateName,
                                 const QString &ATemplateName, const QString &AOldTemplateName,
                                 const QString &AFormID);
    void BroadcastDelTemplate(const QString &ACatalogId, const QString &AClassTemplateName,
                              const QString &ATemplateName, const QString &AFormID);

    static void UpdateForm(TOrviPageService *APageservice, const QString &AUrl, const QString &ATemplateName,
                           const QString &AFormID);
    static void UpdateCatalog(TOrviPageService *APageservice, const QString &AUrl, const QString &ATemplateName,
                              const QString &ACatalogId);
    static void UpdateTemplate(TOrviPageService *APageservice, const QString &AUrl, const QString &ACatalogId,
                               const QString &AClassTemplateName, const QString &ATemplateName,
                               const QString &AOldTemplateName, const QString &AFormID);

private:
    void Broadcast(TOrviBizViewBroadcastMsg &AMsg);

    QString FUrl;
    TOrviPageService *FPageservice = nullptr;
};

class TOrviBizViewBroadcastMsgHelper
{
public:
    TOrviBizViewBroadcastMsgHelper() = delete;

    // False for an empty text, a text that is not a JSON object, or a "type"
    // that names no message; otherwise the message, read from the text.
    static bool TryToMsg(const QString &AMsg, std::unique_ptr<TOrviBizViewBroadcastMsg> &ACmdObj);
    // The same, accepting "updateForm" or "updateTemplate" only.
    static bool TryToUpdateFormCmd(const QString &AMsg, std::unique_ptr<TOrviUpdateFormBroadcastMsg> &ACmdObj);
    static bool TryToUpdateTemplateCmd(const QString &AMsg,
                                       std::unique_ptr<TOrviUpdateTemplateBroadcastMsg> &ACmdObj);
};
