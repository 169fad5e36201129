// PeekView: the file-preview plug-in. Each view window shows one content:
// text (UTF-8, else GBK; the first 1 MiB only), a picture through Qt's image
// decoders, or a PDF through QtPdf; anything else gets a notice.

#include "OrviPluginAbi.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStringDecoder>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtPdf/QPdfDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidget>

#include <cmath>
#include <memory>

// C linkage keeps the names unmangled, and default visibility keeps them findable by name even in
// a build that hides its other symbols.
#define PEEKVIEW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

constexpr qint64 kTextLimit = 1024 * 1024;
// Pictures and documents larger than this are not read whole into memory.
constexpr qint64 kContentLimit = 256 * 1024 * 1024;
constexpr int kPdfPageLimit = 20;
constexpr int kPdfPageWidth = 800;
constexpr int kPdfPageMaxHeight = 4000;
// Rendered pages together; a page is 4 bytes a pixel.
constexpr qint64 kPdfRenderLimit = 64 * 1024 * 1024;

enum class TPeekKind { Text, Picture, Pdf, Unknown };

// The MIME type and the extension are tested together, PDF first, then picture, then text, so the
// order decides when they disagree: "text/plain" with ".PDF" is a PDF.
TPeekKind KindOf(const QString &AMIMEType, QString AExt)
{
    AExt = AExt.toLower();
    if (AExt.startsWith(u'.'))
        AExt.remove(0, 1);
    static const QStringList textExts = {"txt", "text", "log", "csv", "tsv", "ini", "cfg", "conf",
                                         "json", "xml", "md", "sql", "yaml", "yml"};
    const QString type = AMIMEType.toLower();
    if (type == u"application/pdf" || AExt == u"pdf")
        return TPeekKind::Pdf;
    // The picture extensions come from Qt's installed image plug-ins, so this set can differ
    // between machines.
    if (type.startsWith(u"image/") || (!AExt.isEmpty() && QImageReader::supportedImageFormats().contains(AExt.toLatin1())))
        return TPeekKind::Picture;
    if (type.startsWith(u"text/") || textExts.contains(AExt))
        return TPeekKind::Text;
    return TPeekKind::Unknown;
}

QString DecodeText(const QByteArray &ABytes)
{
    // A character cut at the limit is held back, not taken for an error.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(ABytes);
    // Errors are known only after the whole decode. The GBK result below is taken without such a
    // check, as it is the last resort.
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    return gbk.decode(ABytes);
}

// Collects at most ALimit bytes. A stream without a read callback gives an empty array; one
// without a seek callback is read from where it stands.
QByteArray ReadStream(const OrviStream &AStream, qint64 ALimit)
{
    QByteArray bytes;
    if (!AStream.read)
        return bytes;
    if (AStream.seek)
        AStream.seek(AStream.ctx, 0, 0);
    char chunk[65536];
    while (bytes.size() < ALimit) {
        // The last request is cut to what is left under the limit. With a limit of 100,000, full
        // chunks ask for 65,536 bytes and then 34,464.
        const int64_t count = AStream.read(AStream.ctx, chunk, qMin<qint64>(sizeof chunk, ALimit - bytes.size()));
        // End of stream and a negative answer both stop the loop; the bytes read so far are kept.
        if (count <= 0)
            break;
        bytes.append(chunk, qsizetype(count));
    }
    return bytes;
}

// A page 800 pixels wide and as high as its aspect ratio says, both sides
// scaled down to fit 800 x 4,000 pixels: a page's declared size must not
// decide how much memory its picture takes.
QSize PdfPageSize(const QSizeF &APoints)
{
    double ratio = APoints.height() / qMax(APoints.width(), 1.0);
    // Written as a negation so that a NaN ratio is caught as well as zero or less; such a page is
    // taken as square, 800 x 800.
    if (!(ratio > 0))
        ratio = 1;
    // The bound is 4,000 / 800 = 5. A page of 595 x 842 points has the ratio 1.415 and becomes 800
    // x 1,132; a very flat one keeps a height of at least 1.
    if (ratio <= double(kPdfPageMaxHeight) / kPdfPageWidth)
        return {kPdfPageWidth, qMax(1, int(kPdfPageWidth * ratio))};
    // Past the bound the height is fixed and the width shrinks: the ratio 10 gives 400 x 4,000.
    return {qMax(1, int(std::lround(kPdfPageMaxHeight / ratio))), kPdfPageMaxHeight};
}

