#pragma once
// The two card strips of a form's workflow under the form: the approval
// history and the carbon copies. Main thread only.

class TGxCustomDataGrid;
class TOrviWorkflow;

class TOrviWorkflowRender
{
public:
    TOrviWorkflowRender() = delete;

    // One card per state in row 2, columns from 1 (row 0, hidden, its
    // number): the carbon copies in ACCGrid, the others in AReviewGrid. A
    // card's cell holds its state as data, valid until the states are read
    // again.
    static void Render(TOrviWorkflow &AWorkflow, TGxCustomDataGrid &AReviewGrid, TGxCustomDataGrid &ACCGrid);
};
