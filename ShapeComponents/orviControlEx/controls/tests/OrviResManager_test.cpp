/*
 * Drives the resource manager through loading, saving, sharing and its background load pass. A
 * resource is known by the upper-case MD5 of its bytes, so equal content ends up as one stream
 * whichever way it comes in. For documents the order is Initial, which lists the entries, then
 * binding by id, then LoadRes, which starts a pass that decodes the held resources, notifies those
 * waiting and drops the rest. The tests wait for the passes to end before they look at the
 * outcome, and the bound references decide what is still listed by then.
 */
#include "OrviResManager.h"

#include "OrviBitmap.h"
#include "OrviCipherCommon.h"
#include "OrviVCLQuote.h"

#include "../../../orviShapeEx/tests/GdiPlusFixture.h"
#include "ResourceTestKit.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>

using namespace OrviResIntfs;
using restest::Content;
using restest::TNotice;
using restest::TWaiter;

namespace {

class ResManager : public ::testing::Test
{
protected:
    // Waits until no loader thread is counted as running, so that a pass started by one test
    // neither outlives that test's manager nor reaches into the next test.
    void TearDown() override { EXPECT_TRUE(restest::LoadPassesEnded()); }

    // Takes a reference the way a control in a document does, with an id and no data. The result
    // is null when the manager has no resource to give for the id, which the race test below
    // treats as normal.
    TspRef<IStreamSupport> Bind(const QString &AId)
    {
        plat::JsonPtr json = plat::TJsonNode::Object();
        json->SetString(QStringLiteral("id"), AId);
        return Manager->LoadFormJson(json);
    }

    static plat::JsonPtr Resource(const QString &AId, const QString &AData)
    {
        plat::JsonPtr json = plat::TJsonNode::Object();
        json->SetString(QStringLiteral("id"), AId);
        json->SetString(QStringLiteral("data"), AData);
        return json;
    }

    // Builds a complete entry whose id is the digest of the bytes and whose data is their hex
    // text, the same form that GetDataJson writes.
    static plat::JsonPtr Resource(const QByteArray &ABytes)
    {
        return Resource(OrviResUtils::MD5OfBuffer(ABytes), BytesToHex(ABytes));
    }

    static QStringList Ids(const plat::JsonPtr &AArray)
    {
        QStringList ids;
        for (const plat::JsonPtr &element : AArray->Elements())
            ids << element->GetString(QStringLiteral("id"));
        return ids;
    }

    TspRef<TOrviResManager> Manager = spNew<TOrviResManager>();
};

} // namespace

TEST_F(ResManager, the_same_picture_is_one_resource)
{
    const QByteArray png = restest::PngBytes(3, 2);
    const QString path = restest::WriteFile(QStringLiteral("a.png"), png);

    const TspRef<IStreamSupport> first = Manager->LoadFormFile(path);
    const TspRef<IStreamSupport> again = Manager->LoadFormFile(path);
    const TspRef<IStreamSupport> copy = Manager->LoadFormFile(restest::WriteFile(QStringLiteral("b.png"), png));
    const TspRef<IStreamSupport> fromStream = Manager->LoadFormStream(OrviResUtils::MemoryStream(png));

    ASSERT_TRUE(first);
    EXPECT_EQ(again.get(), first.get());
    EXPECT_EQ(copy.get(), first.get());
    EXPECT_EQ(fromStream.get(), first.get());
    // The list is compared as a whole: four loads from two files and a memory stream must leave a
    // single id.
    EXPECT_EQ(Ids(Manager->SaveJson()), QStringList{OrviResUtils::MD5OfBuffer(png)});
}

TEST_F(ResManager, a_file_rewritten_on_disk_becomes_a_new_resource)
{
    const QByteArray before = restest::PngBytes(2, 2), after = restest::PngBytes(4, 4);
    const QString path = restest::WriteFile(QStringLiteral("changing.png"), before);
    // This reference has to stay alive, because a stream nobody holds leaves the list and the
    // count of 2 below would not be reached.
    const TspRef<IStreamSupport> old = Manager->LoadFormFile(path);

    restest::WriteFile(QStringLiteral("changing.png"), after);
    const TspRef<IStreamSupport> renewed = Manager->LoadFormFile(path);

    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed.get(), old.get());
    EXPECT_EQ(renewed->GetAsJson()->GetString(QStringLiteral("id")), OrviResUtils::MD5OfBuffer(after));
    EXPECT_EQ(Content(old->GetStream(nullptr)), before);
    // Loading the path once more without a rewrite gives the renewed stream again, so the path now
    // stands for the new content.
    EXPECT_EQ(Manager->LoadFormFile(path).get(), renewed.get());
    EXPECT_EQ(Manager->SaveJson()->Count(), 2);
}

