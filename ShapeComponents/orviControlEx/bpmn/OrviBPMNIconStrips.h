#pragma once
// The icon strips of the BPMN elements and the palette: program resources
// of square cells in one row ("BPMNEventIcons", "BPMNGatewayIcons",
// "BPMNActivityIcons", "BPMNIcons"). Each strip is decoded on its first
// use and kept for the rest of the process, so painting a drawing decodes
// nothing. Main thread only.

#include <QtCore/QString>

class TOrviBitmap;

// The decoded strip; null for a name the program does not carry (tried
// again on the next call).
TOrviBitmap *OrviBPMNIconStrip(const QString &AName);
// How often the strip has been decoded: its cost, once per process.
int OrviBPMNIconStripDecodes(const QString &AName);
