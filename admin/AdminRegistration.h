#pragma once
// The registrations of the administration views, run by the client
// library's registration step: each view under the content type it reports,
// and the role picker of the access-list grid.
void RegisterAdministration();
