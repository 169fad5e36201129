#pragma once
// The template field tree: fills a tree with a template's tables and their
// fields, or with the chain or hierarchy of its business classes, and
// answers what a node stands for and how expressions address it.
//
// A node's note tells its kind: "T" for a table (or the template), whose
// data is the table's property definition (TOrviObjectField), and "F" for a
// field, whose data is the field (TOrviField). The builder keeps no
// reference to the trees it fills; node data point into the template and
// stay valid while it lives. Main thread only.

#include "GxSet.h"
#include "OrviFieldType.h"

#include <QtCore/QString>

#include <functional>

class IOrviBizClass;
class IOrviBizTemplate;
class TGxCustomTreeGrid;
class TGxTreeNode;
class TOrviField;
class TOrviObjectField;
class TVornTreeGrid;
class TVornTreeView;

using TOrviFieldTypes = TGxSet<TOrviFieldType>;
// Asked before each detail table; clearing IsAllow leaves the table out.
using TOrviOnLoadBizClass = std::function<void(IOrviBizClass *ABizClass, bool &IsAllow)>;

class TOrviBizTemplateTreeBuilder
{
public:
    static inline const QString TableNote = QStringLiteral("T");
    static inline const QString FieldNote = QStringLiteral("F");

    // An empty restriction admits every field type.
    void BuildTemplateFieldTree(IOrviBizTemplate *ATemplate, TVornTreeView &ATreeView,
                                TOrviFieldTypes AFieldTypeRestrict, bool AIsShowCheckBox, bool AIsShowTableCheckBox,
                                bool AIsShowStateField, bool IsRootSelfForm) const;
    // Rooted at the template's name, every field type, no check boxes; the
    // tree column's cells show the captions.
    void BuildTemplateFieldTree(IOrviBizTemplate *ATemplate, TVornTreeGrid &ATreeView, bool AIsShowStateField) const;
    // ABizClass and its parents up to the top, added top down; without
    // IsClearBeforeBuild a root that stands for the same top is reused.
    void BuildBizClassTree(IOrviBizTemplate *ATemplate, IOrviBizTemplate *ALocalTemplate,
                           const QString &ALocalTemplateAlias, IOrviBizClass *ABizClass, TGxCustomTreeGrid &ATreeView,
                           bool IsClearBeforeBuild) const;
    // The template (captioned with the alias, else its caption) and every
    // detail table under its class, recursively.
    void BuildBizClassTree(IOrviBizTemplate *ATemplate, const QString &ATempalteAlias, TGxCustomTreeGrid &ATreeView,
                           bool IsClearBeforeBuild) const;

    static bool IsTableNode(const TGxTreeNode *ANode);
    static bool IsFieldNode(const TGxTreeNode *ANode);
    // Null unless a field node.
    static TOrviField *GetField(const TGxTreeNode *ANode);
    // A table node's definition, or a field node's parent table's; else null.
    static TOrviObjectField *GetFieldTableMapClassObj(const TGxTreeNode *ANode);
    static IOrviBizClass *GetFieldTableMapClass(const TGxTreeNode *ANode);
    // The top of the node's table's parents, when it is a template.
    static IOrviBizTemplate *GetFieldTableTemplate(const TGxTreeNode *ANode);
    // The captions from the root down to the node joined by ".".
    static QString GetNodeExpress(const TGxTreeNode *ANode);
    // Every node of the field takes its caption.
    static void UpdateFieldPropCaption(const TOrviField *AField, TGxCustomTreeGrid &ATreeView);

    int FSingleTableImageIndex = 0;
    int FVertTableImageIndex = 1;
    int FHornTableImageIndex = 2;
    int FCrossTableImageIndex = -1;
    int FFieldImageIndex = 6;
    int FStateFieldImageIndex = 9;
    TOrviOnLoadBizClass FOnLoadingSubBizClass;

private:
    void FillTemplateTree(IOrviBizTemplate &ATemplate, TGxCustomTreeGrid &ATreeView, const QString &ARootCaption,
                          TOrviFieldTypes AFieldTypeRestrict, bool AIsShowStateField) const;
    bool IsSubBizClassAllowed(IOrviBizClass *ABizClass) const;
    int FillDirectionImage(const IOrviBizClass &ABizClass) const;
    TGxTreeNode *AddClassNode(TGxCustomTreeGrid &ATreeView, TGxTreeNode *AParent, const IOrviBizClass &ABizClass,
                              const QString &ACaption) const;
    void AddSubClassNodes(TGxCustomTreeGrid &ATreeView, TGxTreeNode *AParent, const IOrviBizClass &ABizClass) const;
};
