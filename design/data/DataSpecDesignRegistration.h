#pragma once
// Installs the data interface designers under the content types of their
// pages, in the order dropList, listSelect, autoNumber, treeSelect.

void RegisterDataSpecDesignViews();
