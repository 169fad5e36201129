#pragma once
// What the drawing does not hold of an element it was read from, kept so
// that saving writes it back. A patch is the difference between the element
// as read and the same element as the drawing writes it right after
// reading: the attributes the written one lacks, the children it lacks
// (copied whole), and, for a child it writes too (matched by name and by
// the position among the children of that name), that child's own patch.
// Applying the patch to a freshly written element adds what it lacks and
// leaves what it writes alone, so that what the drawing holds wins and what
// the user removed stays removed.
//
// The copies live in a store document that outlives the patch's reader;
// every patch of one load shares it. Iterative where documents nest
// without bound: the copies are pugixml's; only children that the written
// element writes too are recursed into, and the drawing writes shallow
// elements.

#include <pugixml.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TOrviBPMNXmlPatch
{
public:
    using TSkip = std::function<bool(pugi::xml_node)>;

    // The patch taking AWritten to ASource, null when AWritten lacks
    // nothing; element children of ASource for which ASkip answers true are
    // left out (they are written elsewhere).
    static std::unique_ptr<TOrviBPMNXmlPatch> Diff(pugi::xml_node AStore, pugi::xml_node ASource,
                                                   pugi::xml_node AWritten, const TSkip &ASkip = {});

    // Adds what the patch carries to ATarget: attributes it lacks, the
    // matching children's patches, and the carried children after its own;
    // a carried "extensionElements" joins the one ATarget has, so that an
    // element keeps one.
    void ApplyTo(pugi::xml_node ATarget) const;
    bool Empty() const;

private:
    struct TChildPatch
    {
        std::string Name;
        int Occurrence;
        std::unique_ptr<TOrviBPMNXmlPatch> Patch;
    };

    explicit TOrviBPMNXmlPatch(pugi::xml_node ACarried) : FCarried(ACarried) {}

    void DiffChildren(pugi::xml_node AStore, pugi::xml_node ASource, pugi::xml_node AWritten, const TSkip &ASkip);
    void AppendCarried(pugi::xml_node ATarget, pugi::xml_node AChild) const;

    // An element of the store holding the carried attributes and children.
    pugi::xml_node FCarried;
    std::vector<TChildPatch> FChildren;
};
