// A grid's floating shapes in its sheet block: one shape record per shape,
// with the picture of a picture shape in the sheet's own picture list.

#include "GxGridFile.h"

#include "GxCellRecords.h"
#include "GxCustomGrid.h"
#include "GxGridShapes.h"
#include "GxImageRecord.h"
#include "GxWorkbook.h"

namespace GxGridFileShapes {

enum TAnchorPoint : int { apLeftTopCoord, apLeftTopOffset, apRightBottomCoord, apRightBottomOffset };

std::unique_ptr<TGxShapeRecord> ShapeRecord(const IGxGridShape &AShape, std::int32_t AImageIndex)
{
    auto record = std::make_unique<TGxShapeRecord>(AShape.GetShapeClassName(), AShape.GetShapeData());
    record->SetImageIndex(AImageIndex);
    record->SetAnchorType(AShape.GetAnchorType());
    const auto anchor = [&record](TAnchorPoint AIndex, const QPoint &APoint) {
        record->SetAnchor(AIndex, APoint.x(), APoint.y());
    };
    anchor(apLeftTopCoord, AShape.GetAnchorLeftTopCoord());
    anchor(apLeftTopOffset, AShape.GetAnchorLeftTopOffset());
    anchor(apRightBottomCoord, AShape.GetAnchorRightBottomCoord());
    anchor(apRightBottomOffset, AShape.GetAnchorRightBottomOffset());
    record->SetZOrder(AShape.GetZOrder());
    return record;
}

// None without a picture record at the index; a picture that does not
// decode fails the read.
std::unique_ptr<TGxGraphic> ShapePicture(TGxWorkSheet &ASheet, std::int32_t AImageIndex)
{
    const auto *record = dynamic_cast<const TGxImageRecord *>(ASheet.ShapeImageList().GetItem(AImageIndex));
    return record ? record->CreateGraph() : nullptr;
}

// The shape is added anchored by both corners and relocated, which gives it
// its pixels from the stored anchors; only then its own anchor type applies.
void PlaceShape(TGxCustomGrid &AGrid, const std::shared_ptr<IGxGridShape> &AShape, const TGxShapeRecord &ARecord)
{
    const auto point = [&ARecord](TAnchorPoint AIndex) { return QPoint(ARecord.AnchorX(AIndex), ARecord.AnchorY(AIndex)); };
    AShape->SetAnchorLeftTopCoord(point(apLeftTopCoord));
    AShape->SetAnchorLeftTopOffset(point(apLeftTopOffset));
    AShape->SetAnchorRightBottomCoord(point(apRightBottomCoord));
    AShape->SetAnchorRightBottomOffset(point(apRightBottomOffset));
    AShape->SetZOrder(ARecord.ZOrder());
    AGrid.AddShape(AShape);
    AShape->SetAnchorType(satAnchorPosSize);
    AShape->Relocate(false);
    AShape->SetAnchorType(ARecord.AnchorType());
}

} // namespace GxGridFileShapes

// A note shown while the grid is saved is not part of the sheet: it has no
// factory to come back through.
void TGxGridFile::WriteShapes(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    TGxShapeImageRecordList &pictures = ASheet.ShapeImageList();
    for (std::int32_t i = 0; i < AGrid.ShapeCount(); ++i) {
        const std::shared_ptr<IGxGridShape> shape = AGrid.GetShapes(i);
        if (!shape || dynamic_cast<const IGxPostilShape *>(shape.get()))
            continue;
        std::int32_t imageIndex = -1;
        if (const auto *image = dynamic_cast<const IGxImageShape *>(shape.get()))
            imageIndex = pictures.AddImage(QString(), image->GetPicture());
        ASheet.ShapeList().Add(GxGridFileShapes::ShapeRecord(*shape, imageIndex));
        if (auto *picture = dynamic_cast<TGxImageRecord *>(pictures.GetItem(imageIndex)))
            picture->AddRef();
    }
}

// The older picture records first, always picture shapes; then the shape
// records, each made by the factory registered for its identifier.
void TGxGridFile::ReadShapes(TGxCustomGrid &AGrid, TGxWorkSheet &ASheet)
{
    using namespace GxGridFileShapes;
    for (int i = 0; i < ASheet.ImageShapeList().Count(); ++i) {
        const auto *record = dynamic_cast<const TGxShapeRecord *>(ASheet.ImageShapeList().GetItem(i));
        const auto &create = GxGridShapeFactories().CreateImageShape;
        if (!record)
            continue;
        if (!create)
            GxRaiseNoShapeFactory(QStringLiteral("TGxImageShape"));
        const std::shared_ptr<IGxImageShape> shape = create(AGrid);
        shape->SetPicture(ShapePicture(ASheet, record->ImageIndex()).get());
        PlaceShape(AGrid, shape, *record);
    }
    for (int i = 0; i < ASheet.ShapeList().Count(); ++i) {
        const auto *record = dynamic_cast<const TGxShapeRecord *>(ASheet.ShapeList().GetItem(i));
        if (!record)
            continue;
        const std::shared_ptr<IGxGridShape> shape =
            TGxShapeFactoryRegistry::GetFactory(record->ShapeClassName()).CreateShape(AGrid);
        auto *image = dynamic_cast<IGxImageShape *>(shape.get());
        if (image && record->ImageIndex() >= 0)
            image->SetPicture(ShapePicture(ASheet, record->ImageIndex()).get());
        PlaceShape(AGrid, shape, *record);
        shape->SetShapeData(record->ShapeData());
    }
}
