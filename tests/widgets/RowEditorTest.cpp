/*
 * Drives a minimal row editor over the titles list through the store sequence: the modal dialog is
 * scripted to type a name, press save, possibly commit another desktop's change first, and type
 * and save again if the editor stays open. The fixture gives each test a fresh database, recorded
 * warnings and questions with queued answers, and a data module connected in SetUp. Each table row
 * resets the titles to two rows, then compares the editor's result, the questions asked, the
 * warnings and the committed names.
 */
#include "FDM.h"
#include "FbError.h"
#include "FreshDatabase.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "RowConflict.h"
#include "RowEditor.h"

#include <QLineEdit>
#include <gtest/gtest.h>
#include <utility>

namespace {

// The least editor there is: a payment title's name, stored in the titles' list.
class NameEditor : public RowEditor
{
public:
    // reopenFails is held by reference, so the test's flag is cleared by the first store.
    explicit NameEditor(bool &reopenFails)
        : RowEditor({.objectName = "NameEditor",
                     .caption = QStringLiteral("Nazwa"),
                     .dataset = &DM->Tytuly,
                     .keyField = QStringLiteral("TYTULID"),
                     .newId = [] { return DM->NewId(DM->Tytuly); },
                     .afterStore =
                         [&reopenFails](qint32 id) {
                             // std::exchange clears the flag while reading it, so only the first
                             // store throws and a second save reopens normally.
                             if (std::exchange(reopenFails, false))
                                 throw FbError("lock conflict on no wait transaction", {335544345});
                             // Reopening on the stored id leaves the list standing on the row just
                             // saved.
                             DM->Reopen(DM->Tytuly, id);
                         }},
                    nullptr),
          name(new QLineEdit(this))
    {
        // Binds the line edit to the NAZWA column of the editor's dataset.
        BindLine(name, QStringLiteral("NAZWA"));
    }

    QLineEdit *name;
};

class RowEditorTest : public ::testing::Test
{
protected:
    // A failed connection stops the test here instead of failing every row.
    void SetUp() override { ASSERT_TRUE(dm.ConnectDatabase()); }

    // What the titles' list holds once committed.
    QStringList committedNames()
    {
        // Reopening and fetching all rows makes the count cover the whole table, not only the rows
        // read so far; sorting removes any dependence on list order.
        dm.Reopen(dm.Tytuly, 0);
        dm.Tytuly.fetchAll();
        QStringList all;
        for (int row = 0; row < dm.Tytuly.fetchedCount(); ++row)
            all << dm.Tytuly.valueAt(row, "NAZWA").toString();
        all.sort();
        return all;
    }

    // Declared before dm, the database is built before the module connects and destroyed after it.
    FreshDatabase db;
    MessageRecorder messages;
    ModalScript modal;
    TDM dm;
};

}

