// fuzz-libraries: client
//
// Reads the input as a chart shape's stored state into a chart shape on an
// offscreen grid, writes it and reads it back, then builds its platform
// chart, fills it with sample values, renders an order table into it with
// the bottom labels one character a line, paints it and prints it. The
// conversion errors the readers raise on purpose (bad colours, flags and
// numbers) are fine; crashes and hangs are not.

#include "Exception.h"
#include "FuzzApplication.h"
#include "GxCustomGrid.h"
#include "GxGridChartShape.h"
#include "OrviChartAxis.h"
#include "OrviDataRow.h"
#include "OrviDataTable.h"
#include "OrviSeriesRegiester.h"
#include "SheetRegistration.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cstdint>

namespace {

TVornGrid &FuzzGrid()
{
    static TVornGrid *grid = [] {
        FuzzApplication();
        RegisterSheetClasses();
        RegisterChartSeriesClasses();
        return new TVornGrid();
    }();
    return *grid;
}

void Exercise(GxShapeBases::TGxGridChartShape &AShape)
{
    AShape.SetShapeData(AShape.GetShapeData());
    AShape.Axis().Bottom().MultiLine = true;
    AShape.FillSampleValues(4);
    TOrviDataTable lines;
    lines.SetTableCaption(QStringLiteral("订单明细"));
    lines.AddColumn(QStringLiteral("f1"), QStringLiteral("商品"), lftString);
    lines.AddDataRow()->SetAsString(0, QStringLiteral("北京"));
    TOrviDataTableList tables(TOrviDataTableList::TOwnership::Borrow);
    tables.Add(&lines);
    AShape.Render(tables, QStringLiteral("订单明细"), true);
    QImage page(160, 120, QImage::Format_RGB32);
    QPainter painter(&page);
    AShape.Paint(painter, AShape.GetClientRect());
    AShape.Print(painter, QRect(QPoint(0, 0), QPoint(100, 80)), QRect(QPoint(0, 0), QPoint(160, 120)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    auto shape = std::make_shared<GxShapeBases::TGxGridChartShape>(FuzzGrid());
    shape->SetBounds(10, 10, 120, 90);
    try {
        shape->SetShapeData(QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize)));
        Exercise(*shape);
    } catch (const Exception &) {
    }
    return 0;
}
