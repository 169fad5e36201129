#pragma once
// The rich text editor's RTF reader: the part of RTF the editor's tool bar
// can make, read into a QTextDocument.
//
// Read: the font table (\fN, \fcharsetN, names in the font's code page) and
// the colour table; \deffN, \ansicpgN; character formatting \plain \fN \fsN
// \b \i \ul (and its kinds) \ulnone \cfN \cbN \highlightN; paragraphs \pard
// \ql \qc \qr \qj \liN \par; text as characters, \'hh bytes and 8-bit
// characters in the code page of the font or the document (so RTF bytes
// taken as Latin-1 read right), \uN with \ucN, \tab \line \~ and the
// quote, dash and bullet symbols; pictures \pict with \pngblip or \jpegblip,
// hex or \binN, shown at \picwgoal \pichgoal (scaled by \picscalex
// \picscaley) or their own size, also inside \shppict. Other control words
// are ignored and other destinations (\*, the style sheet, document
// information, headers, fields' instructions, \nonshppict...) skipped. Text
// outside any group is read as text; reading ends where the document's
// group closes.
//
// Damaged input loads what was read up to the damage: a document that
// breaks off keeps its text so far, groups nested deeper than 256 are
// skipped, a picture over 32 MiB or one that does not decode is left out.
// Reading never raises and takes time linear in the text.

class QString;
class QTextDocument;

// Replaces ADocument's contents (and its undo history) with the RTF text.
void ReadRtf(const QString &ARtf, QTextDocument &ADocument);
