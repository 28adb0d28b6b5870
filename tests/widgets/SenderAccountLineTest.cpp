/*
 * Tests SenderAccountLine together with the OperationKind buttons and the MoneyEdit amount it is
 * built on. For a transfer, the line shows the remembered account grouped; for a deposit, it shows
 * text derived from the amount. It stores only account digits and marks a wrong number red. Form
 * puts all three on one window.
 */
#include "MoneyEdit.h"
#include "OperationKind.h"
#include "SenderAccountLine.h"
#include "ValidityMark.h"
#include "WindowControls.h"

#include <QAbstractButton>
#include <QApplication>
#include <gtest/gtest.h>

namespace {

const QString Account = QStringLiteral("61109010140000071219812874");

struct Form
{
    // Members are initialised in declaration order, so kind and amount exist before line receives
    // their addresses.
    Form() : kind(&window), amount(&window), line(&kind, &amount, &window) {}

    // Clicks the button found by its object name, for example "Przelew" or "Wplata", as a user
    // would.
    void click(const char *choice) { kind.findChild<QAbstractButton *>(choice)->click(); }
    // Leaving the amount is what refills the line in the second test.
    void leaveAmount() { leave(&amount); }

    QWidget window;
    OperationKind kind;
    MoneyEdit amount;
    SenderAccountLine line;
};

}

TEST(SenderAccountLine, ShowsTheAccountForATransferAndTheWordsForADepositButStoresOnlyAccounts)
{
    // Each row sets an amount of 12305 grosze (123.05) and ends on one kind. Example "typed with
    // hyphens": the field shows what was typed, but the stored account keeps only its 26 digits.
    const struct {
        const char *what;
        QString remembered;
        QString typed;          // typed over the refilled field; empty: left as refilled
        const char *lastClick;  // the kind the user ends on
        QString shown;
        QString stored;
        bool lacks;
        bool red;
    } rows[] = {
        {"transfer shows the remembered account", Account, "", "Przelew", "61 1090 1014 0000 0712 1981 2874", Account,
         false, false},
        {"deposit shows the words, stores the remembered account", Account, "", "Wplata", "JED*DWA*TRZ*5/100",
         Account, false, false},
        {"nothing remembered: empty, not blanks that leave no room to type, and a transfer lacks its account", "",
         "", "Przelew", "", "", true, false},
        {"a deposit needs no account", "", "", "Wplata", "JED*DWA*TRZ*5/100", "", false, false},
        {"separators only count as no account", "", " - - ", "Przelew", " - - ", "", true, false},
        {"typed with hyphens: stored as digits", "", "61-1090-1014-0000-0712-1981-2874", "Przelew",
         "61-1090-1014-0000-0712-1981-2874", Account, false, false},
        {"a wrong number is red but stored as typed", "", "61109010140000071219812875", "Przelew",
         "61109010140000071219812875", "61109010140000071219812875", false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Form form;
        // Set before the kind is clicked, so the deposit text reflects 123.05.
        form.amount.SetValue(Money::fromGrosze(12305));
        form.line.SetRemembered(row.remembered);
        form.click(row.lastClick);
        // Only rows that type call Check, so the other rows test the refill alone; the red row
        // depends on Check.
        if (!row.typed.isEmpty()) {
            form.line.setText(row.typed);
            form.line.Check();
        }
        EXPECT_EQ(form.line.text(), row.shown);
        EXPECT_EQ(form.line.StoredAccount(), row.stored);
        EXPECT_EQ(form.line.LacksAccount(), row.lacks);
        EXPECT_EQ(IsMarkedInvalid(&form.line), row.red);
    }
}

TEST(SenderAccountLine, LeavingTheAmountReplacesWhatWasTypedAndSettingTheKindFromCodeDoesNot)
{
    Form form;
    form.line.SetRemembered(Account);
    form.line.setText("coś wpisanego");
    form.kind.SetTransfer(false);                // code, not the user: nothing refills
    EXPECT_EQ(form.line.text(), "coś wpisanego");
    form.kind.SetTransfer(true);
    // The kind is now a transfer, so leaving the amount replaces the typed text with the grouped
    // account.
    form.leaveAmount();
    EXPECT_EQ(form.line.text(), "61 1090 1014 0000 0712 1981 2874");
    form.click("Wplata");
    // 1010 grosze is 10.10, which gives the expected "JED*ZER*10/100" once the amount is left.
    form.amount.SetValue(Money::fromGrosze(1010));
    form.leaveAmount();
    EXPECT_EQ(form.line.text(), "JED*ZER*10/100");
    form.click("Przelew");                       // back: the remembered account, not the words
    EXPECT_EQ(form.line.text(), "61 1090 1014 0000 0712 1981 2874");
}
