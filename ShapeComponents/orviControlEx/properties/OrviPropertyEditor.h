#pragma once
// The typed aggregate (types 7 and 8: a JSON object whose members keep their
// JSON kinds) and the set (type 11: a JSON array of the names of the chosen
// members, each member a Boolean sub-property made from the default entries
// "caption:name"); and the editors whose values are chosen in a dialog or
// checked before they are stored: names (0), pictures (12), fonts (13),
// colours as numbers (14) and as texts (15), and paper (19). Every dialog
// is asked through plat::Dialogs(); a cancelled one changes nothing and
// answers false.

#include "OrviPtyEditors.h"

#include <optional>

class TOrviAggPtyValueEx : public TOrviAggPtyValue
{
public:
    using TOrviAggPtyValue::TOrviAggPtyValue;

    // A dotted name is a path of members ("body.padding" is "padding" of
    // "body"). A missing member that has sub-properties of its own is added
    // as {}; writing makes the members on the way.
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
};

class TOrviAggPtyEditorEx : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
};

class TOrviSetPtyValue : public TOrviClassPtyValue
{
public:
    using TOrviClassPtyValue::TOrviClassPtyValue;

    void WriteSubValue(TOrviClassPty *ASub, const TOrviVariant &AValue) override;
    TOrviVariant ReadSubValue(TOrviClassPty *ASub) override;
    void LoadFromInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SaveToInstance(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    // Text that is not a JSON array leaves no value.
    void WriteText(const QString &AText) override;
    // "[caption,caption]" in array order.
    QString ReadDisplay(TOrviClassPty *AProperty) override;
    // "[caption,...]": each caption of a member adds its name; others drop.
    void WriteDisplay(TOrviClassPty *AProperty, const QString &AText) override;
    TOrviVariant ReadValue(TOrviClassPty *AProperty) override;

private:
    int LastIndexOf(const QString &AName) const;

    plat::JsonPtr FValue;
};

class TOrviBaseSetPtyEditor : public TOrviAggPtyEditor
{
public:
    std::unique_ptr<TOrviClassPtyValue> CreateValue(TOrviClassPty *AProperty) override;
    void PrepareProperty(TOrviClassPty *AProperty) override;
    void UnprepareProperty(TOrviClassPty *AProperty) override;

    // The type of the members.
    virtual int ItemPropertyType() = 0;
};

class TOrviSetPtyEditor : public TOrviBaseSetPtyEditor
{
public:
    int ItemPropertyType() override { return 3; }
};

// "#RRGGBB" (opaque) or "#AARRGGBB" as an ARGB colour; any other text gives 0.
std::uint32_t ColorTextToAlphaColor(const QString &AText);
// The colour dialog's choice, opaque ARGB; nothing when cancelled. The
// dialog starts at the RGB colour (red in the low byte).
std::optional<std::uint32_t> ChooseAlphaColor(std::uint32_t AInitialRgb);

// Editors that read and write the instance directly under the property's
// name; typed text is stored as text. Without an instance values are null
// and texts empty.
class TOrviBasePtyEditor : public TOrviClassPtyEditor
{
public:
    TOrviVariant GetPtyValue(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValue(TOrviClassPty *AProperty, const TOrviVariant &AValue, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance) override;
    bool ExecuteEx(TOrviClassPty *, IPropertySupport *) override { return false; }
};

// Typed text is stored only when CheckDisplay accepts it; a refused text is
// dropped without a message.
class TOrviBaseCheckPtyEditor : public TOrviBasePtyEditor
{
public:
    void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance) override;

    virtual bool CheckDisplay(const QString &APropertyName, const QString &AText) = 0;
};

// An identifier: an ASCII letter or "_", then letters, digits and "_".
class TOrviNamePtyEditor : public TOrviBaseCheckPtyEditor
{
public:
    bool CheckDisplay(const QString &APropertyName, const QString &AText) override;
};

// A picture reference held as text (a file name when chosen here). Shows
// "< 图片 >" or "空"; typing "空" or nothing removes the picture, any other
// text is ignored.
class TOrviPicPtyEditor : public TOrviBasePtyEditor
{
public:
    // The file-open filter of picture files. Metafiles are offered, but such
    // pictures load and show nothing.
    static QString PictureFilter();
    // A picture file chosen in the file-open dialog of that title.
    static std::optional<QString> ChoosePictureFile(const QString &ATitle);

    bool HasEditor() override { return true; }
    // "选择图片文件"; the chosen file is stored.
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance) override;
};

// An ARGB colour held as a number, shown as "#AARRGGBB" ("#00000000" when
// it is no ordinal). Typed text is "#RRGGBB" or "#AARRGGBB"; other text
// stores 0. The dialog's choice is stored opaque.
class TOrviColorPtyEditor : public TOrviBasePtyEditor
{
public:
    bool HasEditor() override { return true; }
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    void SetPtyValueFormDisplay(TOrviClassPty *AProperty, const QString &AText, IPropertySupport *AInstance) override;
};

// An ARGB colour held as the text "#AARRGGBB", typed in unchanged; shown
// as "#00000000" when null. The dialog's choice is stored opaque.
class TOrviColorPtyEditor2 : public TOrviBasePtyEditor
{
public:
    bool HasEditor() override { return true; }
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
    QString GetDisplay(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
};

// A font object; its colour ("color", "颜色") and height ("height", "大小")
// are sub-properties. The dialog chooses the face, size, styles and colour;
// the character set, pitch and orientation stay as they were.
class TOrviFontPtyEditor2 : public TOrviAggPtyEditor
{
public:
    bool HasEditor() override { return true; }
    void PrepareProperty(TOrviClassPty *AProperty) override;
    void UnprepareProperty(TOrviClassPty *AProperty) override;
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
};

// Paper JSON; its width ("w", "宽度") and height ("h", "高度") are
// sub-properties. The page setup runs in millimetres on the current
// printer (a PDF printer when there is none) with the paper's margins and
// size; a side of 0 leaves the printer's paper in the dialog. The choice
// comes back truncated to tenths of a millimetre, landscape as the
// printer lies.
class TOrviPagerPtyEditor : public TOrviAggPtyEditor
{
public:
    bool HasEditor() override { return true; }
    void PrepareProperty(TOrviClassPty *AProperty) override;
    void UnprepareProperty(TOrviClassPty *AProperty) override;
    bool ExecuteEx(TOrviClassPty *AProperty, IPropertySupport *AInstance) override;
};
