/*
 * Turns XML text back into a grid's styles, sizes, spans, kinds and contents. The text is first
 * parsed into a DOM; the steps then walk it from the root to the grid element and its lists,
 * leaving the nodes they find in FNodes for the steps after them. Named styles are registered as
 * bare nodes and parsed when the grid, a column or a cell first uses them. Cells are read last,
 * because they depend on the counts and the styles.
 */
#include "OrviVornGridDocument.h"
#include "OrviVornGridXml_p.h"

#include "Exception.h"
#include "FileLog.h"
#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviGridHelper.h"
#include "OrviGridHelper_p.h"
#include "OrviTextUtils.h"

#include <QtCore/QIODevice>

#include <functional>

namespace OrviVornGridXmlRead {

constexpr std::int64_t MaxRows = 1048576;
constexpr std::int64_t MaxCols = 16384;

[[noreturn]] void RaiseOutOfRange()
{
    throw Exception(QStringLiteral("加载表格数据出错，行列数超出范围(最多1048576行、16384列)"));
}

// Surrounding blanks are accepted but other characters are not: " 12 " gives 12, while "12px" and
// an empty text raise. Callers test for the attribute first.
std::int32_t ReadInt(const pugi::xml_node &ANode, const char *AName)
{
    const QString text = OrviXmlAttr(ANode, AName);
    bool ok = false;
    const std::int32_t value = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// A count, or the last index or span end plus one, within the sheet limit.
void CheckExtent(std::int64_t AExtent, std::int64_t ALimit)
{
    // The limit itself is allowed: 16384 columns pass and 16385 raise. Only the upper end is
    // tested here.
    if (AExtent > ALimit)
        RaiseOutOfRange();
}

pugi::xml_node MandatoryChild(const pugi::xml_node &AParent, const char *AName)
{
    const pugi::xml_node child = AParent.child(AName);
    if (!child)
        throw Exception(QStringLiteral("加载[%1]节点出错，无法找到子节点[%2],请检查数据有效性!")
                            .arg(QString::fromUtf8(AParent.name()), QString::fromUtf8(AName)));
    return child;
}

bool IsPlainKind(std::int32_t AKind)
{
    return AKind == cellDefault || AKind == cellTextBox;
}

bool IsSelectKind(std::int32_t AKind)
{
    return AKind == cellComboBox || AKind == cellDropDownList;
}

// The position among its parent's children of the first child with the attribute.
std::int32_t MarkedChild(const pugi::xml_node &AParent, const char *AAttribute)
{
    // Every child counts, whatever its name. With three options of which the second is marked the
    // result is 1; with no mark it is -1.
    std::int32_t index = 0;
    for (const pugi::xml_node &child : AParent.children()) {
        if (OrviXmlHasAttr(child, AAttribute))
            return index;
        ++index;
    }
    return -1;
}

void ReadSelect(const pugi::xml_node &ACell, TGxCell &ATarget)
{
    // Old items go first, even when no select follows, so former items never mix with those read.
    // The select must be the cell's one child; otherwise the list stays empty.
    ATarget.ClearItems();
    const pugi::xml_node select = ACell.first_child();
    if (!select || select.next_sibling() || std::string_view(select.name()) != "select")
        return;
    for (const pugi::xml_node &option : select.children("option"))
        ATarget.AddItem(QString::fromUtf8(option.text().get()));
    // The index is set after the items it refers to have been added. A missing mark passes -1 on;
    // cells of other classes get the items alone.
    if (auto *combo = dynamic_cast<TGxComboBoxCell *>(&ATarget))
        combo->SetItemIndex(MarkedChild(select, "selected"));
}

void ReadRadioInputs(const pugi::xml_node &ACell, TGxCell &ATarget)
{
    ATarget.ClearItems();
    for (const pugi::xml_node &input : ACell.children("input"))
        ATarget.AddItem(OrviXmlAttr(input, "value"));
    if (const std::int32_t checked = MarkedChild(ACell, "checked"); checked >= 0)
        ATarget.SetAsInteger(checked);
}

void ReadPlainContent(const pugi::xml_node &ACell, TGxCell &ATarget)
{
    // The cell's present kind picks the form of content, so ReadCellType must have run before.
    // Kinds other than the select and radio kinds read a label, and a cell without one keeps its
    // text.
    const std::int32_t kind = ATarget.GetCellType();
    if (IsSelectKind(kind))
        ReadSelect(ACell, ATarget);
    else if (kind == cellRadioBox)
        ReadRadioInputs(ACell, ATarget);
    else if (const pugi::xml_node label = ACell.child("label"))
        ATarget.SetText(QString::fromUtf8(label.text().get()));
}

void ReadInputContent(const pugi::xml_node &ACell, TGxCell &ATarget)
{
    switch (ATarget.GetCellType()) {
    case cellRadioBox:
        return ReadRadioInputs(ACell, ATarget);
    case cellComboBox:
    case cellDropDownList:
        return ReadSelect(ACell, ATarget);
    case cellChart:
    case cellImageBox:
    case cellHyperlink:
    case cellMultiCheckBox:
    case cellPasswordBox:
        return;
    default:
        break;
    }
    const pugi::xml_node first = ACell.first_child();
    // The writer may leave out the value of an empty text; an input without one leaves the cell's
    // text alone.
    if (first && std::string_view(first.name()) == "input" && OrviXmlHasAttr(first, "value"))
        ATarget.SetText(OrviXmlAttr(first, "value"));
}

void ParseBorder(const pugi::xml_node &ABorder, TGxGridStyle &ATarget)
{
    const TGxGridBorderSide side = TOrviVornGridConvertHelper::GetBorderSideValue(OrviXmlAttr(ABorder, "side"));
    if (OrviXmlHasAttr(ABorder, "style"))
        ATarget.SetBorderStyle(side, TOrviVornGridConvertHelper::GetBorderStyle(OrviXmlAttr(ABorder, "style")));
    // A colour is set only for a side that has a line once the style is read; without a style
    // attribute the target's own line decides.
    if (ATarget.GetBorderStyle(side) != gbsNone)
        ATarget.SetBorderColor(side, TOrviVornGridConvertHelper::GetColorValue(OrviXmlAttr(ABorder, "color")));
}

void ParseFont(const pugi::xml_node &AStyle, TGxGridStyle &ATarget)
{
    if (OrviXmlHasAttr(AStyle, "font-family"))
        ATarget.SetFontName(OrviXmlAttr(AStyle, "font-family"));
    if (OrviXmlHasAttr(AStyle, "font-size"))
        ATarget.SetFontSize(TOrviVornGridConvertHelper::GetFontSize(OrviXmlAttr(AStyle, "font-size")));
    // Bold and italic are added to what the target has and never taken away. The presence of the
    // attribute counts, not its value, which fits the writer setting it for bold or italic text
    // alone.
    TFontStyles fontStyle = ATarget.FontStyle();
    if (OrviXmlHasAttr(AStyle, "font-weight"))
        fontStyle += TFontStyles{fsBold};
    if (OrviXmlHasAttr(AStyle, "font-style"))
        fontStyle += TFontStyles{fsItalic};
    if (!(fontStyle == ATarget.FontStyle()))
        ATarget.SetFontStyle(fontStyle);
}

// Each property changes only if its attribute is present, so an element with nothing but bgColor
// keeps the target's font, alignment and borders.
void ParseStyle(const pugi::xml_node &AStyle, TGxGridStyle &ATarget)
{
    if (OrviXmlHasAttr(AStyle, "locked"))
        ATarget.SetLocked(TextToBoolDef(OrviXmlAttr(AStyle, "locked"), false));
    if (OrviXmlHasAttr(AStyle, "formatString"))
        ATarget.SetFormatString(OrviXmlAttr(AStyle, "formatString"));
    if (OrviXmlHasAttr(AStyle, "wrapText"))
        ATarget.SetWrapText(TextToBoolDef(OrviXmlAttr(AStyle, "wrapText"), false));
    if (OrviXmlHasAttr(AStyle, "horzAlign"))
        ATarget.SetHorzAlign(TOrviVornGridConvertHelper::GetHorzAlign(OrviXmlAttr(AStyle, "horzAlign")));
    if (OrviXmlHasAttr(AStyle, "vertAlign"))
        ATarget.SetVertAlign(TOrviVornGridConvertHelper::GetVertAlign(OrviXmlAttr(AStyle, "vertAlign")));
    if (OrviXmlHasAttr(AStyle, "bgColor"))
        ATarget.SetBgColor(TOrviVornGridConvertHelper::GetColorValue(OrviXmlAttr(AStyle, "bgColor")));
    ParseFont(AStyle, ATarget);
    for (const pugi::xml_node &border : AStyle.child("borders").children("border"))
        if (OrviXmlHasAttr(border, "side"))
            ParseBorder(border, ATarget);
}

} // namespace OrviVornGridXmlRead

struct TOrviXmlReadStyleManager::TReadGridStyle
{
    // A handle into the reader's document, not a copy: it is valid only while that document stays
    // loaded.
    pugi::xml_node SrcStyleValue;
    std::unique_ptr<TGxGridStyle> Style;
};

TOrviXmlReadStyleManager::TOrviXmlReadStyleManager() = default;

TOrviXmlReadStyleManager::~TOrviXmlReadStyleManager() = default;

void TOrviXmlReadStyleManager::Clear()
{
    FStyles.clear();
}

void TOrviXmlReadStyleManager::AddStyle(const QString &AName, const pugi::xml_node &ASrcStyleValue)
{
    // With two styles of one name the first stays and the second is ignored.
    FStyles.try_emplace(AName, std::make_unique<TReadGridStyle>(TReadGridStyle{ASrcStyleValue, nullptr}));
}

void TOrviXmlReadStyleManager::LoadStyle(const QString &AName, TGxGridStyle &ATarget)
{
    const auto found = FStyles.find(AName);
    if (found == FStyles.end())
        return;
    TReadGridStyle &entry = *found->second;
    if (entry.Style) {
        ATarget.Assign(*entry.Style);
        return;
    }
    // The first use reads the element over whatever the target holds, and the copy then kept is of
    // the whole target, not just of the attributes named. The grid, columns and cells load in that
    // order, so the first of them to use a name shapes what later ones get.
    OrviVornGridXmlRead::ParseStyle(entry.SrcStyleValue, ATarget);
    entry.Style = std::make_unique<TGxGridStyle>(ATarget);
}

struct TOrviVornGridXmlReader::TNodes : TOrviVornGridXmlNodes
{
};

TOrviVornGridXmlReader::TOrviVornGridXmlReader() : FNodes(std::make_unique<TNodes>()) {}

// Has to be defined here, where TNodes is complete, for the unique_ptr to delete it.
TOrviVornGridXmlReader::~TOrviVornGridXmlReader() = default;

void TOrviVornGridXmlReader::ReadData(const QString &AText)
{
    const QByteArray bytes = AText.toUtf8();
    if (!FNodes->XMLDocument.load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default,
                                         pugi::encoding_utf8))
        throw Exception(QStringLiteral("加载表格数据出错，XML数据无效"));
}

