#pragma once
// A single grid exchanged as an XML "form" document: one form element
// holding one grid with its named styles, column widths, row heights and
// the cells that carry content, spans, kinds or a style of their own.
//
// A director runs the steps of a writer (grid to document) or a reader
// (document to grid) in a fixed order inside the grid's update bracket.
// The template variants know the user template and write and read the
// cells of its fields as input elements instead of labels. Every
// converter lives for one conversion only; the grid is borrowed.
//
// The document is pugixml's DOM; document type declarations are never
// parsed and no entity is expanded. Counts, indexes and spans read from a
// document are checked against the sheet limits before anything grows.

#include "GxCellTypes.h"
#include "GxStyleRecord.h"

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QIODevice;
class TGxCustomDataGrid;
class TGxGridStyle;
class TOrviBaseTemplate;
class TOrviUserTemplate;
struct TResource;

namespace pugi {
class xml_node;
}

class TOrviVornGridConverter
{
public:
    virtual ~TOrviVornGridConverter() = default;

    void Init(TGxCustomDataGrid &AGrid) { FGrid = &AGrid; }
    TGxCustomDataGrid &Grid() const { return *FGrid; }

    virtual bool IsInputCell(std::int32_t ACol, std::int32_t ARow);
    virtual void ConvertRootForm() = 0;
    virtual void ConvertRootStyles() {}
    virtual void ConvertGrid() = 0;
    virtual void ConvertGridStyles() = 0;
    virtual void ConvertColList() = 0;
    virtual void ConvertRowList() = 0;
    virtual void ConvertCellList() = 0;

private:
    TGxCustomDataGrid *FGrid = nullptr;
};

// A style the writer met, under the name it got.
struct TOrviGridStyle
{
    QString Name;
    std::unique_ptr<TGxGridStyle> Style;
};

// The styles a writer names: equal styles (the same interned record) share
// the first name given, "style" and the next number from 1. A hash index
// by record answers in constant time what a walk of the list would.
class TOrviGridStyleManager
{
public:
    TOrviGridStyleManager();
    ~TOrviGridStyleManager();

    QString GetStyleName(const TGxGridStyle &AStyle);
    const std::vector<TOrviGridStyle> &Styles() const { return FStyles; }

private:
    std::vector<TOrviGridStyle> FStyles;
    std::unordered_map<const TResource *, std::size_t> FIndex;
    std::int32_t FStyleNameIndex = 0;
};

class TOrviVornGridWriter : public TOrviVornGridConverter
{
public:
    virtual QString ToData() = 0;
    // The text in UTF-8 after a byte-order mark.
    virtual void ToStream(QIODevice &AStream) = 0;

protected:
    TOrviGridStyleManager FStyleManager;
};

class TOrviVornGridReader : public TOrviVornGridConverter
{
public:
    // Raise "加载表格数据出错，XML数据无效" for text that is no XML document.
    virtual void ReadData(const QString &AText) = 0;
    // From position 0; a byte-order mark decides the encoding, else UTF-8.
    virtual void ReadStream(QIODevice &AStream) = 0;
};

class TOrviVornGridXmlWriter : public TOrviVornGridWriter
{
public:
    TOrviVornGridXmlWriter();
    ~TOrviVornGridXmlWriter() override;

    void ConvertRootForm() override;
    void ConvertGrid() override;
    void ConvertGridStyles() override;
    void ConvertColList() override;
    void ConvertRowList() override;
    // Writing a multi-check or password cell raises
    // "还有单元格类型未处理，请联系开发人员检查！". A merged cell first takes the
    // right and bottom borders of its region's bottom-right cell.
    void ConvertCellList() override;
    QString ToData() override;
    void ToStream(QIODevice &AStream) override;

private:
    struct TNodes;
    // Columns or rows: the element names, the count and each line's size and style.
    struct TAxis
    {
        const char *Element;
        const char *Size;
        std::int32_t Count;
        std::function<std::pair<std::int32_t, const TGxGridStyle *>(std::int32_t)> SizeAndStyle;
    };
    void WriteAxis(pugi::xml_node &AList, const TAxis &AAxis);
    bool IsWrittenCell(std::int32_t ACol, std::int32_t ARow);
    void WriteCell(std::int32_t ACol, std::int32_t ARow);
    void WriteContent(pugi::xml_node &ANode, std::int32_t ACol, std::int32_t ARow);
    std::unique_ptr<TNodes> FNodes;
};

// The read styles by name: a style element is parsed into the first grid
// style that uses its name; later uses copy that style.
class TOrviXmlReadStyleManager
{
public:
    TOrviXmlReadStyleManager();
    ~TOrviXmlReadStyleManager();

    void Clear();
    void AddStyle(const QString &AName, const pugi::xml_node &ASrcStyleValue);
    // An unknown name changes nothing; names are case-sensitive.
    void LoadStyle(const QString &AName, TGxGridStyle &ATarget);

private:
    struct TReadGridStyle;
    std::unordered_map<QString, std::unique_ptr<TReadGridStyle>> FStyles;
};

class TOrviVornGridXmlReader : public TOrviVornGridReader
{
public:
    TOrviVornGridXmlReader();
    ~TOrviVornGridXmlReader() override;