// Size counts bytes, so half of it is the number of UTF-16 units; an odd last byte is dropped. The
// QString copies the text, so it does not depend on the record afterwards.
QString ParamText(int64_t ALParam)
{
    const auto *record = reinterpret_cast<const OrviParamRecord *>(ALParam);
    if (!record || !record->Data)
        return {};
    return QString(reinterpret_cast<const QChar *>(record->Data), qsizetype(record->Size / 2));
}

// Draws a picture scaled down to fit, never up, from the top left.
class TPeekPicture : public QWidget
{
public:
    explicit TPeekPicture(QImage AImage) : FImage(std::move(AImage)) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // Bounding the box by the picture's own size is what prevents enlarging. A 1,600 x 1,200
        // picture in an 800 x 800 widget is drawn 800 x 600; a 100 x 50 one stays 100 x 50.
        const QSize size = FImage.size().boundedTo(this->size());
        painter.drawImage(QRect(QPoint(0, 0), FImage.size().scaled(size, Qt::KeepAspectRatio)), FImage);
    }

private:
    QImage FImage;
};

// Ties a host window to a Qt widget tree: messages to the window arrive in Receive, which moves,
// shows or fills FRoot. It must live on the heap, because WM_USER+3 ends with the object deleting
// itself.
class TPeekView
{
public:
    TPeekView(const QString &AMIMEType, const QString &AFileExt)
        : FKind(KindOf(AMIMEType, AFileExt)), FRoot(new QWidget)
    {
        auto *layout = new QVBoxLayout(FRoot);
        layout->setContentsMargins(0, 0, 0, 0);
        FRoot->hide();
        // The host keeps this pointer as the callback's context, so the object must not move or
        // die while the window exists. A handle of 0 is left for OrviCreateView to deal with.
        FHandle = OrviHostApi_v1.CreateWindow(&TPeekView::Proc, this);
    }

    // FRoot is null if its Qt parent has already deleted it, and deleting null does nothing. The
    // content is a child of FRoot and goes with it.
    ~TPeekView() { delete FRoot.data(); }

    uint64_t Handle() const { return FHandle; }

private:
    static int64_t Proc(void *ACtx, uint64_t AWnd, uint32_t AMsg, uint64_t AWParam, int64_t ALParam)
    {
        return static_cast<TPeekView *>(ACtx)->Receive(AWnd, AMsg, AWParam, ALParam);
    }

    int64_t Receive(uint64_t AWnd, uint32_t AMsg, uint64_t AWParam, int64_t ALParam)
    {
        // Without its root widget the view has nothing to act on, but WM_USER+3 must still get
        // through or this object would never be freed.
        if (!FRoot && AMsg != ORVI_WM_USER + 3)
            return 0;
        switch (AMsg) {
        case ORVI_WM_USER + 2:
            // Qt hides a widget that gets a new parent, so it takes a later WM_USER+6 with wParam
            // 5 to show it.
            FRoot->setParent(static_cast<QWidget *>(OrviHostApi_v1.Widget(uint64_t(ALParam))));
            return 0;
        case ORVI_WM_USER + 3:
            // The window goes first, while the object still exists for any message this call may
            // bring. After the delete no member may be touched.
            OrviHostApi_v1.DestroyWindow(AWnd);
            delete this;
            return 0;
        case ORVI_WM_USER + 4:
            FRoot->setGeometry(0, 0, int(AWParam), int(ALParam));
            return 0;
        case ORVI_WM_USER + 6:
            FRoot->setVisible(AWParam == 5);
            return 0;
        case ORVI_WM_USER + 8:
            Display(AWParam, ALParam);
            return 0;
        default:
            return 0;
        }
    }

    // Content kind 1 is the text itself, shown whole whatever FKind says; 2 is a file name; any
    // other value takes lParam as a stream pointer.
    void Display(uint64_t AContentKind, int64_t ALParam)
    {
        if (AContentKind == 1) {
            Show(TextView(ParamText(ALParam)));
            return;
        }
        QByteArray bytes;
        TPeekKind kind = FKind;
        if (AContentKind == 2) {
            const QString fileName = ParamText(ALParam);
            // Only an unknown kind is guessed again from the file's suffix, and only in the local
            // copy, so FKind stays as it was for the next display.
            if (kind == TPeekKind::Unknown)
                kind = KindOf(QString(), QFileInfo(fileName).suffix());
            QFile file(fileName);
            // A file that does not open leaves bytes empty, as a null stream does: a text view is
            // then blank, and the other kinds end in the notice.
            if (file.open(QIODevice::ReadOnly))
                bytes = file.read(kind == TPeekKind::Text ? kTextLimit : kContentLimit);
        } else if (const auto *stream = reinterpret_cast<const OrviStream *>(ALParam)) {
            bytes = ReadStream(*stream, kind == TPeekKind::Text ? kTextLimit : kContentLimit);
        }
        Show(ContentView(kind, bytes));
    }

