// quill_style_file_writer <description.json> <file.qgs>
//
// Writes a form style file with the client's own writer from a JSON
// description, so that the local platform server's sheet forms are made, not
// kept as binaries:
//
//   {"sheets": [{"name": "sheet1", "caption": "表格1", "sheetType": "dataGrid",
//                "colCount": 5, "rowCount": 10,
//                "cells": [[1, 1, "text"], [2, 1, 12.5], [3, 1, "=B1*2"]],
//                "styles": [[1, 5, 4, 5, {"format": "0.00", "bgColor": 15790320,
//                                         "borderTop": 5, "borderBottom": 1}]],
//                "merges": [[2, 7, 3, 7]]}],
//    "layoutType": "page", "layout": {...}, "dialogBox": {...}}
//
// A sheet of kind "treeView" becomes a tree grid, one of kind "browser" has
// no grid; column and row counts
// include the fixed header column and row, which "headers": false hides;
// "colWidths" sets column widths ([column, width] pairs); "titleBar": true
// shows the sheet's title bar; a text starting with "=" is a formula. A style entry gives every cell of its range (left, top, right,
// bottom, inclusive) a number format, a background colour (0x00BBGGRR) and
// line styles of its sides ("borderLeft" ... "borderBottom", the Excel line
// styles 0 to 13); a merge entry merges its range. "layoutType" defaults to "page"; "layout" and "dialogBox" are
// taken as the form layout holds them. Exit status 1 with a message on
// standard error for a description that cannot be read or written.

#include "Exception.h"
#include "GxCell.h"
#include "GxGridStyle.h"
#include "OrviDataGrid.h"
#include "OrviFormGridManager.h"
#include "OrviFormLayoutConfig.h"
#include "OrviFormStyleFile.h"
#include "OrviSheetInfo.h"
#include "SheetRegistration.h"

#include <QtCore/QFile>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <utility>

