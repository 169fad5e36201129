// fuzz-libraries: script
//
// Reads the input as a script text (UTF-8) and lists its top-level function
// declarations, as InitScript does before it asks the compiled script which
// of them are functions. Any text must be read to its end.

#include "OrviScriptFuncLexer.h"

#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *AData, std::size_t ASize)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(AData), qsizetype(ASize));
    for (const TOrviScriptFuncDecl &decl : TOrviScriptFuncLexer(text).Declarations()) {
        if (decl.Name.isEmpty() || !text.contains(decl.Name))
            std::abort();
    }
    return 0;
}
