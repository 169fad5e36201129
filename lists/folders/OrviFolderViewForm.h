#pragma once
// The record of a folder loaded for designing its skin, and the skin's
// properties as the property tree edits them.
//
// The folder's record keeps its skin as JSON text in the master row's
// column "m_style_file_data", with only the parts the folder defines. The
// skin edited here is built from that text on first use; committing the
// record re-links each part's inheritance against the folder's cached skin
// and stores the result, so a part equal to the parent's is written as
// inherited ("{}" for a folder that defines nothing). Main thread only.
//
// The shell has a folder page class of the same name: these live in the
// namespace of the folder view's unit.

#include "OrviPtysRegister.h"
#include "OrviRangeForm.h"

#include <functional>
#include <memory>

class TOrviCatalogNode;
class TOrviFolderPageSkin;
class TOrviFolderSkinManager;

namespace OrviFolderView {

class TOrviFolderForm : public TOrviMasterForm
{
public:
    TOrviFolderForm(TOrviFolderSkinManager &ASkinManager, TOrviCatalogNode &ACatalogNode);
    ~TOrviFolderForm() override;

    TOrviCatalogNode &CatalogNode() const { return FCatalogNode; }
    // Built on first use from the master row's style text (none without the column).
    TOrviFolderPageSkin &PageSkin() const;

    // The parts' JSON texts; writing one loads that part from the text.
    QString FolderData() const;
    QString ToolbarData() const;
    QString LeftBarData() const;
    void SetFolderData(const QString &AValue);
    void SetToolbarData(const QString &AValue);
    void SetLeftBarData(const QString &AValue);
    // The design forms of two parts, whose paddings are objects.
    QString GetFolderDesignData() const;
    QString GetLeftBarDesignData() const;

    // Stores the object's compact text (empty for none) in the master row,
    // adding the column "m_style_file_data" when the table lacks it.
    void UpdateStyleDataJo(const plat::JsonPtr &AStyleDataJo) const;
    // The page skin's JSON as UTF-8 text; the file's folder is made when missing.
    void SaveToFile(const QString &AFileName) const;

protected:
    // Re-links the edited skin, stores it in the master row, marks the row
    // modified, then commits as a master form does.
    plat::JsonPtr ToCommitJson() const override;

private:
    TOrviFolderSkinManager &FSkinManager;
    TOrviCatalogNode &FCatalogNode;
    mutable std::unique_ptr<TOrviFolderPageSkin> FPageSkin;
};

// The skin of a folder form as three properties: "folder", "toolbar" and
// "leftBar", each the JSON text of its part (the design form for "folder"
// and "leftBar"); the property tree's members are paths into them.
class TOrviFolderStylePropSupport : public TOrviPropertySupport
{
public:
    using TPropChanged =
        std::function<void(TOrviFolderStylePropSupport &ASender, const QString &APropName, const TOrviVariant &AValue)>;

    static const TOrviClassRecord Class;
    static void RegisterClass(IClassInfoRegister *AInfo);

    const TOrviClassRecord &ClassRecord() const override { return Class; }
    bool IsRefCounted() override { return false; }
    // No value for another name or without a folder form.
    TOrviVariant GetPropertyValue(const QString &AName) override;
    // Another name changes nothing and raises no event.
    void SetPropertyValue(const QString &AName, const TOrviVariant &AValue) override;

    void UpdateFolderData(TOrviFolderForm *AFolderData) { FFolderData = AFolderData; }
    // After a part was written.
    TPropChanged OnPropChanged;

private:
    TOrviFolderForm *FFolderData = nullptr;
};

} // namespace OrviFolderView

// Registers the style properties with the property register, once.
void RegisterFolderStyleProperties();