void TOrviVornGridXmlReader::ReadStream(QIODevice &AStream)
{
    AStream.seek(0);
    const QByteArray bytes = AStream.readAll();
    if (!FNodes->XMLDocument.load_buffer(bytes.constData(), std::size_t(bytes.size()), pugi::parse_default,
                                         pugi::encoding_auto))
        throw Exception(QStringLiteral("加载表格数据出错，XML数据无效"));
}

void TOrviVornGridXmlReader::ConvertRootForm()
{
    // Takes the document's element whatever its name, so the root need not be called form.
    FNodes->RootNode = FNodes->XMLDocument.document_element();
}

void TOrviVornGridXmlReader::ConvertGrid()
{
    FNodes->GridNode = FNodes->RootNode.child("grid");
    if (!FNodes->GridNode)
        throw Exception(QStringLiteral("加载表格数据出错，grid节点数据缺失!"));
}

void TOrviVornGridXmlReader::ConvertGridStyles()
{
    // Entries from an earlier load hold nodes of a document that has since been replaced, so they
    // go first.
    FStyleManager.Clear();
    const pugi::xml_node styles = FNodes->GridNode.child("styles");
    // Reading can go on because a null node has no children; each later LoadStyle then finds no
    // name and changes nothing.
    if (!styles)
        WriteLog(QStringLiteral("Grid XML: the grid has no styles element, read without named styles"),
                 TLogLevel::Warn);
    for (const pugi::xml_node &style : styles.children())
        if (const QString name = OrviXmlAttr(style, "name"); !name.isEmpty())
            FStyleManager.AddStyle(name, style);
    FStyleManager.LoadStyle(OrviXmlAttr(FNodes->GridNode, "style"), Grid().Style());
}

