#include "spDataStreamAdapterObj.h"
#include "spDataStreamObj.h"

#include "Exception.h"
#include "spDataObjectObj.h"
#include "spMemoryStream.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

TspRef<TspDataStreamObj> Bytes(std::vector<std::uint8_t> ABytes, const QString &AEncoding,
                               const QString &AContentType = "png")
{
    return spNew<TspDataStreamObj>(ABytes.data(), std::uint32_t(ABytes.size()), AContentType, AEncoding);
}

TspRef<TspMemoryStream> MemoryStream(std::vector<std::uint8_t> ABytes)
{
    return spNew<TspMemoryStream>(std::uint32_t(ABytes.size()), ABytes.data());
}

// A stream without a buffer region, so that it is read in pieces.
class TPlainStream : public TspCustomStream
{
public:
    explicit TPlainStream(std::uint32_t ASize) : FInner(spNew<TspMemoryStream>())
    {
        for (std::uint32_t i = 0; i < ASize; ++i) {
            const std::uint8_t b = std::uint8_t(i * 7);
            FInner->Write(&b, 1);
        }
        FInner->SetPos(0);
    }
    std::uint32_t GetPos() override { return FInner->GetPos(); }
    std::uint32_t GetSize() override { return FInner->GetSize(); }
    void SetPos(std::uint32_t APos) override { FInner->SetPos(APos); }
    void SetSize(std::uint32_t ASize) override { FInner->SetSize(ASize); }
    std::uint32_t Read(void *ADest, std::uint32_t ALength) override { return FInner->Read(ADest, ALength); }
    std::uint32_t Write(const void *ASource, std::uint32_t ASize) override { return FInner->Write(ASource, ASize); }

    TspRef<TspMemoryStream> FInner;
};

class TWaiter : public TspInterfacedObject, public IDataNotifySupport, public IErrorSupport
{
public:
    void OnError(IErrorObject *, std::int32_t ACode, const QString &AMsg) override
    {
        Errors.push_back(QString::number(ACode) + " " + AMsg);
    }
    std::vector<QString> Errors;
};

} // namespace

