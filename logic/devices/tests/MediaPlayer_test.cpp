// The player and its strip on sounds the tests write. Where libvlc cannot
// be loaded the playing cases are skipped with the loader's text; the
// checks made before libvlc is asked run everywhere.

#include "MediaPlayer.h"
#include "MediaPlayerView.h"

#include "../../procedures/tests/FormOpeningTestBed.h"
#include "OrviMediaPlayDefine.h"
#include "OrviModalForm.h"
#include "QuillTest.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDataStream>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

namespace MediaPlayer_test {

// Tests playback in three layers: the check of a location, which needs no libvlc, the strip with
// its buttons and end notice, and the "mediaplay" step that plays into a view's strip. The sounds
// are silent WAV files written to temporary folders and played to dummy outputs, so neither a
// device nor a sample file is needed. Playback runs on its own time, so the tests wait for a
// player state or for the end notice, up to 30 s, before they look at the buttons.
const QStringList QuietOutput{QStringLiteral("--aout=dummy"), QStringLiteral("--vout=dummy")};

// A mono 16-bit PCM sound of silence lasting AMs milliseconds.
QString WriteWav(const QString &APath, int AMs)
{
    constexpr quint32 rate = 8000;
    // 300 ms give 8000 * 2 * 300 / 1000 = 4800 bytes. The product is formed in 32 bits before the
    // division, so AMs may go up to 268435; the longest sound here is 20000.
    const quint32 bytes = rate * 2 * quint32(AMs) / 1000;
    QFile file(APath);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    // RIFF numbers are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    // Written raw, because << would put a length in front of the letters.
    out.writeRawData("RIFF", 4);
    // The size leaves out the first 8 of the 44 header bytes, hence 36: 4836 for 300 ms.
    out << quint32(36 + bytes);
    out.writeRawData("WAVEfmt ", 8);
    // A format block of 16 bytes: PCM, one channel, the rate, 16000 bytes a second, 2 bytes a
    // sample, 16 bits.
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << bytes;
    // Goes past the stream to the file; QDataStream keeps no buffer of its own, so the samples
    // land right behind the header.
    file.write(QByteArray(int(bytes), '\0'));
    return APath;
}

// The checks of a location; AError empty for one that passes.
struct TLocationCase
{
    QString Location;
    QString Error;
};

TEST(TMediaPlayer, locations_are_checked_before_libvlc_is_asked)
{
    QTemporaryDir folder;
    const QString wav = WriteWav(folder.path() + QStringLiteral("/a.wav"), 300);
    const QString missing = folder.path() + QStringLiteral("/none.wav");
    // Capture schemes are refused, while an upper-case HTTP passes. The network locations need no
    // server, since only the check runs.
    const std::vector<TLocationCase> cases = {
        {QStringLiteral("   "), QStringLiteral("不能指定空播放数据")},
        {missing, QStringLiteral("文件 \"%1\" 不存在.").arg(missing)},
        {QStringLiteral("screen://"), QStringLiteral("P播放失败.")},
        {QStringLiteral("v4l2:///dev/video0"), QStringLiteral("P播放失败.")},
        {QStringLiteral("alsa://hw:0"), QStringLiteral("P播放失败.")},
        {QStringLiteral("HTTP://127.0.0.1/a.mp3"), QString()},
        {QStringLiteral("rtsp://127.0.0.1/live"), QString()},
        {wav, QString()},
    };
    for (const TLocationCase &item : cases) {
        SCOPED_TRACE(item.Location.toStdString());
        QString error;

        try {
            TMediaPlayer::CheckLocation(item.Location);
        } catch (const EMediaPlayerError &E) {
            error = E.Message();
        }

        EXPECT_EQ(error, item.Error);
    }
    // The answer tells a URL from a plain path. The file URL passes although nothing here writes
    // that file, whereas a missing plain path raises.
    EXPECT_TRUE(TMediaPlayer::CheckLocation(QStringLiteral("file:///tmp/a.wav")));
    EXPECT_FALSE(TMediaPlayer::CheckLocation(wav));
    // The loop catches the base class; this pins the narrower type for a blank location.
    EXPECT_THROW(TMediaPlayer::CheckLocation(QStringLiteral(" ")), EMediaPlayerPlayError);
}

// A strip whose player plays to no device.
class TMediaPlayerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        try {
            Strip = std::make_unique<TMediaPlayerView>(nullptr, QuietOutput);
        } catch (const EMediaPlayerLoadVLCLibError &E) {
            ASSERT_FALSE(E.Message().isEmpty());
            GTEST_SKIP() << "libvlc: " << E.Message().toStdString();
        }
        // A libvlc without its plugins loads but plays nothing.
        TMediaPlayer &player = Strip->MediaPlayer();
        // The probe uses the player directly, so the strip's buttons keep the stopped layout that
        // the tests start from.
        player.Play(WriteWav(Folder.path() + QStringLiteral("/probe.wav"), 300));
        // Relies on the order of the states: one numbered after mpsPlaying ends the wait too.
        quilltest::WaitFor([&] { return player.State() >= mpsPlaying; }, std::chrono::seconds(30));
        // Read before Stop, which puts the state back to mpsNothingSpecial.
        const bool plays = player.State() != mpsError;
        player.Stop();
        if (!plays)
            GTEST_SKIP() << "libvlc plays no WAV here (is vlc-plugin-base installed?)";
        // Attached after the probe, so that its end is not counted in Ended.
        Strip->OnPlayEnded = [this](TMediaPlayerView &) { ++Ended; };
    }
    // One digit each for play, pause and stop, 1 when enabled: "100" is stopped, "011" playing and
    // "101" paused.
    QString Layout() const
    {
        return QStringLiteral("%1%2%3").arg(int(Strip->PlayButton().isEnabled())).arg(int(Strip->PauseButton().isEnabled()))
            .arg(int(Strip->StopButton().isEnabled()));
    }

    // Declared before the strip, so the player is gone before the folder with its sounds is
    // deleted.
    QTemporaryDir Folder;
    std::unique_ptr<TMediaPlayerView> Strip;
    int Ended = 0;
};

