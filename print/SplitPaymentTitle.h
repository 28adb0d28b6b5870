#pragma once

#include "FormLayout.h"
#include "Typy.h"

#include <QStringList>
#include <functional>

// An order in split payment carries its message where the title goes, in a narrowed font:
// the form's boxes hold 27 characters a line and the message needs up to about 115.

// The message's tags in lineCount lines: whole tags, as many to a line as fit. Where they do
// not all fit, the last line is a note that the message is cut and stands whole in the
// bank file.
QStringList SplitPaymentTitleLines(const QStringList &tags, int lineCount,
                                   const std::function<bool(const QString &line)> &fits);

// Writes the message of the order, in place of its title lines, into every copy of the
// layout; the narrowed font stays selected.
void DrawSplitPaymentTitle(TPrn &prn, const FormLayout &layout, const CopyPlacement &copies, const TZwykly &record,
                           bool upperCase);
