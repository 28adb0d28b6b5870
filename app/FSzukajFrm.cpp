/*
 * Search dialog for the three transfer lists. The single instance registers itself in the global
 * SzukajFrm. The main window calls SearchOrdinary, SearchTax or SearchZus; each fills the column
 * combo for its list, restores the column last used with that list, shows the dialog, and after it
 * closes remembers the chosen column. PostBtnClick builds a TextMatcher from the options, asks the
 * list's findKey for a matching key from the top or from the current row, moves the list to it
 * with its grids' repainting suspended, and closes the dialog whether or not a row was found.
 */
#include "FSzukajFrm.h"

#include "ErrorReport.h"
#include "FDM.h"
#include "ModalSeam.h"
#include "TextMatcher.h"
#include "UpperCase.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

// Null until a dialog is constructed. The destructor clears it only if it still points to that
// instance.
TSzukajFrm *SzukajFrm = nullptr;

namespace {

struct SearchedColumn
{
    const char *item;
    const char *field;
};

// By position in the column list; the ZUS list has no recipient, so it offers the first two.
constexpr SearchedColumn Columns[] = {
    {"Zleceniodawca", "NAZWA1_NAD"},
    {"Zleceniodawca cd.", "NAZWA2_NAD"},
    {"Odbiorca", "NAZWA1_ODB"},
    {"Odbiorca cd.", "NAZWA2_ODB"},
};
// Number of leading entries of Columns that the ZUS list offers.
constexpr int ZusColumns = 2;

// Pixel size used for the text field and the column combo.
constexpr int LargerFontPixels = 15;

const QString KeyField = QStringLiteral("PRZELEWID");

// The grids of a list stop repainting while the scan walks it, and come back
// whatever ends the scan.
class SuspendedViews
{
public:
    // The destructor re-enables the controls, so an exception thrown during the locate still
    // restores repainting.
    explicit SuspendedViews(Dataset &list) : list_(list) { list_.disableControls(); }
    ~SuspendedViews() { list_.enableControls(); }
    SuspendedViews(const SuspendedViews &) = delete;
    SuspendedViews &operator=(const SuspendedViews &) = delete;

private:
    Dataset &list_;
};

}

