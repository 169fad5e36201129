#pragma once
// What the process rule designer does with each element kind of its
// palette: a catalogue per family of kinds ("开始事件", "任务", ...) whose
// items name a kind with the procedures run when an element of it is
// selected and when one is deleted; an item added without a procedure uses
// its catalogue's default. Lookups answer the first match.

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <vector>

class IOrviBPMNShape;

using TOrviBPMNShapeProc = std::function<void(IOrviBPMNShape *ABPMNShape)>;

struct TOrviBPMNShapeItem
{
    int ShapeType = 0;
    QString Caption;
    TOrviBPMNShapeProc UpdateProc;
    TOrviBPMNShapeProc DelProc;
};

class TOrviShapeTypeCatalog
{
public:
    TOrviShapeTypeCatalog(const QString &ACaption, TOrviBPMNShapeProc ADefUpdateProc, TOrviBPMNShapeProc ADefDelProc);

    const QString &Caption() const { return FCaption; }
    void AddShapeType(int AShapeType, const QString &ACaption, TOrviBPMNShapeProc AUpdateProc = {},
                      TOrviBPMNShapeProc ADelProc = {});
    const TOrviBPMNShapeItem *FindShapeItem(int AShapeType) const;

private:
    QString FCaption;
    TOrviBPMNShapeProc FDefUpdateProc;
    TOrviBPMNShapeProc FDefDelProc;
    std::vector<TOrviBPMNShapeItem> FItems;
};

class TOrviBPMNShapeTypeManager
{
public:
    TOrviShapeTypeCatalog &AddCatalog(const QString &ACaption, TOrviBPMNShapeProc ADefUpdateProc,
                                      TOrviBPMNShapeProc ADefDelProc);
    // Empty procedures for a kind no catalogue holds.
    TOrviBPMNShapeProc FindShapeUpdateProc(int AShapeType) const;
    TOrviBPMNShapeProc FindShapeDelProc(int AShapeType) const;
    // Empty for a kind no catalogue holds.
    QString GetShapeCatalogCaption(int AShapeType) const;

private:
    const TOrviBPMNShapeItem *FindShapeItem(int AShapeType, const TOrviShapeTypeCatalog **ACatalog = nullptr) const;

    std::vector<std::unique_ptr<TOrviShapeTypeCatalog>> FCatalogs;
};