namespace OrviVornGridXmlRead {

// Columns or rows: the element names, the sheet limit and the grid's
// accessors of one axis.
struct TAxis
{
    const char *Element;
    const char *Size;
    std::int64_t Limit;
    std::function<std::int32_t()> Count;
    std::function<void(std::int32_t)> SetCount;
    std::function<void(std::int32_t, std::int32_t)> SetSize;
};

// The count, then each child that has an index: the count grows to take
// it, its size is set, and AEach sees it.
void ReadAxis(const pugi::xml_node &AList, const TAxis &AAxis,
              const std::function<void(const pugi::xml_node &, std::int32_t)> &AEach)
{
    if (OrviXmlHasAttr(AList, "count")) {
        const std::int32_t count = ReadInt(AList, "count");
        CheckExtent(count, AAxis.Limit);
        AAxis.SetCount(count);
    }
    for (const pugi::xml_node &child : AList.children(AAxis.Element)) {
        if (!OrviXmlHasAttr(child, "index"))
            continue;
        const std::int32_t index = ReadInt(child, "index");
        // Widened before one is added, so the largest 32-bit index, 2147483647, becomes 2147483648
        // and raises instead of overflowing in the lines below.
        CheckExtent(std::int64_t(index) + 1, AAxis.Limit);
        if (index < 0)
            continue;
        // An index past the declared count wins: with a count of 5, index 7 raises it to 8.
        if (index + 1 >= AAxis.Count())
            AAxis.SetCount(index + 1);
        if (OrviXmlHasAttr(child, AAxis.Size))
            AAxis.SetSize(index, std::max(ReadInt(child, AAxis.Size), 0));
        // Runs after the growth, so that the column or row at the index exists.
        AEach(child, index);
    }
}

} // namespace OrviVornGridXmlRead

