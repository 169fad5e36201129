/*
 * Builds the base layout, then sets the size of each dock splitter to zero.
 */
#include "SpaceRuntimeLayout.h"

#include "OrviDockServer.h"

TSpaceRuntimeLayout::TSpaceRuntimeLayout(QWidget *AOwner) : TOrviSpaceBaseLayout(AOwner, false)
{
    for (TOrviDockSplitter *splitter : DockServer().Splitters())
        splitter->SetSize(0);
}
