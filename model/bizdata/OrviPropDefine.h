#pragma once
// Field definitions that templates are built from. A definition is a
// component (others watch its end through free notifications); its Name is
// the component name. JSON: {"caption", "name", "friendlyName"}, a field adds
// "type" (the field type's ordinal) and "fieldKind".

#include "JsonNode.h"
#include "OrviComponent.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

class IOrviBizClass;
class IOrviCaptionUnique;

class TOrviPropDefine;

// Keeps something derived from captions, such as a table's index of its
// fields by caption, in step with them.
class IOrviCaptionWatcher
{
public:
    virtual ~IOrviCaptionWatcher() = default;
    virtual void CaptionChanged(TOrviPropDefine *ADefine) = 0;
};

class TOrviPropDefine : public TOrviComponent
{
public:
    const QString &Caption() const { return FCaption; }
    const QString &FriendlyName() const { return FFriendlyName; }
    void SetFriendlyName(const QString &AValue) { FFriendlyName = AValue; }
    // The friendly name, else the caption.
    QString DisplayName() const;

    // Trims; with a checker, a caption it refuses raises "属性<caption>出现重名".
    virtual void SetCaption(const QString &AValue);
    // Stores the caption as it is.
    virtual void BareSetCaption(const QString &AValue);
    // Trims and, when the caption changes, lets the checker make it unique;
    // returns the caption stored.
    QString SafeSetCaption(const QString &AValue);
    // The checker is borrowed; null removes it.
    void InitCaptionUnique(IOrviCaptionUnique *ACaptionUnique) { FCaptionUnique = ACaptionUnique; }

    // A null value clears name, caption and friendly name.
    virtual void ReadFromJson(const plat::JsonPtr &AJson);
    virtual plat::JsonPtr SaveToJson() const;

    // Told of every caption change; borrowed, null for none.
    void SetCaptionWatcher(IOrviCaptionWatcher *AWatcher) { FCaptionWatcher = AWatcher; }

protected:
    // Takes a name read from JSON. A name that is no identifier is refused
    // with the warning "无效数据项名[<name>],请联系开发人员检查!".
    virtual void ReadName(const QString &AName);

private:
    void StoreCaption(const QString &ACaption);

    QString FCaption;
    QString FFriendlyName;
    IOrviCaptionUnique *FCaptionUnique = nullptr;
    IOrviCaptionWatcher *FCaptionWatcher = nullptr;
};

class TOrviField : public TOrviPropDefine
{
public:
    TOrviFieldType FieldType() const { return FFieldType; }
    void SetFieldType(TOrviFieldType AValue) { FFieldType = AValue; }
    // lfkData; the state field of a template answers lfkState.
    virtual TOrviFieldKind GetFieldKind() const { return lfkData; }

    // "stateField" in any case.
    static bool IsStateField(const QString &AKind);
    // The field type for a JSON value: texts lftString, Booleans lftBoolean,
    // floating numbers lftFloat, integers lftInteger. Objects, arrays and
    // missing values raise "转换<caption>的Json类型到数据项类型时出错: <reason>".
    static TOrviFieldType GetValueFieldType(const QString &ACaption, const plat::JsonPtr &AValue);

    void ReadFromJson(const plat::JsonPtr &AJson) override;
    plat::JsonPtr SaveToJson() const override;

protected:
    // A field takes any name text.
    void ReadName(const QString &AName) override { SetName(AName); }

private:
    TOrviFieldType FFieldType = lftString;
};

// The definition that stands for a table: its class name is the table name
// and it points at the table as business class (borrowed).
class TOrviObjectField : public TOrviPropDefine
{
public:
    const QString &ObjClassName() const { return FClassName; }
    void SetObjClassName(const QString &AValue) { FClassName = AValue; }
    IOrviBizClass *BizClass() const { return FBizClass; }
    void SetBizClass(IOrviBizClass *AValue) { FBizClass = AValue; }

private:
    QString FClassName;
    IOrviBizClass *FBizClass = nullptr;
};
