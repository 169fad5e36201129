#pragma once
// Installs what the user-form controller leaves to the form runtime: the
// export chooser, the form-file converter of mappings and the builder of a
// form's data tables from name-value data. Run once at start.

void RegisterUserFormOutputHooks();
