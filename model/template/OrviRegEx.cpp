/*
 * Compiles a pattern with PCRE2's 8-bit functions and runs it on texts, both converted to UTF-8
 * first. Compile() keeps the compiled code in FCode, which Match() only reads. Match data and
 * limits are made anew for each call and released at its end by the small deleters. The caller
 * gets PCRE2's own result number, so a limit that was hit can be told from a plain miss.
 */
#include "OrviRegEx.h"

// Has to stand before the include: it makes the unsuffixed pcre2 names mean the 8-bit functions,
// which fit the UTF-8 bytes passed below.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>

namespace OrviRegExImpl {

constexpr std::uint32_t MatchLimit = 1000000;
constexpr std::uint32_t DepthLimit = 10000;
constexpr std::uint32_t HeapLimitKiB = 20000;

struct TMatchDataFree
{
    void operator()(pcre2_match_data *AData) const { pcre2_match_data_free(AData); }
};
struct TMatchContextFree
{
    void operator()(pcre2_match_context *AContext) const { pcre2_match_context_free(AContext); }
};
struct TCompileContextFree
{
    void operator()(pcre2_compile_context *AContext) const { pcre2_compile_context_free(AContext); }
};

} // namespace OrviRegExImpl

struct TOrviRegEx::TCode
{
    explicit TCode(pcre2_code *ACode) : Code(ACode) {}
    ~TCode() { pcre2_code_free(Code); }
    // A copy would free the same compiled code a second time.
    TCode(const TCode &) = delete;
    TCode &operator=(const TCode &) = delete;

    pcre2_code *Code;
};

const int TOrviRegEx::NoMatch = PCRE2_ERROR_NOMATCH;

TOrviRegEx::TOrviRegEx() = default;
TOrviRegEx::~TOrviRegEx() = default;

bool TOrviRegEx::Compile(const QString &APattern)
{
    using namespace OrviRegExImpl;
    // Dropped before compiling, so a failed call leaves no pattern at all rather than the previous
    // one.
    FCode.reset();
    FCompileError.clear();
    const std::unique_ptr<pcre2_compile_context, TCompileContextFree> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    const QByteArray pattern = APattern.toUtf8();
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code *code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()),
                                     PCRE2_UTF, &error, &offset, context.get());
    if (!code) {
        FCompileError = ErrorText(error);
        return false;
    }
    FCode = std::make_unique<TCode>(code);
    return true;
}

bool TOrviRegEx::IsCompiled() const
{
    return bool(FCode);
}

int TOrviRegEx::Match(const QString &ASubject, TEmptyMatch AEmptyMatch) const
{
    using namespace OrviRegExImpl;
    if (!FCode)
        return NoMatch;
    const QByteArray subject = ASubject.toUtf8();
    const std::unique_ptr<pcre2_match_data, TMatchDataFree> data(
        pcre2_match_data_create_from_pattern(FCode->Code, nullptr));
    const std::unique_ptr<pcre2_match_context, TMatchContextFree> context(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), MatchLimit);
    pcre2_set_depth_limit(context.get(), DepthLimit);
    pcre2_set_heap_limit(context.get(), HeapLimitKiB);
    // With the pattern a* and the text b, Counts accepts the empty match at the start and Ignored
    // gives NoMatch; on the text ba, Ignored still finds the a.
    const std::uint32_t options = AEmptyMatch == TEmptyMatch::Ignored ? PCRE2_NOTEMPTY : 0;
    return pcre2_match(FCode->Code, reinterpret_cast<PCRE2_SPTR>(subject.constData()), PCRE2_SIZE(subject.size()), 0,
                       options, data.get(), context.get());
}

QString TOrviRegEx::ErrorText(int AError)
{
    std::array<PCRE2_UCHAR, 256> buffer{};
    const int length = pcre2_get_error_message(AError, buffer.data(), buffer.size());
    return length < 0 ? QString::number(AError)
                      : QString::fromUtf8(reinterpret_cast<const char *>(buffer.data()), length);
}
