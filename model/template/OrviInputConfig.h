#pragma once
// How the form lets a user enter a field's value: the editor kind (text box,
// memo, check box, options, password, button, picture or file upload...)
// with that kind's settings, stored as {"type": <kind>, ...}. Kinds are
// found by name in a process-wide registry that the model's registration
// routine fills at start-up.

#include "JsonNode.h"
#include "OrviList.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TOrviQueryFuncDataSrc;

class TOrviInputConfig
{
public:
    virtual ~TOrviInputConfig() = default;
    virtual QString InputType() const = 0;
    // A new object holding "type" and the kind's keys.
    virtual plat::JsonPtr SaveToJson() const;
    virtual void LoadFromJson(const plat::JsonPtr &ADefineJo) = 0;
    virtual std::unique_ptr<TOrviInputConfig> Clone() const = 0;
};

// Kinds with a value expression: "value".
class TOrviKeyInputConfig : public TOrviInputConfig
{
public:
    QString Value;
    plat::JsonPtr SaveToJson() const override;
    // "value" is read only from an object.
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
};

template <class TSelf, class TBase>
class TOrviInputKind : public TBase
{
public:
    std::unique_ptr<TOrviInputConfig> Clone() const override
    {
        auto result = std::make_unique<TSelf>();
        result->CopyFrom(static_cast<const TSelf &>(*this));
        return result;
    }
};

#define ORVI_INPUT_KIND(TClass, TBase, Word)                                                                         \
    class TClass : public TOrviInputKind<TClass, TBase>                                                              \
    {                                                                                                                \
    public:                                                                                                          \
        static QString KindName() { return QStringLiteral(Word); }                                                   \
        QString InputType() const override { return KindName(); }                                                    \
        void CopyFrom(const TClass &ASrc) { TBase::CopyFrom(ASrc); }                                                 \
    }

class TOrviKeyInputConfigBase : public TOrviKeyInputConfig
{
public:
    void CopyFrom(const TOrviKeyInputConfig &ASrc) { Value = ASrc.Value; }
};

// The text box and the check box copy nothing but their kind.
class TOrviBareInputConfigBase : public TOrviKeyInputConfig
{
public:
    void CopyFrom(const TOrviKeyInputConfig &) {}
};

ORVI_INPUT_KIND(TOrviTextBoxInputConfig, TOrviBareInputConfigBase, "text");
ORVI_INPUT_KIND(TOrviPasswordInputConfig, TOrviKeyInputConfigBase, "password");
ORVI_INPUT_KIND(TOrviEclipseBtnTextInputConfig, TOrviKeyInputConfigBase, "ellipsisBtn");
ORVI_INPUT_KIND(TOrviBtnInputConfig, TOrviKeyInputConfigBase, "button");
ORVI_INPUT_KIND(TOrviCheckBoxInputConfig, TOrviBareInputConfigBase, "checkBox");

class TOrviInputOption
{
public:
    QString Value;
    bool Selected = false;
};

// [{"value", "selected": true only when selected}]
class TOrviInputOptionList : public TOrviList<TOrviInputOption>
{
public:
    TOrviInputOption *AddOption(const QString &AValue, bool ASelected);
    void Assign(const TOrviInputOptionList &ASrc);
    // Replaces the options; no array gives none.
    void LoadFromJson(const plat::JsonPtr &AOptionsJo);
    plat::JsonPtr SaveToJson() const;
};

// Kinds with options: "value", "optionList".
class TOrviItemsInputConfig : public TOrviKeyInputConfig
{
public:
    TOrviInputOptionList &Items() { return FItems; }
    const TOrviInputOptionList &Items() const { return FItems; }
    void GetStrings(QStringList &AStrs) const;

    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
    void CopyFrom(const TOrviItemsInputConfig &ASrc);

private:
    TOrviInputOptionList FItems;
};

