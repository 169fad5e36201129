#include "CodePage.h"

#include <QtCore/QList>

#include <iconv.h>

#include <cerrno>

namespace plat {

namespace {

constexpr const char *AnsiName = "CP936";

// One conversion descriptor. iconv_t is not shareable between threads and
// opening one is costly next to a short conversion, so each thread keeps one
// per direction (see Converter()).
class TConverter
{
public:
    TConverter(const char *ATo, const char *AFrom) : FCd(iconv_open(ATo, AFrom)) {}
    ~TConverter()
    {
        if (IsValid())
            iconv_close(FCd);
    }
    TConverter(const TConverter &) = delete;
    TConverter &operator=(const TConverter &) = delete;

    bool IsValid() const { return FCd != reinterpret_cast<iconv_t>(-1); }

    // Converts [AIn, AIn + ALength) into AOut. Stops at the first input that
    // cannot be converted and returns the bytes consumed.
    size_t Convert(const char *AIn, size_t ALength, QByteArray &AOut)
    {
        iconv(FCd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        char *in = const_cast<char *>(AIn);
        size_t inLeft = ALength;
        char buffer[1024];
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t rc = iconv(FCd, &in, &inLeft, &out, &outLeft);
            AOut.append(buffer, out - buffer);
            if (rc == static_cast<size_t>(-1) && errno != E2BIG)
                break;
        }
        return ALength - inLeft;
    }

private:
    iconv_t FCd;
};

enum class TDirection { ToAnsi, FromAnsi, ToShiftJis };

TConverter &Converter(TDirection ADirection)
{
    // Host-order UCS-4 (glibc's wchar_t) lets an unmappable character be
    // skipped as one unit.
    thread_local TConverter toAnsi(AnsiName, "WCHAR_T");
    thread_local TConverter fromAnsi("UTF-8", AnsiName);
    thread_local TConverter toShiftJis("CP932", "WCHAR_T");
    switch (ADirection) {
    case TDirection::ToAnsi: return toAnsi;
    case TDirection::FromAnsi: return fromAnsi;
    case TDirection::ToShiftJis: break;
    }
    return toShiftJis;
}

QByteArray FromUnicode(TConverter &AConverter, const QString &AText)
{
    const QList<uint> ucs4 = AText.toUcs4();
    const char *data = reinterpret_cast<const char *>(ucs4.constData());
    const size_t total = ucs4.size() * sizeof(uint);
    QByteArray result;
    if (!AConverter.IsValid())
        return result;
    for (size_t done = 0; done < total;) {
        done += AConverter.Convert(data + done, total - done, result);
        if (done < total) {
            result.append('?');
            done += sizeof(uint);
        }
    }
    return result;
}

} // namespace

QByteArray ToAnsi(const QString &AText)
{
    return FromUnicode(Converter(TDirection::ToAnsi), AText);
}

QByteArray ToShiftJis(const QString &AText)
{
    return FromUnicode(Converter(TDirection::ToShiftJis), AText);
}

QString FromAnsi(const QByteArray &ABytes)
{
    TConverter &converter = Converter(TDirection::FromAnsi);
    QByteArray utf8;
    if (!converter.IsValid())
        return {};
    const size_t total = ABytes.size();
    for (size_t done = 0; done < total;) {
        done += converter.Convert(ABytes.constData() + done, total - done, utf8);
        if (done < total) {
            utf8.append('?');
            ++done;
        }
    }
    return QString::fromUtf8(utf8);
}

} // namespace plat
