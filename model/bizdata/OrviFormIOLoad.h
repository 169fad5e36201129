#pragma once
// Loading the answer to a save into the sets of a control-based form. The
// sheet forms have loaders of the same names; these are the control-based
// form's own.

#include "OrviAfterSaveLoader.h"

class TOrviDataTable;
class TOrviFormObjectSet;

template <>
void TOrviAfterSaveLoader<TOrviFormObjectSet>::FilterAfterSaveField(TOrviDataTable &ADataTable, TOrviBizField &AField,
                                                                    bool &AIsSkip);
template <>
void TOrviAfterSaveLoader<TOrviFormObjectSet>::BeginAfterSave(TOrviFormObjectSet &ABizObjectSet);
extern template class TOrviAfterSaveLoader<TOrviFormObjectSet>;

namespace OrviFormIOLoad {

using TOrviFormObjectSetLoader = TOrviAfterSaveLoader<TOrviFormObjectSet>;

// The master table: the first answer row into the single record.
class TOrviMainTableLoader : public TOrviFormObjectSetLoader
{
public:
    void UpdateAfterSave(TOrviFormObjectSet &ABizObjectSet, TOrviDataTable &ADataTable) override;
};

class TOrviMultiBizObjectSetLoader : public TOrviFormObjectSetLoader
{
};

} // namespace OrviFormIOLoad
