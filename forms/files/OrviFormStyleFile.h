#pragma once
// The sheet part of a form template: the own workbook file holding every
// grid of a form as a sheet (in the grid manager's order, named after the
// grids, fixed cells included), the pictures the grids share as the
// workbook's pictures (cells refer to them by position), and the form-layout
// JSON in the workbook's custom text (record 0x2035, the second record of
// the globals). A file without that text is an old-style file, read as one
// sheet "main". One object serves one load or one save.

#include "GxGridFile.h"
#include "spInterface.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <functional>

class TOrviFormGridManager;
class TOrviFormLayoutConfig;

// Implemented by the form layout: which sheets are shown as tree grids.
class IOrviGridTypeChecker : public virtual IInterface
{
public:
    static constexpr QUuid IID{0x7357C019, 0x1FA2, 0x4B3B, 0x8C, 0xB5, 0xF9, 0xD0, 0xE9, 0x81, 0x9D, 0xC6};
    virtual bool IsTreeGrid(const QString &ASheetName) = 0;
};

// Receives the tag text of an old-style file's sheet, where older files
// keep per-form settings.
using TOrviOldVersionGridTagProc = std::function<void(const QString &)>;

class TOrviFormStyleFile : public TGxGridFile
{
public:
    // Puts the manager's pictures and grids and the layout JSON into the
    // workbook; the caller saves it. What could not be read back is refused
    // before anything is written: a layout text over 65,535 UTF-16 units
    // ("表单布局内容过长，无法保存") and two grids whose names differ only in
    // letter case ("表格名称[<a>]与[<b>]仅大小写不同，无法保存").
    void Write(const TOrviFormGridManager &AManager, const TOrviFormLayoutConfig &AConfig);
    // After a load: the pictures into the manager, then one grid per grid
    // sheet of the layout's sheet list whose sheet the workbook holds (names
    // compared ignoring case, the last match taken), a tree grid where the
    // checker says so. Record errors and unknown sheet kinds propagate; the
    // grids made are back in the normal state however Read ends. A layout
    // text that is no JSON object leaves AConfig as it was (logged).
    void Read(IOrviGridTypeChecker *AChecker, TOrviFormGridManager &AManager,
              const TOrviOldVersionGridTagProc &AOldVersionGridTagProc, TOrviFormLayoutConfig &AConfig);

    bool IsOldStyle() { return CustomData().isEmpty(); }
    const QString &CustomData();

private:
    void CheckGridNames(const TOrviFormGridManager &AManager) const;
    void ReadImages(TOrviFormGridManager &AManager);
    void ReadLayout(IOrviGridTypeChecker *AChecker, TOrviFormGridManager &AManager, TOrviFormLayoutConfig &AConfig);
    void ReadOldStyle(TOrviFormGridManager &AManager, const TOrviOldVersionGridTagProc &AOldVersionGridTagProc,
                      TOrviFormLayoutConfig &AConfig);
    // The last sheet of that name, ignoring case; -1 when none.
    int LastSheetIndexOf(const QString &AName) const;
};
