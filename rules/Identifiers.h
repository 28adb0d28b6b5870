#pragma once

#include <QString>

// The checks of account numbers and of the Polish identifiers (NIP, REGON, PESEL).
// None of them raises on any input.

QString StripSeparators(const QString &text);
QString DigitsOnly(const QString &text);
bool IsBlankIdentifier(const QString &text);
bool IsValidAccount(const QString &text);
// A payer's own ZUS contribution account (NRS), which since 2018 takes all of its
// contributions; its last ten digits are normally the payer's NIP.
bool IsZusContributionAccount(const QString &account);
bool NipChecksumOk(const QString &digits);
bool IsValidNip(const QString &text);
// Ten bare digits as the Ministry defines a NIP: its office code and check digit.
bool NipDigitsOk(const QString &digits);
bool RegonChecksumOk(const QString &digits);
bool IsValidRegon(const QString &text);
bool PeselChecksumOk(const QString &digits);
bool IsValidPesel(const QString &text);
