/*
 * Loads icon strips by resource name and shares one decoded bitmap per name. The cache owns the
 * bitmaps, so callers must not delete the returned pointer.
 */
#include "OrviBPMNIconStrips.h"

#include "OrviBitmap.h"
#include "OrviStream.h"
#include "OrviVCLQuote.h"

#include <map>
#include <memory>

namespace OrviBPMNIconStripsImpl {

struct TStrip
{
    std::unique_ptr<TOrviBitmap> Bitmap;
    int Decodes = 0;
};

std::map<QString, TStrip> &Strips()
{
    static std::map<QString, TStrip> strips;
    return strips;
}

} // namespace OrviBPMNIconStripsImpl

using namespace OrviBPMNIconStripsImpl;

TOrviBitmap *OrviBPMNIconStrip(const QString &AName)
{
    if (AName.isEmpty())
        return nullptr;
    // Creates the entry even if loading fails; its null Bitmap is what makes the next call try
    // again.
    TStrip &strip = Strips()[AName];
    if (!strip.Bitmap) {
        if (const TspRef<IStream> stream = LoadResourceStream(AName)) {
            strip.Bitmap = BitmapFromStream(stream.get());
            ++strip.Decodes;
        }
    }
    return strip.Bitmap.get();
}

int OrviBPMNIconStripDecodes(const QString &AName)
{
    const auto found = Strips().find(AName);
    return found == Strips().end() ? 0 : found->second.Decodes;
}
