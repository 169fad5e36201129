/*
 * Registers workbook controls and sheets and translates between a sheet reference in text and the
 * sheet's slot number. ResolveSheetIndex splits the text, picks the control, asks the open handler
 * for a workbook that no control holds, and then looks the sheet up by caption. GetSheetRefName
 * goes the other way, from slot to text. The lists hold plain pointers and own nothing, so
 * controls and sheets must be removed before they are destroyed.
 */
#include "GxGlobalSheetManager.h"

#include "VornGridSheet.h"
#include "VornSheetControl.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(lcGxSheetManager, "quill.sheet.sheetmanager")

// The folder with its trailing separator ("\" is a separator too).
qsizetype FolderLength(const QString &APath)
{
    // With no separator both searches give -1 and the length is 0. For C:\data\a.xls the last
    // separator is at 7, so the length is 8.
    return std::max(APath.lastIndexOf(u'/'), APath.lastIndexOf(u'\\')) + 1;
}

} // namespace

TGxGlobalSheetManager &TGxGlobalSheetManager::Instance()
{
    static TGxGlobalSheetManager manager;
    return manager;
}

void TGxGlobalSheetManager::AddSheetControl(TVornSheetControl *AControl)
{
    FSheetControlList.push_back(AControl);
}

void TGxGlobalSheetManager::RemoveSheetControl(TVornSheetControl *AControl)
{
    // Controls can be erased because nothing here numbers them, unlike sheets.
    std::erase(FSheetControlList, AControl);
}

void TGxGlobalSheetManager::AddSheet(TVornGridSheet *ASheet)
{
    FGlobalSheetList.push_back(ASheet);
}

void TGxGlobalSheetManager::RemoveSheet(TVornGridSheet *ASheet)
{
    // The slot is emptied, not erased: with sheets in slots 0, 1 and 2, removing the middle one
    // leaves the last at 2.
    std::replace(FGlobalSheetList.begin(), FGlobalSheetList.end(), ASheet, static_cast<TVornGridSheet *>(nullptr));
}

TVornGridSheet *TGxGlobalSheetManager::GetSheet(std::int32_t AGlobalIndex) const
{
    if (AGlobalIndex < 0 || std::size_t(AGlobalIndex) >= FGlobalSheetList.size()) {
        qCWarning(lcGxSheetManager) << "no sheet slot" << AGlobalIndex;
        return nullptr;
    }
    return FGlobalSheetList[std::size_t(AGlobalIndex)];
}

std::int32_t TGxGlobalSheetManager::GetSheetIndex(const TVornGridSheet *ASheet) const
{
    // Empty slots hold null, so searching for null would find the slot of a destroyed sheet.
    if (!ASheet)
        return -1;
    const auto found = std::find(FGlobalSheetList.begin(), FGlobalSheetList.end(), ASheet);
    return found == FGlobalSheetList.end() ? -1 : std::int32_t(found - FGlobalSheetList.begin());
}

void TGxGlobalSheetManager::ForEachSheet(const std::function<void(TVornGridSheet &)> &AFunc) const
{
    // Walks a copy, so AFunc may add sheets without upsetting the loop; those are not visited. It
    // must not destroy a sheet still to be visited, since the copy keeps its pointer.
    for (TVornGridSheet *sheet : std::vector<TVornGridSheet *>(FGlobalSheetList))
        if (sheet)
            AFunc(*sheet);
}

TVornSheetControl *TGxGlobalSheetManager::GetSheetControl(const QString &AFileName) const
{
    for (TVornSheetControl *control : FSheetControlList)
        if (control->FileName().compare(AFileName, Qt::CaseInsensitive) == 0)
            return control;
    return nullptr;
}

void TGxGlobalSheetManager::SplitSheetRef(const QString &ARef, QString &AFile, QString &ASheet)
{
    // C:\data\[a.xls]Sheet1 gives the file C:\data\a.xls and the sheet Sheet1. Quotes are kept as
    // part of the text.
    const qsizetype close = ARef.indexOf(u']');
    if (close < 0) {
        AFile.clear();
        ASheet = ARef;
        return;
    }
    AFile = ARef.left(close);
    AFile.remove(u'[');
    ASheet = ARef.mid(close + 1);
}

TVornSheetControl *TGxGlobalSheetManager::RequestWorkbook(const QString &AFile)
{
    // The key is case-folded, as GetSheetControl ignores case too. A nested request for a file
    // already being opened gets null instead of recursing.
    if (!OnRequestOpenWorkbook || FOpening.contains(AFile.toCaseFolded()))
        return nullptr;
    const QString key = AFile.toCaseFolded();
    FOpening.insert(key);
    try {
        OnRequestOpenWorkbook(this, AFile);
    } catch (...) {
        // The key must go on failure as well, or the file could not be requested again.
        FOpening.erase(key);
        throw;
    }
    FOpening.erase(key);
    return GetSheetControl(AFile);
}

bool TGxGlobalSheetManager::ResolveSheetIndex(TVornSheetControl *AControl, const QString &ARef,
                                              std::int32_t &AGlobalIndex)
{
    AGlobalIndex = -1;
    QString file, sheetName;
    SplitSheetRef(ARef, file, sheetName);
    TVornSheetControl *control = AControl;
    // The second test catches text such as ]Sheet1: its file is empty, yet it must not fall back
    // to AControl.
    if (!file.isEmpty() || ARef.contains(u']')) {
        control = GetSheetControl(file);
        if (!control)
            control = RequestWorkbook(file);
    }
    if (control)
        if (const TVornGridSheet *sheet = control->GetSheetByCaption(sheetName))
            AGlobalIndex = GetSheetIndex(sheet);
    return AGlobalIndex != -1;
}

void TGxGlobalSheetManager::GetSheetRefName(const TVornSheetControl *AControl, std::int32_t AGlobalIndex,
                                            QString &AName) const
{
    const TVornGridSheet *sheet = GetSheet(AGlobalIndex);
    if (!sheet) {
        AName.clear();
        return;
    }
    // A sheet without a control has no file to name, so it gets its bare name as well.
    if (sheet->SheetControl() == AControl || !sheet->SheetControl()) {
        AName = sheet->SheetName();
        return;
    }
    const QString &path = sheet->SheetControl()->FileName();
    const qsizetype folder = FolderLength(path);
    AName = u'\'' + path.left(folder) + u'[' + path.mid(folder) + u']' + sheet->SheetName() + u'\'';
}
