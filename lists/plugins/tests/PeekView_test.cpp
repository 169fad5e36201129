/*
 * Loads the PeekView plug-in through the host's manager and proxy, sends it the window messages a
 * host sends, and checks the Qt widgets that appear under a host widget. The fixture binds
 * library, proxy and widget; ShowFile then attaches a view and sends WM_USER+2, +4, +6 and +8 in
 * that order, the last carrying the content. Results are read back from the child QLabel or
 * QPlainTextEdit. The memory test stands apart: for each PDF it starts the fixture's disabled test
 * in a peer process and parses the line it answers.
 */
#include "OrviHostApi.h"
#include "OrviHostClasses.h"
#include "OrviPluginFolder.h"

#include "QuillTest.h"
#include "TestFiles.h"
#include "TestPeer.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QWidget>

using plat::HWND;
using plat::WM_USER;

namespace {

class TPeekViewMgr : public TOrviCustomPluginMgr
{
public:
    std::unique_ptr<TOrviCustomPluginLib> CreatePluginLib(TOrviPluginLibs *ACollection) override
    {
        return std::make_unique<TOrviViewLib>(ACollection);
    }
};

// PeekView in a plug-in folder of its own, checked on load, shown inside a
// host widget of 64 x 64 pixels.
class TPeekViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Counts up for the whole process, so each test copies the plug-in into a folder not used
        // before: peekview1, then peekview2.
        static int folders = 0;
        FFolder = quilltest::MakeTempDir(QStringLiteral("peekview%1").arg(++folders));
        SetOrviPluginFolder(FFolder);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUILL_PEEKVIEW), FFolder + "PeekView.so"));
        FManager.OnError = [this](TOrviCustomPluginLib *, std::int32_t ACode) { FErrors.push_back(ACode); };
        auto *library = static_cast<TOrviViewLib *>(FManager.PluginFactorys().Add());
        library->SetFileName(FFolder + "PeekView.so");
        library->SetMIMETypes(QStringLiteral("*/*"));
        library->SetVerification(true);
        FProxy.SetPluginMgr(&FManager);
        FHost.resize(64, 64);
        FHost.show();
        FHostHandle = plat::AllocateHWnd([](plat::TMessage &) {});
        SetHostWidget(FHostHandle, &FHost);
    }

    void TearDown() override
    {
        // Undoes SetUp backwards: the view goes first, while its parent handle still maps to
        // FHost, then the mapping, then the handle.
        FProxy.ReleasePlugin();
        SetHostWidget(FHostHandle, nullptr);
        plat::DeallocateHWnd(FHostHandle);
        SetOrviPluginFolder(QString());
    }

    // Opens a view for the file's extension and has it display the file;
    // the display's answer.
    plat::LRESULT ShowFile(const QString &AMIMEType, const QString &AFileName, const QByteArray &ABytes)
    {
        QFile file(FFolder + AFileName);
        file.open(QIODevice::WriteOnly);
        file.write(ABytes);
        file.close();
        FProxy.AttachPlugin(FManager.PluginFactorys().CreateView(AMIMEType, QFileInfo(AFileName).suffix()));
        // The parent handle comes first, then the size, equal to FHost's 64 x 64, and last the
        // content; wParam 2 of WM_USER+8 marks lParam as a file name.
        FProxy.SendMsg(WM_USER + 2, 0, plat::LPARAM(FHostHandle));
        FProxy.SendMsg(WM_USER + 4, 64, 64);
        FProxy.SendMsg(WM_USER + 6, 5, 0);
        const plat::LRESULT result = FProxy.SendMsg(WM_USER + 8, 2, FFolder + AFileName);
        QApplication::processEvents();
        return result;
    }

    QString ShownText() const
    {
        // Without a text view this gives an empty string, which the test of the notice relies on.
        const auto *edit = FHost.findChild<QPlainTextEdit *>();
        return edit ? edit->toPlainText() : QString();
    }

    QString FFolder;
    // Declared before FManager, whose OnError writes here, and so destroyed after it; FProxy
    // follows FManager for the same reason.
    std::vector<std::int32_t> FErrors;
    TPeekViewMgr FManager;
    TOrviPluginProxy FProxy;
    QWidget FHost;
    HWND FHostHandle = 0;
};

