// The commands of the toolbar "文件" besides saving and the style layout's
// import and export: the history with its step lists, the clipboard, the
// format brush, the active grid's style file, printing and closing.

#include "TemplateDesignView.h"

#include "GxCommandManager.h"
#include "GxCustomDataGrid.h"
#include "GxCustomGridPrinter.h"
#include "OrviException.h"
#include "OrviExcelXlsxHelper.h"
#include "OrviFileDlg.h"
#include "OrviFormContent.h"
#include "OrviMacroDefiner.h"
#include "OrviMessageLayer.h"
#include "OrviPrintParams.h"
#include "OrviSheetInfo.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateCommandHelper.h"
#include "PageSetupDlg.h"
#include "VornSheetPageSetup.h"
#include "TemplateDesignActions_p.h"
#include "TemplateDesignStyleLayout.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryFile>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <filesystem>

namespace TemplateDesignFileParts {

QRect SelectedRange(TGxCustomDataGrid &AGrid)
{
    return AGrid.Selection().GetRange();
}

// AWrite writes a file of the given name; it gets a new file beside the
// target with the same extension, which replaces the target only when the
// writing succeeded, so that a failed export leaves the old file whole.
void ReplaceFileBy(const QString &AFileName, const std::function<void(const QString &)> &AWrite)
{
    // For "/d/report.v2.xlsx" the suffix is ".xlsx" and the template becomes
    // "/d/.report.v2-XXXXXX.xlsx", in which Qt replaces the X's. Lying in the target's own
    // directory, the temporary file can be renamed without crossing file systems.
    const QFileInfo target(AFileName);
    const QString suffix = target.suffix().isEmpty() ? QString() : u'.' + target.suffix();
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.completeBaseName() + QStringLiteral("-XXXXXX") + suffix);
    if (!temp.open())
        RaiseOrviErrorFmt(QStringLiteral("无法创建文件:%1"), AFileName);
    // Closed so that AWrite can open the file by its name. The object still owns the file and
    // deletes it if AWrite throws or the rename fails.
    temp.close();
    AWrite(temp.fileName());
    std::error_code error;
    std::filesystem::rename(temp.fileName().toStdString(), AFileName.toStdString(), error);
    if (error)
        RaiseOrviErrorFmt(QStringLiteral("无法写入文件:%1"), AFileName);
    // The file now bears the target's name, so nothing is left under the temporary name for the
    // destructor to remove.
    temp.setAutoRemove(false);
}

} // namespace TemplateDesignFileParts

using namespace TemplateDesignFileParts;
using namespace TemplateDesignViewParts;

