#pragma once
// What the user reads when no connection to a server could be made: the
// server's address in the system's language, not the socket's error number
// (which stays in the request's result for the code that tells failures
// apart).

#include <QtCore/QString>

// "无法连接到服务器 host:port" for an http(s) address; the port is the
// scheme's default when the address names none.
QString ConnectFailureText(const QString &AURL);
