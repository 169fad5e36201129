#pragma once
// Writes and reads the space layout object: the page container's keys and
// one space per top-level window of the layout, the layout form first (its
// docking panels as zones), then host windows (one zone: a tab host's tab
// keys or a conjoined host's dock tree) and floating unit views (their
// position and size). Stateless.

#include "JsonNode.h"

#include <vector>

class IOrviLayoutAlign;
class IOrviUnitDockFormList;
class QWidget;
class TOrviDockStyle;

class TOrviSpaceLayoutPersistent
{
public:
    plat::JsonPtr SaveToJson(const IOrviLayoutAlign *APageContainer, const std::vector<QWidget *> &ASpaceList);
    // Rebuilds the arrangement inside a docking load bracket; nothing without
    // an object. A failure leaves no window of this load shown and frees the
    // host windows it made. ADockStyle goes to every host window made.
    void ReadFromJson(IOrviLayoutAlign *APageContainer, QWidget *AMainForm, IOrviUnitDockFormList *AUnitFormList,
                      TOrviDockStyle *ADockStyle, const plat::JsonPtr &ALayoutJo);
    // Re-applies the stored split positions of the layout form's panels.
    void FixedupPosition(QWidget *AMainForm, const plat::JsonPtr &ALayoutJo);
};
