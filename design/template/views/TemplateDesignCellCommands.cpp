// The cell commands of the toolbar "样式2" beyond sums, rows and borders:
// merging, cell background pictures and their alignment, floating
// pictures, charts, and (toolbar "样式1") wrapping text and the cell format
// dialog. Merges follow an open title editor like the other formatting
// commands; the others need the active grid.

#include "TemplateDesignView.h"

#include "FixedRowColDesigner.h"
#include "GxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridStyle.h"
#include "GxGridStyleDialog.h"
#include "GxImageShape.h"
#include "OrviChartManager.h"
#include "OrviFileDlg.h"
#include "OrviMessageLayer.h"
#include "OrviTableMap.h"
#include "OrviTableMapSetHelper.h"
#include "OrviUserTemplate.h"
#include "OrviUserTemplateDesignHelper.h"
#include "TemplateDesignActions_p.h"
#include "Unions.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>

#include <array>

namespace TemplateDesignCellParts {

// One merge command in two forms: a member function for an open title editor and a plain function
// for the grid's selection. BuildCellCommands finds the action by Name and hands both forms to
// FormatTarget.
struct TMergeItem
{
    const char *Name;
    const char *Caption;
    void (TOrviGridTitleEditor::*OnEditor)();
    void (*OnSelection)(TGxGridSelection &);
};

// The lambdas capture nothing, which lets them convert to the plain function pointers of
// OnSelection and keeps the table constexpr.
constexpr std::array<TMergeItem, 5> MergeItems{{
    {"btnMerge", "合并", &TOrviGridTitleEditor::Merge, [](TGxGridSelection &ASelection) { ASelection.Merge(); }},
    {"btnUnMerge", "取消合并", &TOrviGridTitleEditor::Split, [](TGxGridSelection &ASelection) { ASelection.Split(); }},
    {"btnHorzMerge", "横向合并", &TOrviGridTitleEditor::HorzMerge,
     [](TGxGridSelection &ASelection) { ASelection.HorzMerge(); }},
    {"btnVertMerge", "纵向合并", &TOrviGridTitleEditor::VertMerge,
     [](TGxGridSelection &ASelection) { ASelection.VertMerge(); }},
    {"btnMergecenter", "合并和居中", &TOrviGridTitleEditor::MergeAndAlignCenter,
     [](TGxGridSelection &ASelection) {
         // The title editor does this in one call; on a selection it takes a merge followed by
         // both alignments.
         ASelection.Merge();
         ASelection.SetVertAlign(vaCenter);
         ASelection.SetHorzAlign(haCenter);
     }},
}};

// One alignment choice of the picture menu. Align travels as an int in the action's data and is
// cast back to the enum where it is used.
struct TImageAlignItem
{
    const char *Name;
    const char *Caption;
    TGxCellImageAlign Align;
};

// The items of btnImageAlign in menu order; their tags are the alignments.
constexpr std::array<TImageAlignItem, 12> ImageAlignItems{{
    {"btnImageAlignTitle", "平铺", iaTile},
    {"btnImageAlignStretch", "拉伸", iaStretch},
    {"btnImageAlignUniformStretch", "等比缩放(保持宽高比例)", iaUniformStretch},
    {"btnImageAlignTopLeft", "左上", iaTopLeft},
    {"btnImageAlignTopCenter", "上中", iaTopCenter},
    {"btnImageAlignTopRight", "右上", iaTopRight},
    {"btnImageAlignCenterLeft", "左中", iaCenterLeft},
    {"btnImageAlignCenter", "居中", iaCenterCenter},
    {"btnImageAlignCenterRight", "右中", iaCenterRight},
    {"btnImageAlignBottomLeft", "左下", iaBottomLeft},
    {"btnImageAlignBottomCenter", "中下", iaBottomCenter},
    {"btnImageAlignBottomRight", "右下", iaBottomRight},
}};

// Where a new floating picture lies, in grid pixels.
constexpr QRect FloatImageBounds(100, 100, 200, 300);

const char *const PictureCaption = "选择图片";

// A merged region is set once, on its main cell.
bool IsMainOrSingleCell(const TGxCell &ACell)
{
    // In a merged block of two by two cells, a walk over the selection may meet four cells, but
    // the test passes for the main one alone. A cell outside any union passes by the first half,
    // which also guards the Union() call.
    return !ACell.United() || &ACell.Union()->MainCell() == &ACell;
}

} // namespace TemplateDesignCellParts

using namespace TemplateDesignCellParts;
using namespace TemplateDesignViewParts;