// A PDF of APages empty pages of AWidth x AHeight points, with an exact
// cross-reference table: a few hundred bytes.
QByteArray PagesPdf(int APages, int AWidth, int AHeight)
{
    QByteArray pdf = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    const auto add = [&](const QByteArray &AObject) {
        // The offset is noted before the object is appended, and the new count is its number: the
        // first object gets number 1 and offset 9, just after the header line.
        offsets.push_back(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj" + AObject + "endobj\n";
    };
    // Object 1 is the catalog and 2 the page tree, so the pages start at 3: two pages give the
    // kids 3 0 R 4 0 R.
    QByteArray kids;
    for (int page = 0; page < APages; ++page)
        kids += QByteArray::number(page + 3) + " 0 R ";
    add("<</Type/Catalog/Pages 2 0 R>>");
    add("<</Type/Pages/Kids[" + kids + "]/Count " + QByteArray::number(APages) + ">>");
    for (int page = 0; page < APages; ++page)
        add("<</Type/Page/Parent 2 0 R/MediaBox[0 0 " + QByteArray::number(AWidth) + ' ' + QByteArray::number(AHeight)
            + "]>>");
    const qsizetype xref = pdf.size();
    // Entry 0 heads the free list, hence one entry more than there are objects. Each entry must be
    // exactly 20 bytes, as readers find it by index: offset 9 becomes 0000000009 00000 n, a space
    // and a newline.
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer<</Size " + QByteArray::number(offsets.size() + 1) + "/Root 1 0 R>>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// The peak memory a tall page may cost a process. AddressSanitizer's shadow
// memory, red zones and quarantine count in that peak too: it documents about
// three times a program's own memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kSanitizerMemoryFactor = 3;
#elif defined(__has_feature)
constexpr qint64 kSanitizerMemoryFactor = __has_feature(address_sanitizer) ? 3 : 1;
#else
constexpr qint64 kSanitizerMemoryFactor = 1;
#endif
constexpr qint64 kTallPagePeakBound = 100 * 1024 * 1024 * kSanitizerMemoryFactor;

// The process's peak resident memory in bytes.
qint64 PeakResident()
{
    // VmHWM is a high-water mark in kB that does not drop when memory is freed, so each PDF needs
    // a process of its own. VmHWM: 5120 kB gives 5,242,880; without such a line the result is -1.
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

} // namespace

TEST(PeekView, exports_only_the_plugin_entry_points)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {"-D", "--defined-only", QStringLiteral(QUILL_PEEKVIEW)});
    ASSERT_TRUE(nm.waitForFinished());
    // The last field of an nm line is the symbol's name. The whole sorted list is compared, so one
    // symbol too many fails like one missing.
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            names.append(QString::fromLatin1(line.split(' ').last()));
    names.sort();

    EXPECT_EQ(names, (QStringList{"OrviCreateService", "OrviCreateView", "OrviLitterae"}));
}

TEST_F(TPeekViewTest, a_picture_shows_inside_the_host_widget)
{
    // The patch marks the top left corner: a shifted or mirrored picture would put blue at (0, 0).
    // PNG is lossless and the picture is as large as the host, so the colour can be compared
    // exactly.
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            image.setPixel(x, y, qRgb(200, 30, 40));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    EXPECT_EQ(ShowFile("image/png", "pic.png", png), 0);

    EXPECT_TRUE(FErrors.empty());
    EXPECT_NE(FProxy.Plugin(), 0u);
    EXPECT_EQ(FHost.grab().toImage().pixel(0, 0), qRgb(200, 30, 40));
}

TEST_F(TPeekViewTest, a_gbk_text_file_shows_its_characters)
{
    // In GBK D6 D0 is 中 and CE C4 is 文; as UTF-8 the bytes are invalid, since D0 is no
    // continuation byte.
    EXPECT_EQ(ShowFile("", "gbk.txt", QByteArray("\xD6\xD0\xCE\xC4")), 0);

    EXPECT_EQ(ShownText(), QStringLiteral("中文"));
}

TEST_F(TPeekViewTest, a_huge_text_file_shows_its_first_mebibyte_only)
{
    // Each repeat is 37 bytes, and 1,048,576 leaves 33 over, which falls in the ASCII tail, so the
    // cut splits no character. The literal is broken after \x87 because the hex escape would
    // swallow the digits that follow.
    QByteArray head;
    while (head.size() < 2 * 1024 * 1024)
        head.append("0123456789abcdef\xE4\xB8\xAD\xE6\x96\x87" "0123456789abcd\n");
    const QString path = FFolder + "huge.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
        // Grows the file to 2 GiB without holding that much here; ShowFile would need all its
        // bytes in memory.
        ASSERT_TRUE(file.resize(qint64(2) * 1024 * 1024 * 1024));
    }
    FProxy.AttachPlugin(FManager.PluginFactorys().CreateView("", "txt"));
    FProxy.SendMsg(WM_USER + 2, 0, plat::LPARAM(FHostHandle));

    EXPECT_EQ(FProxy.SendMsg(WM_USER + 8, 2, path), 0);

    EXPECT_EQ(ShownText(), QString::fromUtf8(head.left(1024 * 1024)));
}

TEST_F(TPeekViewTest, an_unknown_type_shows_the_notice)
{
    EXPECT_EQ(ShowFile("application/octet-stream", "data.bin", QByteArray("\x01\x02")), 0);

    const auto *label = FHost.findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("无法预览此类型文件"));
    EXPECT_TRUE(ShownText().isEmpty());
}

