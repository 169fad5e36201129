#pragma once
// The base of the grid shapes with a look of their own that files store
// (pictures; charts elsewhere): a grid shape that a press anywhere inside
// moves or sizes. A kind draws its content, answers its factory identifier
// and type, and prints itself with the grid.

#include "GxGridShape.h"

namespace GxShapeBases {

class TGxBaseUIShape : public TGxGridShape
{
public:
    using TGxGridShape::TGxGridShape;
};

} // namespace GxShapeBases