// The toolbar and its named actions must have been built before this runs: connecting a null
// action fails and would leave that command dead.
void TTemplateDesignView::BuildCellCommands()
{
    // The slots keep a reference to their table entry long after the loop has ended. That holds
    // because MergeItems has static storage; a local copy of the table would dangle.
    for (const TMergeItem &item : MergeItems)
        connect(toolBarGridRowCol->findChild<QAction *>(QString::fromLatin1(item.Name)), &QAction::triggered, this,
                [this, &item] {
                    FormatTarget([&item](TOrviGridTitleEditor &AEditor) { (AEditor.*item.OnEditor)(); },
                                 [&item](TGxGridSelection &ASelection) { item.OnSelection(ASelection); });
                });
    connect(actWrapText, &QAction::triggered, this, [this](bool AChecked) { WrapSelection(AChecked); });
    connect(actSetCellStyle, &QAction::triggered, this, [this] {
        if (!FActiveGrid)
            return;
        // The template counts as changed when the dialog returns true, while the selection is
        // repainted either way.
        if (TGxGridStyleDialog::Execute(*FActiveGrid))
            SetIsChanged(true);
        FActiveGrid->Selection().Invalidate();
    });
    BuildPictureCommands();
    BuildChartCommands();
}

void TTemplateDesignView::WrapSelection(bool AIsWrap)
{
    if (!FActiveGrid)
        return;
    TGxGridSelection &selection = FActiveGrid->Selection();
    FActiveGrid->BeginUpdate();
    selection.SetWrapText(AIsWrap);
    FActiveGrid->EndUpdate();
    // Row heights are fitted after the wrap flag is set, because wrapped text is what changes the
    // height needed. The range is the selection's top to bottom row.
    FActiveGrid->AdjustRowHeightAuto(selection.GetTop(), selection.GetBottom());
    selection.Invalidate();
    StyleApplied();
}

// Background pictures of cells and floating pictures.

void TTemplateDesignView::BuildPictureCommands()
{
    connect(btnAddCellBgImg, &QAction::triggered, this, [this] { AddCellImage(); });
    connect(btnDeleCellBgImg, &QAction::triggered, this, [this] {
        if (TGxCustomDataGrid *grid = RequireActiveGrid()) {
            // Index -1 takes the picture off the current cell; other selected cells keep theirs,
            // and the alignment in the cell's style is not reset.
            grid->CurCell().SetImageIndex(-1);
            SetIsChanged(true);
        }
    });
    auto *aligns = new QMenu(toolBarGridRowCol);
    for (const TImageAlignItem &item : ImageAlignItems) {
        QAction *entry = NewAction(aligns, item.Name, item.Caption);
        entry->setData(int(item.Align));
        aligns->addAction(entry);
    }
    btnImageAlign->setMenu(aligns);
    // The data of btnImageAlign holds the alignment in force, read by both AddCellImage and
    // AlignCellImages. It needs a start value so that a picture added before any menu choice has a
    // defined alignment.
    btnImageAlign->setData(int(iaUniformStretch));
    connect(aligns, &QMenu::triggered, this, [this](QAction *AItem) {
        // Stored before AlignCellImages is called, since that reads the alignment back from the
        // button. Choosing "左上" stores iaTopLeft, shows "左上" with the tooltip "左上对齐" and applies
        // it at once; a later click on the button itself applies it again.
        btnImageAlign->setData(AItem->data());
        btnImageAlign->setText(AItem->text());
        btnImageAlign->setToolTip(AItem->text() + QStringLiteral("对齐"));
        AlignCellImages();
    });
    connect(btnImageAlign, &QAction::triggered, this, [this] { AlignCellImages(); });
    connect(actAddFloatImg, &QAction::triggered, this, [this] { AddFloatImage(); });
    connect(actDelFloatImg, &QAction::triggered, this, [this] { DeleteFloatImages(); });
}

// Returns the active grid once a file was chosen, and null both without a grid and after a
// cancelled file dialog, so callers need a single test. The grid is checked first, so no file
// dialog opens without one.
TGxCustomDataGrid *TTemplateDesignView::ChoosePicture(QString &AFileName)
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    return grid && TOrviFileDlg::GetOpenPicFile(QString::fromUtf8(PictureCaption), AFileName, QString()) ? grid : nullptr;
}

void TTemplateDesignView::AddCellImage()
{
    QString fileName;
    TGxCustomDataGrid *grid = ChoosePicture(fileName);
    if (!grid)
        return;
    try {
        // Loading comes first: when it throws, neither the cell's style nor its picture has been
        // touched.
        const std::int32_t index = grid->LoadImage(fileName);
        TGxCell &cell = grid->CurCell();
        cell.GetStyle().SetImageAlign(TGxCellImageAlign(btnImageAlign->data().toInt()));
        cell.SetImageIndex(index);
        SetIsChanged(true);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

void TTemplateDesignView::AlignCellImages()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid)
        return;
    const auto align = TGxCellImageAlign(btnImageAlign->data().toInt());
    // The alignment goes to main and single cells; the covered cells of a merged region are passed
    // over.
    grid->Selection().ForAll([align](TGxCell &ACell) {
        if (IsMainOrSingleCell(ACell))
            ACell.GetStyle().SetImageAlign(align);
    });
    grid->Selection().Invalidate();
    SetIsChanged(true);
}

