// fuzz-libraries: spectrane
//
// Reads the input (after a first byte that sets how many bytes each receive
// hands over) as an answer's status line and header block, line by line as
// answers are read off a link, then skips a body of the length the
// Content-Length header gives. The headers written again as a block must read
// back the same. A line that is not UTF-8 ends the reading with an error.

#include "FuzzLink.h"
#include "HttpTransfer.h"
#include "Exception.h"
#include "spException.h"
#include "spHTTPCustomBuffer.h"

#include <cstdint>
#include <cstdlib>

namespace {

// The header lines up to the empty line that ends the block.
plat::THttpAnswer ReadBlock(TspHTTPCustomBuffer &ABuffer, ITCPContext *ALink)
{
    plat::THttpAnswer answer;
    answer.StatusLine = ABuffer.ReadHTTPLine(ALink, 1).toUtf8();
    for (QString line = ABuffer.ReadHTTPLine(ALink, 1); !line.isEmpty(); line = ABuffer.ReadHTTPLine(ALink, 1)) {
        const QString name = line.left(line.indexOf(u':')).trimmed();
        if (line.contains(u':') && !name.isEmpty())
            answer.Headers.append({name.toUtf8(), line.mid(line.indexOf(u':') + 1).trimmed().toUtf8()});
    }
    return answer;
}

QByteArray WriteBlock(const plat::THttpAnswer &AAnswer)
{
    QByteArray block = AAnswer.StatusLine + "\r\n";
    for (const auto &[name, value] : AAnswer.Headers)
        block += name + ": " + value + "\r\n";
    return block + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    if (ASize == 0)
        return 0;
    const QByteArray stream(reinterpret_cast<const char *>(AData + 1), qsizetype(ASize - 1));
    const TspRef<TFuzzLink> link = spNew<TFuzzLink>(stream, AData[0] % 600);
    const TspRef<TspHTTPCustomBuffer> buffer = spNew<TspHTTPCustomBuffer>();
    plat::THttpAnswer answer;
    try {
        answer = ReadBlock(*buffer, link.get());
    } catch (const spException &) {
        return 0; // a line that is not UTF-8 is refused with an error
    }
    buffer->SkipHTTPBody(link.get(), 1, answer.Header("Content-Length").toInt());

    const TspRef<TFuzzLink> again = spNew<TFuzzLink>(WriteBlock(answer), 512);
    const TspRef<TspHTTPCustomBuffer> reader = spNew<TspHTTPCustomBuffer>();
    const plat::THttpAnswer reread = ReadBlock(*reader, again.get());
    if (reread.StatusLine != answer.StatusLine || reread.Headers != answer.Headers)
        std::abort();
    return 0;
}
