#pragma once
// The register of client procedure kinds: kind ids with their classes,
// captions and designer groups, in registration order. Stored formulas name
// kinds by id, and reading them creates procedures here.
//
// Layout: the items in registration order (a deque, so an item keeps its
// address) and a hash from the case-folded kind id to the first item of
// that id: a lookup ignores case and finds the first registered item, as a
// walk in order would; a later item of the same id is never found by id.
// Old ids are not in the hash: creation takes current ids only.
//
// One register, made on first use by Instance and freed at exit; the
// start-up registration fills it before any formula is read, and nothing
// changes it afterwards. Main thread.

#include "OrviClientProcedure.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <deque>
#include <memory>
#include <optional>

class TOrviProcedureRegisterItem
{
public:
    TOrviProcedureRegisterItem(const QString &AProcedureName, TOrviClientProcedureClass AProcedureClass,
                               const QString &AProcedureCaption, const QString &AGroupName);

    QString ProcedureName;
    // Given to new instances and shown in the designer's picker; empty for
    // kinds that the picker does not offer.
    QString ProcedureCaption;
    // Designer groups, several joined by ",".
    QString GroupName;
    TOrviClientProcedureClass ProcedureClass;
    // Whether the designer's picker lists the kind.
    bool Visible = true;

    // Records the id that older formulas used for the kind.
    void RegeisterOld(const QString &AOldProcedureName) { FOldProcedureName = AOldProcedureName; }
    const std::optional<QString> &OldProcedureName() const { return FOldProcedureName; }
    // The id or the old id, ignoring case.
    bool IsRegistered(const QString &AProcedureName) const;

private:
    std::optional<QString> FOldProcedureName;
};

class TOrviProcedureRegister
{
public:
    static TOrviProcedureRegister &Instance();

    TOrviProcedureRegisterItem &RegisterProcedureItem(const QString &AProcedureName,
                                                      TOrviClientProcedureClass AProcedureClass,
                                                      const QString &AProcedureCaption, const QString &AGroupName);

    // The first item of the kind id, ignoring case; none for another id.
    const TOrviProcedureRegisterItem *Find(const QString &AProcedureName) const;
    // A new procedure of the first item of the id, with its caption; none
    // for an id no item has.
    std::unique_ptr<TOrviClientProcedure> CreateProcedure(const QString &AProcedureName) const;
    // No group has a caption of its own.
    QString GetGroupCaption(const QString &) const { return {}; }

    int Count() const { return int(FItems.size()); }
    const TOrviProcedureRegisterItem &Items(int AIndex) const { return FItems.at(std::size_t(AIndex)); }

private:
    static QString Key(const QString &AProcedureName) { return AProcedureName.toCaseFolded(); }

    std::deque<TOrviProcedureRegisterItem> FItems;
    QHash<QString, const TOrviProcedureRegisterItem *> FFirstOfName;
};