void TTemplateDesignView::AddFloatImage()
{
    QString fileName;
    TGxCustomDataGrid *grid = ChoosePicture(fileName);
    if (!grid)
        return;
    try {
        // The shape is loaded before it joins the grid, so a file that cannot be read leaves no
        // empty shape behind. Its bounds are set last, at left 100, top 100, width 200 and height
        // 300.
        auto shape = std::make_shared<GxShapeBases::TGxImageShape>(*grid);
        shape->LoadFromFile(fileName);
        grid->AddShape(shape);
        shape->SetBounds(FloatImageBounds.left(), FloatImageBounds.top(), FloatImageBounds.width(),
                         FloatImageBounds.height());
        SetIsChanged(true);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// Other shapes (charts) stay.
void TTemplateDesignView::DeleteFloatImages()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid)
        return;
    // Runs from the last shape down, because removing one moves the later ones forward. With
    // shapes picture, chart, picture, indexes 2 and 0 are removed and the chart is left at index
    // 0.
    for (std::int32_t i = grid->ShapeCount() - 1; i >= 0; --i)
        if (std::dynamic_pointer_cast<IGxImageShape>(grid->GetShapes(i)))
            grid->RemoveShapeAt(i);
    grid->update();
    SetIsChanged(true);
}

// Charts.

void TTemplateDesignView::BuildChartCommands()
{
    connect(btnAddChart, &QAction::triggered, this, [this] { AddChart(); });
    // Turns a method of the chart manager into a click handler. The returned lambda copies the
    // method pointer, since ACommand is gone by the time of the click. Grid and manager are looked
    // up at the click, and the template is marked changed when the method returns true.
    const auto chartCommand = [this](bool (TOrviChartShapeDefineManager::*ACommand)(TGxCustomGrid &)) {
        return [this, ACommand] {
            TGxCustomDataGrid *grid = RequireActiveGrid();
            if (grid && FChartShapeManager && (FChartShapeManager.get()->*ACommand)(*grid))
                SetIsChanged(true);
        };
    };
    connect(btnEditChart, &QAction::triggered, this, chartCommand(&TOrviChartShapeDefineManager::EditSelectChart));
    connect(btnDelChart, &QAction::triggered, this, chartCommand(&TOrviChartShapeDefineManager::DelSelectChart));
}

void TTemplateDesignView::AddChart()
{
    TGxCustomDataGrid *grid = RequireActiveGrid();
    if (!grid || !FChartShapeManager)
        return;
    TOrviTableMap *table = ChartTable(*grid);
    // Cross tables are refused before any chart is made, with a hint instead of an exception.
    if (table && table->FillDirection == lfdCross) {
        ShowHintMsg(QStringLiteral("交叉表暂不支持图表!"), QStringLiteral("提示"));
        return;
    }
    try {
        // The table is tested again here because ChartTable may end in a null master table; no
        // chart is made then.
        if (table && FChartShapeManager->NewChart(*grid, table->GetBizClassPropDefine()))
            SetIsChanged(true);
    } catch (const std::exception &E) {
        HandleException(E);
    }
}

// The table of the field at the current cell; else of the tables bound to
// the grid the second (in template order) when there are several, the
// only one, or the master table.
TOrviTableMap *TTemplateDesignView::ChartTable(TGxCustomDataGrid &AGrid) const
{
    // TemplateForm is dereferenced without a test, so a template must be loaded.
    TOrviUserTemplate &templ = *TemplateForm();
    const QPoint current = AGrid.Selection().Current();
    std::vector<TOrviTableMap *> bound;
    for (TOrviTableMap *table : templ.TableMaps()) {
        if (TOrviUserTemplateDesignHelper::IsSysTable(templ, table))
            continue;
        // A field at the current cell wins at once, even over bound tables gathered earlier in the
        // loop. The bound list counts after the loop has found no such field.
        if (table->FindFieldMap(AGrid.objectName(), current.x(), current.y()))
            return table;
        if (TOrviTableMapSetHelper::IsMatchGrid(*table, AGrid.objectName()))
            bound.push_back(table);
    }
    // With tables B, C and D bound to the grid, C is taken; with B alone, B; with none, the master
    // table. System tables were skipped above and do not count.
    if (bound.empty())
        return templ.GetMasterTableMap();
    return bound.size() > 1 ? bound[1] : bound.front();
}
