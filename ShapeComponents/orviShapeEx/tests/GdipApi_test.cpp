/*
 * Checks which copy of libgdiplus gdip::Start maps, and what the entry table answers when an entry
 * is absent, the library fails to start or Start was not called. Which library is loaded is a
 * state of the whole process, so each Start runs in the child process of a death test, which hands
 * back its verdict as exit code 0 or 1. The GdipLoader fixture gives a test its own folder with a
 * bin folder inside, and Copy puts real or stub libraries there before Start looks for them.
 */
#include "GdipApi.h"
#include "OrviCanvas.h"
#include "OrviReporter.h"
#include "ShapesRegistration.h"
#include "QuillTest.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>

namespace {

const QString SystemLibrary = QStringLiteral("/usr/lib/libgdiplus.so.0");

// The file the process mapped for the drawing library, or "".
QString MappedLibrary()
{
    // RTLD_NOLOAD returns a handle just for a library that is already mapped, so the question
    // itself does not load one and spoil the answer.
    void *handle = dlopen("libgdiplus.so.0", RTLD_NOW | RTLD_NOLOAD);
    link_map *map = nullptr;
    if (!handle || dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map)
        return {};
    return QString::fromLocal8Bit(map->l_name);
}

// Starts from AProgramDir in this (child) process and ends it with 0 when
// AExpected was mapped, else with 1 after printing what was.
[[noreturn]] void StartAndCheck(const QString &AProgramDir, const QString &AExpected)
{
    gdip::Start(AProgramDir);
    // Both paths are cleaned before the comparison, so a doubled slash or a dot segment does not
    // count as another file.
    const QString mapped = QDir::cleanPath(MappedLibrary());
    std::fprintf(stderr, "mapped %s\n", qPrintable(mapped));
    std::exit(mapped == QDir::cleanPath(AExpected) ? 0 : 1);
}

class GdipLoader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The threadsafe style runs the test binary again for the child, so it does not inherit a
        // library the parent has mapped. The child goes through SetUp and the copying again, which
        // is why the folder has to start empty: QFile::copy does not overwrite a file.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        FDir = quilltest::MakeEmptyTempDir(QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        ASSERT_TRUE(QDir().mkpath(FDir + QStringLiteral("bin")));
    }

    // ATargetDir is relative to FDir and has to be empty or end in a slash, as the file name is
    // appended directly.
    QString Copy(const QString &ASource, const QString &ATargetDir) const
    {
        const QString target = FDir + ATargetDir + QStringLiteral("libgdiplus.so.0");
        EXPECT_TRUE(QFile::copy(ASource, target));
        // The mode is set explicitly because the loader passes over a copy that others may write;
        // the mode of the source must not decide the outcome.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        return target;
    }

    QString FDir;
};

} // namespace

// Both places hold a copy, so the mapped path proves the order of the search and not just that bin
// is searched.
TEST_F(GdipLoader, the_program_folder_copy_comes_first)
{
    const QString bin = Copy(SystemLibrary, QStringLiteral("bin/"));
    Copy(SystemLibrary, QString());

    EXPECT_EXIT(StartAndCheck(FDir + QStringLiteral("bin/"), bin), ::testing::ExitedWithCode(0), "mapped");
}

// With bin left empty the search has to go on to its parent folder.
TEST_F(GdipLoader, the_folder_above_comes_next)
{
    const QString above = Copy(SystemLibrary, QString());

    EXPECT_EXIT(StartAndCheck(FDir + QStringLiteral("bin/"), above), ::testing::ExitedWithCode(0), "mapped");
}

TEST_F(GdipLoader, a_copy_others_may_write_is_skipped)
{
    const QString bin = Copy(SystemLibrary, QStringLiteral("bin/"));
    const QString above = Copy(SystemLibrary, QString());
    // Write permission for the group is enough to have the copy in bin passed over for the one
    // above it.
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);

    EXPECT_EQ(gdip::FindLibrary(FDir + QStringLiteral("bin/")), QDir::cleanPath(above));
    EXPECT_EXIT(StartAndCheck(FDir + QStringLiteral("bin/"), above), ::testing::ExitedWithCode(0), "mapped");
}

TEST_F(GdipLoader, without_copies_the_linker_search_decides)
{
    EXPECT_EQ(gdip::FindLibrary(FDir + QStringLiteral("bin/")), QString());
    // Where the linker finds the library differs between systems, so the child checks just that
    // one was mapped and that it lies outside the test folder.
    EXPECT_EXIT(
        {
            gdip::Start(FDir + QStringLiteral("bin/"));
            const QString mapped = MappedLibrary();
            std::fprintf(stderr, "mapped %s\n", qPrintable(mapped));
            std::exit(!mapped.isEmpty() && !mapped.startsWith(FDir) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "mapped");
}

TEST_F(GdipLoader, an_entry_the_library_lacks_answers_not_implemented)
{
    Copy(QStringLiteral(QUILL_GDIPLUS_STUB), QStringLiteral("bin/"));

    EXPECT_EXIT(
        {
            const gdip::TStartResult result = gdip::Start(FDir + QStringLiteral("bin/"));
            const int status = gdip::Api().GdipDrawLine(nullptr, nullptr, 0, 0, 1, 1);
            std::fprintf(stderr, "status %d\n", status);
            std::exit(result == gdip::TStartResult::Started && status == gdip::NotImplemented ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "status 6");
}

TEST_F(GdipLoader, a_library_that_does_not_start_is_reported_once_and_draws_nothing)
{
    Copy(QStringLiteral(QUILL_GDIPLUS_FAILING_STUB), QStringLiteral("bin/"));

    // The reporter is in place before Start so that the message of the failed start is counted.
    // The two registrations after it must add no second message, and DefaultCanvasClass must still
    // create a canvas that can be called without drawing.
    EXPECT_EXIT(
        {
            TOrviRecordingReporter reporter;
            const TOrviReporterScope scope(reporter);
            const gdip::TStartResult result = gdip::Start(FDir + QStringLiteral("bin/"));
            RegisterShapesLibrary();
            RegisterShapesLibrary();
            const auto canvas = DefaultCanvasClass->Create(4, 4);
            canvas->Fill()->SetColor(0xFFFF0000);
            canvas->FillRect({0, 0, 4, 4}, 0, 0, 0, 1);
            const bool blank = canvas->BufferBits()[5] == 0;
            std::fprintf(stderr, "messages %d\n", int(reporter.Messages().size()));
            std::exit(result == gdip::TStartResult::StartFailed && reporter.Messages().size() == 1 && blank ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "messages 1");
}

TEST(GdipApi, before_start_every_entry_answers_not_implemented)
{
    // This process may have started the library already; a fresh child has not.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The entry has to be callable before Start. A null function pointer would crash the child,
    // and a crash does not count as exit code 0.
    EXPECT_EXIT(std::exit(gdip::Api().GdipFillRectangle(nullptr, nullptr, 0, 0, 1, 1) == gdip::NotImplemented ? 0 : 1),
                ::testing::ExitedWithCode(0), "");
}