TSzukajFrm::TSzukajFrm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SzukajFrm"));
    setWindowTitle(QStringLiteral("Szukaj"));

    QFont larger = font();
    larger.setPixelSize(LargerFontPixels);

    EdTekst = new QLineEdit(this);
    EdTekst->setObjectName(QStringLiteral("EdTekst"));
    EdTekst->setFont(larger);
    auto *tekstLabel = new QLabel(QStringLiteral("Szukany &tekst"), this);
    tekstLabel->setBuddy(EdTekst);

    EdPole = new QComboBox(this);
    EdPole->setObjectName(QStringLiteral("EdPole"));
    EdPole->setEditable(false);
    EdPole->setFont(larger);
    auto *poleLabel = new QLabel(QStringLiteral("&Kolumna"), this);
    poleLabel->setBuddy(EdPole);

    auto *options = new QGroupBox(QStringLiteral("Opcje"), this);
    options->setObjectName(QStringLiteral("GroupBox1"));
    EdCaps = new QCheckBox(QStringLiteral("Wielkość liter istotana"), options);
    EdCaps->setObjectName(QStringLiteral("EdCaps"));
    EdCzesc = new QCheckBox(QStringLiteral("Fragment tekstu"), options);
    EdCzesc->setObjectName(QStringLiteral("EdCzesc"));
    EdCzesc->setChecked(true);
    auto *optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(EdCaps);
    optionsLayout->addWidget(EdCzesc);

    auto *start = new QGroupBox(QStringLiteral("Rozpocznij od"), this);
    start->setObjectName(QStringLiteral("StartBox"));
    StartBox = new QButtonGroup(start);
    auto *startLayout = new QVBoxLayout(start);
    const QString startItems[] = {QStringLiteral("bieżącej pozycji"), QStringLiteral("początku")};
    for (int item = 0; item < 2; ++item) {
        auto *radio = new QRadioButton(startItems[item], start);
        radio->setObjectName(QStringLiteral("StartBox%1").arg(item));
        StartBox->addButton(radio, item);
        startLayout->addWidget(radio);
    }
    // The button ids are the item indexes, 0 for the current position and 1 for the beginning;
    // FromBeginning is compared against these ids in PostBtnClick.
    StartBox->button(FromBeginning)->setChecked(true);

    PostBtn = new QPushButton(QStringLiteral("&Szukaj"), this);
    PostBtn->setObjectName(QStringLiteral("PostBtn"));
    PostBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("&Anuluj"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    ConnectGuarded(PostBtn, &QPushButton::clicked, this, &TSzukajFrm::PostBtnClick);
    // QDialog treats Escape as reject, which is what "Anuluj" does.
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QVBoxLayout;
    fields->addWidget(tekstLabel);
    fields->addWidget(EdTekst);
    fields->addWidget(poleLabel);
    fields->addWidget(EdPole);
    auto *groups = new QHBoxLayout;
    groups->addWidget(options);
    groups->addWidget(start);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(PostBtn);
    buttons->addWidget(CancelBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(groups);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormCreate();
    SzukajFrm = this;
}

TSzukajFrm::~TSzukajFrm()
{
    if (SzukajFrm == this)
        SzukajFrm = nullptr;
}

void TSzukajFrm::FormCreate()
{
    // Every list starts with its first column selected.
    lastColumn_.fill(0);
}

void TSzukajFrm::FormClose()
{
    // Stored under the list just searched, so each list keeps its own choice of column.
    lastColumn_[size_t(listKind_)] = EdPole->currentIndex();
}

void TSzukajFrm::SearchOrdinary() { showFor(Ordinary); }
void TSzukajFrm::SearchTax() { showFor(Tax); }
void TSzukajFrm::SearchZus() { showFor(Zus); }

void TSzukajFrm::showFor(Kind kind)
{
    listKind_ = kind;
    EdPole->clear();
    const int offered = kind == Zus ? ZusColumns : int(std::size(Columns));
    for (int position = 0; position < offered; ++position)
        EdPole->addItem(QString::fromUtf8(Columns[position].item));
    // qBound clamps the stored index into the offered range, so an index of -1 becomes 0.
    EdPole->setCurrentIndex(qBound(0, lastColumn_[size_t(kind)], offered - 1));
    if (const QScreen *desktop = screen())
        move(desktop->availableGeometry().center() - QPoint(sizeHint().width() / 2, sizeHint().height() / 2));
    ModalSeam::run(*this);
    // Runs after the dialog closes, whichever button closed it.
    FormClose();
}

Dataset &TSzukajFrm::list() const
{
    switch (listKind_) {
    case Tax: return DM->Podatkowe;
    case Zus: return DM->Zusowe;
    case Ordinary: break;
    }
    return DM->Zwykle;
}

void TSzukajFrm::PostBtnClick()
{
    const QString text = EdTekst->text();
    if (text.isEmpty()) {
        DM->ShowWarning(QStringLiteral("Należy wprowadzić szukany tekst."));
        EdTekst->setFocus();
        return;
    }
    const bool caseMatters = EdCaps->isChecked();
    const bool fragment = EdCzesc->isChecked();
    const TextMatcher matcher(text, caseMatters, fragment);
    Dataset &searched = list();
    // qMax turns an index of -1 (empty combo) into the first column.
    const QString field = QString::fromLatin1(Columns[qMax(0, EdPole->currentIndex())].field);
    const bool fromBeginning = StartBox->checkedId() == FromBeginning;
    const QVariant current = searched.value(KeyField);
    // The engine finds the row, never wrapping round to the top; the matcher has the
    // last word on what the engine lets through.
    std::optional<qint64> found;
    // Searching from the current position needs a current key; with no current row, no search runs
    // and the not-found warning appears.
    if (fromBeginning || current.isValid()) {
        // Fragment search uses Contains whatever the case option. Whole-start search uses
        // StartsWith when case matters, and otherwise UpperStartsWith, for which the text is
        // uppercased with UpperCp1250 to match.
        const Dataset::TextTest test = fragment      ? Dataset::TextTest::Contains
                                       : caseMatters ? Dataset::TextTest::StartsWith
                                                     : Dataset::TextTest::UpperStartsWith;
        found = searched.findKey(field, test, test == Dataset::TextTest::UpperStartsWith ? UpperCp1250(text) : text,
                                 fromBeginning ? std::nullopt : std::optional<qint64>(current.toLongLong()),
                                 [&matcher](const QString &value) { return matcher.matches(value); });
    }
    if (found) {
        SuspendedViews suspended(searched);
        searched.locate(KeyField, *found);
    } else {
        DM->ShowWarning(QStringLiteral("Nie znaleziono szukanej pozycji."));
    }
    // Closes the dialog both when a row was found and after the not-found warning.
    accept();
}
