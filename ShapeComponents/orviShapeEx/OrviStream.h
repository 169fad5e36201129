#pragma once
// The image stream interface of the canvas layer: a COM IStream, counted
// through IInterface. Status results use the COM values below; positions and
// sizes are 64-bit as in COM.

#include "spInterface.h"

#include <cstdint>

using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = HRESULT(0x80004001u);
inline constexpr HRESULT E_FAIL = HRESULT(0x80004005u);
inline constexpr HRESULT E_UNEXPECTED = HRESULT(0x8000FFFFu);
inline constexpr HRESULT STG_E_INVALIDFUNCTION = HRESULT(0x80030001u);
inline constexpr HRESULT STG_E_INVALIDPOINTER = HRESULT(0x80030009u);
inline constexpr HRESULT STG_E_REVERTED = HRESULT(0x80030102u);
inline constexpr HRESULT STG_E_CANTSAVE = HRESULT(0x80030103u);

// Seek origins.
inline constexpr std::uint32_t STREAM_SEEK_SET = 0;
inline constexpr std::uint32_t STREAM_SEEK_CUR = 1;
inline constexpr std::uint32_t STREAM_SEEK_END = 2;

inline constexpr std::uint32_t STGTY_STREAM = 2;
// COM calls it LOCK_WRITE, a name glibc's <fcntl.h> takes as a macro.
inline constexpr std::uint32_t STREAM_LOCK_WRITE = 1;

// The STATSTG record without its name; times are file times (100 ns units
// since 1601).
struct TStatStg
{
    std::uint32_t Type = 0;
    std::uint64_t Size = 0;
    std::uint64_t MTime = 0;
    std::uint64_t CTime = 0;
    std::uint64_t ATime = 0;
    std::uint32_t Mode = 0;
    std::uint32_t LocksSupported = 0;
    std::uint32_t StateBits = 0;
};

class IStream : public virtual IInterface
{
public:
    virtual HRESULT Read(void *pv, std::uint32_t cb, std::uint32_t *pcbRead) = 0;
    virtual HRESULT Write(const void *pv, std::uint32_t cb, std::uint32_t *pcbWritten) = 0;
    virtual HRESULT Seek(std::int64_t dlibMove, std::uint32_t dwOrigin, std::uint64_t *plibNewPosition) = 0;
    virtual HRESULT SetSize(std::uint64_t libNewSize) = 0;
    virtual HRESULT CopyTo(IStream *stm, std::uint64_t cb, std::uint64_t *pcbRead, std::uint64_t *pcbWritten) = 0;
    virtual HRESULT Commit(std::uint32_t grfCommitFlags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(std::uint64_t libOffset, std::uint64_t cb, std::uint32_t dwLockType) = 0;
    virtual HRESULT UnlockRegion(std::uint64_t libOffset, std::uint64_t cb, std::uint32_t dwLockType) = 0;
    virtual HRESULT Stat(TStatStg *pstatstg, std::uint32_t grfStatFlag) = 0;
    virtual HRESULT Clone(TspRef<IStream> &ppstm) = 0;
};
