#pragma once
// Where an element made beside another goes, for the palette and the
// project: the first of right, below, above and left of the element (its
// centre moved by half of both widths plus 100, or half of both heights
// plus 50) that lies in the visible part of the drawing shrunk by 10 on each
// side; with no room, on the element itself, one z level higher.

class TOrviBPMNBase;

// Centres ANew on the chosen point; nothing without either.
void PlaceBPMNShapeBeside(TOrviBPMNBase *AElement, TOrviBPMNBase *ANew);