TEST_F(TMediaPlayerViewTest, a_sound_that_ends_returns_the_strip_to_the_stopped_layout_once)
{
    EXPECT_EQ(Layout(), "100");

    Strip->Play(WriteWav(Folder.path() + QStringLiteral("/short.wav"), 300));

    EXPECT_EQ(Layout(), "011");
    EXPECT_EQ(Strip->StateCheckTimer().interval(), TMediaPlayerView::CheckIntervalMs);
    ASSERT_TRUE(quilltest::WaitFor([&] { return Ended > 0; }, std::chrono::seconds(30)));
    EXPECT_EQ(Layout(), "100");
    EXPECT_FALSE(Strip->StateCheckTimer().isActive());
    EXPECT_EQ(Strip->MediaPlayer().State(), mpsEnded);
    // Lets a second end notice, if one were queued, arrive before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(Ended, 1);
}

TEST_F(TMediaPlayerViewTest, playing_again_a_file_that_has_gone_shows_the_error_and_keeps_the_stopped_layout)
{
    const QString wav = WriteWav(Folder.path() + QStringLiteral("/short.wav"), 300);
    Strip->Play(wav);
    ASSERT_TRUE(quilltest::WaitFor([&] { return Ended > 0; }, std::chrono::seconds(30)));
    QFile::remove(wav);
    QStringList shown;
    // Stands in for the modal dialog, which would block the test: it notes the title and, through
    // the comma operator, answers 1.
    SetShowModalForm([&shown](QDialog &AForm) { return shown << AForm.windowTitle(), 1; });

    Strip->PlayButton().click();

    // The hook holds a reference to the local list, so it must be taken out before the test
    // returns.
    SetShowModalForm({});
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(Layout(), "100");
}

TEST_F(TMediaPlayerViewTest, a_stop_by_the_user_raises_no_end)
{
    // 20 s of sound cannot end by itself before the click, so an end notice could only come from
    // the stop.
    Strip->Play(WriteWav(Folder.path() + QStringLiteral("/long.wav"), 20000));
    ASSERT_TRUE(quilltest::WaitFor([&] { return Strip->MediaPlayer().State() == mpsPlaying; }, std::chrono::seconds(30)));

    Strip->StopButton().click();

    EXPECT_EQ(Layout(), "100");
    EXPECT_FALSE(Strip->StateCheckTimer().isActive());
    EXPECT_EQ(Strip->MediaPlayer().State(), mpsNothingSpecial);
    QCoreApplication::processEvents();
    EXPECT_EQ(Ended, 0);
}

