#pragma once

#include <QDate>

// The first days of the interest rate tables.
QDate TaxInterestFirstDay();
QDate StatutoryInterestFirstDay();
