#pragma once
// Owning handles for GDI+ objects: each frees its object through the bound
// API when it goes.

#include "GdipApi.h"

#include <memory>

namespace gdip {

#define QUILL_GDIP_OWNER(Type, Free)                                                                          \
    struct Type##Free                                                                                         \
    {                                                                                                         \
        void operator()(Type *AObject) const { Api().Free(AObject); }                                         \
    };                                                                                                        \
    using Type##Ptr = std::unique_ptr<Type, Type##Free>;

QUILL_GDIP_OWNER(GpGraphics, GdipDeleteGraphics)
QUILL_GDIP_OWNER(GpImage, GdipDisposeImage)
QUILL_GDIP_OWNER(GpPen, GdipDeletePen)
QUILL_GDIP_OWNER(GpBrush, GdipDeleteBrush)
QUILL_GDIP_OWNER(GpPath, GdipDeletePath)
QUILL_GDIP_OWNER(GpMatrix, GdipDeleteMatrix)
QUILL_GDIP_OWNER(GpRegion, GdipDeleteRegion)
QUILL_GDIP_OWNER(GpFont, GdipDeleteFont)
QUILL_GDIP_OWNER(GpFontFamily, GdipDeleteFontFamily)
QUILL_GDIP_OWNER(GpStringFormat, GdipDeleteStringFormat)
QUILL_GDIP_OWNER(GpImageAttributes, GdipDisposeImageAttributes)

#undef QUILL_GDIP_OWNER

// Calls AMake(&raw) and takes ownership of what it made (nothing on failure).
template <class Ptr, class Make>
Ptr Made(Make AMake)
{
    typename Ptr::pointer raw = nullptr;
    if (AMake(&raw) != Ok)
        raw = nullptr;
    return Ptr(raw);
}

} // namespace gdip
