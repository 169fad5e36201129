/*
 * Builds the XML form of a grid in memory and saves it as UTF-8. The steps append their elements
 * under the grid node kept in FNodes, and the style manager names the styles they meet; the styles
 * element is made last, when the names are known, and put in front. Rows and columns share
 * WriteAxis, while cells pass through IsWrittenCell, which leaves out those with nothing of their
 * own to record. Input cells are written as input or select elements, other cells as a select or a
 * label.
 */
#include "OrviVornGridDocument.h"
#include "OrviVornGridXml_p.h"

#include "OrviGridHelper_p.h"
#include "Cells.h"
#include "Exception.h"
#include "GxCell.h"
#include "GxComboBoxCell.h"
#include "GxCustomDataGrid.h"
#include "GxGridRowColumn.h"
#include "GxGridStyle.h"
#include "OrviGridHelper.h"

#include <QtCore/QIODevice>

namespace OrviVornGridXmlWrite {

const QString True = QStringLiteral("true");

const TGxGridStyle &RowStyle(const TGxCustomGrid &AGrid, std::int32_t ARow)
{
    // A row that is not stored, has no object or has no style of its own counts as having the
    // default style.
    const TGqGridRow *row = AGrid.CellStorage().RowIfAny(ARow);
    TGxGridRow *handle = row ? row->RowObjectIfAny() : nullptr;
    return handle && handle->HasOwnStyle() ? handle->Style() : DefaultGridStyle();
}

const TGxGridStyle &ColStyle(const TGxCustomGrid &AGrid, std::int32_t ACol)
{
    TGxGridColumn *column = AGrid.ColumnIfAny(ACol);
    return column && column->HasOwnStyle() ? column->Style() : DefaultGridStyle();
}

const TGxGridStyle &CellStyle(TGxCell &ACell)
{
    return ACell.HasOwnStyle() ? ACell.GetStyle() : DefaultGridStyle();
}

bool HasOwnLook(TGxCell &ACell, std::int32_t ACol, std::int32_t ARow)
{
    if (!ACell.HasOwnStyle() || ACell.IsDefaultStyle())
        return false;
    const TGxGridStyle &style = ACell.GetStyle();
    const TGxCustomGrid &grid = ACell.Grid();
    // A style equal to that of the grid, the row or the column is no look of its own, so such a
    // cell needs another reason to be written, such as its content or kind.
    return !style.Equal(grid.Style()) && !style.Equal(RowStyle(grid, ARow)) && !style.Equal(ColStyle(grid, ACol));
}

bool IsPlainKind(std::int32_t AKind)
{
    return AKind == cellDefault || AKind == cellTextBox;
}

bool IsSelectKind(std::int32_t AKind)
{
    return AKind == cellComboBox || AKind == cellDropDownList;
}

void WriteBorders(pugi::xml_node &AStyle, const TGxGridStyle &ASource)
{
    pugi::xml_node borders = AStyle.append_child("borders");
    for (int side = 0; side < GxBorderSideCount; ++side) {
        const auto borderSide = TGxGridBorderSide(side);
        // Sides without a line are left out, so a style with a line on one side has a single
        // border child.
        if (ASource.GetBorderStyle(borderSide) == gbsNone)
            continue;
        pugi::xml_node border = borders.append_child("border");
        OrviXmlSetAttr(border, "side", TOrviVornGridConvertHelper::GetBorderSide(borderSide));
        OrviXmlSetAttr(border, "color", TOrviVornGridConvertHelper::GetColor(ASource.GetBorderColor(borderSide)));
        OrviXmlSetAttr(border, "style", TOrviVornGridConvertHelper::GetBorderStyle(ASource.GetBorderStyle(borderSide)));
    }
}

void WriteFont(pugi::xml_node &AStyle, const TGxGridStyle &ASource)
{
    OrviXmlSetAttr(AStyle, "font-family", ASource.FontName());
    OrviXmlSetAttr(AStyle, "font-size", TOrviVornGridConvertHelper::GetFontSizeStr(ASource.FontSize()));
    if (ASource.FontStyle().Contains(fsBold))
        OrviXmlSetAttr(AStyle, "font-weight", QStringLiteral("bold"));
    if (ASource.FontStyle().Contains(fsItalic))
        OrviXmlSetAttr(AStyle, "font-style", QStringLiteral("italic"));
}

void WriteAlignment(pugi::xml_node &AStyle, const TGxGridStyle &ASource)
{
    // haGeneral and vaCenter are not written; the reader then leaves the target's alignment alone,
    // as it does for other absent attributes.
    if (ASource.HorzAlign() != haGeneral)
        OrviXmlSetAttr(AStyle, "horzAlign", TOrviVornGridConvertHelper::GetHorzAlign(ASource.HorzAlign()));
    if (ASource.VertAlign() != vaCenter)
        OrviXmlSetAttr(AStyle, "vertAlign", TOrviVornGridConvertHelper::GetVertAlign(ASource.VertAlign()));
}

void WriteStyle(pugi::xml_node &AStyles, const TOrviGridStyle &AEntry)
{
    pugi::xml_node style = AStyles.append_child("style");
    const TGxGridStyle &source = *AEntry.Style;
    // A group of attributes is written only if the style marks it as used, so that reading the
    // style back leaves the target's other values alone. Within the options, wrapText and locked
    // appear only when true.
    const TGxStyleUsedAttribs uses = source.UseAttributes();
    OrviXmlSetAttr(style, "name", AEntry.Name);
    if (uses.Contains(uaFormat) && !source.FormatString().isEmpty())
        OrviXmlSetAttr(style, "formatString", source.FormatString());
    if (uses.Contains(uaAlignment))
        WriteAlignment(style, source);
    if (uses.Contains(uaBackground))
        OrviXmlSetAttr(style, "bgColor", TOrviVornGridConvertHelper::GetColor(source.BgColor()));
    if (uses.Contains(uaOptions) && source.WrapText())
        OrviXmlSetAttr(style, "wrapText", True);
    if (uses.Contains(uaOptions) && source.Locked())
        OrviXmlSetAttr(style, "locked", True);
    if (uses.Contains(uaFont))
        WriteFont(style, source);
    if (uses.Contains(uaBorder))
        WriteBorders(style, source);
}

void WriteSelect(pugi::xml_node &ANode, TGxCell &ACell)
{
    pugi::xml_node select = ANode.append_child("select");
    const auto *combo = dynamic_cast<const TGxComboBoxCell *>(&ACell);
    // -1 matches no item, so a cell that is not a TGxComboBoxCell marks no option as selected.
    const std::int32_t selected = combo ? combo->ItemIndex() : -1;
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i) {
        pugi::xml_node option = select.append_child("option");
        // The item is written both as value and as text; the reader takes the text.
        OrviXmlSetAttr(option, "value", ACell.GetItem(i));
        if (i == selected)
            OrviXmlSetAttr(option, "selected", True);
        option.text().set(ACell.GetItem(i).toUtf8().constData());
    }
}

