#pragma once
// The process-wide registry of workbook controls and grid sheets that
// cross-sheet formula references go through. A sheet's number in formulas
// (its global sheet index) is its slot in the sheet list: slots are handed
// out in creation order and a destroyed sheet's slot stays empty, so that
// references already compiled keep naming the sheets they named; an empty
// slot resolves to no sheet (#REF!). The slots cost one pointer per sheet
// ever created. Main thread only.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <set>
#include <vector>

class TVornGridSheet;
class TVornSheetControl;

class TGxGlobalSheetManager
{
public:
    // AFileName: a workbook that no control holds. The handler may create a
    // control and load the file into it; it must confirm or limit the paths
    // it opens, since they come from formula text.
    using TRequestOpenWorkbookEvent = std::function<void(TGxGlobalSheetManager *, const QString &AFileName)>;

    static TGxGlobalSheetManager &Instance();

    void AddSheetControl(TVornSheetControl *AControl);
    void RemoveSheetControl(TVornSheetControl *AControl);
    void AddSheet(TVornGridSheet *ASheet);
    void RemoveSheet(TVornGridSheet *ASheet);

    // None for an index outside the list or the slot of a destroyed sheet.
    TVornGridSheet *GetSheet(std::int32_t AGlobalIndex) const;
    // -1 when the sheet is not registered.
    std::int32_t GetSheetIndex(const TVornGridSheet *ASheet) const;
    // The first control whose FileName equals AFileName ignoring case.
    TVornSheetControl *GetSheetControl(const QString &AFileName) const;
    // Every live sheet in slot order.
    void ForEachSheet(const std::function<void(TVornGridSheet &)> &AFunc) const;
    std::int32_t SheetControlCount() const { return std::int32_t(FSheetControlList.size()); }

    // Text with "]" splits at the first one: before it, without any "[", the
    // workbook file; after it the sheet. Other text is a sheet name alone.
    static void SplitSheetRef(const QString &ARef, QString &AFile, QString &ASheet);
    bool ResolveSheetIndex(TVornSheetControl *AControl, const QString &ARef, std::int32_t &AGlobalIndex);
    // The sheet's name when it belongs to AControl, else
    // '<folder>[<file name>]<sheet name>'; empty for no sheet.
    void GetSheetRefName(const TVornSheetControl *AControl, std::int32_t AGlobalIndex, QString &AName) const;

    TRequestOpenWorkbookEvent OnRequestOpenWorkbook;

private:
    TGxGlobalSheetManager() = default;
    TVornSheetControl *RequestWorkbook(const QString &AFile);

    std::vector<TVornSheetControl *> FSheetControlList;
    std::vector<TVornGridSheet *> FGlobalSheetList;
    // Files whose open request is running: a handler loading one of them
    // resolves its own references without asking for it again.
    std::set<QString> FOpening;
};
