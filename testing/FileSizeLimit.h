#pragma once
// Sets RLIMIT_FSIZE for its life, so that writes beyond the limit come back
// short or fail with EFBIG (SIGXFSZ is ignored meanwhile): a writer that
// takes a short write for success is caught cutting a file.

#include <csignal>

#include <sys/resource.h>

namespace quilltest {

class TFileSizeLimit
{
public:
    explicit TFileSizeLimit(rlim_t ALimit)
    {
        FHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &FBefore);
        rlimit limit = FBefore;
        limit.rlim_cur = ALimit;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &FBefore);
        std::signal(SIGXFSZ, FHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FBefore{};
    void (*FHandler)(int) = nullptr;
};

} // namespace quilltest
