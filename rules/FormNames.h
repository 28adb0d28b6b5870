#pragma once

#include <QString>

// The banks' preprinted forms the program prints on.
enum class PrintForm : int { F101 = 0, F110 = 1, F130 = 2, K117 = 3, K471 = 4 };

// "F-110"; the caption adds how many copies the form has.
QString FormName(PrintForm form);
QString FormCaption(PrintForm form);
