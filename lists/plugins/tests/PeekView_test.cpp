#include "OrviHostApi.h"
#include "OrviHostClasses.h"
#include "OrviPluginFolder.h"

#include "QuillTest.h"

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
        FProxy.SendMsg(WM_USER + 2, 0, plat::LPARAM(FHostHandle));
        FProxy.SendMsg(WM_USER + 4, 64, 64);
        FProxy.SendMsg(WM_USER + 6, 5, 0);
        const plat::LRESULT result = FProxy.SendMsg(WM_USER + 8, 2, FFolder + AFileName);
        QApplication::processEvents();
        return result;
    }

    QString ShownText() const
    {
        const auto *edit = FHost.findChild<QPlainTextEdit *>();
        return edit ? edit->toPlainText() : QString();
    }

    QString FFolder;
    std::vector<std::int32_t> FErrors;
    TPeekViewMgr FManager;
    TOrviPluginProxy FProxy;
    QWidget FHost;
    HWND FHostHandle = 0;
};

} // namespace

TEST(PeekView, exports_only_the_plugin_entry_points)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {"-D", "--defined-only", QStringLiteral(QUILL_PEEKVIEW)});
    ASSERT_TRUE(nm.waitForFinished());
    QStringList names;
    for (const QByteArray &line : nm.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            names.append(QString::fromLatin1(line.split(' ').last()));
    names.sort();

    EXPECT_EQ(names, (QStringList{"OrviCreateService", "OrviCreateView", "OrviLitterae"}));
}

TEST_F(TPeekViewTest, a_picture_shows_inside_the_host_widget)
{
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
    EXPECT_EQ(ShowFile("", "gbk.txt", QByteArray("\xD6\xD0\xCE\xC4")), 0);

    EXPECT_EQ(ShownText(), QStringLiteral("中文"));
}

TEST_F(TPeekViewTest, a_huge_text_file_shows_its_first_mebibyte_only)
{
    QByteArray head;
    while (head.size() < 2 * 1024 * 1024)
        head.append("0123456789abcdef\xE4\xB8\xAD\xE6\x96\x87" "0123456789abcd\n");
    const QString path = FFolder + "huge.txt";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(head);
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
    QByteArray chinese;
    while (chinese.size() <= 1024 * 1024)
        chinese.append("\xE4\xB8\xAD");
    EXPECT_EQ(ShowFile("", "cut.txt", chinese), 0);
    EXPECT_EQ(ShownText(), QString(1024 * 1024 / 3, QChar(u'中')));
}

TEST_F(TPeekViewTest, content_from_a_stream_or_a_text_displays_too)
{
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
    EXPECT_EQ(FProxy.SendMsg(WM_USER + 8, 1, QStringLiteral("直接的文字")), 0);
    EXPECT_EQ(ShownText(), QStringLiteral("直接的文字"));
}