void TTemplateDesignView::BuildFileCommands()
{
    FGridPrinter = std::make_unique<TVornGridPrinter>();
    FMacroDefiner = std::make_unique<TOrviMacroDefiner>(*this);
    // The preview's page setup and "打印设置" open the designer's dialog; a
    // confirmed dialog without a paper is shown and counts as cancelled.
    FGridPrinter->OnPageSetup = [this](TGxCustomGridPrinter &APrinter, bool &ACancel) {
        // A printer without a grid, or with one of another type, gives null here and counts as
        // cancelled. Errors of the dialog are shown below instead of passing into the printer that
        // called this handler.
        auto *grid = dynamic_cast<TGxCustomDataGrid *>(APrinter.Grid());
        try {
            ACancel = !grid || !TPageSetupDlg::Execute(FMacroDefiner.get(), grid->PageSetup());
        } catch (const std::exception &E) {
            ACancel = true;
            HandleException(E);
        }
    };
    connect(actImportStyleFileToGrid, &QAction::triggered, this, [this] { ImportStyleFileToGrid(); });
    connect(actExportStyleFromGrid, &QAction::triggered, this, [this] { ExportStyleFromGrid(); });
    for (const bool isUndo : {true, false}) {
        QAction *action = isUndo ? btnUndo : btnRedo;
        // The tool bar owns the menu, since setMenu does not take ownership. The menu is filled
        // anew at each opening, so its captions are those of the history at that moment.
        auto *menu = new QMenu(toolBarSave);
        action->setMenu(menu);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, isUndo] { FillStepMenu(*menu, isUndo); });
        connect(action, &QAction::triggered, this, [this, isUndo] {
            isUndo ? FCommandHistory->Undo() : FCommandHistory->Redo();
            RefreshUndoRedo();
        });
    }
    RefreshUndoRedo();
    btnCut = AddAction(toolBarSave, "btnCut", "剪切");
    btnCopy = AddAction(toolBarSave, "btnCopy", "拷贝");
    btnPaste = AddAction(toolBarSave, "btnPaste", "粘贴");
    connect(btnCut, &QAction::triggered, this, [this] {
        if (TGxCustomDataGrid *grid = ActiveGrid())
            grid->CutToClipboard(SelectedRange(*grid));
    });
    connect(btnCopy, &QAction::triggered, this, [this] {
        if (TGxCustomDataGrid *grid = ActiveGrid())
            grid->CopyToClipboard(SelectedRange(*grid));
    });
    connect(btnPaste, &QAction::triggered, this, [this] {
        if (TGxCustomDataGrid *grid = ActiveGrid()) {
            grid->PasteFromClipboard(SelectedRange(*grid));
            SetIsChanged(true);
        }
    });
    btnFormatBrush = AddAction(toolBarSave, "btnFormatBrush", "格式刷");
    btnFormatBrush->setCheckable(true);
    // Qt has already toggled the check mark when triggered arrives, so StartFormatBrush sets the
    // mark itself in both of its branches.
    connect(btnFormatBrush, &QAction::triggered, this, [this] { StartFormatBrush(); });
    actPrint = AddAction(toolBarSave, "btnPrint", "打印");
    actPreview = AddAction(toolBarSave, "btnPreview", "打印预览");
    actPrint->setVisible(false);
    actPreview->setVisible(false);
    connect(actPrint, &QAction::triggered, this, [this] {
        if (TGxCustomDataGrid *grid = RequireActiveGrid()) {
            FGridPrinter->SetGrid(grid);
            FGridPrinter->PrintAll();
        }
    });
    connect(actPreview, &QAction::triggered, this, [this] { PreviewActiveGrid(); });
    btnExit = AddAction(toolBarSave, "btnExit", "退出");
    connect(btnExit, &QAction::triggered, this, [this] { CloseView(true); });
}

// Both buttons are enabled only when their step is possible.
void TTemplateDesignView::RefreshUndoRedo()
{
    btnUndo->setEnabled(FCommandHistory->CanUndo());
    btnRedo->setEnabled(FCommandHistory->CanRedo());
}

// The captions of the steps, newest first; the n-th item takes n steps.
void TTemplateDesignView::FillStepMenu(QMenu &AMenu, bool AIsUndo)
{
    // Clearing deletes the items the menu owns and their connections with them, so no item with an
    // outdated step count stays behind.
    AMenu.clear();
    QStringList steps;
    AIsUndo ? FCommandHistory->GetUndoList(steps) : FCommandHistory->GetRedoList(steps);
    // The third caption has i = 2 and calls UndoStep(3) or RedoStep(3). The count is captured by
    // value because i is gone when the item is clicked.
    for (int i = 0; i < steps.size(); ++i)
        connect(AMenu.addAction(steps[i]), &QAction::triggered, this, [this, AIsUndo, count = i + 1] {
            AIsUndo ? FCommandHistory->UndoStep(count) : FCommandHistory->RedoStep(count);
            RefreshUndoRedo();
        });
}

// First half of the brush: the source range goes to the clipboard and FBrushGrid remembers the
// grid. The next release of the left button in that grid reaches ApplyFormatBrush through the
// OnMouseUp handler set in PrepareDesignGrid.
void TTemplateDesignView::StartFormatBrush()
{
    TGxCustomDataGrid *grid = ActiveGrid();
    if (!grid) {
        btnFormatBrush->setChecked(false);
        return;
    }
    grid->CopyToClipboard(SelectedRange(*grid));
    FBrushGrid = grid;
    // A click on the button while it is down has just unchecked it; checking it again makes such a
    // click take a new source range rather than end the brush.
    btnFormatBrush->setChecked(true);
    SetIsChanged(true);
}