TEST_F(TMediaPlayerViewTest, pause_and_resume_follow_the_player)
{
    Strip->Play(WriteWav(Folder.path() + QStringLiteral("/long.wav"), 20000));
    ASSERT_TRUE(quilltest::WaitFor([&] { return Strip->MediaPlayer().State() == mpsPlaying; }, std::chrono::seconds(30)));

    Strip->PauseButton().click();
    ASSERT_TRUE(quilltest::WaitFor([&] { return Strip->MediaPlayer().State() == mpsPaused; }, std::chrono::seconds(30)));
    // Play is enabled while paused because it also resumes, as the next click shows.
    EXPECT_EQ(Layout(), "101");
    Strip->PlayButton().click();

    ASSERT_TRUE(quilltest::WaitFor([&] { return Strip->MediaPlayer().State() == mpsPlaying; }, std::chrono::seconds(30)));
    EXPECT_EQ(Layout(), "011");
    Strip->Stop();
}

TEST_F(TMediaPlayerViewTest, a_second_play_stops_the_first_before_its_checks)
{
    Strip->Play(WriteWav(Folder.path() + QStringLiteral("/long.wav"), 20000));
    const QString missing = Folder.path() + QStringLiteral("/none.wav");

    // The missing file raises, yet the first sound has stopped by then: a failed second play does
    // not leave the old one running.
    EXPECT_THROW(Strip->Play(missing), EMediaPlayerError);

    EXPECT_EQ(Strip->MediaPlayer().State(), mpsNothingSpecial);
}

// "mediaplay" as a step of the sales order's code block.
class TMediaPlayProcedure : public formopeningtest::TFormOpeningFixture
{
};

TEST_F(TMediaPlayProcedure, the_file_expression_plays_in_the_views_strip)
{
    const auto procedure = Procedure(R"({"caption":"播放","name":"mediaplay","fileName":"\"x.wav\"","isShowPlayer":true})");
    EXPECT_EQ(procedure->SaveToJson()->AsJson(),
              R"({"caption":"播放","name":"mediaplay","fileName":"\"x.wav\"","isShowPlayer":true})");
    try {
        // Owned by View. Made before the step runs so that the step plays into this quiet strip;
        // the count of 1 below shows that it made no other.
        new TMediaPlayerView(&View, QuietOutput);
    } catch (const EMediaPlayerLoadVLCLibError &E) {
        // The file is missing as well, but the loader's text is what comes out, so the step asks
        // for libvlc before it checks the file.
        EXPECT_EQ(StepError(R"({"name":"mediaplay","fileName":"\"x.wav\""})"), u"执行[]操作时出错 错误信息:"_qs + E.Message());
        GTEST_SKIP() << "libvlc: " << E.Message().toStdString();
    }
    QTemporaryDir folder;
    const QString wav = WriteWav(folder.path() + QStringLiteral("/a.wav"), 300);

    // The file name is an expression, hence the escaped quotes that make the path a string literal
    // inside the JSON. isShowPlayer is left out, and the strip shows all the same.
    EXPECT_TRUE(RunStep(QStringLiteral(R"({"name":"mediaplay","fileName":"\"%1\""})").arg(wav)));

    TMediaPlayerView &strip = GetMediaPlayer(View);
    EXPECT_EQ(View.findChildren<TMediaPlayerView *>().size(), 1);
    EXPECT_TRUE(strip.isVisible());
    EXPECT_FALSE(strip.PlayButton().isEnabled());
    EXPECT_EQ(Rest, QStringList{"rest"});
    EXPECT_EQ(StepError(R"({"name":"mediaplay","fileName":"\"x.wav\""})"), u"执行[]操作时出错 错误信息:文件 \"x.wav\" 不存在."_qs);
}

} // namespace MediaPlayer_test
