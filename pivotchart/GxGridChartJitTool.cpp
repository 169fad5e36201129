#include "GxGridChartJitTool.h"

#include "GxGridChartShape.h"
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
    const auto self = std::static_pointer_cast<TGxGridChartJitTool>(shared_from_this());
    QObject::connect(AMenu.addAction(QStringLiteral("保存为图片")), &QAction::triggered, &AMenu,
                     [self] { self->SaveAsPicture(); });
}

void TGxGridChartJitTool::SaveAsPicture()
{
    if (!FChartShape.DrawChart())
        return;
    QString fileName;
    if (TOrviFileDlg::GetSavePicFile(QString(), QStringLiteral("bmp"), fileName))
        SaveChartPicture(FChartShape, fileName);
}

bool SaveChartPicture(TGxGridChartShape &AShape, const QString &AFileName)
{
    const QImage image = AShape.ChartImage(QSize(AShape.GetWidth(), AShape.GetHeight()));
    if (image.isNull())
        return false;
    const QString suffix = QFileInfo(AFileName).suffix().toLower();
    const char *format = suffix == u"png" ? "PNG" : suffix == u"jpg" || suffix == u"jpeg" ? "JPEG" : "BMP";
    QSaveFile file(AFileName);
    return file.open(QIODevice::WriteOnly) && image.save(&file, format) && file.commit();
}

} // namespace GxShapeBases
