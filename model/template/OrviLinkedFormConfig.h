#pragma once
// Linked forms of a form list: forms of other templates that belong to a
// list row, each joined through pairs of a linked template's field name and
// a field of this template. A pair goes when its own field is freed; a
// linked form stays even without pairs.
//
//     [{"templateName", "caption", "joinOnList": [{"linkedField", "selfField"}]}]
//
// "selfField" is the caption of this template's field.

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviList.h"

#include <QtCore/QString>

#include <memory>

class IOrviFindFieldByNameCaption;
class TOrviField;

class TOrviFieldJoinOnItem
{
public:
    QString LinkedFieldName;
    // Borrowed; its manager watches it.
    TOrviField *SelfField = nullptr;
};

class TOrviFormJoinOnManager : public TOrviComponent, public TOrviList<TOrviFieldJoinOnItem>
{
public:
    QString FormTemplateName;
    QString Caption;

    TOrviFieldJoinOnItem *AddJoinOnItem(const QString &ALinkedFieldName, TOrviField *ASelfField);
    // The template name, the caption and every pair of the source, added.
    void Assign(const TOrviFormJoinOnManager &ASrc);
    std::unique_ptr<TOrviFormJoinOnManager> Clone() const;
    // Pairs whose caption names no field are skipped.
    void ReadFromJson(const plat::JsonPtr &AForeginFormBindJson, const IOrviFindFieldByNameCaption *AFieldHelper);
    plat::JsonPtr SaveToJson() const;

protected:
    void Notification(TOrviComponent *AComponent, TOperation AOperation) override;
};

class TOrviLinkedFormConfig : public TOrviList<TOrviFormJoinOnManager>
{
public:
    TOrviFormJoinOnManager *AddFormJoinOnManager(const QString &ATemplateName);
    // One place up or down; false when it is not listed or already at that end.
    bool MoveTo(const TOrviFormJoinOnManager *AFormJoinOnManager, bool IsMoveUp);
    void Assign(const TOrviLinkedFormConfig &ASrc);
    std::unique_ptr<TOrviLinkedFormConfig> Clone() const;
    void ReadFromJson(const plat::JsonPtr &AForeginJson, const IOrviFindFieldByNameCaption *AFieldHelper);
    plat::JsonPtr SaveToJson() const;
};
