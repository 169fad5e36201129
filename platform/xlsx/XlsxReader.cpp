#include "XlsxReader.h"

#include "XlsBook.h"
#include "XlsxPackage_p.h"

#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>

#include <cmath>

namespace plat {

namespace XlsxReaderImpl {

using namespace XlsxPackage;

constexpr int kMaxRow = 1048575;
constexpr int kMaxCol = 16383;

// "_xHHHH_" escapes of characters XML cannot carry ("_x000D_" is CR).
QString Unescape(const QString &AText)
{
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    if (!AText.contains(QStringLiteral("_x")))
        return AText;
    QString text;
    qsizetype last = 0;
    for (auto it = escape.globalMatch(AText); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        text += AText.mid(last, match.capturedStart() - last);
        text += QChar(char16_t(match.captured(1).toUShort(nullptr, 16)));
        last = match.capturedEnd();
    }
    return text + AText.mid(last);
}

QString NodeText(const pugi::xml_node &ANode)
{
    return QString::fromUtf8(ANode.child_value());
}

// The text of a string item: its <t>, or its rich runs joined.
QString ItemText(const pugi::xml_node &AItem)
{
    if (const pugi::xml_node text = Child(AItem, "t"))
        return Unescape(NodeText(text));
    QString joined;
    for (const pugi::xml_node &run : Children(AItem, "r"))
        joined += NodeText(Child(run, "t"));
    return Unescape(joined);
}

// "B3" as row 2, column 1; false for anything else.
bool ParseCellName(const QString &AName, int &ARow, int &ACol)
{
    static const QRegularExpression name(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
    const QRegularExpressionMatch match = name.match(AName);
    if (!match.hasMatch())
        return false;
    int col = 0;
    for (const QChar c : match.captured(1).toUpper())
        col = col * 26 + (c.unicode() - u'A' + 1);
    ACol = col - 1;
    ARow = match.captured(2).toInt() - 1;
    return ARow >= 0 && ARow <= kMaxRow && ACol >= 0 && ACol <= kMaxCol;
}

QString BuiltInFormat(int AId)
{
    static const std::map<int, const char *> formats = {
        {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"},
        {12, "# ?/?"}, {13, "# ?\?/?\?"}, {14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"},
        {18, "h:mm AM/PM"}, {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"},
        {37, "#,##0 ;(#,##0)"}, {38, "#,##0 ;[Red](#,##0)"}, {39, "#,##0.00;(#,##0.00)"},
        {40, "#,##0.00;[Red](#,##0.00)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"}, {47, "mmss.0"}, {48, "##0.0E+0"},
        {49, "@"}};
    const auto found = formats.find(AId);
    return found == formats.end() ? QString() : QString::fromLatin1(found->second);
}

std::uint32_t Rgb(const pugi::xml_node &AColor)
{
    const QString rgb = AttrText(AColor, "rgb");
    bool ok = false;
    const std::uint32_t value = rgb.right(6).toUInt(&ok, 16);
    return ok && rgb.size() >= 6 ? value : TXlsFormat::NoColor;
}

std::uint8_t BorderStyle(const QString &AName)
{
    static const QStringList names = {"thin", "medium", "dashed", "dotted", "thick", "double", "hair",
                                      "mediumDashed", "dashDot", "mediumDashDot", "dashDotDot",
                                      "mediumDashDotDot", "slantDashDot"};
    return std::uint8_t(names.indexOf(AName) + 1);
}

void ReadFont(const pugi::xml_node &AFont, TXlsFormat &AFormat)
{
    if (const pugi::xml_node name = Child(AFont, "name"))
        AFormat.FontName = AttrText(name, "val");
    if (const pugi::xml_node size = Child(AFont, "sz"))
        AFormat.FontSize = Attr(size, "val").as_double(11);
    const auto flag = [&](const char *AName) {
        const pugi::xml_node node = Child(AFont, AName);
        return node && Attr(node, "val").as_bool(true);
    };
    AFormat.Bold = flag("b");
    AFormat.Italic = flag("i");
    AFormat.StrikeOut = flag("strike");
    const pugi::xml_node underline = Child(AFont, "u");
    AFormat.Underline = underline && AttrText(underline, "val") != QStringLiteral("none");
    if (const pugi::xml_node color = Child(AFont, "color"))
        AFormat.FontColor = Rgb(color);
}

void ReadBorder(const pugi::xml_node &ABorder, TXlsFormat &AFormat)
{
    static const char *sides[] = {"left", "top", "right", "bottom"};
    for (std::size_t i = 0; i < 4; ++i) {
        const pugi::xml_node side = Child(ABorder, sides[i]);
        AFormat.BorderStyle[i] = BorderStyle(AttrText(side, "style"));
        if (const pugi::xml_node color = Child(side, "color"))
            AFormat.BorderColor[i] = Rgb(color);
    }
}

void ReadAlignment(const pugi::xml_node &AAlignment, TXlsFormat &AFormat)
{
    static const QStringList horz = {"general", "left", "center", "right", "fill", "justify", "centerContinuous",
                                     "distributed"};
    static const QStringList vert = {"top", "center", "bottom", "justify", "distributed"};
    const int h = horz.indexOf(AttrText(AAlignment, "horizontal"));
    const int v = vert.indexOf(AttrText(AAlignment, "vertical"));
    if (h >= 0)
        AFormat.HorzAlign = TXlsHorzAlign(h);
    if (v >= 0)
        AFormat.VertAlign = TXlsVertAlign(v);
    AFormat.WrapText = Attr(AAlignment, "wrapText").as_bool();
    AFormat.ShrinkToFit = Attr(AAlignment, "shrinkToFit").as_bool();
}

// The book's format index of every cell XF.
std::vector<int> ReadStyles(TPackage &APackage, const QString &APath, TXlsBook &ABook)
{
    const pugi::xml_document document = APackage.Xml(APath);
    const pugi::xml_node sheet = Child(document, "styleSheet");
    std::map<int, QString> numFmts;
    for (const pugi::xml_node &format : Children(Child(sheet, "numFmts"), "numFmt"))
        numFmts[Attr(format, "numFmtId").as_int()] = AttrText(format, "formatCode");
    const std::vector<pugi::xml_node> fonts = Children(Child(sheet, "fonts"), "font");
    const std::vector<pugi::xml_node> fills = Children(Child(sheet, "fills"), "fill");
    const std::vector<pugi::xml_node> borders = Children(Child(sheet, "borders"), "border");
    std::vector<int> indexes;
    for (const pugi::xml_node &xf : Children(Child(sheet, "cellXfs"), "xf")) {
        TXlsFormat format;
        const int numFmt = Attr(xf, "numFmtId").as_int();
        format.NumberFormat = numFmts.count(numFmt) ? numFmts[numFmt] : BuiltInFormat(numFmt);
        const auto at = [](const std::vector<pugi::xml_node> &AList, unsigned AIndex) {
            return AIndex < AList.size() ? AList[AIndex] : pugi::xml_node();
        };
        ReadFont(at(fonts, Attr(xf, "fontId").as_uint()), format);
        const pugi::xml_node pattern = Child(at(fills, Attr(xf, "fillId").as_uint()), "patternFill");
        if (pattern && AttrText(pattern, "patternType") != QStringLiteral("none"))
            format.FillColor = Rgb(Child(pattern, "fgColor"));
        ReadBorder(at(borders, Attr(xf, "borderId").as_uint()), format);
        ReadAlignment(Child(xf, "alignment"), format);
        indexes.push_back(ABook.AddFormat(format));
    }
    return indexes;
}

std::vector<QString> ReadSharedStrings(TPackage &APackage, const QString &APath)
{
    std::vector<QString> strings;
    const pugi::xml_document document = APackage.Xml(APath);
    for (const pugi::xml_node &item : Children(Child(document, "sst"), "si"))
        strings.push_back(ItemText(item));
    return strings;
}

// What one sheet's reading shares: the book's strings and formats and the
// anchors of its shared formulas.
struct TSheetContext
{
    const std::vector<QString> &Strings;
    const std::vector<int> &Formats;
    TXlsSheet &Sheet;
    std::map<QString, std::tuple<QString, int, int>> SharedFormulas; // si → (text, row, col)
};

int FormatAt(const TSheetContext &AContext, unsigned AIndex)
{
    return AIndex < AContext.Formats.size() ? AContext.Formats[AIndex] : 0;
}

int FormatOf(const TSheetContext &AContext, const pugi::xml_node &ANode)
{
    return FormatAt(AContext, Attr(ANode, "s").as_uint());
}

int StyleOf(const TSheetContext &AContext, const pugi::xml_node &ANode)
{
    return FormatAt(AContext, Attr(ANode, "style").as_uint());
}

// A day serial for an ISO date-time text ("d" cells).
double SerialOf(const QString &AText)
{
    const QDateTime time = QDateTime::fromString(AText, Qt::ISODateWithMs);
    const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), time.timeSpec());
    return time.isValid() ? double(epoch.msecsTo(time)) / 86400000.0 : 0;
}

QString FormulaOf(TSheetContext &AContext, const pugi::xml_node &AFormula, int ARow, int ACol)
{
    QString text = NodeText(AFormula);
    if (AttrText(AFormula, "t") != QStringLiteral("shared"))
        return text;
    const QString index = AttrText(AFormula, "si");
    if (!text.isEmpty()) {
        AContext.SharedFormulas[index] = {text, ARow, ACol};
        return text;
    }
    const auto anchor = AContext.SharedFormulas.find(index);
    if (anchor == AContext.SharedFormulas.end())
        return {};
    const auto &[formula, row, col] = anchor->second;
    return TXlsxReader::MoveFormula(formula, ARow - row, ACol - col);
}

void SetValue(TXlsCell &ACell, const QString &AType, const QString &AValue, const TSheetContext &AContext)
{
    if (AType == QStringLiteral("s")) {
        const unsigned index = AValue.toUInt();
        ACell.Kind = TXlsCellKind::String;
        ACell.Text = index < AContext.Strings.size() ? AContext.Strings[index] : QString();
    } else if (AType == QStringLiteral("str") || AType == QStringLiteral("inlineStr")) {
        ACell.Kind = TXlsCellKind::String;
        ACell.Text = Unescape(AValue);
    } else if (AType == QStringLiteral("b")) {
        ACell.Kind = TXlsCellKind::Bool;
        ACell.Bool = AValue.trimmed() == QStringLiteral("1") || AValue.trimmed() == QStringLiteral("true");
    } else if (AType == QStringLiteral("e")) {
        ACell.Kind = TXlsCellKind::Error;
        ACell.Text = AValue;
    } else if (AType == QStringLiteral("d")) {
        ACell.Kind = TXlsCellKind::Float;
        ACell.Value = SerialOf(AValue);
    } else if (!AValue.isEmpty()) {
        ACell.Kind = TXlsCellKind::Float;
        ACell.Value = AValue.toDouble();
    }
}

void ToFormula(TXlsCell &ACell, QString AFormula)
{
    static const TXlsCellKind formulaKinds[] = {TXlsCellKind::FormulaFloat, TXlsCellKind::FormulaBool,
                                                TXlsCellKind::FormulaError, TXlsCellKind::FormulaFloat,
                                                TXlsCellKind::FormulaString};
    const int kind = int(ACell.Kind); // Blank, Bool, Error, Float, String
    ACell.Formula = std::move(AFormula);
    ACell.Kind = formulaKinds[kind];
}

void ReadCell(TSheetContext &AContext, const pugi::xml_node &ANode, int ARow, int &ACol)
{
    int row = ARow;
    int col = ACol + 1;
    const QString name = AttrText(ANode, "r");
    if (!name.isEmpty() && !ParseCellName(name, row, col))
        RaiseDamaged();
    if (col > kMaxCol)
        RaiseDamaged();
    ACol = col;
    const QString type = AttrText(ANode, "t");
    const QString value = type == QStringLiteral("inlineStr") ? ItemText(Child(ANode, "is"))
                                                              : NodeText(Child(ANode, "v"));
    TXlsCell cell;
    cell.Format = FormatOf(AContext, ANode);
    SetValue(cell, type, value, AContext);
    if (const pugi::xml_node formula = Child(ANode, "f")) {
        const QString text = FormulaOf(AContext, formula, row, col);
        if (!text.isEmpty())
            ToFormula(cell, text);
    }
    if (cell.Kind != TXlsCellKind::Blank || cell.Format != 0)
        AContext.Sheet.Cells[{row, col}] = std::move(cell);
}

int RowPixels(double APoints)
{
    return int(std::lround(APoints / 0.75));
}

void ReadRows(TSheetContext &AContext, const pugi::xml_node &AData)
{
    int row = -1;
    for (const pugi::xml_node &node : Children(AData, "row")) {
        const int number = Attr(node, "r").as_int(row + 2) - 1;
        if (number < 0 || number > kMaxRow)
            RaiseDamaged();
        row = number;
        if (Attr(node, "ht") && Attr(node, "customHeight").as_bool())
            AContext.Sheet.RowHeights[row] = RowPixels(Attr(node, "ht").as_double());
        if (Attr(node, "hidden").as_bool())
            AContext.Sheet.HiddenRows.insert(row);
        if (Attr(node, "customFormat").as_bool())
            AContext.Sheet.RowFormats[row] = FormatOf(AContext, node);
        int col = -1;
        for (const pugi::xml_node &cell : Children(node, "c"))
            ReadCell(AContext, cell, row, col);
    }
}

// Excel's pixels for a width in characters of the maximum digit width 7.
int ColPixels(double AWidth)
{
    return int((256 * AWidth + 18) / 256 * 7);
}

void ReadCols(TSheetContext &AContext, const pugi::xml_node &ACols)
{
    for (const pugi::xml_node &node : Children(ACols, "col")) {
        const int first = std::max(Attr(node, "min").as_int(1), 1) - 1;
        const int last = std::min(Attr(node, "max").as_int(first + 1), kMaxCol + 1) - 1;
        for (int col = first; col <= last; ++col) {
            if (Attr(node, "width"))
                AContext.Sheet.ColWidths[col] = ColPixels(Attr(node, "width").as_double());
            if (Attr(node, "hidden").as_bool())
                AContext.Sheet.HiddenCols.insert(col);
            if (Attr(node, "style"))
                AContext.Sheet.ColFormats[col] = StyleOf(AContext, node);
        }
    }
}

void ReadView(TXlsSheet &ASheet, const pugi::xml_node &AView)
{
    if (const pugi::xml_node pane = Child(AView, "pane")) {
        const QString state = AttrText(pane, "state");
        ASheet.Pane.Kind = state == QStringLiteral("frozen")        ? TXlsPaneKind::Frozen
                           : state == QStringLiteral("frozenSplit") ? TXlsPaneKind::FrozenSplit
                                                                    : TXlsPaneKind::Split;
        int row = 0;
        int col = 0;
        if (ParseCellName(AttrText(pane, "topLeftCell"), row, col)) {
            ASheet.Pane.TopRow = row;
            ASheet.Pane.LeftCol = col;
        }
        if (ASheet.Pane.Kind != TXlsPaneKind::Split) {
            ASheet.Pane.LeftCol = Attr(pane, "xSplit").as_int(ASheet.Pane.LeftCol);
            ASheet.Pane.TopRow = Attr(pane, "ySplit").as_int(ASheet.Pane.TopRow);
        }
    }
    const std::vector<pugi::xml_node> selections = Children(AView, "selection");
    if (!selections.empty())
        ParseCellName(AttrText(selections.back(), "activeCell"), ASheet.SelectionRow, ASheet.SelectionCol);
}

void ReadMerges(TXlsSheet &ASheet, const pugi::xml_node &AMerges)
{
    for (const pugi::xml_node &node : Children(AMerges, "mergeCell")) {
        const QStringList corners = AttrText(node, "ref").split(QLatin1Char(':'));
        TXlsRange range;
        if (corners.size() == 2 && ParseCellName(corners[0], range.FirstRow, range.FirstCol) &&
            ParseCellName(corners[1], range.LastRow, range.LastCol))
            ASheet.Merges.push_back(range);
    }
}

void ReadSheet(TPackage &APackage, const QString &APath, TSheetContext &AContext)
{
    const pugi::xml_document document = APackage.Xml(APath);
    const pugi::xml_node root = Child(document, "worksheet");
    if (const pugi::xml_node format = Child(root, "sheetFormatPr")) {
        if (Attr(format, "defaultRowHeight"))
            AContext.Sheet.DefaultRowHeight = RowPixels(Attr(format, "defaultRowHeight").as_double());
        if (Attr(format, "defaultColWidth"))
            AContext.Sheet.DefaultColWidth = ColPixels(Attr(format, "defaultColWidth").as_double());
    }
    ReadCols(AContext, Child(root, "cols"));
    ReadRows(AContext, Child(root, "sheetData"));
    ReadView(AContext.Sheet, Child(Child(root, "sheetViews"), "sheetView"));
    ReadMerges(AContext.Sheet, Child(root, "mergeCells"));
    const pugi::xml_node protection = Child(root, "sheetProtection");
    AContext.Sheet.Protected = protection && (Attr(protection, "password") || Attr(protection, "hashValue"));
}

QString WorkbookPath(TPackage &APackage)
{
    for (const auto &[id, relationship] : APackage.Relationships(QString()))
        if (relationship.Type.endsWith(QStringLiteral("/officeDocument")) && APackage.Has(relationship.Target))
            return relationship.Target;
    RaiseDamaged();
}

QString TargetOfType(const std::map<QString, TRelationship> &ARelationships, const QString &ATypeEnd)
{
    for (const auto &[id, relationship] : ARelationships)
        if (relationship.Type.endsWith(ATypeEnd))
            return relationship.Target;
    return {};
}

} // namespace XlsxReaderImpl

TXlsBook TXlsxReader::Load(const QByteArray &APackage)
{
    using namespace XlsxReaderImpl;
    TPackage package(APackage);
    const QString workbookPath = WorkbookPath(package);
    const std::map<QString, TRelationship> relationships = package.Relationships(workbookPath);
    TXlsBook book;
    const std::vector<int> formats = ReadStyles(package, TargetOfType(relationships, "/styles"), book);
    const std::vector<QString> strings = ReadSharedStrings(package, TargetOfType(relationships, "/sharedStrings"));
    const pugi::xml_document workbook = package.Xml(workbookPath);
    const pugi::xml_node root = Child(workbook, "workbook");
    book.Date1904 = Attr(Child(root, "workbookPr"), "date1904").as_bool();
    book.ActiveTab = Attr(Child(Child(root, "bookViews"), "workbookView"), "activeTab").as_int();
    for (const pugi::xml_node &node : Children(Child(root, "sheets"), "sheet")) {
        const auto relationship = relationships.find(AttrText(node, "id"));
        if (relationship == relationships.end() || !relationship->second.Type.endsWith(QStringLiteral("/worksheet")) ||
            !package.Has(relationship->second.Target))
            continue;
        TXlsSheet &sheet = book.Sheets.emplace_back();
        sheet.Name = AttrText(node, "name");
        const QString state = AttrText(node, "state");
        sheet.Visibility = state == QStringLiteral("hidden")       ? TXlsVisibility::Hidden
                           : state == QStringLiteral("veryHidden") ? TXlsVisibility::VeryHidden
                                                                   : TXlsVisibility::Visible;
        TSheetContext context{strings, formats, sheet, {}};
        ReadSheet(package, relationship->second.Target, context);
    }
    return book;
}

QString TXlsxReader::MoveFormula(const QString &AFormula, int ARowDelta, int AColDelta)
{
    using namespace XlsxReaderImpl;
    static const QRegularExpression reference(QStringLiteral("^(\\$?)([A-Za-z]{1,3})(\\$?)([0-9]{1,7})$"));
    QString moved;
    qsizetype i = 0;
    const qsizetype size = AFormula.size();
    while (i < size) {
        const QChar c = AFormula[i];
        if (c == u'"' || c == u'\'') {
            // A quoted text or sheet name, doubled quotes included, stays as it is.
            qsizetype end = i + 1;
            while (end < size && (AFormula[end] != c || (end + 1 < size && AFormula[end + 1] == c)))
                end += AFormula[end] == c ? 2 : 1;
            moved += AFormula.mid(i, end + 1 - i);
            i = end + 1;
            continue;
        }
        if (!(c.isLetterOrNumber() || c == u'$' || c == u'_' || c == u'.')) {
            moved += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < size && (AFormula[end].isLetterOrNumber() || AFormula[end] == u'$' || AFormula[end] == u'_' ||
                              AFormula[end] == u'.'))
            ++end;
        const QString token = AFormula.mid(i, end - i);
        const QRegularExpressionMatch match = reference.match(token);
        const bool isReference = match.hasMatch() && (end >= size || (AFormula[end] != u'(' && AFormula[end] != u'!'));
        int row = 0;
        int col = 0;
        if (!isReference || !ParseCellName(token, row, col)) {
            moved += token;
        } else {
            const bool fixedCol = !match.captured(1).isEmpty();
            const bool fixedRow = !match.captured(3).isEmpty();
            row += fixedRow ? 0 : ARowDelta;
            col += fixedCol ? 0 : AColDelta;
            if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol) {
                moved += QStringLiteral("#REF!");
            } else {
                const QString name = XlsCellName(row, col);
                const qsizetype digits = name.indexOf(QRegularExpression(QStringLiteral("[0-9]")));
                moved += match.captured(1) + name.left(digits) + match.captured(3) + name.mid(digits);
            }
        }
        i = end;
    }
    return moved;
}

} // namespace plat
