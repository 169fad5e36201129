#pragma once
// The rich text editor's RTF writer: what the editor's document holds, in
// the RTF its reader (and other RTF readers) read back the same: a font
// table of the fonts in use (names in the ANSI code page), a colour table of
// the colours in use, each paragraph with its alignment and left indent,
// each run with its font, size, bold, italic, underline, text and
// background colour, text beyond ASCII as \uN, pictures as \pngblip or
// \jpegblip with the bytes they came with and the size they are shown at.
// Sizes go over in twips at the screen's resolution.

class QString;
class QTextDocument;

QString WriteRtf(const QTextDocument &ADocument);
