#pragma once
// Installs the list-select dialogs behind the data-source procedures of the
// client logic (logic/procedures/OrviDataSrcSelectViews.h): the run of a
// list-select data interface goes through a TOrviListSelectSpecQueryHelper
// (with a runner of the view's own), the list-select dialog is
// TDataListSelectView (paging and searching through that helper; a query
// made elsewhere shows its first result without paging) and the selection
// over a client table is TOrviDataTableSelectView. Run by the client's
// start-up registration.
void RegisterListSelectViews();
