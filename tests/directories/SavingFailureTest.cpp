/*
 * Checks a store refused by the database for a reason other than a duplicate name. It covers the
 * title, contractor and tax-office editors, both adding and correcting. Each refusal must be
 * cancelled in the dataset, reported once, and leave the editor open with the typed name and focus
 * on it. Each table first gets one entry, STARY.
 */
#include "DirectoryFixture.h"
#include "TAdresatFrm.h"
#include "TTytulFrm.h"
#include "TUrzedyFrm.h"

#include <memory>

namespace {

class SavingFailure : public DirectoryFixture
{
};

}

// A store refused for a reason other than a duplicate name (here a character the code
// page cannot hold) leaves nothing half-stored in the shared list, says why, and keeps
// the editor open with the user's entries, ready for another try.
TEST_F(SavingFailure, CancelsThePendingChangeReportsItAndKeepsTheEntries)
{
    // Identifiers come from the generators. Each list is then re-read so it stands on its STARY
    // row, which the correcting runs edit.
    insert({
        "insert into TYTULY (TYTULID, NAZWA, TYTUL1) values (gen_id(GEN_TYTULID, 1), 'STARY', 'Stary tytuł')",
        "insert into ADRESACI (ADRESATID, NAZWA) values (gen_id(GEN_ADRESATID, 1), 'STARY')",
        "insert into URZEDY (URZADID, NAZWA) values (gen_id(GEN_URZADID, 1), 'STARY')",
    });
    dm.Reopen(dm.Tytuly, 0);
    dm.Reopen(dm.Adresaci, 0);
    dm.Reopen(dm.Urzedy, 0);
    struct Case
    {
        const char *window;
        Dataset *rows;
        std::function<std::unique_ptr<DirectoryEditor>()> make;
    } cases[] = {
        {"TTytulFrm", &dm.Tytuly, [] { return std::make_unique<TTytulFrm>(); }},
        {"TAdresatFrm", &dm.Adresaci, [] { return std::make_unique<TAdresatFrm>(); }},
        {"TUrzedyFrm", &dm.Urzedy, [] { return std::make_unique<TUrzedyFrm>(); }},
    };
    const QString refused = QStringLiteral("Bałwan ☃");
    for (const Case &c : cases) {
        for (const bool adding : {true, false}) {
            SCOPED_TRACE(std::string(c.window) + (adding ? " adding" : " correcting"));
            messages.warnings.clear();
            QString kept, focus;
            on(c.window, [&](QDialog &editor) {
                type(editor, "EdNazwa", refused);
                // findChild returns null for editors without EdTytul1, so only the title editor
                // gets its first title line filled.
                if (auto *title = editor.findChild<QLineEdit *>(QStringLiteral("EdTytul1")))
                    title->setText(QStringLiteral("Tytuł"));
                const int result = press(editor, "PostBtn");
                kept = control<QLineEdit>(editor, "EdNazwa")->text();
                focus = focusName(editor);
                // Checked inside the handler, right after the refused store: the dataset is back
                // in Browse with STARY its only row.
                EXPECT_EQ(c.rows->state(), Dataset::State::Browse);
                EXPECT_EQ(names(*c.rows), QStringList{"STARY"});
                return result;
            });
            const std::unique_ptr<DirectoryEditor> editor = c.make();
            EXPECT_FALSE(adding ? editor->ShowNew() : editor->ShowCurrent());
            ASSERT_EQ(messages.warnings.size(), 1);
            // The text comes from the store, so only that one non-empty warning is checked.
            EXPECT_FALSE(messages.warnings.first().isEmpty());
            EXPECT_EQ(kept, refused);
            EXPECT_EQ(focus, QStringLiteral("EdNazwa"));
            EXPECT_EQ(c.rows->value(QStringLiteral("NAZWA")).toString(), QStringLiteral("STARY"));
        }
    }
}
