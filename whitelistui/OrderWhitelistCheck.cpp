/*
 * Runs the white-list check for one order and turns every error into a message or silence,
 * returning an answer only when the list gave one. check first skips orders that need no check,
 * picks the day and looks it up. A missing list is told once per directory per run. A list of
 * another day either offers to load today's list and retries once, or warns once per
 * OrderWhitelistCheck object. Bad numbers and an unreadable index warn every time.
 * AskAboutUnlisted shows a three-button box and maps the click to a choice.
 */
#include "OrderWhitelistCheck.h"

#include "Formatting.h"
#include "MessageSeam.h"
#include "ModalSeam.h"
#include "MoneyEdit.h"
#include "WhitelistMenu.h"
#include "WhitelistPlace.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSet>

namespace {

QString shown(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Told once a run for each place a list is looked for: the user who works without the
// list hears of it once, not at every order.
bool firstTimeWithoutList(const QString &directory)
{
    // Static, so the set lasts the whole run and is shared by every OrderWhitelistCheck.
    static QSet<QString> told;
    if (told.contains(directory))
        return false;
    told.insert(directory);
    return true;
}

}

OrderWhitelistCheck::OrderWhitelistCheck(QWidget *window) : window_(window) {}

WhitelistResult OrderWhitelistCheck::lookUp(const OrderOnWhitelist &order, const QDate &day) const
{
    // Opens the index anew each time, so the second lookUp after a load sees the new list.
    return CheckOnWhitelist(WhitelistDirectory(), order.nip, order.account, day);
}

std::optional<WhitelistAnswer> OrderWhitelistCheck::check(const OrderOnWhitelist &order)
{
    if (!NeedsWhitelistCheck(order))
        return std::nullopt;
    const QDate today = QDate::currentDate();
    const QDate day = WhitelistDay(order.transferDate, today);
    WhitelistResult result = lookUp(order, day);
    if (const auto *answer = std::get_if<WhitelistAnswer>(&result))
        return *answer;
    const WhitelistError error = std::get<WhitelistError>(result);
    switch (error.fault) {
    case WhitelistFault::NoList:
        if (firstTimeWithoutList(WhitelistDirectory()))
            MessageSeam::warning(
                QStringLiteral("Nie wczytano jeszcze wykazu podatników VAT, więc przelewy na 15 000 zł i więcej "
                               "nie są sprawdzane na wykazie.\nWykaz wczytuje menu System › Wykaz podatników VAT › "
                               "Wczytaj plik płaski…"));
        return std::nullopt;
    case WhitelistFault::OtherDay:
        // Today's list answers for an order ordered today; one dated ahead waits for its day's.
        if (error.listDate.isValid() && error.listDate < today && day == today && !otherDayTold_) {
            // Set before asking, so a refusal or a failed retry is not asked or warned about again
            // by this object.
            otherDayTold_ = true;
            if (!MessageSeam::confirm(QStringLiteral("Wczytany wykaz podatników VAT jest z dnia %1, a przelew jest "
                                                     "zlecany %2: wykaz nie odpowiada za ten dzień, więc przelew "
                                                     "nie został sprawdzony.\n\nWczytać dzisiejszy wykaz?")
                                          .arg(shown(error.listDate), shown(day))))
                return std::nullopt;
            WczytajWykazMnuClick(window_);
            result = lookUp(order, day);
            if (const auto *answer = std::get_if<WhitelistAnswer>(&result))
                return *answer;
            // A retry that still fails ends silently, without a second message.
            return std::nullopt;
        }
        // Other days, such as an order dated ahead, or a case already told, fall to a single
        // warning.
        tellOtherDay(error, day);
        return std::nullopt;
    case WhitelistFault::BadNip:
    case WhitelistFault::BadAccount:
    case WhitelistFault::Unreadable:
        MessageSeam::warning(QStringLiteral("Przelewu nie sprawdzono na wykazie podatników VAT. %1").arg(error.message));
        return std::nullopt;
    }
    return std::nullopt;
}

void OrderWhitelistCheck::tellOtherDay(const WhitelistError &error, const QDate &day)
{
    // An error without a list date stays silent.
    if (otherDayTold_ || !error.listDate.isValid())
        return;
    otherDayTold_ = true;
    MessageSeam::warning(QStringLiteral("Wczytany wykaz podatników VAT jest z dnia %1 i nie odpowiada za dzień "
                                        "przelewu %2. Przelew trzeba sprawdzić wykazem z tego dnia: zrobi to "
                                        "wydruk albo eksport do banku w dniu przelewu.")
                             .arg(shown(error.listDate), shown(day)));
}

QString UnlistedText(const OrderOnWhitelist &order, const WhitelistAnswer &answer)
{
    return QStringLiteral("Brak na wykazie: rachunku %1 nie ma w wykazie podatników VAT z dnia %2 dla NIP %3.\n\n"
                          "Zapłata %4 zł na rachunek spoza wykazu nie jest kosztem podatkowym, a firma odpowiada "
                          "solidarnie z dostawcą za jego VAT. Uniknie tego, jeśli zapłaci w mechanizmie podzielonej "
                          "płatności albo w ciągu 7 dni od zlecenia przelewu złoży zawiadomienie ZAW-NR do swojego "
                          "urzędu skarbowego.")
        .arg(GroupedAccount(order.account), shown(answer.listDate), order.nip, MoneyEdit::Grouped(order.amount));
}

UnlistedChoice AskAboutUnlisted(const OrderOnWhitelist &order, const WhitelistAnswer &answer, QWidget *window)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Brak na wykazie"), UnlistedText(order, answer),
                    QMessageBox::NoButton, window);
    box.setObjectName(QStringLiteral("BrakNaWykazieDlg"));
    QPushButton *save = box.addButton(QStringLiteral("&Zapisz mimo to"), QMessageBox::AcceptRole);
    save->setObjectName(QStringLiteral("ZapiszMimoBtn"));
    QPushButton *split = box.addButton(QStringLiteral("&Podzielona płatność"), QMessageBox::ActionRole);
    split->setObjectName(QStringLiteral("PodzielonaBtn"));
    QPushButton *cancel = box.addButton(QStringLiteral("&Anuluj"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("AnulujBtn"));
    // Cancel is both the default and the escape button, so Enter or Esc never saves by accident.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // Run through ModalSeam so tests can answer the box without a user.
    ModalSeam::run(box);
    if (box.clickedButton() == save)
        return UnlistedChoice::SaveAnyway;
    if (box.clickedButton() == split)
        return UnlistedChoice::SplitPayment;
    // Any other way of closing, Esc included, counts as Cancel.
    return UnlistedChoice::Cancel;
}
