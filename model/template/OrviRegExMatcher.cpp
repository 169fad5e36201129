/*
 * Compiles a pattern once in the constructor and tests texts against it, turning PCRE2's failures
 * into EOrviRegExError. A constructed matcher therefore has a compiled pattern, and Matches()
 * needs no check for one. Match data and context belong to the single call; the compiled code is
 * what calls share.
 */
#include "OrviRegExMatcher.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>

namespace OrviRegExMatcherP {

// Bounds for one match. The heap limit counts in KiB, so 20000 is about 19.5 MiB. A limit written
// at the start of a pattern can lower these values but not raise them.
constexpr std::uint32_t MatchLimit = 1000000;
constexpr std::uint32_t DepthLimit = 10000;
constexpr std::uint32_t HeapLimitKiB = 20000;

QString Pcre2ErrorText(int AError)
{
    std::array<PCRE2_UCHAR, 256> buffer{};
    const int length = pcre2_get_error_message(AError, buffer.data(), buffer.size());
    return length < 0 ? QString::number(AError)
                      : QString::fromUtf8(reinterpret_cast<const char *>(buffer.data()), length);
}

struct TCompileContextFree
{
    void operator()(pcre2_compile_context *AContext) const { pcre2_compile_context_free(AContext); }
};
struct TMatchDataFree
{
    void operator()(pcre2_match_data *AData) const { pcre2_match_data_free(AData); }
};
struct TMatchContextFree
{
    void operator()(pcre2_match_context *AContext) const { pcre2_match_context_free(AContext); }
};

} // namespace OrviRegExMatcherP

struct TOrviRegExMatcher::TCode
{
    // Also runs with a null Code after a failed compilation; pcre2_code_free ignores null.
    ~TCode() { pcre2_code_free(Code); }
    pcre2_code *Code = nullptr;
};

TOrviRegExMatcher::TOrviRegExMatcher(const QString &APattern) : FCode(std::make_unique<TCode>())
{
    using namespace OrviRegExMatcherP;
    const std::unique_ptr<pcre2_compile_context, TCompileContextFree> context(pcre2_compile_context_create(nullptr));
    pcre2_set_newline(context.get(), PCRE2_NEWLINE_ANY);
    const QByteArray pattern = APattern.toUtf8();
    int error = 0;
    PCRE2_SIZE offset = 0;
    FCode->Code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.constData()), PCRE2_SIZE(pattern.size()),
                                PCRE2_UTF, &error, &offset, context.get());
    // The destructor does not run after this throw, but FCode is a finished member, so unwinding
    // still releases it.
    if (!FCode->Code)
        throw EOrviRegExError(Pcre2ErrorText(error));
}

TOrviRegExMatcher::~TOrviRegExMatcher() = default;

bool TOrviRegExMatcher::Matches(const QString &AText, TEmptyMatch AEmptyMatch) const
{
    using namespace OrviRegExMatcherP;
    const QByteArray subject = AText.toUtf8();
    const std::unique_ptr<pcre2_match_data, TMatchDataFree> data(
        pcre2_match_data_create_from_pattern(FCode->Code, nullptr));
    const std::unique_ptr<pcre2_match_context, TMatchContextFree> context(pcre2_match_context_create(nullptr));
    pcre2_set_match_limit(context.get(), MatchLimit);
    pcre2_set_depth_limit(context.get(), DepthLimit);
    pcre2_set_heap_limit(context.get(), HeapLimitKiB);
    const int result =
        pcre2_match(FCode->Code, reinterpret_cast<PCRE2_SPTR>(subject.constData()), PCRE2_SIZE(subject.size()), 0,
                    AEmptyMatch == TEmptyMatch::Ignored ? PCRE2_NOTEMPTY : 0, data.get(), context.get());
    // Tested before the general check because this ordinary answer is a negative number too.
    if (result == PCRE2_ERROR_NOMATCH)
        return false;
    if (result < 0)
        throw EOrviRegExError(Pcre2ErrorText(result));
    return true;
}
