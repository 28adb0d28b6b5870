#pragma once

#include <QList>
#include <QString>

// What banks' import guides differ on: the classification of a tax order, and how an
// order in split payment is marked. See docs/bank-file.md for what each profile was
// checked against.
struct BankProfile
{
    QString Name;     // for the command line and the settings
    QString Caption;  // for the export window
    QString TaxClassification;
    // An order in split payment: the classification it takes and what stands in the last field.
    QString SplitPaymentClassification;
    QString SplitPaymentFlag;

    static const QList<BankProfile> &All();
    // The named profile, or the first one for an unknown name.
    static const BankProfile &Named(const QString &name);
};