TEST_F(TPeekViewTest, a_pdf_shows_its_pages_and_utf8_cut_at_the_limit_stays_utf8)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.drawText(100, 100, QStringLiteral("PeekView"));
    }

    EXPECT_EQ(ShowFile("", "doc.pdf", pdf), 0);

    const auto *page = FHost.findChild<QLabel *>();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->pixmap().isNull());
    FProxy.ReleasePlugin();
    // 中 takes three bytes and 1,048,576 = 3 x 349,525 + 1, so the limit falls one byte into a
    // character. That byte must be dropped without the text being taken for another encoding,
    // which leaves 349,525 whole characters.
    QByteArray chinese;
    while (chinese.size() <= 1024 * 1024)
        chinese.append("\xE4\xB8\xAD");
    EXPECT_EQ(ShowFile("", "cut.txt", chinese), 0);
    EXPECT_EQ(ShownText(), QString(1024 * 1024 / 3, QChar(u'中')));
}

TEST_F(TPeekViewTest, content_from_a_stream_or_a_text_displays_too)
{
    // Starts at 5, where only "a stream" remains: the full text appears only if the view seeks to
    // the start first.
    struct TReader
    {
        QByteArray Bytes;
        qint64 At = 0;
    } reader{QByteArray("from a stream"), 5};
    const OrviStream stream{&reader,
                            [](void *ACtx, void *ABuffer, int64_t ACount) -> int64_t {
                                auto &r = *static_cast<TReader *>(ACtx);
                                const qint64 count = qMin<qint64>(ACount, r.Bytes.size() - r.At);
                                std::memcpy(ABuffer, r.Bytes.constData() + r.At, std::size_t(count));
                                r.At += count;
                                return count;
                            },
                            [](void *ACtx, int64_t AOffset, int) -> int64_t {
                                return static_cast<TReader *>(ACtx)->At = AOffset;
                            },
                            [](void *ACtx) -> int64_t { return static_cast<TReader *>(ACtx)->Bytes.size(); }};
    FProxy.AttachPlugin(FManager.PluginFactorys().CreateView("text/plain", ""));
    FProxy.SendMsg(WM_USER + 2, 0, plat::LPARAM(FHostHandle));

    EXPECT_EQ(FProxy.SendMsg(WM_USER + 8, 0, reinterpret_cast<plat::LPARAM>(&stream)), 0);
    EXPECT_EQ(ShownText(), "from a stream");
    // The same view takes the next content, which replaces the first: wParam 0 is a stream, 1 a
    // text.
    EXPECT_EQ(FProxy.SendMsg(WM_USER + 8, 1, QStringLiteral("直接的文字")), 0);
    EXPECT_EQ(ShownText(), QStringLiteral("直接的文字"));
}

// In the peer process: shows the PDF file named by its argument and says how
// many pages it shows, the first one's size and the process's peak memory.
TEST_F(TPeekViewTest, DISABLED_peer_shows_a_pdf)
{
    // The DISABLED_ prefix keeps this out of an ordinary run; the test below starts it with the
    // PDF's path as its argument.
    const QStringList arguments = testpeer::PeerArguments();

    ShowFile("", "peer.pdf", quilltest::ReadFileBytes(arguments.value(0)));

    const QList<QLabel *> pages = FHost.findChildren<QLabel *>();
    const QSize first = pages.isEmpty() ? QSize() : pages.front()->pixmap().size();
    testpeer::Say(QStringLiteral("shown %1 %2x%3 %4").arg(pages.size()).arg(first.width()).arg(first.height())
                      .arg(PeakResident()));
}

// A page's picture is at most 800 x 4,000 pixels, its aspect ratio kept, and
// the pages' pictures at most 64 MiB together; the memory is measured in a
// process of its own.
TEST(PeekView, tall_pdf_pages_render_within_bounds_and_the_first_page_still_shows)
{
    // At 800 wide the first page would be 46,880 high; held to 4,000 it becomes 4,000 x 10 / 586 =
    // 68 wide. Twenty pictures of 12 x 4,000 fit the total easily. One of 800 x 4,000 takes
    // 12,800,000 bytes at four a pixel, so five fit into 67,108,864 and a sixth does not.
    const struct
    {
        const char *Name;
        int Pages;
        int Width;
        int Height;
        const char *Shown;
        bool Tall; // its peak stays under kTallPagePeakBound
    } cases[] = {
        {"one page 58 times as high as wide", 1, 10, 586, "1 68x4000", true},
        {"twenty pages 333 times as high as wide", 20, 3, 1000, "20 12x4000", true},
        {"twenty pages of the largest picture", 20, 600, 3000, "5 800x4000", false},
        {"a wide page", 1, 2000, 1000, "1 800x400", true},
    };
    const QString folder = quilltest::MakeTempDir(QStringLiteral("tallpdf"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = folder + QString::fromLatin1(c.Name) + QStringLiteral(".pdf");
        quilltest::WriteFileBytes(file, PagesPdf(c.Pages, c.Width, c.Height));
        testpeer::TPeer peer("TPeekViewTest.DISABLED_peer_shows_a_pdf", {file});

        const QStringList said = peer.ReadLine(60000).split(u' ');

        // Guards the indexing below: any other answer has another count of fields, and its words
        // are then shown.
        ASSERT_EQ(said.size(), 4) << said.join(u' ').toStdString();
        EXPECT_EQ(said[1] + u' ' + said[2], QString::fromLatin1(c.Shown));
        if (c.Tall) {
            EXPECT_LT(said[3].toLongLong(), kTallPagePeakBound);
        }
    }
}
