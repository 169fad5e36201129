#include "JsonTextReader_p.h"

#include <QtCore/QString>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using plat::TJsonText;
using plat::TJsonTextReader;

namespace {

// Takes every value: the reader alone decides what the text is.
template <class TChar>
struct TAnyValue
{
    static constexpr int MaxDepth = 64;
    bool Null() { return true; }
    bool Boolean(bool) { return true; }
    bool Integer(std::int64_t) { return true; }
    bool Double(double) { return true; }
    bool Text(const TJsonText<TChar> &) { return true; }
    bool Key(const TJsonText<TChar> &) { return true; }
    bool EndArray(std::size_t) { return true; }
    bool EndObject(std::size_t) { return true; }
};

// A text followed by exactly the padding the reader asks for, and then a
// page that may not be read: a read beyond the padding faults.
template <class TChar>
class TGuardedText
{
public:
    explicit TGuardedText(const std::basic_string<TChar> &AText)
    {
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t bytes = (AText.size() + plat::JsonTextPadding<TChar>) * sizeof(TChar);
        FSize = (bytes + page - 1) / page * page + page;
        FMemory = mmap(nullptr, FSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        EXPECT_NE(FMemory, MAP_FAILED);
        auto *guard = static_cast<char *>(FMemory) + FSize - page;
        EXPECT_EQ(mprotect(guard, page, PROT_NONE), 0);
        FText = reinterpret_cast<TChar *>(guard - bytes);
        std::copy(AText.begin(), AText.end(), FText);
        std::fill_n(FText + AText.size(), plat::JsonTextPadding<TChar>, TChar(0));
    }
    ~TGuardedText() { munmap(FMemory, FSize); }
    TGuardedText(const TGuardedText &) = delete;
    TGuardedText &operator=(const TGuardedText &) = delete;

    TChar *Text() const { return FText; }

private:
    void *FMemory = nullptr;
    std::size_t FSize = 0;
    TChar *FText = nullptr;
};

template <class TChar>
bool ReadGuarded(const std::basic_string<TChar> &AText)
{
    const TGuardedText<TChar> guarded(AText);
    TJsonTextReader<TChar, TAnyValue<TChar>> reader(guarded.Text(), AText.size());
    return reader.Read();
}

// A text that ends in a given way, its filler making it as long as asked.
struct TEnding
{
    const char *Name;
    std::string Start;
    std::string End;
    char Filler;
    bool Reads;
};

const std::vector<TEnding> &Endings()
{
    static const std::vector<TEnding> endings = {
        {"a closed text", "\"", "\"", 'x', true},
        {"an open text", "\"", "", 'x', false},
        {"an open member", "{\"k\":\"", "", 'x', false},
        {"a backslash", "{\"k\":\"", "\\", 'x', false},
        {"a cut \\u escape", "[\"", "\\u00", 'x', false},
        {"an escaped lone high surrogate", "[\"", "\\ud83d\"]", 'x', true},
        {"a high surrogate before a cut escape", "[\"", "\\ud83d\\u", 'x', false},
        {"a cut three-byte character", "\"", "\xe4\xb8", 'x', false},
        {"a three-byte character", "{\"k\":\"", "\xe4\xb8\xad\"}", 'x', true},
        {"a cut four-byte character", "[\"", "\xf0\x9f\x98", 'x', false},
        {"an integer", "", "", '7', true},
        {"an open fraction", "[0.", "", '5', false},
        {"an exponent", "-1", "e+30", '2', true},
        {"a cut exponent", "1", "e+", '0', false},
        {"a literal", "[", "true]", ' ', true},
        {"a cut literal", "[", "fals", ' ', false},
    };
    return endings;
}

std::string Spelled(const TEnding &AEnding, std::size_t ALength)
{
    return AEnding.Start + std::string(ALength, AEnding.Filler) + AEnding.End;
}

std::u16string AsUtf16(const std::string &AUtf8)
{
    const QString text = QString::fromUtf8(AUtf8.data(), qsizetype(AUtf8.size()));
    return std::u16string(reinterpret_cast<const char16_t *>(text.constData()), std::size_t(text.size()));
}

} // namespace

// The reader scans a word (sixteen bytes in UTF-8) at a time and relies on
// the padding after the text; a text that ends anywhere in a word, in any
// kind of value, is read without touching a byte past that padding.
TEST(TJsonTextReader, reads_no_further_than_the_padding_after_the_text)
{
    for (const TEnding &ending : Endings()) {
        for (std::size_t filler = 1; filler <= 40; ++filler) {
            const std::string utf8 = Spelled(ending, filler);
            SCOPED_TRACE(std::string(ending.Name) + ", " + std::to_string(utf8.size()) + " bytes");

            EXPECT_EQ(ReadGuarded(utf8), ending.Reads) << "UTF-8";
            EXPECT_EQ(ReadGuarded(AsUtf16(utf8)), ending.Reads) << "UTF-16";
        }
    }
}

TEST(TJsonTextReader, refuses_the_empty_text_and_blanks_alone)
{
    for (const std::string text : {"", " ", "\t\r\n                "}) {
        SCOPED_TRACE(std::to_string(text.size()) + " bytes");

        EXPECT_FALSE(ReadGuarded(text));
        EXPECT_FALSE(ReadGuarded(AsUtf16(text)));
    }
}