namespace {

void PutCell(TGxCustomGrid &AGrid, const plat::JsonPtr &ACell)
{
    TGxCell &cell = AGrid.GetCells(std::int32_t(ACell->At(0)->AsInteger()), std::int32_t(ACell->At(1)->AsInteger()));
    const plat::JsonPtr value = ACell->At(2);
    if (!value || value->IsKind(plat::TJsonKind::Null))
        return;
    if (!value->IsKind(plat::TJsonKind::String))
        return cell.SetAsFloat(value->AsDouble());
    const QString text = value->AsString();
    if (text.startsWith(u'='))
        cell.SetFormula(text.mid(1));
    else
        cell.SetAsString(text);
}

void PutStyle(TGxCustomGrid &AGrid, const plat::JsonPtr &AEntry)
{
    const plat::JsonPtr style = AEntry->At(4);
    const std::pair<const char *, TGxGridBorderSide> sides[] = {
        {"borderLeft", gbLeft}, {"borderTop", gbTop}, {"borderRight", gbRight}, {"borderBottom", gbBottom}};
    for (std::int32_t row = std::int32_t(AEntry->At(1)->AsInteger()); row <= AEntry->At(3)->AsInteger(); ++row)
        for (std::int32_t col = std::int32_t(AEntry->At(0)->AsInteger()); col <= AEntry->At(2)->AsInteger(); ++col) {
            TGxGridStyle &cellStyle = AGrid.GetCells(col, row).GetStyle();
            QString format;
            if (style->ReadString(QStringLiteral("format"), format))
                cellStyle.SetFormatString(format);
            std::int64_t value = 0;
            if (style->ReadInteger(QStringLiteral("bgColor"), value))
                cellStyle.SetBgColor(TColor(value));
            for (const auto &[key, side] : sides)
                if (style->ReadInteger(QString::fromLatin1(key), value))
                    cellStyle.SetBorderStyle(side, TGxGridBorderStyle(value));
        }
}

QRect RangeOf(const plat::JsonPtr &AEntry)
{
    return QRect(QPoint(int(AEntry->At(0)->AsInteger()), int(AEntry->At(1)->AsInteger())),
                 QPoint(int(AEntry->At(2)->AsInteger()), int(AEntry->At(3)->AsInteger())));
}

// Cells, then styles, then merges, each list in its order.
void ShapeGrid(TGxCustomGrid &AGrid, const plat::JsonPtr &ASheet)
{
    if (const plat::JsonPtr cells = ASheet->Get(QStringLiteral("cells")))
        for (const plat::JsonPtr &cell : cells->Elements())
            PutCell(AGrid, cell);
    if (const plat::JsonPtr styles = ASheet->Get(QStringLiteral("styles")))
        for (const plat::JsonPtr &entry : styles->Elements())
            PutStyle(AGrid, entry);
    if (const plat::JsonPtr merges = ASheet->Get(QStringLiteral("merges")))
        for (const plat::JsonPtr &entry : merges->Elements())
            AGrid.Merge(RangeOf(entry));
}

// A browser sheet is an item without a grid.
void AddSheet(TOrviFormGridManager &AManager, TOrviFormLayoutConfig &AConfig, const plat::JsonPtr &ASheet)
{
    QString kind = TOrviDataGridSheetInfo::GetSheetType();
    ASheet->ReadString(QStringLiteral("sheetType"), kind);
    const QString name = ASheet->GetString(QStringLiteral("name"));
    QString caption = name;
    ASheet->ReadString(QStringLiteral("caption"), caption);
    auto *info = dynamic_cast<TOrviGridExInfo *>(AConfig.GetContentSheetInfoList().AddSheetExInfo(kind, name, caption));
    if (!info)
        return;
    TGxCustomDataGrid *grid = kind == TOrviTreeViewSheetInfo::GetSheetType()
                                  ? static_cast<TGxCustomDataGrid *>(AManager.AddTreeSheet())
                                  : AManager.AddDataSheet();
    grid->setObjectName(name);
    grid->SetColCount(std::int32_t(ASheet->GetInteger(QStringLiteral("colCount"))));
    grid->SetRowCount(std::int32_t(ASheet->GetInteger(QStringLiteral("rowCount"))));
    ShapeGrid(*grid, ASheet);
    grid->Calculate();
    if (const plat::JsonPtr widths = ASheet->Get(QStringLiteral("colWidths")))
        for (const plat::JsonPtr &width : widths->Elements())
            grid->SetColWidths(std::int32_t(width->At(0)->AsInteger()), std::int32_t(width->At(1)->AsInteger()));
    if (ASheet->Contains(QStringLiteral("headers")) && !ASheet->GetBoolean(QStringLiteral("headers"))) {
        grid->SetRowVisible(0, false);
        grid->SetColVisible(0, false);
    }
    info->SetTitleBarVisible(ASheet->GetBoolean(QStringLiteral("titleBar")));
    info->SetGrid(grid);
}

void WriteStyleFile(const plat::JsonPtr &ADescription, const QString &AFileName)
{
    TOrviFormGridManager manager(nullptr);
    TOrviFormLayoutConfig config;
    for (const plat::JsonPtr &sheet : ADescription->Get(QStringLiteral("sheets"))->Elements())
        AddSheet(manager, config, sheet);
    QString layoutType = QStringLiteral("page");
    ADescription->ReadString(QStringLiteral("layoutType"), layoutType);
    config.Content().SetLayoutType(layoutType);
    if (const plat::JsonPtr layout = ADescription->Get(QStringLiteral("layout")))
        config.Content().SetLayoutData(layout);
    if (const plat::JsonPtr dialog = ADescription->Get(QStringLiteral("dialogBox")))
        config.DlgConfig().ReadFromJson(dialog);
    TOrviFormStyleFile file;
    file.Write(manager, config);
    file.Save(AFileName);
}

plat::JsonPtr ReadDescription(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Cannot open file \"%1\". %2").arg(AFileName, file.errorString()));
    plat::JsonPtr json = plat::TJsonNode::ParseUtf8(file.readAll());
    if (!json || !json->IsKind(plat::TJsonKind::Object) || !json->Get(QStringLiteral("sheets")))
        throw EReadError(QStringLiteral("%1 holds no JSON object with \"sheets\"").arg(AFileName));
    return json;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: quill_style_file_writer <description.json> <file.qgs>\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    RegisterSheetClasses();
    RegisterSheetInfoKinds();
    try {
        WriteStyleFile(ReadDescription(QString::fromLocal8Bit(argv[1])), QString::fromLocal8Bit(argv[2]));
    } catch (const Exception &E) {
        std::fprintf(stderr, "%s\n", E.Message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
