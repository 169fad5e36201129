#include "spCipherBase64.h"

#include <QuillTest.h>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Encode(const std::string &AInput)
{
    TspCipherBase64Encrypt encoder;
    std::string out(TspCipherCustomBase64::GetBase64Length(std::uint32_t(AInput.size())), '\0');
    std::uint32_t written = encoder.UpdateData(AInput.data(), std::uint32_t(AInput.size()), out.data(),
                                               std::uint32_t(out.size()));
    written += encoder.FinalData(out.data() + written, std::uint32_t(out.size()) - written);
    out.resize(written);
    return out;
}

} // namespace

TEST(TspCipherBase64, encodes_groups_and_pads_the_last)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"a", "YQ=="},
        {"ab", "YWI="},
        {"abc", "YWJj"},
        {"abcd", "YWJjZA=="},
        {std::string("\xff\xfe\xfd", 3), "//79"},
        {"The quick brown fox", "VGhlIHF1aWNrIGJyb3duIGZveA=="},
    };
    for (const auto &[input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(Encode(input), expected);
    }
}

TEST(TspCipherBase64, update_writes_whole_groups_and_final_the_rest)
{
    TspCipherBase64Encrypt encoder;
    char out[8] = {};

    EXPECT_EQ(encoder.UpdateData("abc", 3, out, sizeof out), 4u);
    EXPECT_EQ(std::string(out, 4), "YWJj");
    EXPECT_EQ(encoder.UpdateData("ab", 2, out, sizeof out), 0u);
    EXPECT_EQ(encoder.FinalData(out, sizeof out), 4u);
    EXPECT_EQ(std::string(out, 4), "YWI=");
    EXPECT_EQ(encoder.FinalData(out, sizeof out), 0u);
}

TEST(TspCipherBase64, output_that_does_not_fit_is_held)
{
    TspCipherBase64Encrypt encoder;
    char out[4] = {};

    EXPECT_EQ(encoder.UpdateData("abc", 3, out, 2), 2u);
    EXPECT_EQ(encoder.GetBuffer(nullptr, 0), 2u);
    std::uint32_t held = 0;
    const void *memory = encoder.GetBufferMemory(held);
    ASSERT_EQ(held, 2u);
    EXPECT_EQ(std::string(static_cast<const char *>(memory), 2), "Jj");
    EXPECT_EQ(encoder.GetBuffer(out + 2, 2), 2u);
    EXPECT_EQ(std::string(out, 4), "YWJj");
    EXPECT_EQ(encoder.GetBufferMemory(held), nullptr);
}

TEST(TspCipherBase64, initialize_drops_held_output_and_waiting_bytes)
{
    TspCipherBase64Encrypt encoder;
    char out[4] = {};
    encoder.UpdateData("abcd", 4, out, 1);

    encoder.Initialize();

    EXPECT_EQ(encoder.GetBuffer(nullptr, 0), 0u);
    EXPECT_EQ(encoder.FinalData(out, sizeof out), 0u);
    EXPECT_EQ(encoder.CipherType(), 103);
}

TEST(TspCipherBase64, lengths_of_encodings_and_data)
{
    EXPECT_EQ(TspCipherCustomBase64::GetBase64Length(0), 0u);
    EXPECT_EQ(TspCipherCustomBase64::GetBase64Length(4), 8u);
    EXPECT_EQ(TspCipherCustomBase64::GetDataLength("YQ==", 4, '='), 1u);
    EXPECT_EQ(TspCipherCustomBase64::GetDataLength("YWJjZGVm", 8, '='), 6u);
    EXPECT_EQ(TspCipherCustomBase64::GetDataLength("YWI=", 4, '='), 2u);
    EXPECT_EQ(TspCipherCustomBase64::GetDataLength("====", 4, '='), 0u);
}
