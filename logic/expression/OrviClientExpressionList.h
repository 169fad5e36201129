#pragma once
// The catalogues of client expressions, filled completely at creation from
// the client function library and the fixed tables of the editor.

#include "OrviExpressionList.h"

class TOrviClientExpressionList : public TOrviExpressionList
{
public:
    TOrviClientExpressionList();
};
