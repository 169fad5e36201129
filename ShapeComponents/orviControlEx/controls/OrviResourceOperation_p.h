#pragma once
// The designer's undo record of one change of a control's picture
// resource (its frame image, its skin): undoing and redoing both swap the
// resource of the control, found again by its name, with the kept one, so
// that the next call swaps back. The swap itself records nothing.

#include "OrviCustomControl.h"
#include "OrviOperations.h"

class TOrviOperaResourceChanged : public TOrviCustomOperation
{
public:
    bool Undo() override { return Swap(); }
    bool Redo() override { return Swap(); }

protected:
    TOrviOperaResourceChanged(TOrviCustomControl *AControl, TspRef<OrviResIntfs::IStreamSupport> AResource);

    // False for a control that holds no such resource.
    virtual bool Current(TOrviCustomControl *AControl, TspRef<OrviResIntfs::IStreamSupport> &AResource) = 0;
    virtual void Restore(TOrviCustomControl *AControl, const TspRef<OrviResIntfs::IStreamSupport> &AResource) = 0;

private:
    // False when no control of that name holds such a resource.
    bool Swap();

    TspRef<IRoot> FRoot;
    QString FName;
    TspRef<OrviResIntfs::IStreamSupport> FResource;
};
