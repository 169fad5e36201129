#pragma once
// How the form runtime lets a user enter a field's value: validation rules,
// what Enter does, display switches and the input configuration, stored
// under "controlConfig". Also the base of a field's data-interface binding.

#include "JsonNode.h"
#include "OrviDataSpecType.h"
#include "OrviInputValidate.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class TOrviField;
class TOrviInputConfig;
class TOrviQueryFuncDataSrc;

enum TOrviCursorMoveDir : std::uint8_t { cmdDef, cmdImmovable };

class TOrviCursorMoveDirConverter
{
public:
    TOrviCursorMoveDirConverter() = delete;
    // "immovable" in any case; anything else is cmdDef.
    static TOrviCursorMoveDir FromText(const QString &AText);
    static QString ToText(TOrviCursorMoveDir ADir);
};

class TOrviSelectionBox
{
public:
    TOrviSelectionBox() = delete;
    // Hidden only for "hide".
    static bool IsHidden(const QString &AText) { return AText == u"hide"; }
};

class TOrviFieldControlConfig
{
public:
    // The field is borrowed; a Boolean field stores no validation rules.
    explicit TOrviFieldControlConfig(const TOrviField *AField);
    ~TOrviFieldControlConfig();

    TOrviCursorMoveDir NextByReturn = cmdDef;
    bool IsNotShowVK = false;
    bool OndemandShow = false;
    bool IsLocked = false;
    bool SmartHide = false;
    bool HideSelectionBox = false;

    TOrviInputConfig *InputConfig() const { return FInputConfig.get(); }
    void SetInputConfig(std::unique_ptr<TOrviInputConfig> AValue);
    QString InputType() const;
    TOrviFieldInputValidateSet &InputValidateSet() { return FInputValidateSet; }

    void Assign(const TOrviFieldControlConfig &ASrc);
    bool IsEmpty() const;

    void ReadFromJson(const plat::JsonPtr &AConfigJo);
    void ReadFromJson(const plat::JsonPtr &AObjJo, const QString &APropName);
    plat::JsonPtr SaveToJson() const;
    void SaveToJson(const plat::JsonPtr &AObjJo, const QString &APropName) const;

private:
    bool StoresRules() const;

    const TOrviField *FField;
    TOrviFieldInputValidateSet FInputValidateSet;
    std::unique_ptr<TOrviInputConfig> FInputConfig;
};

// The data interface that feeds a field: a data-interface reference or none.
class TOrviDataSpecMap
{
public:
    TOrviDataSpecMap();
    virtual ~TOrviDataSpecMap();

    TOrviQueryFuncDataSrc *DataSrc() const { return FDataSrc.get(); }
    void SetDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue);
    // "0" without a reference.
    QString TemplateID() const;
    TOrviDataSpecType DataSpecType() const;
    QString DataSpecName() const;
    QString DataSpecCaption() const;

    virtual bool IsEmpty() const;
    virtual void Clear();
    // The reference's keys; an empty object without one.
    virtual plat::JsonPtr SaveToJson() const;
    virtual void ReadFromJson(const plat::JsonPtr &ADataSpecMapJo);
    // The older form: the interface's name as text, a global list-select interface.
    void ReadFromJsonByOld(const plat::JsonPtr &ADataSpecMapJo);

private:
    std::unique_ptr<TOrviQueryFuncDataSrc> FDataSrc;
};
