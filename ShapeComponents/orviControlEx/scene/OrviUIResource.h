#pragma once
// The shape documents the program carries as resources: the login page,
// the home page (the login page's document under a second name) and the
// about page take their default document from here, other pages load
// further documents of their own by name.

#include <QtCore/QString>

// The whole program resource decoded from UTF-8; "" when there is none.
QString LoadUIResource(const QString &AResName);
QString GetLoginUI();
QString GetAboutUI();
QString GetHomePageUI();
