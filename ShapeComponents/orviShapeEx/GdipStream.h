#pragma once
// Image input and output through libgdiplus's stream delegates. The
// delegates take no user pointer, so each call makes its stream the one
// process-wide current stream under a lock, which also serialises loads and
// saves from several threads.

#include "GdipObjects.h"

class IStream;

namespace gdip {

// The decoded image, or nothing with the status in AStatus.
GpImagePtr LoadImage(IStream *AStream, GpStatus *AStatus = nullptr);
GpStatus SaveImage(GpImage *AImage, IStream *AStream, const GUID &AEncoder, const EncoderParameters *AParams);

} // namespace gdip