TEST_F(ResManager, as_json_carries_data_only_without_a_manager)
{
    const QByteArray png = restest::PngBytes(1, 1);
    const TspRef<IStreamSupport> managed = Manager->LoadFormStream(OrviResUtils::MemoryStream(png));
    const auto unowned = spNew<TOrviMemResStream>(OrviResUtils::MemoryStream(png));
    const auto empty = spNew<TOrviMemResStream>(QString());

    // While a manager owns the stream its id is enough, since the manager saves the data. Without
    // an owner the JSON has to carry the bytes itself, and GetDataJson carries them in both cases.
    EXPECT_EQ(managed->GetAsJson()->AsJson(), QStringLiteral("{\"id\":\"%1\"}").arg(OrviResUtils::MD5OfBuffer(png)));
    EXPECT_EQ(unowned->GetAsJson()->AsJson(), Resource(png)->AsJson());
    EXPECT_EQ(managed->GetDataJson()->AsJson(), Resource(png)->AsJson());
    // A stream without content has no digest and writes the id "None" with no data key, even when
    // data is asked for.
    EXPECT_EQ(empty->GetAsJson()->AsJson(), QStringLiteral("{\"id\":\"None\"}"));
    EXPECT_EQ(empty->GetDataJson()->AsJson(), QStringLiteral("{\"id\":\"None\"}"));
}

TEST_F(ResManager, streams_compare_by_size_and_bytes)
{
    const TspRef<IStream> abc = OrviResUtils::MemoryStream("abc"), abd = OrviResUtils::MemoryStream("abd"),
                          abcd = OrviResUtils::MemoryStream("abcd"), abc2 = OrviResUtils::MemoryStream("abc");

    // Two nulls count as the same stream, while a null and a real stream differ.
    EXPECT_TRUE(TOrviCustomResStream::IsSameStream(nullptr, nullptr));
    EXPECT_FALSE(TOrviCustomResStream::IsSameStream(abc.get(), nullptr));
    EXPECT_TRUE(TOrviCustomResStream::IsSameStream(abc.get(), abc2.get()));
    EXPECT_FALSE(TOrviCustomResStream::IsSameStream(abc.get(), abd.get()));
    // "abc" is a prefix of "abcd", so comparing only the shared bytes would wrongly call them
    // equal.
    EXPECT_FALSE(TOrviCustomResStream::IsSameStream(abc.get(), abcd.get()));
}

TEST_F(ResManager, the_load_pass_decodes_what_controls_took_and_drops_the_rest)
{
    // Three colours give three different PNG files and so three ids. A and C will be taken by
    // controls, B by nobody.
    const QByteArray a = restest::PngBytes(1, 1, 0xFF0000FF), b = restest::PngBytes(1, 1, 0xFF00FF00),
                     c = restest::PngBytes(1, 1, 0xFFFF0000);
    const QString idA = OrviResUtils::MD5OfBuffer(a), idB = OrviResUtils::MD5OfBuffer(b),
                  idC = OrviResUtils::MD5OfBuffer(c);
    plat::JsonPtr doc = plat::TJsonNode::Array();
    doc->Append(Resource(a));
    // This entry has an empty id and the next one has none at all; neither shows up in the saved
    // list below.
    doc->Append(Resource(QString(), QStringLiteral("00")));
    plat::JsonPtr withoutId = plat::TJsonNode::Object();
    withoutId->SetString(QStringLiteral("data"), QStringLiteral("00"));
    doc->Append(withoutId);
    doc->Append(Resource(b));
    doc->Append(Resource(c));
    // An id with empty data can still be bound, but it is not saved and its waiter never gets a
    // notice.
    doc->Append(Resource(QStringLiteral("EMPTYDATA"), QString()));
    Manager->Initial(doc);

    std::vector<TNotice> log;
    const TspRef<IStreamSupport> takenA = Bind(idA), takenC = Bind(idC), takenEmpty = Bind(QStringLiteral("EMPTYDATA"));
    ASSERT_TRUE(takenA && takenC && takenEmpty);
    // Before the pass GetStream returns null and enters the waiter. The temporary reference ends
    // with the statement, so the stream must keep the waiter alive itself for the notice to
    // arrive.
    EXPECT_FALSE(takenA->GetStream(spNew<TWaiter>(1, &log).get()));
    EXPECT_FALSE(takenA->GetStream(spNew<TWaiter>(2, &log).get()));
    EXPECT_FALSE(takenC->GetStream(spNew<TWaiter>(3, &log).get()));
    EXPECT_FALSE(takenEmpty->GetStream(spNew<TWaiter>(4, &log).get()));
    EXPECT_EQ(Ids(Manager->SaveJson()), (QStringList{idA, idB, idC}));

    Manager->LoadRes(doc);
    ASSERT_TRUE(restest::LoadPassesEnded());

    // B was listed before the pass and is gone after it, because no control had bound it.
    EXPECT_EQ(Ids(Manager->SaveJson()), (QStringList{idA, idC}));
    ASSERT_EQ(log.size(), 3u);
    // Resources are notified in document order, but the waiters of one resource in reverse order
    // of registration: A has waiters 1 and 2, and 2 is told first.
    const std::pair<int, QString> expected[] = {{2, idA}, {1, idA}, {3, idC}};
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].Waiter, expected[i].first);
        EXPECT_EQ(log[i].Id, expected[i].second);
        // Notices arrive on the application's thread although the decoding runs on the loader
        // thread, so controls can react to them directly.
        EXPECT_EQ(log[i].Thread, QCoreApplication::instance()->thread());
    }
    EXPECT_FALSE(Manager->FindStream(idB));
    EXPECT_FALSE(takenEmpty->GetStream(nullptr));

    // A second pass over the same document leaves the decoded content as it is and tells nobody
    // again; the log stays at three notices.
    Manager->LoadRes(doc);
    ASSERT_TRUE(restest::LoadPassesEnded());
    EXPECT_EQ(Content(takenA->GetStream(nullptr)), a);
    EXPECT_EQ(Content(takenC->GetStream(nullptr)), c);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(ResManager, a_stream_nobody_holds_leaves_the_list)
{
    const QByteArray png = restest::PngBytes(2, 1);
    TspRef<IStreamSupport> held = Manager->LoadFormStream(OrviResUtils::MemoryStream(png));
    EXPECT_TRUE(Manager->FindStream(OrviResUtils::MD5OfBuffer(png)));

    // This was the last reference. The stream leaves the list at once, without a load pass.
    held.reset();

    EXPECT_FALSE(Manager->FindStream(OrviResUtils::MD5OfBuffer(png)));
    EXPECT_EQ(Manager->SaveJson()->Count(), 0);
}

