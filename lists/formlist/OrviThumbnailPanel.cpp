#include "OrviThumbnailPanel.h"

#include "OrviImageUtils.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace OrviThumbnailPanelImpl {

// The window colour 8355711 of the picture area.
constexpr QRgb ImageAreaColor = 0x7F7F7F;

} // namespace OrviThumbnailPanelImpl

class TOrviThumbnailPanel::TImageArea : public QWidget
{
public:
    explicit TImageArea(TOrviThumbnailPanel &AOwner) : QWidget(&AOwner), FOwner(AOwner)
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, QColor(OrviThumbnailPanelImpl::ImageAreaColor));
        setPalette(colours);
        setToolTip(QStringLiteral("双击我,显示原始图片"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        DrawGraphicFit(&painter, height(), width(), FOwner.Picture());
    }
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override
    {
        if (AEvent->button() == Qt::LeftButton && FOwner.OnDoubleClick)
            FOwner.OnDoubleClick(FOwner);
    }

private:
    TOrviThumbnailPanel &FOwner;
};

TOrviThumbnailPanel::TOrviThumbnailPanel(const QString &ACaption, QWidget *AParent)
    : QFrame(AParent), FTitle(new QLabel(ACaption, this)), FImageArea(new TImageArea(*this))
{
    FTitle->setMaximumHeight(TitleHeight);
    FTitle->setIndent(4);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FTitle);
    layout->addWidget(FImageArea, 1);
}

TOrviThumbnailPanel::~TOrviThumbnailPanel() = default;

QWidget *TOrviThumbnailPanel::ImageArea() const
{
    return FImageArea;
}

QString TOrviThumbnailPanel::Caption() const
{
    return FTitle->text();
}

void TOrviThumbnailPanel::ShowPicture(std::unique_ptr<TOrviGraphic> APicture)
{
    FIsFailure = false;
    FPicture = std::move(APicture);
    FImageArea->update();
}

void TOrviThumbnailPanel::ShowFailure(std::unique_ptr<TOrviGraphic> AFailurePicture)
{
    FPicture = std::move(AFailurePicture);
    FIsFailure = true;
    FImageArea->update();
}

void TOrviThumbnailPanel::ClearPicture()
{
    FIsFailure = false;
    FPicture.reset();
    FImageArea->update();
}
