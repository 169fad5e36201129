#pragma once
// The space layout of a running form: its views neither float nor dock
// elsewhere, tab hosts drag no tabs, and the edge panels keep the sizes the
// designer gave them (their splitters have no size). Main thread only.

#include "OrviSpaceBaseLayout.h"

class TSpaceRuntimeLayout : public TOrviSpaceBaseLayout
{
public:
    explicit TSpaceRuntimeLayout(QWidget *AOwner);
};