TEST_F(ResManager, a_stream_outlives_its_manager)
{
    const QByteArray png = restest::PngBytes(2, 1);
    const TspRef<IStreamSupport> held = Manager->LoadFormStream(OrviResUtils::MemoryStream(png));

    // The held stream keeps its bytes, and having lost its owner it writes its data into the JSON
    // like a stream that never had a manager.
    Manager.reset();

    EXPECT_EQ(Content(held->GetStream(nullptr)), png);
    EXPECT_TRUE(held->GetAsJson()->Contains(QStringLiteral("data")));
}

TEST_F(ResManager, no_file_is_read_for_a_document)
{
    const QString png = restest::WriteFile(QStringLiteral("local.png"), restest::PngBytes(2, 2));
    plat::JsonPtr urlOnly = plat::TJsonNode::Object();
    // The url names a picture that exists and could be loaded by path, so the null results come
    // from the refusal to follow a document's url and not from a missing file.
    urlOnly->SetString(QStringLiteral("url"), png);
    // Cloned because the pointer shares its node: setting the id directly would also change
    // urlOnly.
    plat::JsonPtr urlAndId = urlOnly->Clone();
    urlAndId->SetString(QStringLiteral("id"), QStringLiteral("SOMEID"));

    EXPECT_FALSE(Manager->LoadFormJson(urlOnly));
    EXPECT_FALSE(Manager->LoadFormJson(urlAndId));
    EXPECT_FALSE(spNew<TOrviMemResStream>(urlAndId)->HasContent());
    EXPECT_EQ(Manager->SaveJson()->Count(), 0);
}

TEST_F(ResManager, only_regular_files_up_to_32_MiB_are_read)
{
    // Resizing gives the length without building the content in memory. 33 MiB is over the limit,
    // while the second file has exactly MaxResourceFileSize bytes and must still load, so the
    // bound is inclusive.
    const QString big = restest::WriteFile(QStringLiteral("big.png"), {});
    QFile(big).resize(33 * 1024 * 1024);
    const QString limit = restest::WriteFile(QStringLiteral("limit.bin"), {});
    QFile(limit).resize(OrviResUtils::MaxResourceFileSize);
    // A device that never ends, a file over the limit, a folder and a path with nothing behind it.
    const QString refused[] = {QStringLiteral("/dev/zero"), big, quilltest::MakeTempDir(QStringLiteral("folder")),
                               quilltest::TempRoot() + QStringLiteral("/missing.png")};

    for (const QString &path : refused) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(Manager->LoadFormFile(path));
    }
    const TspRef<IStreamSupport> largest = Manager->LoadFormFile(limit);
    ASSERT_TRUE(largest);
    EXPECT_EQ(Content(largest->GetStream(nullptr)).size(), OrviResUtils::MaxResourceFileSize);
}

