#pragma once

#include "OrderWhitelist.h"

#include <optional>

class QWidget;

// Checks ordinary orders on the white list for the day each is ordered (see
// WhitelistDay), telling the user what stands in the way of a check: that no list has
// been read (once a run, not at every order), that the list read is of another day
// (with the offer to read today's, made once for all the orders of one check object),
// or why the pair cannot be looked up. The answer is for the caller to store.
class OrderWhitelistCheck
{
public:
    explicit OrderWhitelistCheck(QWidget *window);

    // The list's answer, when the order needs a check and the list in force could give it.
    std::optional<WhitelistAnswer> check(const OrderOnWhitelist &order);

private:
    WhitelistResult lookUp(const OrderOnWhitelist &order, const QDate &day) const;
    void tellOtherDay(const WhitelistError &error, const QDate &day);

    QWidget *window_;
    bool otherDayTold_ = false;
};

// "Brak na wykazie": which account and which list, what follows for the firm, and the
// two ways out.
QString UnlistedText(const OrderOnWhitelist &order, const WhitelistAnswer &answer);

// What the user does with an order about to be saved that the list does not name.
enum class UnlistedChoice { SaveAnyway, SplitPayment, Cancel };
// Asks so in a box of three buttons ("Zapisz mimo to", "Podzielona płatność", "Anuluj");
// closing the box cancels.
UnlistedChoice AskAboutUnlisted(const OrderOnWhitelist &order, const WhitelistAnswer &answer, QWidget *window);
