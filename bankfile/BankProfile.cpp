/*
 * Holds the fixed list of three bank profiles, built once on the first call and kept for the
 * program's life, and looks a profile up by name.
 */
#include "BankProfile.h"

const QList<BankProfile> &BankProfile::All()
{
    // The order matters: the first entry is the fallback for Named and the window's default. The
    // first two profiles mark split payment by classification 53 alone. The third keeps 51 and
    // puts MPP in the flag.
    static const QList<BankProfile> profiles{
        {.Name = QStringLiteral("elixir-71"),
         .Caption = QStringLiteral("Przelew podatkowy z klasyfikacją 71, podzielona płatność z klasyfikacją 53"),
         .TaxClassification = QStringLiteral("71"),
         .SplitPaymentClassification = QStringLiteral("53"),
         .SplitPaymentFlag = QString()},
        {.Name = QStringLiteral("elixir-51"),
         .Caption = QStringLiteral("Przelew podatkowy jako zwykły (klasyfikacja 51), podzielona płatność z klasyfikacją 53"),
         .TaxClassification = QStringLiteral("51"),
         .SplitPaymentClassification = QStringLiteral("53"),
         .SplitPaymentFlag = QString()},
        {.Name = QStringLiteral("elixir-71-mpp16"),
         .Caption = QStringLiteral("Przelew podatkowy z klasyfikacją 71, podzielona płatność oznaczona „MPP” w polu 16"),
         .TaxClassification = QStringLiteral("71"),
         .SplitPaymentClassification = QStringLiteral("51"),
         .SplitPaymentFlag = QStringLiteral("MPP")},
    };
    return profiles;
}

// The returned reference points into the static list, so it stays valid. Since an unknown name
// silently yields the first profile, a caller that must reject unknown names compares Name, as
// parse does.
const BankProfile &BankProfile::Named(const QString &name)
{
    for (const BankProfile &profile : All())
        if (profile.Name == name)
            return profile;
    return All().first();
}