void TOrviVornGridXmlReader::ConvertColList()
{
    TGxCustomDataGrid &grid = Grid();
    const OrviVornGridXmlRead::TAxis axis{"col",
                                          "width",
                                          OrviVornGridXmlRead::MaxCols,
                                          [&] { return grid.ColCount(); },
                                          [&](std::int32_t ACount) { grid.SetColCount(ACount); },
                                          [&](std::int32_t ACol, std::int32_t AWidth) { grid.SetColWidths(ACol, AWidth); }};
    FNodes->ColListNode = OrviVornGridXmlRead::MandatoryChild(FNodes->GridNode, "columns");
    OrviVornGridXmlRead::ReadAxis(FNodes->ColListNode, axis, [&](const pugi::xml_node &ACol, std::int32_t AIndex) {
        FStyleManager.LoadStyle(OrviXmlAttr(ACol, "style"), grid.GetColumns(AIndex).Style());
    });
}

void TOrviVornGridXmlReader::ConvertRowList()
{
    TGxCustomDataGrid &grid = Grid();
    const OrviVornGridXmlRead::TAxis axis{"row",
                                          "height",
                                          OrviVornGridXmlRead::MaxRows,
                                          [&] { return grid.RowCount(); },
                                          [&](std::int32_t ACount) { grid.SetRowCount(ACount); },
                                          [&](std::int32_t ARow, std::int32_t AHeight) { grid.SetRowHeights(ARow, AHeight); }};
    FNodes->RowListNode = OrviVornGridXmlRead::MandatoryChild(FNodes->GridNode, "rows");
    // A row's style is not read.
    OrviVornGridXmlRead::ReadAxis(FNodes->RowListNode, axis, [](const pugi::xml_node &, std::int32_t) {});
}