// "&Zapisz" on a new row or on CZYNSZ while another desktop acts on it (and the list may
// have been read anew since); when the first store leaves the editor open, the user
// types again and saves again, or cancels.
TEST_F(RowEditorTest, TheStoreSequenceNeverLosesWhatWasTypedNorAddsARowTwice)
{
    // A name the store refuses; its row expects one warning and then a second save with plain
    // WODA.
    const QString refused = QString::fromUtf8("WODA \xe6\x97\xa5");
    const struct {
        const char *what;
        // Chooses ShowNew or ShowCurrent, and what the script's first save works on.
        bool isNew;
        const char *otherDesktop;   // committed while the editor is open, or nullptr
        bool listReadAnew;          // the list no longer holds a row the other desktop deleted
        bool answer;                // to the question about the other desktop's version
        bool reopenFails;           // once, after the first post
        QString typed, typedAgain;  // typedAgain: empty cancels an editor left open
        bool shownStored;           // what ShowNew or ShowCurrent says
        // IsNew read right after the first save, before any second attempt.
        bool newAfterFirstSave;
        QStringList questions;
        // Counted, not matched, except in the row whose list was read anew.
        int warnings;
        QStringList namesAfter;
    } rows[] = {
        {"added", true, nullptr, false, false, false, "WODA", "", true, true, {}, 0, {"CZYNSZ", "PODATEK", "WODA"}},
        {"changed", false, nullptr, false, false, false, "ABONAMENT", "", true, false, {}, 0, {"ABONAMENT", "PODATEK"}},
        {"refused, then stored as corrected", true, nullptr, false, false, false, refused, "WODA", true, true, {}, 1,
         {"CZYNSZ", "PODATEK", "WODA"}},
        {"changed elsewhere, stored over it", false, "update TYTULY set TYTUL1 = 'X' where TYTULID = 1001", false, true,
         false, "ABONAMENT", "", true, false, {RowConflict::ChangedQuestion}, 0, {"ABONAMENT", "PODATEK"}},
        {"changed elsewhere, theirs kept", false, "update TYTULY set NAZWA = 'OPŁATA' where TYTULID = 1001", false,
         false, false, "ABONAMENT", "", false, false, {RowConflict::ChangedQuestion}, 0, {"OPŁATA", "PODATEK"}},
        {"deleted elsewhere, stored again", false, "delete from TYTULY where TYTULID = 1001", false, true, false,
         "ABONAMENT", "", true, false, {RowConflict::DeletedQuestion}, 0, {"ABONAMENT", "PODATEK"}},
        {"deleted elsewhere, left deleted", false, "delete from TYTULY where TYTULID = 1001", false, false, false,
         "ABONAMENT", "", false, false, {RowConflict::DeletedQuestion}, 0, {"PODATEK"}},
        {"deleted elsewhere and gone from the list", false, "delete from TYTULY where TYTULID = 1001", true, false,
         false, "ABONAMENT", "OPŁATA", false, false, {}, 2, {"PODATEK"}},
        {"stored but not shown, then changed", true, nullptr, false, false, true, "WODA", "WODA 2", true, false, {}, 1,
         {"CZYNSZ", "PODATEK", "WODA 2"}},
        {"stored but not shown, then cancelled", true, nullptr, false, false, true, "WODA", "", true, false, {}, 1,
         {"CZYNSZ", "PODATEK", "WODA"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from the same two titles, so nothing a row stored reaches the next.
        db.execute({"delete from TYTULY", "insert into TYTULY (TYTULID, NAZWA) values (1001, 'CZYNSZ')",
                    "insert into TYTULY (TYTULID, NAZWA) values (1002, 'PODATEK')"});
        // Standing on 1001 makes ShowCurrent edit CZYNSZ, the row the other desktop's statements
        // target.
        dm.Reopen(dm.Tytuly, 1001);
        messages.warnings.clear();
        messages.questions.clear();
        // An answer is queued only for rows that expect the question, so a question asked
        // elsewhere finds none.
        if (!row.questions.isEmpty())
            messages.answerNext(row.answer);
        bool reopenFails = row.reopenFails;
        bool newAfterFirstSave = false;
        QString kept;
        // The script replaces the modal loop: it gets the editor and its return value becomes the
        // dialog's result.
        modal.script = [&](QDialog &dialog) {
            auto &editor = static_cast<NameEditor &>(dialog);
            bool closed = false;
            // closed records whether a save finished the dialog, which decides whether a second
            // attempt is possible.
            QObject::connect(&editor, &QDialog::finished, [&closed] { closed = true; });
            if (row.otherDesktop) {
                // The change goes through the fresh database's connection, outside dm, standing in
                // for another desktop.
                db.execute({QString::fromUtf8(row.otherDesktop)});
                if (row.listReadAnew)
                    dm.Reopen(dm.Tytuly, 1002);
            }
            editor.name->setText(row.typed);
            editor.PostBtnClick();
            newAfterFirstSave = editor.IsNew();
            // Whatever the first save did, the typed text must still be in the field.
            kept = editor.name->text();
            // A second save happens only while the editor is open and the row has text for it;
            // otherwise returning the result cancels.
            if (!closed && !row.typedAgain.isEmpty()) {
                editor.name->setText(row.typedAgain);
                editor.PostBtnClick();
            }
            // Except when the list was read anew, the dataset is back in browsing after the store
            // sequence.
            if (!row.listReadAnew) {
                EXPECT_EQ(dm.Tytuly.state(), Dataset::State::Browse);
            }
            return editor.result();
        };
        NameEditor editor(reopenFails);
        EXPECT_EQ(row.isNew ? editor.ShowNew() : editor.ShowCurrent(), row.shownStored);
        // Cleared so that later dialogs in the loop are not answered by this row's script.
        modal.script = nullptr;
        EXPECT_EQ(newAfterFirstSave, row.newAfterFirstSave);
        EXPECT_EQ(kept, row.typed);
        EXPECT_EQ(messages.questions.join(u'|').toStdString(), row.questions.join(u'|').toStdString());
        EXPECT_EQ(messages.warnings.size(), row.warnings) << messages.warnings.join('|').toStdString();
        if (row.listReadAnew) {
            // Both saves, the first and the retyped one, must give the same warning when the row
            // is gone.
            EXPECT_EQ(messages.warnings, (QStringList{EntryGone, EntryGone}));
        }
        // Only committed data counts here, read back through a reopened list.
        EXPECT_EQ(committedNames().join(u'|').toStdString(), row.namesAfter.join(u'|').toStdString());
    }
}
