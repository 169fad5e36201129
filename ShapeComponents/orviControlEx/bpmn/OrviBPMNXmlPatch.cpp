/*
 * Records what a freshly written element lacks compared with its source and adds it to a later
 * written one. Diff collects the missing parts in a holder element inside the store, and
 * DiffChildren recurses into children present on both sides. ApplyTo finds those pairs again by
 * name and occurrence. Patches hold handles into the store, so it must outlive them.
 */
#include "OrviBPMNXmlPatch_p.h"

#include <string_view>
#include <unordered_map>

namespace OrviBPMNXmlPatchImpl {

// The AOccurrence-th child element of that name (0 the first).
pugi::xml_node NthChild(pugi::xml_node AParent, const char *AName, int AOccurrence)
{
    for (pugi::xml_node child = AParent.child(AName); child; child = child.next_sibling(AName))
        if (AOccurrence-- == 0)
            return child;
    return {};
}

bool HasText(pugi::xml_node AElement)
{
    for (pugi::xml_node child = AElement.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            return true;
    return false;
}

} // namespace OrviBPMNXmlPatchImpl

using namespace OrviBPMNXmlPatchImpl;

std::unique_ptr<TOrviBPMNXmlPatch> TOrviBPMNXmlPatch::Diff(pugi::xml_node AStore, pugi::xml_node ASource,
                                                           pugi::xml_node AWritten, const TSkip &ASkip)
{
    std::unique_ptr<TOrviBPMNXmlPatch> patch(new TOrviBPMNXmlPatch(AStore.append_child(ASource.name())));
    for (pugi::xml_attribute attribute : ASource.attributes())
        if (!AWritten.attribute(attribute.name()))
            patch->FCarried.append_copy(attribute);
    patch->DiffChildren(AStore, ASource, AWritten, ASkip);
    if (!patch->Empty())
        return patch;
    // An empty patch takes its holder out of the store again, so nothing is left behind for
    // elements written completely.
    AStore.remove_child(patch->FCarried);
    return nullptr;
}

void TOrviBPMNXmlPatch::DiffChildren(pugi::xml_node AStore, pugi::xml_node ASource, pugi::xml_node AWritten,
                                     const TSkip &ASkip)
{
    // Once the written element has text of its own, none of the source's text or comments are
    // carried, so old text is not added to the new.
    const bool writesText = HasText(AWritten);
    std::unordered_map<std::string, int> occurrences;
    for (pugi::xml_node child = ASource.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) {
            if (!writesText)
                FCarried.append_copy(child);
            continue;
        }
        if (ASkip && ASkip(child))
            continue;
        // Skipped children do not count. The second "property" seen here is occurrence 1 and is
        // compared with the second one written, or copied whole if there is none.
        const int occurrence = occurrences[child.name()]++;
        const pugi::xml_node written = NthChild(AWritten, child.name(), occurrence);
        if (!written) {
            FCarried.append_copy(child);
            continue;
        }
        if (std::unique_ptr<TOrviBPMNXmlPatch> patch = Diff(AStore, child, written))
            FChildren.push_back({child.name(), occurrence, std::move(patch)});
    }
}

bool TOrviBPMNXmlPatch::Empty() const
{
    return FChildren.empty() && !FCarried.first_attribute() && !FCarried.first_child();
}

void TOrviBPMNXmlPatch::ApplyTo(pugi::xml_node ATarget) const
{
    for (pugi::xml_attribute attribute : FCarried.attributes())
        if (!ATarget.attribute(attribute.name()))
            ATarget.append_copy(attribute);
    // Must run before the carried children are appended. If the target now has one "property", a
    // patch for occurrence 1 finds nothing and is dropped; an appended copy would wrongly take
    // that position.
    for (const TChildPatch &child : FChildren)
        if (const pugi::xml_node written = NthChild(ATarget, child.Name.c_str(), child.Occurrence))
            child.Patch->ApplyTo(written);
    for (pugi::xml_node child = FCarried.first_child(); child; child = child.next_sibling())
        AppendCarried(ATarget, child);
}

void TOrviBPMNXmlPatch::AppendCarried(pugi::xml_node ATarget, pugi::xml_node AChild) const
{
    pugi::xml_node extensions = ATarget.child("extensionElements");
    // Without an "extensionElements" in the target the carried one is copied whole.
    if (!extensions || std::string_view(AChild.name()) != "extensionElements") {
        ATarget.append_copy(AChild);
        return;
    }
    for (pugi::xml_attribute attribute : AChild.attributes())
        if (!extensions.attribute(attribute.name()))
            extensions.append_copy(attribute);
    for (pugi::xml_node item = AChild.first_child(); item; item = item.next_sibling())
        extensions.append_copy(item);
}