pugi::xml_node AddInput(pugi::xml_node &ANode, const QString &AType)
{
    pugi::xml_node input = ANode.append_child("input");
    OrviXmlSetAttr(input, "type", AType);
    return input;
}

void WriteRadioInputs(pugi::xml_node &ANode, TGxCell &ACell)
{
    // An empty cell must not check an item through its integer value, hence -1. With the items A,
    // B, C and the value 1, B is checked.
    const std::int32_t checked = ACell.IsEmpty() ? -1 : ACell.GetAsInteger();
    for (std::int32_t i = 0; i < ACell.GetItemCount(); ++i) {
        pugi::xml_node input = AddInput(ANode, QStringLiteral("radio"));
        OrviXmlSetAttr(input, "value", ACell.GetItem(i));
        if (i == checked)
            OrviXmlSetAttr(input, "checked", True);
    }
}

// One input whose value is the display text: always, or only when there is one.
void WriteTextInput(pugi::xml_node &ANode, TGxCell &ACell, const QString &AType, bool AAlways)
{
    pugi::xml_node input = AddInput(ANode, AType);
    const QString text = ACell.GetText();
    if (AAlways || !text.isEmpty())
        OrviXmlSetAttr(input, "value", text);
}

void WriteInputs(pugi::xml_node &ANode, TGxCell &ACell)
{
    // Kinds with a state or a list get elements of their own shape; the kinds not named here, the
    // default one among them, become one text input.
    switch (const auto kind = TGxCellType(ACell.GetCellType())) {
    case cellCheckBox: {
        pugi::xml_node input = AddInput(ANode, QStringLiteral("checkBox"));
        OrviXmlSetAttr(input, "value", True);
        if (ACell.GetAsBoolean())
            OrviXmlSetAttr(input, "checked", True);
        break;
    }
    case cellRadioBox:
        return WriteRadioInputs(ANode, ACell);
    case cellComboBox:
    case cellDropDownList:
        return WriteSelect(ANode, ACell);
    case cellNumberSpin: {
        pugi::xml_node input = AddInput(ANode, QStringLiteral("number"));
        // An empty cell gets no value attribute, which keeps it apart from a cell holding 0.
        if (!ACell.IsEmpty())
            OrviXmlSetAttr(input, "value", QString::number(ACell.GetAsInteger()));
        break;
    }
    case cellEllipsisBtn:
    case cellCalendar:
    case cellCurrency:
    case cellCalendarTime:
        return WriteTextInput(ANode, ACell, TOrviVornGridConvertHelper::GetInputType(kind), false);
    case cellImageBox:
        // An image input carries its type alone, with no value.
        AddInput(ANode, QStringLiteral("image"));
        break;
    case cellButton:
    case cellHyperlink:
        return WriteTextInput(ANode, ACell, TOrviVornGridConvertHelper::GetInputType(kind), true);
    default:
        return WriteTextInput(ANode, ACell, QStringLiteral("text"), false);
    }
}

