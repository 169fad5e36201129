/*
 * Moves a form's grids, pictures and layout text into and out of one workbook. Writing runs its
 * checks first, then adds pictures, sheets and layout text. Reading takes the pictures first, then
 * lets the custom text choose the route: with a text, the layout's sheet list decides which sheets
 * become grids; without one, sheet 0 becomes the one grid. Both routes end in a formula fixup, run
 * after their sheets are read.
 */
#include "OrviFormStyleFile.h"

#include "FileLog.h"
#include "GxImageRecord.h"
#include "GxWorkbook.h"
#include "OrviDataGrid.h"
#include "OrviException.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviSheetInfo.h"

#include <QtCore/QHash>
#include <QtCore/QScopeGuard>

namespace OrviFormStyleFileSteps {

constexpr qsizetype MaxCustomDataLength = 0xFFFF;
constexpr char OldStyleSheetName[] = "main";

} // namespace OrviFormStyleFileSteps

using namespace OrviFormStyleFileSteps;

void TOrviFormStyleFile::Write(const TOrviFormGridManager &AManager, const TOrviFormLayoutConfig &AConfig)
{
    const QString layout = AConfig.SaveToJson()->AsJson(plat::TJsonForm::Compact);
    // A text of exactly 65,535 units still passes, one of 65,536 is refused. This check and
    // CheckGridNames come before the first AddImage, so a refusal leaves the workbook as it was.
    if (layout.size() > MaxCustomDataLength)
        RaiseOrviError(QStringLiteral("表单布局内容过长，无法保存"));
    CheckGridNames(AManager);
    for (std::int32_t i = 0; i < AManager.ImageCount(); ++i)
        GetGlobals().Images().AddImage(QString(), AManager.Image(i));
    for (TGxCustomDataGrid *grid : AManager)
        WriteSheet(*grid, grid->objectName(), zsvVisible, true);
    GetGlobals().SetCustomData(layout);
}

void TOrviFormStyleFile::CheckGridNames(const TOrviFormGridManager &AManager) const
{
    QHash<QString, QString> names;
    for (const TGxCustomDataGrid *grid : AManager) {
        const QString name = grid->objectName();
        // The key is the lower-case name, the value the original spelling: after "Main", a grid
        // "main" finds "Main" and is refused. LastSheetIndexOf ignores case and could not tell the
        // two sheets apart.
        const auto found = names.constFind(name.toLower());
        if (found != names.constEnd() && *found != name)
            RaiseOrviErrorFmt(QStringLiteral("表格名称[%1]与[%2]仅大小写不同，无法保存"), *found, name);
        names.insert(name.toLower(), name);
    }
}

void TOrviFormStyleFile::Read(IOrviGridTypeChecker *AChecker, TOrviFormGridManager &AManager,
                              const TOrviOldVersionGridTagProc &AOldVersionGridTagProc, TOrviFormLayoutConfig &AConfig)
{
    FFormulaFixer = std::make_unique<TGxFormulaFixup>();
    // Frees the fixer when Read ends, also by an exception. The guard declared further down runs
    // before this one, so on the layout route the grids go back to normal first.
    const auto releaseFixer = qScopeGuard([this] { FFormulaFixer.reset(); });
    ReadImages(AManager);
    if (IsOldStyle()) {
        ReadOldStyle(AManager, AOldVersionGridTagProc, AConfig);
        // ReadOldStyle has already put its grid back to the normal state here; on the layout route
        // the fixup runs while the new grids are still loading.
        FFormulaFixer->Fixup();
        return;
    }
    const auto toNormal = qScopeGuard([&AManager] {
        for (TGxCustomDataGrid *grid : AManager)
            grid->SetGridState(gsNormal);
    });
    ReadLayout(AChecker, AManager, AConfig);
    FFormulaFixer->Fixup();
}

// An empty picture record still takes its position.
void TOrviFormStyleFile::ReadImages(TOrviFormGridManager &AManager)
{
    TGxImageRecordList &images = GetGlobals().Images();
    for (int i = 0; i < images.Count(); ++i) {
        // Anything that is no picture record becomes null but is still added; skipping it would
        // shift the positions of the pictures after it.
        const auto *record = dynamic_cast<const TGxImageRecord *>(images.GetItem(i));
        AManager.AddImage(record ? record->CreateGraph().get() : nullptr);
    }
}

void TOrviFormStyleFile::ReadLayout(IOrviGridTypeChecker *AChecker, TOrviFormGridManager &AManager,
                                    TOrviFormLayoutConfig &AConfig)
{
    if (!AConfig.ReadFromJson(CustomData()))
        WriteLog(QStringLiteral("Style file: the form layout text is no JSON object, kept the layout as it was"),
                 TLogLevel::Warn);
    // Runs over the list AConfig holds now, which is the earlier one if the text could not be
    // read.
    for (TOrviSheetInfo *item : AConfig.GetContentSheetInfoList()) {
        auto *info = dynamic_cast<TOrviGridExInfo *>(item);
        // Sheets of other kinds, and grid sheets that already have a grid, get -1 and are passed
        // over.
        const int index = info && !info->Grid() ? LastSheetIndexOf(info->Name()) : -1;
        if (index < 0)
            continue;
        TGxCustomDataGrid *grid = AChecker && AChecker->IsTreeGrid(info->Name())
                                      ? static_cast<TGxCustomDataGrid *>(AManager.AddTreeSheet())
                                      : AManager.AddDataSheet();
        grid->SetGridState(gsLoading);
        grid->setObjectName(info->Name());
        info->SetGrid(grid);
        ReadSheet(*grid, index);
        // Comes after ReadSheet, so that the layout's display options win over whatever the sheet
        // set.
        info->UpdateExInfoToGrid();
    }
}

// Only the first sheet is read; its information keeps the default display
// options, which are not applied.
void TOrviFormStyleFile::ReadOldStyle(TOrviFormGridManager &AManager,
                                      const TOrviOldVersionGridTagProc &AOldVersionGridTagProc,
                                      TOrviFormLayoutConfig &AConfig)
{
    TOrviDataGrid *grid = AManager.AddDataSheet();
    const auto toNormal = qScopeGuard([grid] { grid->SetGridState(gsNormal); });
    grid->SetGridState(gsLoading);
    ReadSheet(*grid, 0);
    if (AOldVersionGridTagProc && !grid->TagStr().isEmpty())
        AOldVersionGridTagProc(grid->TagStr());
    const QString name = QString::fromLatin1(OldStyleSheetName);
    // Raises if the sheet kinds were not registered beforehand. The docker name is set separately
    // because adding fills in name and caption only.
    TOrviSheetInfo *info =
        AConfig.GetContentSheetInfoList().AddSheetExInfo(TOrviDataGridSheetInfo::GetSheetType(), name, name);
    info->SetDockerName(name);
    static_cast<TOrviGridExInfo *>(info)->SetGrid(grid);
    grid->setObjectName(name);
}

const QString &TOrviFormStyleFile::CustomData()
{
    return GetGlobals().CustomData();
}

int TOrviFormStyleFile::LastSheetIndexOf(const QString &AName) const
{
    for (int i = SheetCount() - 1; i >= 0; --i)
        if (GetSheetName(i).compare(AName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
