/*
 * Offers a chart shape's context menu entry and writes the chart's image to a file. SaveAsPicture
 * asks for the name and shows errors, while SaveChartPicture does the writing and raises them.
 */
#include "GxGridChartJitTool.h"

#include "ErrorView.h"
#include "GxGridChartShape.h"
#include "OrviException.h"
#include "OrviFileDlg.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtGui/QImage>
#include <QtWidgets/QMenu>

namespace GxShapeBases {

TGxGridChartJitTool::TGxGridChartJitTool(std::shared_ptr<TGxGridChartShape> AShape)
    : TGxGridShapeJitTool(AShape), FChartShape(*AShape)
{
}

void TGxGridChartJitTool::FillContextMenu(QMenu &AMenu)
{
    if (FChartShape.GetIsDesignTime())
        return;
    // The lambda holds a shared pointer, so the tool lives as long as the menu's connection even
    // if its other owners release it.
    const auto self = std::static_pointer_cast<TGxGridChartJitTool>(shared_from_this());
    QObject::connect(AMenu.addAction(QStringLiteral("保存为图片")), &QAction::triggered, &AMenu,
                     [self] { self->SaveAsPicture(); });
}

void TGxGridChartJitTool::SaveAsPicture()
{
    if (!FChartShape.DrawChart())
        return;
    QString fileName;
    if (!TOrviFileDlg::GetSavePicFile(QString(), QStringLiteral("bmp"), fileName))
        return;
    try {
        SaveChartPicture(FChartShape, fileName);
    } catch (const Exception &E) {
        ShowException(E);
    }
}

bool SaveChartPicture(TGxGridChartShape &AShape, const QString &AFileName)
{
    // ChartImage gives a null image while the shape has no built chart.
    const QImage image = AShape.ChartImage(QSize(AShape.GetWidth(), AShape.GetHeight()));
    if (image.isNull())
        return false;
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    // "A.PNG" gives png and so PNG; a name without an extension gives BMP.
    const char *format = suffix == u"png" ? "PNG" : suffix == u"jpg" || suffix == u"jpeg" ? "JPEG" : "BMP";
    QSaveFile file(AFileName);
    // The steps stop at the first failure. Until commit succeeds, a file already at that name
    // keeps its content.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format) || !file.commit())
        throw EOrviException(QStringLiteral("无法写入文件 %1：%2").arg(AFileName, file.errorString()));
    return true;
}

} // namespace GxShapeBases