// pugixml's output appended to bytes.
struct TByteWriter : pugi::xml_writer
{
    QByteArray Bytes;
    void write(const void *AData, size_t ASize) override { Bytes.append(static_cast<const char *>(AData), qsizetype(ASize)); }
};

} // namespace OrviVornGridXmlWrite

struct TOrviVornGridXmlWriter::TNodes : TOrviVornGridXmlNodes
{
};

TOrviVornGridXmlWriter::TOrviVornGridXmlWriter() : FNodes(std::make_unique<TNodes>()) {}

TOrviVornGridXmlWriter::~TOrviVornGridXmlWriter() = default;

void TOrviVornGridXmlWriter::ConvertRootForm()
{
    FNodes->RootNode = FNodes->XMLDocument.append_child("form");
}

void TOrviVornGridXmlWriter::ConvertGrid()
{
    FNodes->GridNode = FNodes->RootNode.append_child("grid");
    // The grid's style is the first one named, so with a fresh manager it becomes style1.
    OrviXmlSetAttr(FNodes->GridNode, "style", FStyleManager.GetStyleName(Grid().Style()));
}

void TOrviVornGridXmlWriter::ConvertColList()
{
    TGxCustomDataGrid &grid = Grid();
    FNodes->ColListNode = FNodes->GridNode.append_child("columns");
    WriteAxis(FNodes->ColListNode, {"col", "width", grid.ColCount(), [&](std::int32_t ACol) {
                  return std::pair{grid.GetColWidths(ACol), &OrviVornGridXmlWrite::ColStyle(grid, ACol)};
              }});
}

void TOrviVornGridXmlWriter::ConvertRowList()
{
    TGxCustomDataGrid &grid = Grid();
    FNodes->RowListNode = FNodes->GridNode.append_child("rows");
    WriteAxis(FNodes->RowListNode, {"row", "height", grid.RowCount(), [&](std::int32_t ARow) {
                  return std::pair{grid.GetRowHeights(ARow), &OrviVornGridXmlWrite::RowStyle(grid, ARow)};
              }});
}

void TOrviVornGridXmlWriter::WriteAxis(pugi::xml_node &AList, const TAxis &AAxis)
{
    AList.append_attribute("count").set_value(AAxis.Count);
    for (std::int32_t index = 1; index < AAxis.Count; ++index) {
        const auto [size, style] = AAxis.SizeAndStyle(index);
        pugi::xml_node node = AList.append_child(AAxis.Element);
        node.append_attribute("index").set_value(index);
        node.append_attribute(AAxis.Size).set_value(size);
        // Each listed line names a style, even when that is the default one; lines of equal style
        // share a name.
        OrviXmlSetAttr(node, "style", FStyleManager.GetStyleName(*style));
    }
}

void TOrviVornGridXmlWriter::ConvertCellList()
{
    FNodes->CellListNode = FNodes->GridNode.append_child("cells");
    // Row 0 and column 0 are passed over, as in WriteAxis, and the cells come out row by row.
    for (std::int32_t row = 1; row < Grid().RowCount(); ++row)
        for (std::int32_t col = 1; col < Grid().ColCount(); ++col)
            if (IsWrittenCell(col, row))
                WriteCell(col, row);
}

bool TOrviVornGridXmlWriter::IsWrittenCell(std::int32_t ACol, std::int32_t ARow)
{
    // An input cell is written even when empty, so that its input element is in the document.
    if (IsInputCell(ACol, ARow)) {
        Grid().GetCells(ACol, ARow);
        return true;
    }
    TGxCell *cell = nullptr;
    // A position with no stored cell has no entry, and neither has one covered by a merged region,
    // for which the region's main cell stands.
    if (!Grid().SeekCell(ACol, ARow, cell) || !IsOwnMainCell(*cell))
        return false;
    return OrviVornGridXmlWrite::HasOwnLook(*cell, ACol, ARow) || !cell->IsEmpty() ||
           !OrviVornGridXmlWrite::IsPlainKind(cell->GetCellType());
}