// Run it in the sanitizer build: the loader thread decodes and drops while
// the main thread takes and releases the same resources.
TEST_F(ResManager, load_passes_race_cleanly_with_references)
{
    std::vector<QString> ids;
    plat::JsonPtr doc = plat::TJsonNode::Array();
    for (int i = 0; i < 24; ++i) {
        // Widths from 1 to 24 give every picture its own bytes and therefore its own id.
        const QByteArray bytes = restest::PngBytes(1 + i, 1);
        ids.push_back(OrviResUtils::MD5OfBuffer(bytes));
        doc->Append(Resource(bytes));
    }
    // The fixed seed repeats the same choice of ids in each run; only the timing between the
    // threads varies.
    std::mt19937 random(7);
    std::vector<TNotice> log;
    std::vector<TspRef<IStreamSupport>> held;

    for (int round = 0; round < 300; ++round) {
        // Passes drop what is not held, so the document is listed anew every 25 rounds, 12 times
        // in all; otherwise there would soon be little left to bind.
        if (round % 25 == 0)
            Manager->Initial(doc);
        for (int i = 0; i < 6; ++i) {
            if (TspRef<IStreamSupport> taken = Bind(ids[random() % ids.size()])) {
                taken->GetStream(spNew<TWaiter>(round, &log).get());
                held.push_back(std::move(taken));
            }
        }
        // Each round adds up to six references. Trimming to ten at random releases some while
        // passes may still be working on them.
        while (held.size() > 10)
            held.erase(held.begin() + std::ptrdiff_t(random() % held.size()));
        Manager->LoadRes(doc);
        // Gives notices queued for this thread a chance to be delivered between the rounds.
        QCoreApplication::processEvents();
    }
    // The references go first, then the passes are waited for. With nothing held and the last
    // Initial followed by a LoadRes, the list must end up empty.
    held.clear();
    ASSERT_TRUE(restest::LoadPassesEnded());

    for (const TNotice &notice : log)
        EXPECT_EQ(notice.Thread, QCoreApplication::instance()->thread());
    EXPECT_EQ(Manager->SaveJson()->Count(), 0);
}

namespace {

// Tells whether the content's picture was there already when the notice came.
class TPictureWaiter : public TspInterfacedObject, public IResourceNotify
{
public:
    void ResourceChanged(IStreamSupport *AStream) override
    {
        // The picture has to be looked at inside the notice; checking after the pass could not
        // tell whether it was decoded before or after the waiter was told.
        DecodedBefore = bool(dynamic_cast<IResStreamObject *>(AStream)->GetResObject()->Picture());
    }

    // Stays empty when no notice comes, which keeps that failure apart from a notice that came
    // without a picture.
    std::optional<bool> DecodedBefore;
};

// Decoding needs GDI+, which the base fixture provides. The manager is a local of the test and is
// destroyed before the fixture is torn down.
class ResManagerPictures : public GdiPlus
{
};

} // namespace

TEST_F(ResManagerPictures, the_load_pass_decodes_a_picture_before_its_notice_as_the_main_thread_would)
{
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xFF102030);
    // One half-transparent pixel makes the comparison cover alpha as well as colour.
    image.setPixel(1, 1, 0x80FF8000);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const TspRef<TOrviResManager> manager = spNew<TOrviResManager>();
    plat::JsonPtr doc = plat::TJsonNode::Array();
    plat::JsonPtr resource = plat::TJsonNode::Object();
    resource->SetString(QStringLiteral("id"), OrviResUtils::MD5OfBuffer(png));
    resource->SetString(QStringLiteral("data"), BytesToHex(png));
    doc->Append(resource);
    manager->Initial(doc);
    plat::JsonPtr reference = plat::TJsonNode::Object();
    reference->SetString(QStringLiteral("id"), OrviResUtils::MD5OfBuffer(png));
    const TspRef<IStreamSupport> taken = manager->LoadFormJson(reference);
    const auto waiter = spNew<TPictureWaiter>();
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->GetStream(waiter.get()));

    manager->LoadRes(doc);
    ASSERT_TRUE(restest::LoadPassesEnded());

    ASSERT_EQ(waiter->DecodedBefore, std::optional<bool>(true));
    const std::shared_ptr<const TOrviBitmap> picture = dynamic_cast<IResStreamObject *>(taken.get())->GetResObject()->Picture();
    // Decodes the same bytes again on this thread, as the reference for what the loader thread
    // produced.
    const std::unique_ptr<TOrviBitmap> here = BitmapFromStream(taken->GetStream(nullptr).get());
    ASSERT_TRUE(picture && here);
    ASSERT_EQ(QSize(picture->Width(), picture->Height()), QSize(here->Width(), here->Height()));
    // Six values are compared, one for each pixel of the 3 by 2 picture.
    EXPECT_TRUE(std::equal(picture->StartLine(), picture->StartLine() + 6, here->StartLine()));
    EXPECT_EQ(Content(taken->GetStream(nullptr)), png) << "the stream is read from its start as before";
}