class TOrviSelectInputConfigBase : public TOrviItemsInputConfig
{
public:
    bool AlloKey = false;
    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
    void CopyFrom(const TOrviSelectInputConfigBase &ASrc);
};

class TOrviMemoInputConfigBase : public TOrviItemsInputConfig
{
public:
    bool AutoExplandHeight = false;
    int MaxHeight = -1;
    // "maxHeight" only with auto expansion.
    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
    void CopyFrom(const TOrviMemoInputConfigBase &ASrc);
};

ORVI_INPUT_KIND(TOrviSelectInputConfig, TOrviSelectInputConfigBase, "select");
ORVI_INPUT_KIND(TOrviRadioInputConfig, TOrviItemsInputConfig, "radio");
ORVI_INPUT_KIND(TOrviMultiCheckInputConfig, TOrviItemsInputConfig, "multiCheckBox");
ORVI_INPUT_KIND(TOrviMemoInputConfig, TOrviMemoInputConfigBase, "memo");

enum TOrviLimitRestrictType : std::uint8_t { lrtScaleDown, lrtError };

class TOrviUploadLimit
{
public:
    int LimitWidth = 600;
    int LimitHeight = 800;
    TOrviLimitRestrictType RestrictType = lrtScaleDown;
    void UpdateToDef() { *this = TOrviUploadLimit(); }
};

// "filter" (when not empty) and "limit" {"width", "height", "restrictType"}
// when the original picture is not used.
class TOrviImageInputConfigBase : public TOrviInputConfig
{
public:
    bool IsUseOriginal = true;
    QString Filter;
    // Null until a limit is read or set.
    std::unique_ptr<TOrviUploadLimit> UploadLimit;

    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
    void CopyFrom(const TOrviImageInputConfigBase &ASrc);
};

// "filter", "fileSystemName", "folderDataSrc", "folderPath"; at most one of
// the folder data source and the folder path is set through the setters.
class TOrviFileInputConfigBase : public TOrviInputConfig
{
public:
    TOrviFileInputConfigBase();
    ~TOrviFileInputConfigBase() override;

    QString Filter;
    QString FileSystemName;
    static QString DefaultFileSystemName() { return QStringLiteral("\"fileBox\""); }

    const QString &FolderPath() const { return FFolderPath; }
    void SetFolderPath(const QString &AValue);
    TOrviQueryFuncDataSrc *FolderDataSrc() const { return FFolderDataSrc.get(); }
    void SetFolderDataSrc(std::unique_ptr<TOrviQueryFuncDataSrc> AValue);
    bool UseFolderDataSrc() const { return FFolderDataSrc != nullptr; }

    plat::JsonPtr SaveToJson() const override;
    void LoadFromJson(const plat::JsonPtr &ADefineJo) override;
    void CopyFrom(const TOrviFileInputConfigBase &ASrc);

private:
    QString FFolderPath;
    std::unique_ptr<TOrviQueryFuncDataSrc> FFolderDataSrc;
};

ORVI_INPUT_KIND(TOrviImageInputConfig, TOrviImageInputConfigBase, "image");
ORVI_INPUT_KIND(TOrviFileInputConfig, TOrviFileInputConfigBase, "file");

#undef ORVI_INPUT_KIND

class TOrviInputConfigRegist
{
public:
    TOrviInputConfigRegist() = delete;
    using TFactory = std::function<std::unique_ptr<TOrviInputConfig>()>;

    // A kind name registered twice raises EPlainError.
    static void RegistInput(const QString &AType, TFactory AFactory);
    template <class T>
    static void RegistInput()
    {
        RegistInput(T::KindName(), [] { return std::make_unique<T>(); });
    }
    // The member AInputPropName of AParentJo, loaded.
    static std::unique_ptr<TOrviInputConfig> Load(const plat::JsonPtr &AParentJo, const QString &AInputPropName);
    // None unless the object's "type" names a registered kind (with case).
    static std::unique_ptr<TOrviInputConfig> Load(const plat::JsonPtr &ADefineJo);
};
