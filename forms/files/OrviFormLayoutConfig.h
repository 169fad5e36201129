#pragma once
// How the sheets of a form are presented: the content layout that shows them
// with its own data and the sheet list, and the frame of the form shown as a
// dialog. The style file keeps it as one compact JSON object:
// {"content": {"layoutType", "layout", "sheetList"}, "dialogBox": {...},
// "version": 1, "fileType": "qgs"}.

#include "JsonNode.h"
#include "OrviAlignInfo.h"
#include "OrviDlgLayoutConfig.h"

#include <QtCore/QString>

#include <memory>

class TOrviSheetInfoList;

using TOrviFormDlgLayoutConfig = TOrviDlgLayoutConfig<TOrviBorderOption>;

class TOrviContentLayoutConfig
{
public:
    TOrviContentLayoutConfig();
    ~TOrviContentLayoutConfig();
    TOrviContentLayoutConfig(const TOrviContentLayoutConfig &) = delete;
    TOrviContentLayoutConfig &operator=(const TOrviContentLayoutConfig &) = delete;

    // "page" or "treeSpace"; the content layout of that kind reads the data.
    const QString &LayoutType() const { return FLayoutType; }
    void SetLayoutType(const QString &AValue) { FLayoutType = AValue; }
    // Kept and written back unchanged; none when there is no data.
    const plat::JsonPtr &LayoutData() const { return FLayoutData; }
    void SetLayoutData(const plat::JsonPtr &AValue) { FLayoutData = AValue; }
    TOrviSheetInfoList &SheetInfoList() const { return *FSheetInfoList; }

    // "layout" is null without data.
    plat::JsonPtr SaveToJson() const;
    // No object resets the type, the data and the sheet list.
    void ReadFromJson(const plat::JsonPtr &AJson);
    // The fields by name, for diagnostics.
    plat::JsonPtr FieldsJson() const;
    QString ToJson() const;

private:
    QString FLayoutType;
    plat::JsonPtr FLayoutData;
    std::unique_ptr<TOrviSheetInfoList> FSheetInfoList;
};

class TOrviFormLayoutConfig
{
public:
    // The dialog: title 29 high in 0xF7AD6D, 800 × 600, borders of that
    // colour 6 wide except the top one, which is 1 wide.
    TOrviFormLayoutConfig();
    ~TOrviFormLayoutConfig();
    TOrviFormLayoutConfig(const TOrviFormLayoutConfig &) = delete;
    TOrviFormLayoutConfig &operator=(const TOrviFormLayoutConfig &) = delete;

    TOrviContentLayoutConfig &Content() { return FContent; }
    const TOrviContentLayoutConfig &Content() const { return FContent; }
    TOrviFormDlgLayoutConfig &DlgConfig() { return FDlgConfig; }
    const TOrviFormDlgLayoutConfig &DlgConfig() const { return FDlgConfig; }
    TOrviSheetInfoList &GetContentSheetInfoList() const { return FContent.SheetInfoList(); }

    plat::JsonPtr SaveToJson() const;
    // False, changing nothing, for a text that is no JSON object.
    bool ReadFromJson(const QString &AText);
    // Without "content" the content is reset; without "dialogBox" the dialog
    // keeps its values. "version" and "fileType" are not read.
    void ReadFromJson(const plat::JsonPtr &AJson);
    // Empties the sheet list and drops the layout data.
    void Clear();
    // The fields by name, for diagnostics.
    QString ToJson() const;

private:
    TOrviContentLayoutConfig FContent;
    TOrviFormDlgLayoutConfig FDlgConfig;
};
