// fuzz-libraries: shell
//
// Reads the input as RTF (each byte one character) into a document, writes
// that document as RTF and reads the result back. Reading never raises: an
// escaping exception, a crash, a hang or a huge allocation is a fault.

#include "OrviRtfReader.h"
#include "OrviRtfWriter.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QTextDocument>

#include <cstdint>

namespace {

// Documents lay their text out with fonts.
void FuzzApplication()
{
    static int argc = 1;
    static char name[] = "OrviRtfReader_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    FuzzApplication();
    const QString rtf = QString::fromLatin1(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    QTextDocument document;
    ReadRtf(rtf, document);
    QTextDocument back;
    ReadRtf(WriteRtf(document), back);
    return 0;
}
