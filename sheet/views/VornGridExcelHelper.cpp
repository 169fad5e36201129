/*
 * Implements the reference-counted exchange object: its lifetime, loading and saving, and the
 * sheet queries, all handed on to one TVnWorkbook. After each successful load ReadWindowInfo drops
 * the style caches and takes over the window settings; a load that raises skips it, so workbook,
 * caches and settings still belong together.
 */
#include "VornGridExcelHelper_p.h"

#include "GxGridStyle.h"
#include "VnWorkbook.h"
#include "XlsWorkbook.h"

IVnGridExcelHelperPtr CreateGridExcelHelper()
{
    return TVornGridExcelHelper::CreateIntf();
}

TVornGridExcelHelper::TVornGridExcelHelper() : FWorkBook(std::make_unique<TVnWorkbook>()) {}

// Defined here because the header only declares TVnWorkbook and TGxGridStyle, which the members'
// deletion needs complete.
TVornGridExcelHelper::~TVornGridExcelHelper() = default;

IVnGridExcelHelperPtr TVornGridExcelHelper::CreateIntf()
{
    return IVnGridExcelHelperPtr(new TVornGridExcelHelper);
}

// The count is returned from a local, as the member is gone after the delete.
int TVornGridExcelHelper::_Release()
{
    const int count = --FRefCount;
    if (count == 0)
        delete this;
    return count;
}

std::int32_t TVornGridExcelHelper::QueryInterface(const std::type_info &AIID, void **AObj)
{
    *AObj = nullptr;
    if (AIID != typeid(IVnGridExcelHelper))
        return GxE_NOINTERFACE;
    *AObj = static_cast<IVnGridExcelHelper *>(this);
    _AddRef();
    return GxS_OK;
}

std::int32_t TVornGridExcelHelper::GetSheetCount(int &ACount)
{
    ACount = FWorkBook->Sheets().Count();
    return GxS_OK;
}

std::int32_t TVornGridExcelHelper::GetSheetName(int AIndex, QString &AName)
{
    // A refused index leaves AName untouched.
    if (AIndex < 0 || AIndex >= FWorkBook->Sheets().Count())
        return GxE_INVALIDARG;
    AName = FWorkBook->Sheets().Items(AIndex).SheetName();
    return GxS_OK;
}

void TVornGridExcelHelper::SaveToFile(const QString &AFileName)
{
    FWorkBook->SaveToExcel(AFileName);
}

void TVornGridExcelHelper::LoadFromFile(const QString &AFileName)
{
    FWorkBook->LoadFromExcel(AFileName);
    ReadWindowInfo();
}

void TVornGridExcelHelper::SaveToStream(QIODevice &AStream)
{
    FWorkBook->SaveToStream(AStream);
}

void TVornGridExcelHelper::LoadFromStream(QIODevice &AStream)
{
    FWorkBook->LoadFromStream(AStream);
    ReadWindowInfo();
}

void TVornGridExcelHelper::LoadFromStorage(const QByteArray &AStorage)
{
    FWorkBook->LoadFromStorage(AStorage);
    ReadWindowInfo();
}

// A new workbook's indexes name other records: the style caches start over.
void TVornGridExcelHelper::ReadWindowInfo()
{
    // Cleared before the early return, so that stale styles go even when the workbook has no
    // usable WINDOW1.
    FGridStyleMaps.clear();
    FGridFontMaps.clear();
    const TXlsRecord *window = FWorkBook->XlsWorkbook().Globals().Window1();
    // The last word read starts at byte 16, so 18 bytes are needed.
    if (!window || window->DataSize() < 18)
        return;
    FActiveSheetIndex = window->ReadWord(10);
    FTabBarWidth = window->ReadWord(16);
}

int TVornGridExcelHelper::IndexOfSheet(const QString &AName)
{
    // Folds case for all letters, whereas TVnWorksheets::FindSheet folds only a-z.
    for (int i = 0; i < FWorkBook->Sheets().Count(); ++i)
        if (FWorkBook->Sheets().Items(i).SheetName().compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TVornGridExcelHelper::BeginFormulaFixup()
{
    // A list still open is replaced, and the formulas it collected are dropped unassigned.
    FFormulaFixup = std::make_unique<std::vector<TVnFormulaFixupItem>>();
}