void TOrviVornGridXmlWriter::WriteCell(std::int32_t ACol, std::int32_t ARow)
{
    TGxCell &cell = Grid().GetCells(ACol, ARow);
    const QRect bounds = Grid().GetCellBounds(cell);
    if (bounds.width() > 1 || bounds.height() > 1) {
        // QRect's right and bottom are inclusive: column 2 with a width of 3 ends at 4. The
        // borders are copied into the grid's own cell, so saving changes the grid. This must
        // precede GetStyleName below, which would otherwise name the style without them.
        TGxCell &bottomRight = Grid().GetCells(bounds.right(), bounds.bottom());
        TOrviGridHelper::CopyBorderSide(cell, bottomRight, gbRight);
        TOrviGridHelper::CopyBorderSide(cell, bottomRight, gbBottom);
    }
    pugi::xml_node node = FNodes->CellListNode.append_child("cell");
    node.append_attribute("col").set_value(ACol);
    node.append_attribute("row").set_value(ARow);
    // A span of 1 is not written, as the reader takes 1 for a missing attribute.
    if (bounds.width() > 1)
        node.append_attribute("colSpan").set_value(bounds.width());
    if (bounds.height() > 1)
        node.append_attribute("rowSpan").set_value(bounds.height());
    OrviXmlSetAttr(node, "style", FStyleManager.GetStyleName(OrviVornGridXmlWrite::CellStyle(cell)));
    OrviXmlSetAttr(node, "cellType", TOrviVornGridConvertHelper::GetCellTypeStr(TGxCellType(cell.GetCellType())));
    WriteContent(node, ACol, ARow);
}

void TOrviVornGridXmlWriter::WriteContent(pugi::xml_node &ANode, std::int32_t ACol, std::int32_t ARow)
{
    TGxCell &cell = Grid().GetCells(ACol, ARow);
    if (IsInputCell(ACol, ARow))
        OrviVornGridXmlWrite::WriteInputs(ANode, cell);
    else if (OrviVornGridXmlWrite::IsSelectKind(cell.GetCellType()))
        OrviVornGridXmlWrite::WriteSelect(ANode, cell);
    else if (!cell.IsEmpty())
        ANode.append_child("label").text().set(cell.GetText().toUtf8().constData());
}

void TOrviVornGridXmlWriter::ConvertGridStyles()
{
    // Prepended, so that styles stands before columns, rows and cells though it is made after
    // them.
    pugi::xml_node styles = FNodes->GridNode.prepend_child("styles");
    for (const TOrviGridStyle &entry : FStyleManager.Styles())
        OrviVornGridXmlWrite::WriteStyle(styles, entry);
}

QString TOrviVornGridXmlWriter::ToData()
{
    OrviVornGridXmlWrite::TByteWriter writer;
    // No byte-order mark is asked for, as the result is a QString and not a stream of bytes.
    FNodes->XMLDocument.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return QString::fromUtf8(writer.Bytes);
}

void TOrviVornGridXmlWriter::ToStream(QIODevice &AStream)
{
    OrviVornGridXmlWrite::TByteWriter writer;
    FNodes->XMLDocument.save(writer, "  ", pugi::format_default | pugi::format_write_bom, pugi::encoding_utf8);
    // A short write counts as a failure, and so does the -1 that a device returns on error.
    if (AStream.write(writer.Bytes) != writer.Bytes.size())
        throw Exception(AStream.errorString());
}

TOrviGridStyleManager::TOrviGridStyleManager() = default;

TOrviGridStyleManager::~TOrviGridStyleManager() = default;

QString TOrviGridStyleManager::GetStyleName(const TGxGridStyle &AStyle)
{
    // The position stored for a new record is the list's size before the push, which keeps index
    // and list in step. Styles met in the order X, Y, X get the names style1, style2, style1.
    const auto [it, added] = FIndex.try_emplace(AStyle.ResHandle(), FStyles.size());
    // The list keeps its own copy, because WriteStyle reads it after the cells have been written
    // and their borders may have changed.
    if (added)
        FStyles.push_back({QStringLiteral("style%1").arg(++FStyleNameIndex), std::make_unique<TGxGridStyle>(AStyle)});
    return FStyles[it->second].Name;
}