    QWidget *ContentView(TPeekKind AKind, const QByteArray &ABytes)
    {
        switch (AKind) {
        case TPeekKind::Text:
            return TextView(DecodeText(ABytes.left(kTextLimit)));
        case TPeekKind::Picture:
            return PictureView(ABytes);
        case TPeekKind::Pdf:
            return PdfView(ABytes);
        default:
            return NoticeView();
        }
    }

    static QWidget *TextView(const QString &AText)
    {
        auto *edit = new QPlainTextEdit;
        edit->setReadOnly(true);
        edit->setPlainText(AText);
        return edit;
    }

    static QWidget *PictureView(QByteArray ABytes)
    {
        QBuffer buffer(&ABytes);
        QImageReader reader(&buffer);
        const QImage image = reader.read();
        return image.isNull() ? NoticeView() : new TPeekPicture(image);
    }

    static QWidget *PdfView(QByteArray ABytes)
    {
        QBuffer buffer(&ABytes);
        buffer.open(QIODevice::ReadOnly);
        // The document reads from the buffer while pages are rendered. Declared after it, the
        // document is destroyed first and never outlives its device.
        QPdfDocument document;
        document.load(&buffer);
        if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
            return NoticeView();
        auto *pages = new QWidget;
        auto *layout = new QVBoxLayout(pages);
        qint64 rendered = 0;
        for (int page = 0; page < qMin(document.pageCount(), kPdfPageLimit); ++page) {
            const QSize size = PdfPageSize(document.pagePointSize(page));
            // Counted before rendering, so a page that would pass the limit is never drawn. Pages
            // of 800 x 1,132 take 3,622,400 bytes each: 18 fit into 64 MiB, and the 19th ends the
            // loop before the page limit does.
            rendered += qint64(size.width()) * size.height() * 4;
            if (rendered > kPdfRenderLimit)
                break;
            // Converted where it lies and moved, so that the pixmap takes
            // over the image's pixels instead of copying them.
            QImage image = document.render(page, size);
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
            auto *label = new QLabel;
            label->setPixmap(QPixmap::fromImage(std::move(image)));
            layout->addWidget(label);
        }
        auto *scroll = new QScrollArea;
        // Set only after the layout is filled, because the scroll area sizes the widget from its
        // contents at this point; it also takes ownership.
        scroll->setWidget(pages);
        return scroll;
    }

    static QWidget *NoticeView()
    {
        auto *label = new QLabel(QStringLiteral("无法预览此类型文件"));
        label->setAlignment(Qt::AlignCenter);
        return label;
    }

    // Takes ownership of AContent through the layout and deletes the content shown before. FRoot
    // must exist, which Receive has checked.
    void Show(QWidget *AContent)
    {
        delete FContent.data();
        FContent = AContent;
        FRoot->layout()->addWidget(AContent);
    }

    TPeekKind FKind;
    // Guarded pointers, because a Qt parent may delete these widgets first; they then read as null
    // instead of dangling.
    QPointer<QWidget> FRoot;
    QPointer<QWidget> FContent;
    uint64_t FHandle = 0;
};

} // namespace

// Copies up to the terminator or dwSize units, whichever comes first, and answers the number
// copied; no terminator is written.
PEEKVIEW_EXPORT uint32_t OrviLitterae(const char16_t *lpStr, char16_t *lpBuffer, uint32_t dwSize)
{
    uint32_t length = 0;
    while (lpStr[length] && length < dwSize) {
        lpBuffer[length] = lpStr[length];
        ++length;
    }
    return length;
}

PEEKVIEW_EXPORT uint64_t OrviCreateView(const char16_t *lpMIMEType, const char16_t *lpFileExt)
{
    // The limit is in megabytes and static, so it holds for other users of QImageReader in the
    // process too. A picture needing more fails to decode and gets the notice.
    QImageReader::setAllocationLimit(256);
    auto view = std::make_unique<TPeekView>(QString::fromUtf16(lpMIMEType), QString::fromUtf16(lpFileExt));
    const uint64_t handle = view->Handle();
    // Without a window no message could ever free the view, so the unique_ptr destroys it here and
    // the caller gets 0.
    if (handle == 0)
        return 0;
    // The window owns the view from here on: it goes with WM_USER+3.
    view.release();
    return handle;
}

PEEKVIEW_EXPORT uint64_t OrviCreateService(const char16_t *)
{
    return 0;
}