    // Raises "加载表格数据出错，grid节点数据缺失!" without a grid element.
    void ConvertRootForm() override;
    void ConvertGrid() override;
    // A grid without styles reads as having no named styles.
    void ConvertGridStyles() override;
    // Missing columns, rows or cells raise
    // "加载[grid]节点出错，无法找到子节点[<name>],请检查数据有效性!"; counts and
    // indexes past the sheet limits raise
    // "加载表格数据出错，行列数超出范围(最多1048576行、16384列)".
    void ConvertColList() override;
    void ConvertRowList() override;
    // An unknown cellType raises "未知的CellType值<name>".
    void ConvertCellList() override;
    void ReadData(const QString &AText) override;
    void ReadStream(QIODevice &AStream) override;

private:
    struct TNodes;
    void ReadCell(const pugi::xml_node &ACell);
    void ReadCellType(const pugi::xml_node &ACell, std::int32_t ACol, std::int32_t ARow);
    void ReadContent(const pugi::xml_node &ACell, std::int32_t ACol, std::int32_t ARow);
    std::unique_ptr<TNodes> FNodes;
    TOrviXmlReadStyleManager FStyleManager;
};

// The template's field cells are input cells (when each is its own main cell).
bool IsTemplateInputCell(const TOrviUserTemplate *ATemplate, TGxCustomDataGrid &AGrid, std::int32_t ACol,
                         std::int32_t ARow);

// A converter that knows the user template.
template <class TConverter> class TOrviTemplateGridXmlOf : public TConverter
{
public:
    void InitTemplate(const TOrviUserTemplate *ATemplate) { FTemplate = ATemplate; }
    bool IsInputCell(std::int32_t ACol, std::int32_t ARow) override
    {
        return IsTemplateInputCell(FTemplate, this->Grid(), ACol, ARow);
    }

private:
    const TOrviUserTemplate *FTemplate = nullptr;
};

using TOrviTemplateGridXmlWriter = TOrviTemplateGridXmlOf<TOrviVornGridXmlWriter>;
using TOrviTemplateGridXmlReader = TOrviTemplateGridXmlOf<TOrviVornGridXmlReader>;

class TOrviVornGridConvertDirector
{
public:
    TOrviVornGridConvertDirector() = delete;

    static void ConvertTo(TOrviVornGridWriter &AWriter);
    static void ReadData(TOrviVornGridReader &AReader);
};

class TOrviIsInFieldMapCell
{
public:
    TOrviIsInFieldMapCell() = delete;

    // Some table map of the template places a field at the position.
    static bool IsInFieldCell(const TOrviUserTemplate &ATemplate, std::int32_t ACol, std::int32_t ARow);
};

class TOrviVornGridDocument
{
public:
    TOrviVornGridDocument() = delete;

    // ATemplate may be none: no cell is then an input cell.
    static void LoadFromXml(const TOrviUserTemplate *ATemplate, TGxCustomDataGrid &AGrid, QIODevice &AXmlStream);
    static void SaveToXML(QIODevice &AXmlStream, const TOrviUserTemplate *ATemplate, TGxCustomDataGrid &AGrid);
};

class TOrviStyleFileHepler
{
public:
    TOrviStyleFileHepler() = delete;

    static bool IsStyleFileEmpty(const QString &AStyleFileId) { return AStyleFileId.isEmpty() || AStyleFileId == u"0"; }
};

// The texts of the document's attributes in both directions.
class TOrviVornGridConvertHelper
{
public:
    TOrviVornGridConvertHelper() = delete;

    static QString GetHorzAlign(TGxGridHorzAlign AValue);
    static TGxGridHorzAlign GetHorzAlign(const QString &AText);
    static QString GetVertAlign(TGxGridVertAlign AValue);
    static TGxGridVertAlign GetVertAlign(const QString &AText);
    // "#RRGGBB" of the colour's RGB value, system colours resolved.
    static QString GetColor(TColor AColor);
    // Six hexadecimal digits with or without "#"; black for anything else.
    static TColor GetColorValue(const QString &AText);
    static QString GetBorderSide(TGxGridBorderSide ASide);
    static TGxGridBorderSide GetBorderSideValue(const QString &AText);
    static QString GetBorderStyle(TGxGridBorderStyle AStyle);
    static TGxGridBorderStyle GetBorderStyle(const QString &AText);
    // Raises "还有单元格类型未处理，请联系开发人员检查！" for the kinds without a name.
    static QString GetCellTypeStr(TGxCellType AType);
    // Raises "未知的CellType值<name>".
    static TGxCellType GetCellType(const QString &AText);
    // Raises "[<kind>]类型不能做为Input属性" for the kinds without an input type.
    static QString GetInputType(TGxCellType AType);
    // Raises "未知的InputType值<name>".
    static TGxCellType GetCellTypeByInputType(const QString &AText);
    // The text before "px"; 8 for text that is no number.
    static std::int32_t GetFontSize(const QString &AText);
    static QString GetFontSizeStr(std::int32_t ASize);
};

// The reader the form persister uses for style files of type "xml".
void RegisterOrviVornGridDocument();