TEST(TypedDataStream, json_members_follow_encoding_and_content)
{
    const struct
    {
        const char *Name;
        TspRef<TspDataStreamObj> Value;
        QString Json;
    } cases[] = {
        {"hex", Bytes({0x0a, 0xff}, "hex"), "{\"content-type\":\"png\",\"encoding\":\"hex\",\"data\":\"0AFF\"}"},
        {"base64 with star", Bytes({0xff}, "base64"),
         "{\"content-type\":\"png\",\"encoding\":\"base64\",\"data\":\"*w==\"}"},
        {"no encoding", Bytes(std::vector<std::uint8_t>(10, 1), ""), "{\"content-type\":\"png\"}"},
        {"no bytes", Bytes({}, "xyz"), "{\"content-type\":\"png\",\"encoding\":\"xyz\"}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Value->AsJSON(), c.Json);
        EXPECT_EQ(c.Value->AsString(), c.Json);
    }
}

TEST(TypedDataStream, unsupported_encoding_with_bytes_raises)
{
    auto value = Bytes({1}, "xyz");
    auto object = spNew<TspDataObjectObj>();
    object->SetM("m", value);

    try {
        value->AsJSON();
        ADD_FAILURE() << "no exception";
    } catch (const EPlainError &e) {
        EXPECT_EQ(e.Message(), "Unsupported encoding \"xyz\"");
    }
    EXPECT_THROW(object->AsString(), EPlainError);
}

TEST(TypedDataStream, content_type_escaping_follows_the_rule)
{
    auto value = Bytes({}, "", QStringLiteral("\u56fe/png"));

    EXPECT_EQ(value->AsJSON(), "{\"content-type\":\"\\u56fe\\/png\"}");
    EXPECT_EQ(value->AsString(), QStringLiteral("{\"content-type\":\"\u56fe\\/png\"}"));
}

TEST(TypedDataStream, equality_needs_the_same_content_type_and_bytes)
{
    auto value = Bytes({1, 2, 3}, "hex");

    EXPECT_TRUE(value->IsEqual(Bytes({1, 2, 3}, "base64").get()));
    EXPECT_FALSE(value->IsEqual(Bytes({1, 2, 3}, "hex", "PNG").get()));
    EXPECT_FALSE(value->IsEqual(Bytes({1, 2, 4}, "hex").get()));
    EXPECT_FALSE(value->IsEqual(Bytes({1, 2}, "hex").get()));
    EXPECT_FALSE(value->IsEqual(nullptr));
    EXPECT_FALSE(value->IsEqual(spNew<TspDataObjectStr>("x").get()));
    EXPECT_TRUE(Bytes({}, "")->IsEqual(spNew<TspDataStreamAdapterObj>("http://x/", "png").get()));
}

TEST(TypedDataStream, equality_reads_streams_without_a_region_and_keeps_their_position)
{
    auto plain = spNew<TPlainStream>(3000);
    plain->SetPos(17);
    auto adapter = spNew<TspDataStreamAdapterObj>(plain, "bin", "hex");
    auto same = spNew<TspDataStreamObj>(plain->FInner->Memory(), 3000, "bin", "");

    EXPECT_TRUE(same->IsEqual(adapter.get()));
    EXPECT_EQ(plain->GetPos(), 17u);
}

TEST(TypedDataStream, clone_and_conversions)
{
    auto value = Bytes({1}, "hex");

    EXPECT_EQ(value->Clone().get(), static_cast<IDataSupport *>(value.get()));
    EXPECT_EQ(value->AsStream().get(), static_cast<IDataStream *>(value.get()));
    EXPECT_TRUE(value->IsType(dtStream));
    EXPECT_EQ(value->AsInt(), 0);
    EXPECT_FALSE(value->AsObject());
    EXPECT_EQ(value->GetURL(), QString());
}

TEST(TypedDataStream, adapter_json_for_address_and_wrapped_stream)
{
    auto address = spNew<TspDataStreamAdapterObj>("http://h/a?b=1", "image/png");
    auto wrapped = spNew<TspDataStreamAdapterObj>(MemoryStream({0xfb, 0xff}), "bin", "base64");
    auto empty = spNew<TspDataStreamAdapterObj>(MemoryStream({}), "bin", "xyz");
    auto nothing = spNew<TspDataStreamAdapterObj>(TspRef<IStreamSupport>(), "bin", "");

    EXPECT_EQ(address->AsJSON(), "{\"content-type\":\"image\\/png\",\"URL\":\"http:\\/\\/h\\/a?b=1\"}");
    EXPECT_EQ(wrapped->AsJSON(), "{\"content-type\":\"bin\",\"encoding\":\"base64\",\"data\":\"+*8=\"}");
    EXPECT_EQ(empty->AsJSON(), "{\"content-type\":\"bin\",\"encoding\":\"xyz\",\"data\":\"\"}");
    EXPECT_EQ(nothing->AsJSON(), "{\"content-type\":\"bin\",\"encoding\":\"\"}");
}

TEST(TypedDataStream, adapter_keeps_waiting_receivers_and_tells_them_of_failure_once)
{
    auto address = spNew<TspDataStreamAdapterObj>("http://h/a", "image/png");
    auto waiter = spNew<TWaiter>();

    EXPECT_FALSE(address->GetStream(nullptr, waiter.get()));
    EXPECT_EQ(waiter->RefCount(), 2);
    address->OnError(nullptr, 404, "gone");
    address->OnError(nullptr, 500, "again");

    EXPECT_EQ(waiter->Errors, std::vector<QString>{"404 gone"});
    EXPECT_EQ(waiter->RefCount(), 1);
}

TEST(TypedDataStream, adapter_without_stream_reads_nothing)
{
    auto address = spNew<TspDataStreamAdapterObj>("http://h/a", "image/png");
    char byte = 0;

    EXPECT_EQ(address->GetSize(), 0u);
    EXPECT_EQ(address->Read(&byte, 1), 0u);
    EXPECT_EQ(address->Write(&byte, 1), 0u);
    address->SetStream(MemoryStream({5}));
    EXPECT_EQ(address->Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 5);
}