// Called at each left button release in a design grid, so without a waiting brush it does nothing.
// A release in a grid other than the source leaves the brush waiting.
void TTemplateDesignView::ApplyFormatBrush(TGxCustomDataGrid &AGrid)
{
    if (FBrushGrid != &AGrid)
        return;
    // The brush is ended before the paste, so it serves one target only, even if the paste throws.
    FBrushGrid = nullptr;
    btnFormatBrush->setChecked(false);
    AGrid.PasteFromClipboard(SelectedRange(AGrid), pmStyleBrush);
}

void TTemplateDesignView::PreviewActiveGrid()
{
    // With two or more content sheets there is no single grid to preview, so only the hint is
    // shown; with none or one the active grid is taken.
    if (FStyleLayout->ContentSheetInfoList().Count() >= 2) {
        ShowHintMsg(QStringLiteral("本模板涉及多个表格区域，不支持直接打印设置，请做打印模板来控制打印！"),
                    QStringLiteral("提示"));
        return;
    }
    if (TGxCustomDataGrid *grid = RequireActiveGrid())
        PreviewGrid(*grid);
}

void TTemplateDesignView::PageSetupGrid(TGxCustomDataGrid &AGrid)
{
    bool cancel = false;
    // The grid must be set first, because the handler installed by BuildFileCommands takes it from
    // the printer. That handler catches the dialog's errors itself.
    FGridPrinter->SetGrid(&AGrid);
    FGridPrinter->OnPageSetup(*FGridPrinter, cancel);
    SetIsChanged(true);
}

void TTemplateDesignView::PreviewGrid(TGxCustomDataGrid &AGrid)
{
    TOrviGridPrinterHelper::Preview(AGrid, *FGridPrinter);
    SetIsChanged(true);
}

void TTemplateDesignView::ImportStyleFileToGrid()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    const TOrviFormContent *content = FStyleLayout->ContentLayout();
    QString fileName;
    // The order matters: the file dialog opens only when both the grid and the content are there,
    // and the content supplies its filter.
    if (!grid || !content ||
        !TOrviFileDlg::GetOpenFile(QStringLiteral("导入样式文件"), content->GetImportFileFiler(), fileName))
        return;
    // This runs from a signal, and Qt does not support exceptions leaving a slot, so errors end
    // here as a message.
    try {
        FTemplateCommandHelper->ImportFile(grid, fileName);
    } catch (const std::exception &E) {
        HandleException(QStringLiteral("导入模板出错!"), E);
    }
}

void TTemplateDesignView::ExportStyleFromGrid()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    const TOrviFormContent *content = FStyleLayout->ContentLayout();
    QString fileName;
    // The template's name is offered as the file name and also becomes the sheet name in the Excel
    // formats.
    if (!grid || !content ||
        !TOrviFileDlg::GetSaveFile(QString(), content->GetExportFileFiler(), TemplateForm()->GetName(),
                                   QStringLiteral(".qgs"), fileName))
        return;
    try {
        ExportGrid(*grid, TemplateForm()->GetName(), fileName);
    } catch (const std::exception &E) {
        HandleException(QStringLiteral("另存样式模板时出错"), E);
    }
}

void TTemplateDesignView::ExportGrid(TGxCustomDataGrid &AGrid, const QString &ASheetName, const QString &AFileName)
{
    // The extension chooses the writer regardless of case: "Report.XLSX" gives "xlsx". Any other
    // extension, such as ".qgs", or none at all goes to SaveToFile. It is read from the final
    // name, while the writers receive the temporary one.
    const QString ext = QFileInfo(AFileName).suffix().toLower();
    ReplaceFileBy(AFileName, [&](const QString &ATempName) {
        if (ext == u"xls")
            AGrid.SaveToExcel(ATempName, ASheetName);
        else if (ext == u"xlsx")
            TOrviExcelXlsxHelper::SaveSheetToXlsx(AGrid, ASheetName, ATempName, nullptr);
        else if (ext == u"txt")
            AGrid.SaveToTextFile(ATempName, true, true);
        else
            AGrid.SaveToFile(ATempName, true);
    });
}
