#pragma once
// The picture on the system clipboard, for grids that paste it into cells.
// Picture bytes are decoded under the workbook pictures' allocation limit,
// so a picture another program put there cannot make the reader allocate
// without bound. Main thread only.

#include <memory>

struct TGxGraphic;

class TOrviClipboardBitmapGettor
{
public:
    static bool HasPicture();
    // False, leaving APicture empty, when the clipboard holds no picture or
    // its bytes do not decode.
    static bool GetPicture(std::unique_ptr<TGxGraphic> &APicture);
};
