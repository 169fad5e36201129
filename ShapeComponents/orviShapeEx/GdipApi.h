/*
 * Declares a table of function pointers for GDI+ and the plain C types and constants its calls
 * exchange. One macro list, QUILL_GDIP_ENTRIES, names the entries with their parameters; it is
 * expanded here into the slots of TGdipApi and in GdipApi.cpp into the stubs and the symbol
 * look-ups, so the three stay in step. Start() fills the table, and callers then reach the library
 * through Api(). Struct layouts, parameter lists and constant values must match the library
 * exactly, because neither the compiler nor the loader compares them.
 */
#pragma once
// The GDI+ flat API of libgdiplus, bound entry by entry at run time. Every
// entry the canvas and the image filter call has a typed slot; a slot whose
// entry the library lacks (or every slot, while no library is started)
// points to a stub answering status 6 (not implemented), so nothing ever
// jumps to a missing entry.
//
// The types follow libgdiplus's own ABI on Linux: a 32-bit start-up token,
// UTF-16 (char16_t) strings, int BOOL, 32-bit ULONG.
//
// GDI+ is used from the user-interface thread, except image loading and
// saving, which TGdipStreamDelegates serialises.

#include <QtCore/QString>

#include <cstdint>

namespace gdip {

using GpStatus = int;
using BOOL = int;
using REAL = float;
using ARGB = std::uint32_t;
using WCHAR = char16_t;

inline constexpr GpStatus Ok = 0;
// A stub touches none of its arguments, so out parameters keep what the caller put there: set
// handles to null beforehand and check the status before using them. The library can return 6
// itself, so the number alone does not prove that an entry is absent.
inline constexpr GpStatus NotImplemented = 6;

// These types stay incomplete: the library allocates the objects and only pointers are held on
// this side. Being distinct types, they let the compiler refuse a GpPen * where a GpBrush * is
// due. What a Create or Clone entry returns is released by the matching Delete or Dispose entry,
// such as GdipCreatePath by GdipDeletePath, never by delete or free.
struct GpGraphics;
// Bitmaps use this type too, so the result of GdipCreateBitmapFromScan0 goes to
// GdipBitmapLockBits, GdipGetImageWidth and GdipDisposeImage without a cast.
struct GpImage;
struct GpPen;
// Solid, line gradient, path gradient and texture brushes share this type. The compiler therefore
// cannot stop a solid brush from reaching GdipSetLinePresetBlend; the caller has to remember which
// kind it created.
struct GpBrush;
struct GpPath;
struct GpMatrix;
struct GpRegion;
struct GpFont;
struct GpFontFamily;
// GdipCreateFontFamilyFromName accepts null for the collection, which means the installed fonts.
struct GpFontCollection;
struct GpStringFormat;
struct GpImageAttributes;

// Two floats without padding, so an array can be handed over as it is. For a path,
// GdipGetPointCount gives the length for both the point array of GdipGetPathPoints and the type
// bytes of GdipGetPathTypes.
struct PointF
{
    REAL X, Y;
};
struct RectF
{
    REAL X, Y, Width, Height;
};
// Corner and size, where a plat::TRect holds edges with right and bottom exclusive: Left 2 and
// Right 10 become X 2 and Width 8.
struct Rect
{
    int X, Y, Width, Height;
};
// Counted in UTF-16 units, so a character outside the basic plane takes two. In "ab cd" the second
// word is First 3, Length 2. The ranges are set on the string format first;
// GdipMeasureCharacterRanges then fills one region for each, and those regions must have been
// created by the caller.
struct CharacterRange
{
    int First, Length;
};
// Sixteen bytes with no padding (4 + 2 + 2 + 8), so two values can be compared with memcmp. The
// first three members are in the machine's byte order, not in the order of the printed form.
struct GUID
{
    std::uint32_t Data1;
    std::uint16_t Data2, Data3;
    std::uint8_t Data4[8];
};
struct GdiplusStartupInput
{
    std::uint32_t GdiplusVersion;
    void *DebugEventCallback;
    // While this is 0, as Start() passes it, GDI+ lets the output argument of GdiplusStartup be
    // null. Setting it to 1 would require an output structure for the notification hooks.
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
// GdipGetImageEncodersSize reports the count and the bytes needed. Allocate that byte size rather
// than a product of your own, and finish with the strings before freeing the buffer, because GDI+
// may place them behind the array.
struct ImageCodecInfo
{
    // This identifies the encoder and is the GUID that GdipSaveImageToDelegate_linux takes.
    // FormatID names the file format and does not work in its place.
    GUID Clsid;
    GUID FormatID;
    const WCHAR *CodecName;
    const WCHAR *DllName;
    const WCHAR *FormatDescription;
    const WCHAR *FilenameExtension;
    const WCHAR *MimeType;
    std::uint32_t Flags, Version, SigCount, SigSize;
    // Pattern and mask each hold SigCount runs of SigSize bytes, so 2 signatures of 3 bytes make 6
    // bytes in each. A header byte matches when, after masking, it equals the pattern byte.
    const std::uint8_t *SigPattern;
    const std::uint8_t *SigMask;
};
struct EncoderParameter
{
    GUID Guid;
    // Counts values, not bytes: a single 32-bit number is 1, not 4.
    std::uint32_t NumberOfValues;
    std::uint32_t Type;
    // Points to storage of the caller, which must stay alive until the save call has returned.
    void *Value;
};
struct EncoderParameters
{
    std::uint32_t Count;
    // The array really has Count elements; 1 is only the declared length. With 64-bit pointers an
    // element takes 32 bytes and the first starts at offset 8, so two parameters need 8 + 2 * 32 =
    // 72 bytes, while sizeof gives 40.
    EncoderParameter Parameter[1];
};
// libgdiplus writes 84 bytes into what GDI+ declares as 32: keep room.
struct alignas(8) BitmapData
{
    std::uint32_t Width;
    std::uint32_t Height;
    // Bytes from one row to the next, which can exceed the pixels' own bytes and can be negative
    // for a bottom-up image. Find row y at Scan0 + y * Stride, not by multiplying the width.
    int Stride;
    int PixelFormat;
    // Valid only between GdipBitmapLockBits and GdipBitmapUnlockBits; the same structure has to be
    // passed to both.
    void *Scan0;
    std::uintptr_t Reserved;
    // With 64-bit pointers the members above take 4 * 4 + 8 + 8 = 32 bytes, which makes the whole
    // 128. Of the 84 bytes written, 52 land here and 44 stay spare. Without this array they would
    // overwrite whatever follows the structure on the stack.
    std::uint8_t Spare[128 - 32];
};
// A colour is the row (red, green, blue, alpha, 1) multiplied by this matrix, with components from
// 0 to 1. So m[3][3] = 0.5 halves the alpha, and m[4][0] = 0.2 adds 0.2 to red. Start from ones on
// the diagonal: a matrix of zeros turns each pixel into transparent black.
struct ColorMatrix
{
    REAL m[5][5];
};

// The stream delegates of libgdiplus's image input and output.
using GetHeaderDelegate = int (*)(std::uint8_t *, int);
using GetBytesDelegate = int (*)(std::uint8_t *, int, BOOL);
using SeekDelegate = long (*)(int, int);
using PutBytesDelegate = int (*)(std::uint8_t *, int);
using CloseDelegate = void (*)();
using SizeDelegate = long (*)();

// Straight alpha, the same layout as the canvas's QImage::Format_ARGB32. Half-transparent red is
// 0x80FF0000 here.
inline constexpr int PixelFormat32bppARGB = 0x0026200A;
// Colours are already multiplied by alpha, so half-transparent red is 0x80800000. Reading such
// pixels as straight alpha darkens translucent edges; no colour component may exceed the alpha.
inline constexpr int PixelFormat32bppPARGB = 0x000E200B;
inline constexpr int UnitPixel = 2;
// A point is 1/72 inch, so its size in pixels follows the resolution: 12 points are 16 pixels at
// 96 dpi. UnitPixel does not scale this way.
inline constexpr int UnitPoint = 3;
// Discards the clip in force, including one set by an outer caller. Bracket it with
// GdipSaveGraphics and GdipRestoreGraphics to get the former clip back.
inline constexpr int CombineModeReplace = 0;
inline constexpr int CombineModeIntersect = 1;
// The modes are separate choices, not flags to be combined. A region from GdipCreateRegion is
// infinite, so it needs GdipSetEmpty before rectangles are united into it; otherwise the union
// stays infinite.
inline constexpr int CombineModeUnion = 2;
inline constexpr int CombineModeExclude = 4;
// The new transform acts on a point before the existing one. Scaling by 2 prepended to a shift by
// 10 takes 3 to 3 * 2 + 10 = 16; appended, it would give (3 + 10) * 2 = 26.
inline constexpr int MatrixOrderPrepend = 0;
// Even-odd filling: a point inside two nested figures of one path is outside the fill, so the
// inner figure cuts a hole whatever its direction.
inline constexpr int FillModeAlternate = 0;
// For reading only: do not rely on changes made through Scan0 reaching the image on unlocking.
inline constexpr int ImageLockModeRead = 1;

// The entries in use, each with its parameter list.
#define QUILL_GDIP_ENTRIES(X)                                                                                   \
    X(GdiplusStartup, (std::uint32_t *, const GdiplusStartupInput *, void *))                                   \
    X(GdipCreateBitmapFromScan0, (int, int, int, int, void *, GpImage **))                                      \
    X(GdipDisposeImage, (GpImage *))                                                                            \
    X(GdipGetImageWidth, (GpImage *, std::uint32_t *))                                                          \
    X(GdipGetImageHeight, (GpImage *, std::uint32_t *))                                                         \
    X(GdipGetImageHorizontalResolution, (GpImage *, REAL *))                                                    \
    X(GdipGetImageVerticalResolution, (GpImage *, REAL *))                                                      \
    X(GdipBitmapSetResolution, (GpImage *, REAL, REAL))                                                         \
    X(GdipImageRotateFlip, (GpImage *, int))                                                                    \
    X(GdipBitmapLockBits, (GpImage *, const Rect *, std::uint32_t, int, BitmapData *))                          \
    X(GdipBitmapUnlockBits, (GpImage *, BitmapData *))                                                          \
    X(GdipGetImageThumbnail, (GpImage *, std::uint32_t, std::uint32_t, GpImage **, void *, void *))             \
    X(GdipLoadImageFromDelegate_linux, (GetHeaderDelegate, GetBytesDelegate, PutBytesDelegate, SeekDelegate,    \
                                        CloseDelegate, SizeDelegate, GpImage **))                               \
    X(GdipSaveImageToDelegate_linux, (GpImage *, GetBytesDelegate, PutBytesDelegate, SeekDelegate,              \
                                      CloseDelegate, SizeDelegate, const GUID *, const EncoderParameters *))    \
    X(GdipGetImageEncodersSize, (std::uint32_t *, std::uint32_t *))                                             \
    X(GdipGetImageEncoders, (std::uint32_t, std::uint32_t, ImageCodecInfo *))                                   \
    X(GdipCreateImageAttributes, (GpImageAttributes **))                                                        \
    X(GdipDisposeImageAttributes, (GpImageAttributes *))                                                        \
    X(GdipSetImageAttributesColorMatrix, (GpImageAttributes *, int, BOOL, const ColorMatrix *,                  \
                                          const ColorMatrix *, int))                                            \
    X(GdipGetImageGraphicsContext, (GpImage *, GpGraphics **))                                                  \
    X(GdipDeleteGraphics, (GpGraphics *))                                                                       \
    X(GdipSetSmoothingMode, (GpGraphics *, int))                                                                \
    X(GdipSetInterpolationMode, (GpGraphics *, int))                                                            \
    X(GdipSetPixelOffsetMode, (GpGraphics *, int))                                                              \
    X(GdipSetTextRenderingHint, (GpGraphics *, int))                                                            \
    X(GdipSetWorldTransform, (GpGraphics *, GpMatrix *))                                                        \
    X(GdipMultiplyWorldTransform, (GpGraphics *, GpMatrix *, int))                                              \
    X(GdipScaleWorldTransform, (GpGraphics *, REAL, REAL, int))                                                 \
    X(GdipSaveGraphics, (GpGraphics *, std::uint32_t *))                                                        \
    X(GdipRestoreGraphics, (GpGraphics *, std::uint32_t))                                                       \
    X(GdipSetClipRect, (GpGraphics *, REAL, REAL, REAL, REAL, int))                                             \
    X(GdipSetClipRegion, (GpGraphics *, GpRegion *, int))                                                       \
    X(GdipSetClipPath, (GpGraphics *, GpPath *, int))                                                           \
    X(GdipResetClip, (GpGraphics *))                                                                            \
    X(GdipGetClipBounds, (GpGraphics *, RectF *))                                                               \
    X(GdipIsVisibleRect, (GpGraphics *, REAL, REAL, REAL, REAL, BOOL *))                                        \
    X(GdipIsVisibleClipEmpty, (GpGraphics *, BOOL *))                                                           \
    X(GdipDrawLine, (GpGraphics *, GpPen *, REAL, REAL, REAL, REAL))                                            \
    X(GdipFillRectangle, (GpGraphics *, GpBrush *, REAL, REAL, REAL, REAL))                                     \
    X(GdipDrawRectangle, (GpGraphics *, GpPen *, REAL, REAL, REAL, REAL))                                       \
    X(GdipFillEllipse, (GpGraphics *, GpBrush *, REAL, REAL, REAL, REAL))                                       \
    X(GdipDrawEllipse, (GpGraphics *, GpPen *, REAL, REAL, REAL, REAL))                                         \
    X(GdipFillPath, (GpGraphics *, GpBrush *, GpPath *))                                                        \
    X(GdipDrawPath, (GpGraphics *, GpPen *, GpPath *))                                                          \
    X(GdipDrawImageRectRect, (GpGraphics *, GpImage *, REAL, REAL, REAL, REAL, REAL, REAL, REAL, REAL, int,     \
                              GpImageAttributes *, void *, void *))                                             \
    X(GdipDrawImageRect, (GpGraphics *, GpImage *, REAL, REAL, REAL, REAL))                                     \
    X(GdipDrawString, (GpGraphics *, const WCHAR *, int, GpFont *, const RectF *, GpStringFormat *, GpBrush *)) \
    X(GdipMeasureCharacterRanges, (GpGraphics *, const WCHAR *, int, GpFont *, const RectF *, GpStringFormat *, \
                                   int, GpRegion **))                                                           \
    X(GdipCreatePath, (int, GpPath **))                                                                         \
    X(GdipDeletePath, (GpPath *))                                                                               \
    X(GdipStartPathFigure, (GpPath *))                                                                          \
    X(GdipClosePathFigure, (GpPath *))                                                                          \
    X(GdipAddPathLine, (GpPath *, REAL, REAL, REAL, REAL))                                                      \
    X(GdipAddPathBezier, (GpPath *, REAL, REAL, REAL, REAL, REAL, REAL, REAL, REAL))                            \
    X(GdipAddPathEllipse, (GpPath *, REAL, REAL, REAL, REAL))                                                   \
    X(GdipAddPathString, (GpPath *, const WCHAR *, int, GpFontFamily *, int, REAL, const RectF *,              \
                          GpStringFormat *))                                                                    \
    X(GdipFlattenPath, (GpPath *, GpMatrix *, REAL))                                                            \
    X(GdipGetPointCount, (GpPath *, int *))                                                                     \
    X(GdipGetPathPoints, (GpPath *, PointF *, int))                                                             \
    X(GdipGetPathTypes, (GpPath *, std::uint8_t *, int))                                                        \
    X(GdipGetPathWorldBounds, (GpPath *, RectF *, GpMatrix *, GpPen *))                                         \
    X(GdipIsVisiblePathPoint, (GpPath *, REAL, REAL, GpGraphics *, BOOL *))                                     \
    X(GdipCreateSolidFill, (ARGB, GpBrush **))                                                                  \
    X(GdipDeleteBrush, (GpBrush *))                                                                             \
    X(GdipCreateLineBrush, (const PointF *, const PointF *, ARGB, ARGB, int, GpBrush **))                       \
    X(GdipSetLinePresetBlend, (GpBrush *, const ARGB *, const REAL *, int))                                     \
    X(GdipRotateLineTransform, (GpBrush *, REAL, int))                                                          \
    X(GdipScaleLineTransform, (GpBrush *, REAL, REAL, int))                                                     \
    X(GdipCreatePathGradientFromPath, (GpPath *, GpBrush **))                                                   \
    X(GdipSetPathGradientCenterPoint, (GpBrush *, const PointF *))                                              \
    X(GdipSetPathGradientWrapMode, (GpBrush *, int))                                                            \
    X(GdipSetPathGradientPresetBlend, (GpBrush *, const ARGB *, const REAL *, int))                             \
    X(GdipCreateTexture, (GpImage *, int, GpBrush **))                                                          \
    X(GdipScaleTextureTransform, (GpBrush *, REAL, REAL, int))                                                  \
    X(GdipCreatePen2, (GpBrush *, REAL, int, GpPen **))                                                         \
    X(GdipDeletePen, (GpPen *))                                                                                 \
    X(GdipSetPenLineCap197819, (GpPen *, int, int, int))                                                        \
    X(GdipSetPenDashStyle, (GpPen *, int))                                                                      \
    X(GdipSetPenDashOffset, (GpPen *, REAL))                                                                    \
    X(GdipSetPenDashArray, (GpPen *, const REAL *, int))                                                        \
    X(GdipSetPenLineJoin, (GpPen *, int))                                                                       \
    X(GdipSetPenWidth, (GpPen *, REAL))                                                                         \
    X(GdipCreateMatrix2, (REAL, REAL, REAL, REAL, REAL, REAL, GpMatrix **))                                     \
    X(GdipDeleteMatrix, (GpMatrix *))                                                                           \
    X(GdipShearMatrix, (GpMatrix *, REAL, REAL, int))                                                           \
    X(GdipCreateRegion, (GpRegion **))                                                                          \
    X(GdipDeleteRegion, (GpRegion *))                                                                           \
    X(GdipSetEmpty, (GpRegion *))                                                                               \
    X(GdipCombineRegionRect, (GpRegion *, const RectF *, int))                                                  \
    X(GdipGetRegionBounds, (GpRegion *, GpGraphics *, RectF *))                                                 \
    X(GdipCreateFontFamilyFromName, (const WCHAR *, GpFontCollection *, GpFontFamily **))                       \
    X(GdipGetGenericFontFamilySansSerif, (GpFontFamily **))                                                     \
    X(GdipCloneFontFamily, (GpFontFamily *, GpFontFamily **))                                                   \
    X(GdipDeleteFontFamily, (GpFontFamily *))                                                                   \
    X(GdipGetFamilyName, (GpFontFamily *, WCHAR *, std::uint16_t))                                              \
    X(GdipIsStyleAvailable, (GpFontFamily *, int, BOOL *))                                                      \
    X(GdipGetEmHeight, (GpFontFamily *, int, std::uint16_t *))                                                  \
    X(GdipGetCellAscent, (GpFontFamily *, int, std::uint16_t *))                                                \
    X(GdipGetCellDescent, (GpFontFamily *, int, std::uint16_t *))                                               \
    X(GdipGetLineSpacing, (GpFontFamily *, int, std::uint16_t *))                                               \
    X(GdipCreateFont, (GpFontFamily *, REAL, int, int, GpFont **))                                              \
    X(GdipDeleteFont, (GpFont *))                                                                               \
    X(GdipStringFormatGetGenericTypographic, (GpStringFormat **))                                               \
    X(GdipCloneStringFormat, (GpStringFormat *, GpStringFormat **))                                             \
    X(GdipDeleteStringFormat, (GpStringFormat *))                                                               \
    X(GdipSetStringFormatTrimming, (GpStringFormat *, int))                                                     \
    X(GdipSetStringFormatFlags, (GpStringFormat *, int))                                                        \
    X(GdipSetStringFormatAlign, (GpStringFormat *, int))                                                        \
    X(GdipSetStringFormatLineAlign, (GpStringFormat *, int))                                                    \
    X(GdipSetStringFormatMeasurableCharacterRanges, (GpStringFormat *, int, const CharacterRange *))

// Holds nothing but pointers, so a whole table can be copied by assignment, which is how Start()
// publishes its finished one. A new entry needs only a line in the list, but its parameters must
// be right: dlsym looks up the name and knows nothing of the signature.
struct TGdipApi
{
// X(GdipDeletePath, (GpPath *)) becomes GpStatus(*GdipDeletePath)(GpPath *). The parentheses
// around the parameters keep their commas within one macro argument.
#define QUILL_GDIP_SLOT(name, params) GpStatus(*name) params;
    QUILL_GDIP_ENTRIES(QUILL_GDIP_SLOT)
#undef QUILL_GDIP_SLOT
};

// The bound entries (all stubs until Start succeeds).
const TGdipApi &Api();

// The library file the loader takes, in this order: AProgramDir +
// "libgdiplus.so.0", its "../", "../projects/bpl/" and "../../", then the
// linker's search. A candidate whose file or folder others may write, or
// that belongs to anyone but root or this user, is skipped. Empty when none.
QString FindLibrary(const QString &AProgramDir);

// NoLibrary also covers a file that exists but that dlopen refuses, for instance because one of
// its own dependencies cannot be loaded. StartFailed means that the library was loaded but
// GdiplusStartup did not answer Ok.
enum class TStartResult { Started, NoLibrary, StartFailed };
// Loads the library (never unloaded) found from AProgramDir, binds every
// entry and starts GDI+. Once per process: later calls answer the first
// result. Failing, every slot stays a stub.
TStartResult Start(const QString &AProgramDir);
// The folder of the running program, with a trailing "/".
QString ProgramDir();

} // namespace gdip
