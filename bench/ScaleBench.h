#pragma once

#include <QString>

// A database of count ordinary orders, as an office gathers over years: the main
// window opened on it, the list reopened far down, the grid's jump to the end, the
// search, and the memory the list holds, each against its goal. Through the tests'
// own server when one is given. With `into`, the orders are added to that existing
// database (one zanderol-newdb made), which is kept, reached with the login
// ISC_USER and ISC_PASSWORD give.
int RunScaleBench(int count, bool server, const QString &into = {});
