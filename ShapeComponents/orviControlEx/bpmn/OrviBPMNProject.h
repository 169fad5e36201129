#pragma once
// The BPMN model of a drawing panel, through which the process designer
// makes, finds, connects, selects and deletes elements and flows, walks
// the process graph, hears of selection and deletion, and keeps the
// diagram as BPMN 2.0 XML (its base) or as the panel's JSON. It takes over
// the panel's select-change, shape-deleted and before-delete events. The
// panel outlives the project and is not owned. Operations that cannot
// find or make what they need do nothing and return null. Main thread only.

#include "OrviBPMNXML.h"

#include <functional>
#include <vector>

class IOrviBPMNFlow;
class IOrviBPMNShape;
class TOrviBPMNBase;
class TOrviBPMNClassInfo;
class TOrviBPMNFlowBase;
class TOrviDrawPanel;

namespace OrviShapeControl {
class TOrviShapeControl;
}

// An entry of the lists the walks fill: an id and, for the neighbour
// walks, the kind number (0 in lists whose entries carry none).
struct TOrviBPMNIdItem
{
    QString Id;
    int Type = 0;

    bool operator==(const TOrviBPMNIdItem &) const = default;
};
using TOrviBPMNIdList = std::vector<TOrviBPMNIdItem>;

using TOrviOnBPMNShape = std::function<void(IOrviBPMNShape *ABPMNShape)>;
using TOrviOnBPMNFlow = std::function<void(IOrviBPMNFlow *ABPMNFlow)>;
using TOrviOnBeforDelBPMNShape = std::function<void(IOrviBPMNShape *ABPMNShape, bool &ACanDel)>;
using TOrviOnBeforDelBPMNFlow = std::function<void(IOrviBPMNFlow *ABPMNFlow, bool &ACanDel)>;

class TOrviBPMNProject : public TOrviBPMNXML
{
public:
    using TNotifyEvent = std::function<void(TOrviBPMNProject *ASender)>;

    explicit TOrviBPMNProject(TOrviDrawPanel *ADrawPanel);
    ~TOrviBPMNProject() override;

    // Null for an unknown kind.
    TOrviBPMNClassInfo *GetBPMNInfo(int AType) const;
    // Forgets the selection without events and empties the drawing.
    void NewProject(const QString &AProjectName, const QString &AProcessId, const QString &AProcessName);
    // Inside the selected element when it holds the kind, else beside the
    // selection (a selected flow's free end is attached to it), else at the
    // top of the drawing.
    TOrviBPMNBase *AddBPMNShape(int AType, float X, float Y, bool ASelected);
    // Beside ABefor, by the palette's placement, connected from it; at the
    // top of the drawing (at X, Y) without ABefor.
    TOrviBPMNBase *AddBPMNShape(TOrviBPMNBase *ABefor, int AType, float X, float Y, bool ASelected);
    // Centred on (X, Y) in the activity's coordinates.
    TOrviBPMNBase *AddBPMNBoundaryShape(TOrviBPMNBase *AAttachedToRef, int AType, float X, float Y, bool ASelected);
    // An association when either end is a text annotation, else a sequence flow.
    TOrviBPMNFlowBase *SequenceBPMNShape(TOrviBPMNBase *ASourceRef, TOrviBPMNBase *ATargetRef);
    // The first shape of the id (any case), depth first, when it is an
    // element (a flow).
    TOrviBPMNBase *GetBPMNShape(const QString &AID) const;
    TOrviBPMNFlowBase *GetBPMNFlow(const QString &AID) const;
    // Deletes the selection (the shape of the id) unless a before-delete
    // handler says no.
    void DeleteBPMN();
    void DeleteBPMN(const QString &AID);
    // The ids of the kind in the whole drawing, each shape before its
    // contents, children last first.
    void EnumBPMN(int AType, TOrviBPMNIdList *AIdsList) const;
    // The elements before (after) ABPMN, or a flow's source (target).
    void EnumBeforBPMN(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const;
    void EnumAfterBPMN(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const;
    // An element's incoming (outgoing) flows; nothing for a flow.
    void EnumBeforFlow(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const;
    void EnumAfterFlow(IOrviBPMNShape *ABPMN, TOrviBPMNIdList *AIdsList) const;
    // The panel's JSON as UTF-8 text; saving replaces the file through a
    // temporary one.
    void LoadFile(const QString &AFileName);
    void SaveFile(const QString &AFileName);

    // Properties
    TOrviDrawPanel *WorkPanel() const { return FDrawPanel; }
    QString AsJson() const;
    void SetAsJson(const QString &AValue);
    IOrviBPMNShape *SelectShape() const { return FSelectShape.get(); }
    // The panel selects it; the selection comes back through its event.
    void SetSelectShape(IOrviBPMNShape *AValue);

    TOrviOnBeforDelBPMNShape OnBeforDelBPMNShape;
    TOrviOnBeforDelBPMNFlow OnBeforDelBPMNFlow;
    TOrviOnBPMNShape OnDeleteBPMNShape;
    TOrviOnBPMNFlow OnDeleteBPMNFlow;
    TOrviOnBPMNShape OnSelectBPMNShape;
    TOrviOnBPMNFlow OnSelectBPMNFlow;
    TNotifyEvent OnSelectProject;

private:
    void PanelBeforeDelete(GxNewShapeIntfs::IShape *AShape, bool &ACanDelete);
    void PanelShapeDeleted(GxNewShapeIntfs::IShape *AShape);
    void PanelSelectChange(GxNewShapeIntfs::IShape *AShape);
    // Asks the before-delete handlers; true when the shape may go.
    bool AskDelete(GxNewShapeIntfs::IShape *AShape);
    void Delete(GxNewShapeIntfs::IShape *AShape);
    // Where AddBPMNShape makes the kind: inside, beside or at the top.
    GxNewShapeIntfs::IShape *HolderFor(int AType) const;
    void Finish(TOrviBPMNBase *AShape, bool ASelected);

    TOrviDrawPanel *FDrawPanel;
    OrviShapeControl::TOrviShapeControl *FShapeControl;
    TspRef<GxNewShapeIntfs::IShapeManager> FShapeManager;
    TspRef<IOrviBPMNShape> FSelectShape;
};