void TOrviVornGridXmlReader::ConvertCellList()
{
    FNodes->CellListNode = OrviVornGridXmlRead::MandatoryChild(FNodes->GridNode, "cells");
    for (const pugi::xml_node &cell : FNodes->CellListNode.children("cell"))
        if (OrviXmlHasAttr(cell, "col") && OrviXmlHasAttr(cell, "row"))
            ReadCell(cell);
}

// The order matters: the region is merged first, and the kind is settled before the content, since
// it decides how the content is read.
void TOrviVornGridXmlReader::ReadCell(const pugi::xml_node &ACell)
{
    using namespace OrviVornGridXmlRead;
    const std::int32_t col = ReadInt(ACell, "col"), row = ReadInt(ACell, "row");
    const std::int32_t colSpan = OrviXmlHasAttr(ACell, "colSpan") ? std::max(ReadInt(ACell, "colSpan"), 1) : 1;
    const std::int32_t rowSpan = OrviXmlHasAttr(ACell, "rowSpan") ? std::max(ReadInt(ACell, "rowSpan"), 1) : 1;
    // Position plus span is the end of the region: column 16383 with a span of 1 gives 16384 and
    // passes, while a span of 2 raises. The sum is made in 64 bits because both parts come from
    // the document and could overflow 32.
    CheckExtent(std::int64_t(col) + colSpan, MaxCols);
    CheckExtent(std::int64_t(row) + rowSpan, MaxRows);
    // A cell outside the grid's counts has no place to go.
    if (col < 0 || row < 0 || col >= Grid().ColCount() || row >= Grid().RowCount())
        return;
    // The region is cut to the grid: column 8 with a span of 5 in a grid of 10 columns merges
    // columns 8 and 9.
    if (colSpan > 1 || rowSpan > 1)
        Grid().Merge(QRect(col, row, colSpan, rowSpan) & QRect(0, 0, Grid().ColCount(), Grid().RowCount()));
    if (OrviXmlHasAttr(ACell, "cellType"))
        ReadCellType(ACell, col, row);
    ReadContent(ACell, col, row);
    TGxCell &cell = Grid().GetCells(col, row);
    FStyleManager.LoadStyle(OrviXmlAttr(ACell, "style"), cell.GetStyle());
    // Comes after LoadStyle so that it meets the borders just read.
    if (cell.Union() && IsOwnMainCell(cell))
        TOrviGridHelper::SetMergedCellBorderSide(cell);
}

void TOrviVornGridXmlReader::ReadCellType(const pugi::xml_node &ACell, std::int32_t ACol, std::int32_t ARow)
{
    const TGxCellType kind = TOrviVornGridConvertHelper::GetCellType(OrviXmlAttr(ACell, "cellType"));
    // The kind changes only when one of the two is plain and the other is not. A combo box read
    // into a default cell is set; a text box read into a default cell is not, nor does a check box
    // replace a combo box already there.
    const TGxCellType current = Grid().GetCellTypes(ACol, ARow);
    if (kind != current && OrviVornGridXmlRead::IsPlainKind(kind) != OrviVornGridXmlRead::IsPlainKind(current))
        Grid().SetCellTypes(ACol, ARow, kind);
}

void TOrviVornGridXmlReader::ReadContent(const pugi::xml_node &ACell, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell &cell = Grid().GetCells(ACol, ARow);
    if (IsInputCell(ACol, ARow))
        OrviVornGridXmlRead::ReadInputContent(ACell, cell);
    else
        OrviVornGridXmlRead::ReadPlainContent(ACell, cell);
}
