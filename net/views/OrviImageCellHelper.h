#pragma once
// The pictures of a sheet form's picture cells. A cell's note holds the
// picture's address or its attachment description (TOrviFileUrl); the
// helper shows the picture at once or through the view's tasks (download
// "下载图片" on the views' shared pool, then "显示图片" on the view's GUI
// queue), remembers which image of a grid's list belongs to which address
// so that a picture is downloaded and added once per grid of the form (an
// index means nothing in another grid's list), and uploads new or replaced
// pictures within their size limit.
//
// The helper lives with its form controller, on the main thread; cells
// and grids are only touched there. Tasks never reach the helper, the cell
// or the view once the view is gone. A failed load leaves the cell centred
// with the text "加载图片失败" and the hint "<text>, 原因:<message>".

#include "OrviResourceRule.h"

#include <GxStyleRecord.h>

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

class QIODevice;
class QPainter;
class QRect;
class TGxCell;
class TGxCustomGrid;
class TOrviBizObject;
class TOrviAttachmentInfo;
class TOrviBizView;
class TOrviImageInputConfigBase;
struct TOrviGraphic;

class TOrviFormImageCellHelper : public TOrviBizPageServiceWrapper
{
public:
    // Takes the view's business page service.
    explicit TOrviFormImageCellHelper(TOrviBizView &ABizView);

    // A new form: forgets the image indexes of the previous one.
    void Init(const QString &ATemplateName);
    const QString &TemplateName() const { return FTemplateName; }
    bool GetImageUrl(const QString &AImgData, QString &AFileUrl) const;

    // Without an address the cell shows no picture (image index -1).
    void UpdateImageCell(TGxCell &ACell);
    // ABizObject: the record the cell shows, or none; once it is freed the
    // tasks stop.
    void AsyncUpdateImageCell(TOrviBizObject *ABizObject, TGxCell &ACell);

    // Uploads the picture, within the configuration's limit (none: 600 by
    // 800, scaled down; one that keeps the original: no limit), and shows
    // it; the cell's note becomes the attachment description and the image
    // is known by the description's address. A picture beyond a scaling
    // limit goes up as a PNG thumbnail, written to the client's temporary
    // folder (the user's alone) and deleted once shown. A failure
    // puts the old picture back and tells the user "替换图片时出错!" (the cell
    // had a note) or "添加图片时出错!"; false then.
    bool ReaplaceImg(TGxCell &ACell, const TOrviGraphic &AImageGraphic, const QString &AFileName,
                     const TOrviImageInputConfigBase *AImageInputConfig);
    bool ReaplaceImg(TGxCell &ACell, const QString &AImgFile, const TOrviImageInputConfigBase *AImageInputConfig);
    // Clears the note and the picture. True.
    bool DelImg(TGxCell &ACell);
    // Adds the decoded picture to the grid's list and shows it in the cell
    // with the alignment, clearing the hint; false, leaving the cell, when
    // nothing decodes (LoadGraphicFromStream).
    bool UpdateCellImageByStream(TGxCell &ACell, TGxCellImageAlign ACellImageAlign, QIODevice &AImageStream);
    // Draws the decoded picture at the rectangle's top-left corner.
    bool DrawCellImageByStream(QPainter &ACanvas, const QRect &ARect, QIODevice &AImageStream);
    // Name + extension, with "1" appended to the name while such a file exists.
    static QString GetThumbnailFile(const QString &AOrignFileNameNoExt, const QString &AFileExt);

    // The render task's side: the index in AGrid's image list.
    bool FindImageIndex(const TGxCustomGrid &AGrid, const QString &AUrl, int &AImageIndex) const;
    void RememberImageIndex(const TGxCustomGrid &AGrid, const QString &AUrl, int AImageIndex);
    static void MarkLoadFailed(TGxCell &ACell, const QString &AMessage);

private:
    class TUpload;

    bool Replace(TGxCell &ACell, const std::function<void(TUpload &AUpload)> &APrepare);
    std::unique_ptr<TOrviAttachmentInfo> Post(TUpload &AUpload);

    TOrviBizView *FBizView;
    QString FTemplateName;
    mutable std::mutex FBufferLock;
    QHash<std::pair<const TGxCustomGrid *, QString>, int> FImageBuffer;
};
