#pragma once
// A shape with its whole subtree on the system clipboard, under a private
// format that holds exactly the UTF-8 bytes of its compact JSON text; and
// the creation of a shape from JSON text with both loading passes.

#include "GxNewShapeIntfs.h"

#include <QtCore/QString>

// The clipboard format "Orvi Shape Object" as a MIME type.
extern const QString OrviShapeClipboardFormat;

bool HasShapeClipboardData();
// The shape's JSON text, with a "custom" member set to true when it has one
// (a pasted copy may then be deleted). Nothing for an empty text.
void CopyShapeToClipboard(GxNewShapeIntfs::IShape *AShape);
// "" without shape data.
QString ReadShapeClipboardText();
// A new child of AParent from the clipboard, under a fresh name, where its
// JSON put it; null without shape data, JSON, class or parent.
GxNewShapeIntfs::TShapeRef PasteShapeFromClipboard(GxNewShapeIntfs::IShape *AParent);
// CreateShapeFromJsonObject, then the second loading pass on the new shape.
GxNewShapeIntfs::TShapeRef CreateShapeFromJsonText(const QString &AText, GxNewShapeIntfs::IShape *AParent,
                                                   const QString &AName);
