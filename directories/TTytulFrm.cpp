/*
 * Edits one payment title of DM->Tytuly: an identifying name and two lines of title text, each
 * title line with a LengthCounter beside it. The fields are laid out in a grid on the
 * DirectoryEditor form and bound to NAZWA, TYTUL1 and TYTUL2. The name and the first title line
 * must be filled before a store, after which the titles are reopened.
 */
#include "TTytulFrm.h"

#include "FDM.h"
#include "FormParts.h"
#include "LengthCounter.h"
#include "NameLine.h"

#include <QGridLayout>

TTytulFrm::TTytulFrm(QWidget *parent)
    : DirectoryEditor({.objectName = "TTytulFrm",
                       .caption = QStringLiteral("Tytuł zapłaty"),
                       .dataset = &DM->Tytuly,
                       .keyField = QStringLiteral("TYTULID"),
                       .newId = [] { return DM->NewId(DM->Tytuly); },
                       .afterStore = DM->ReopenOf(DM->Tytuly)},
                      parent)
{
    QWidget *form = Form();
    EdNazwa = Named(new NameLine(form), "EdNazwa");
    EdTytul1 = Named(new NameLine(form), "EdTytul1");
    EdTytul2 = Named(new NameLine(form), "EdTytul2");
    lbTytul1 = Named(new LengthCounter(EdTytul1, form), "lbTytul1");
    lbTytul2 = Named(new LengthCounter(EdTytul2, form), "lbTytul2");
    // Gives all three lines a minimum width of 42 average characters.
    for (QLineEdit *line : {EdNazwa, static_cast<QLineEdit *>(EdTytul1), static_cast<QLineEdit *>(EdTytul2)})
        line->setMinimumWidth(line->fontMetrics().averageCharWidth() * 42);

    auto *layout = new QGridLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Caption(QStringLiteral("&Nazwa tytułu zapłaty (identyfikator)"), EdNazwa, form), 0, 0, 1, 2);
    layout->addWidget(EdNazwa, 1, 0);
    layout->addWidget(Caption(QStringLiteral("&Tytuł zapłaty"), EdTytul1, form), 2, 0, 1, 2);
    layout->addWidget(EdTytul1, 3, 0);
    layout->addWidget(lbTytul1, 3, 1);
    layout->addWidget(EdTytul2, 4, 0);
    layout->addWidget(lbTytul2, 4, 1);
    // The empty row below the fields takes the spare height, which keeps the fields at the top.
    layout->setRowStretch(5, 1);

    SetNameField(EdNazwa);
    BindLine(EdNazwa, QStringLiteral("NAZWA"));
    BindLine(EdTytul1, QStringLiteral("TYTUL1"));
    BindLine(EdTytul2, QStringLiteral("TYTUL2"));
    RequireLine(EdNazwa, QStringLiteral("Nazwa tytułu zapłaty musi być podana."));
    RequireLine(EdTytul1, QStringLiteral("Tytuł zapłaty musi być podany."));
}
