#pragma once
// Files the client fetches from a server for the user: how they are named on
// this machine, and which of them may be handed to the desktop's opener. A
// server's file name is outside input, so it never chooses a folder, and
// only the kinds a preview is for (PDF, office documents, text, pictures,
// audio, video) are ever opened; everything else is only saved.

#include <QtCore/QString>

// A server's file name as one path component of at most 255 bytes of UTF-8,
// its extension kept: the last part after any separator, without control
// characters; "", "." and ".." become "file".
QString OrviLocalFileName(const QString &AServerFileName);
// The file type without its dot when it is plain (1 to 10 ASCII letters and
// digits); empty otherwise, so that no type adds a separator or a dot.
QString OrviPlainFileSuffix(const QString &AFileType);
// Whether a file of that type (with or without its dot, any letter case)
// is of a kind the desktop's opener may get.
bool OrviIsViewableFileType(const QString &AFileType);
// Whether the file on disk may go to the desktop's opener: its extension is
// of a viewable kind and its content is no program, library, script or
// desktop entry, whatever its name says.
bool OrviIsViewableFile(const QString &AFileName);
